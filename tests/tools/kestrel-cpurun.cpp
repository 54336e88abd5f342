// kestrel-cpurun FILE [--at ADDRESS]
// Runs a CP/M .COM program (loaded at 0100H) or a raw image at the
// hexadecimal ADDRESS on the simulated 8085, prints what it printed and a
// closing line with the instruction and cycle counts and the time taken.
#include "tests/tools/cpmrunner.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

namespace {

int usage()
{
    std::cerr << "usage: kestrel-cpurun FILE [--at ADDRESS]\n";
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    std::string file;
    unsigned long address = 0x0100;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--at" && i + 1 < argc) {
            std::string text = argv[++i];
            if (!text.empty() && (text.back() == 'H' || text.back() == 'h'))
                text.pop_back();
            size_t used = 0;
            try {
                address = std::stoul(text, &used, 16);
            } catch (const std::exception &) {
                used = 0;
            }
            if (used == 0 || used != text.size() || address > 0xFFFF) {
                std::cerr << "kestrel-cpurun: not an address: " << argv[i] << "\n";
                return 2;
            }
        } else if (file.empty() && arg.rfind("--", 0) != 0) {
            file = arg;
        } else {
            return usage();
        }
    }
    if (file.empty())
        return usage();

    try {
        static kestrel::machine m;
        kestrel::testing::loadcpm(m, kestrel::testing::readbinaryfile(file), static_cast<uint16_t>(address));
        const auto result = kestrel::testing::runcpm(m);
        std::cout << result.output;
        if (!result.output.empty() && result.output.back() != '\n')
            std::cout << '\n';
        std::printf("instructions %llu cycles %llu seconds %.3f\n", static_cast<unsigned long long>(result.instructions),
                    static_cast<unsigned long long>(result.cycles), result.seconds);
    } catch (const std::exception &error) {
        std::cerr << "kestrel-cpurun: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
