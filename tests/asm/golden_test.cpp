// The assembler's golden cases: each cases/NAME.asm is assembled as the
// assembler window does, into a scratch folder, and its listing, OBJ and HEX
// files and its error list (NAME.errors: the error texts, then their number)
// must equal the files kept beside it.
#include "asm/assembler.h"
#include "tests/asm/asmtesting.h"
#include "tests/support/goldencases.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace kestrel;

const QString casesfolder = QStringLiteral(KESTREL_ASM_CASES_DIR);

class AsmGolden : public ::testing::TestWithParam<std::string> {};

TEST_P(AsmGolden, OutputsMatch)
{
    const QString name = QString::fromStdString(GetParam());
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString source = scratch.filePath(name + ".asm");
    ASSERT_TRUE(QFile::copy(QDir(casesfolder).filePath(name + ".asm"), source));

    assembler translator;
    const int32_t errors = translator.assemblefile(source, assemblymode::withprogress);
    QByteArray errorlist;
    for (const asmerror &error : translator.asmerrorlist())
        errorlist += error.text.toUtf8() + '\n';
    errorlist += "Number of errors = " + QByteArray::number(errors) + '\n';
    kestrel::testing::writefile(scratch.filePath(name + ".errors"), errorlist);

    kestreltest::expectgoldenoutputs(casesfolder, GetParam(), "asm", scratch.path());
}

INSTANTIATE_TEST_SUITE_P(Cases, AsmGolden, ::testing::ValuesIn(kestreltest::goldencases(casesfolder, "asm")),
                         [](const auto &info) { return info.param; });

} // namespace
