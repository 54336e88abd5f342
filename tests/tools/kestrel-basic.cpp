// kestrel-basic FILE.bas
// Compiles the file as the BASIC compiler window's Compile command does:
// the options come from the settings, the generated FILE.asm is written
// beside the source. Prints the success message, or each error box
// ("Error in line N: ..."), then the warnings. Exit status 0 after a
// successful compile, 1 after an error, 2 for a wrong command line.
#include "basic/compiler.h"
#include "common/apptitle.h"
#include "common/appversion.h"
#include "common/settingscatalogue.h"
#include "common/settingsstore.h"
#include "engine/clocktext.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstdio>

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
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrel-basic FILE.bas\n");
        return 2;
    }
    const QFileInfo source(QString::fromLocal8Bit(argv[1]));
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
    return result.message.isEmpty() ? 1 : 0;
}
