// The compiler's golden cases: each cases/NAME.bas is compiled as the BASIC
// window does, into a scratch folder; the generated NAME.asm and the
// messages of the compile (NAME.messages: every box, the success message
// and the warnings, the scratch folder written as "<folder>/") must equal
// the files kept beside it. A first line "' options: optimize=0
// initialize=1 unused=1" sets the compiler options of a case.
#include "tests/basic/basictesting.h"
#include "tests/support/goldencases.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace kestrel;
using namespace kestrel::testing;

const QString casesfolder = QStringLiteral(KESTREL_BASIC_CASES_DIR);

compileroptions caseoptions(const QString &source)
{
    compileroptions options;
    const QString first = source.section(u'\n', 0, 0);
    if (!first.startsWith("' options:"))
        return options;
    static const QRegularExpression setting("(\\w+)=(\\d)");
    for (auto match = setting.globalMatch(first); match.hasNext();) {
        const auto m = match.next();
        const int32_t value = m.captured(2).toInt();
        if (m.captured(1) == "optimize")
            options.optimizevariables = value;
        else if (m.captured(1) == "initialize")
            options.initializevariables = value;
        else if (m.captured(1) == "unused")
            options.donotcompileunused = value;
    }
    return options;
}

class BasicGolden : public ::testing::TestWithParam<std::string> {};

TEST_P(BasicGolden, OutputsMatch)
{
    const QString name = QString::fromStdString(GetParam());
    QFile sourcefile(QDir(casesfolder).filePath(name + ".bas"));
    ASSERT_TRUE(sourcefile.open(QIODevice::ReadOnly));
    const QString source = QString::fromLatin1(sourcefile.readAll());

    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString folder = scratch.path() + u'/';
    recordingdialogs boxes;
    basiccompiler compiler(boxes, testenvironment(folder), caseoptions(source));
    const compileresult &result = compiler.runbasiccompiler(name + ".bas", source);

    QString messages;
    for (const auto &box : boxes.boxes)
        messages += box.first + "\r\n";
    messages += "--- message\r\n" + result.message + "\r\n--- warnings\r\n" + result.compilerwarnings;
    messages.replace(folder, "<folder>/");
    QFile out(folder + name + ".messages");
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(messages.toLatin1());
    out.close();

    kestreltest::expectgoldenoutputs(casesfolder, GetParam(), "bas", scratch.path());
}

INSTANTIATE_TEST_SUITE_P(Cases, BasicGolden, ::testing::ValuesIn(kestreltest::goldencases(casesfolder, "bas")),
                         [](const auto &info) { return info.param; });

} // namespace
