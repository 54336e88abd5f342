// kestrel-basic [--run PORT] FILE.bas
// Compiles the file as the BASIC compiler window's Compile command does:
// the options come from the settings, the generated FILE.asm is written
// beside the source. Prints the success message, or each error box
// ("Error in line N: ..."), then the warnings. Exit status 0 after a
// successful compile, 1 after an error, 2 for a wrong command line.
//
// With --run PORT a successful compile is then assembled with the
// integrated assembler, loaded and run on the executor from address 0 to
// HLT (at most 200 million instructions); every byte the program sends to
// PORT is written to standard output as a character, then one line
// "instructions N". Exit status 1 when the assembly fails or the bound
// ends the run.
#include "basic/compiler.h"
#include "common/apptitle.h"
#include "common/appversion.h"
#include "common/filehelpers.h"
#include "common/settingscatalogue.h"
#include "common/settingsstore.h"
#include "engine/clocktext.h"
#include "tests/tools/basicrun.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstdio>
#include <string>

namespace {

using namespace kestrel;

class consoledialogs : public dialogs {
public:
    int32_t mymsgbox(const QString &text, int32_t) override
    {
        std::printf("%s\n", QString(text).replace("\r\n", "\n").toLocal8Bit().constData());
        return resultok;
    }
    QString myinputbox(const QString &, const QString &) override { return {}; }
    void showmessage(int, const QString &) override {}
    void showtext(const QString &, const QString &) override {}
};

QString readsource(const QString &path, bool &ok)
{
    QFile file(path);
    ok = file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

} // namespace

int main(int argc, char *argv[])
{
    kestrel::ignorefilesizesignal();
    int runport = -1;
    if (argc == 4 && std::string(argv[1]) == "--run") {
        bool number = false;
        runport = QString::fromLocal8Bit(argv[2]).toInt(&number);
        if (!number || runport < 0 || runport > 255)
            runport = -2;
    }
    if ((argc != 2 && runport < 0) || runport == -2) {
        std::fprintf(stderr, "usage: kestrel-basic [--run PORT] FILE.bas\n");
        return 2;
    }
    const QFileInfo source(QString::fromLocal8Bit(argv[argc - 1]));
    bool readable = false;
    const QString text = readsource(source.filePath(), readable);
    if (!readable) {
        std::fprintf(stderr, "kestrel-basic: cannot read %s\n", argv[1]);
        return 2;
    }

    compilerenvironment environment{apptitle, appversion,
                                    getclockfrequency(getsetting(settings::clockfrequency).toFloat()),
                                    source.absolutePath() + u'/'};
    compileroptions options;
    options.optimizevariables = getsettingnum(settings::optimizevariables);
    options.initializevariables = getsettingnum(settings::initializevariables);
    options.donotcompileunused = getsettingnum(settings::donotcompileunused);

    consoledialogs boxes;
    basiccompiler compiler(boxes, environment, options);
    const compileresult &result = compiler.runbasiccompiler(source.fileName(), text);
    if (!result.message.isEmpty())
        std::printf("%s\n", QString(result.message).replace("\r\n", "\n").toLocal8Bit().constData());
    std::printf("%s", QString(result.compilerwarnings).replace("\r\n", "\n").toLocal8Bit().constData());
    if (result.message.isEmpty())
        return 1;
    if (runport < 0)
        return 0;
    const kestrel::testing::basicrunresult run = kestrel::testing::assembleandrun(result.outputpath, runport);
    if (run.asmerrors != 0) {
        std::printf("%s", run.asmerrortext.toLocal8Bit().constData());
        return 1;
    }
    const QByteArray output = run.output.toLatin1();
    std::fwrite(output.constData(), 1, static_cast<size_t>(output.size()), stdout);
    std::printf("instructions %llu\n", static_cast<unsigned long long>(run.instructions));
    return run.halted ? 0 : 1;
}
