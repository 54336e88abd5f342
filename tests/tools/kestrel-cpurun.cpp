// kestrel-cpurun FILE [--at ADDRESS] [--hex | --obj] [--runloop]
// Runs a CP/M .COM program (loaded at 0100H) or a raw image at the
// hexadecimal ADDRESS on the simulated 8085 with a minimal CP/M console,
// prints what it printed and a closing line with the instruction and cycle
// counts and the time taken.
//   --hex, --obj  load FILE through Clear Memory and the program loader, as
//                 the Load command does (an OBJ image at ADDRESS)
//   --runloop     run through Start and the run loop at the Ultimate rate
//                 instead of the bare executor
// Messages that the simulator shows go to standard error, one per line.
#include "common/filehelpers.h"
#include "tests/tools/cpmrunner.h"
#include "tests/tools/runlooprunner.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

namespace {

int usage()
{
    std::cerr << "usage: kestrel-cpurun FILE [--at ADDRESS] [--hex | --obj] [--runloop]\n";
    return 2;
}

bool parseaddress(std::string text, unsigned long &address)
{
    if (!text.empty() && (text.back() == 'H' || text.back() == 'h'))
        text.pop_back();
    size_t used = 0;
    try {
        address = std::stoul(text, &used, 16);
    } catch (const std::exception &) {
        return false;
    }
    return used != 0 && used == text.size() && address <= 0xFFFF;
}

} // namespace

int main(int argc, char *argv[])
{
    kestrel::ignorefilesizesignal();
    using namespace kestrel::testing;
    std::string file;
    unsigned long address = 0x0100;
    loadkind kind = loadkind::raw;
    bool runloop = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--at" && i + 1 < argc) {
            if (!parseaddress(argv[++i], address)) {
                std::cerr << "kestrel-cpurun: not an address: " << argv[i] << "\n";
                return 2;
            }
        } else if (arg == "--hex" || arg == "--obj") {
            kind = arg == "--hex" ? loadkind::hex : loadkind::obj;
        } else if (arg == "--runloop") {
            runloop = true;
        } else if (file.empty() && arg.rfind("--", 0) != 0) {
            file = arg;
        } else {
            return usage();
        }
    }
    if (file.empty())
        return usage();

    // Settings and logs go to a private folder that is removed at the end.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    QCoreApplication app(argc, argv);

    cpmresult result;
    try {
        if (runloop || kind != loadkind::raw) {
            const runloopjob job{QString::fromStdString(file), kind, static_cast<uint16_t>(address), home.path() + '/'};
            if (!runthroughrunloop(job, result))
                return 1;
        } else {
            static kestrel::machine m;
            loadcpm(m, readbinaryfile(file), static_cast<uint16_t>(address));
            result = runcpm(m);
        }
    } catch (const std::exception &error) {
        std::cerr << "kestrel-cpurun: " << error.what() << "\n";
        return 1;
    }
    std::cout << result.output;
    if (!result.output.empty() && result.output.back() != '\n')
        std::cout << '\n';
    std::cout.flush();
    std::printf("instructions %llu cycles %llu seconds %.3f\n", static_cast<unsigned long long>(result.instructions),
                static_cast<unsigned long long>(result.cycles), result.seconds);
    return 0;
}
