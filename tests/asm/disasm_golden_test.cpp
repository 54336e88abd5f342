// The disassembler's golden cases: each disasmcases/NAME.obj (a raw image)
// or NAME.hex (Intel HEX) is disassembled as the disassembler window does,
// into NAME.lst (the listing) and NAME.asm (the source), which must equal
// the files kept beside it.
#include "asm/disassembler.h"
#include "tests/support/goldencases.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace kestrel;

const QString casesfolder = QStringLiteral(KESTREL_DISASM_CASES_DIR);

// A failed ASSERT leaves only this helper, so runcase still goes on to the other mode and to the
// comparison. The QFile closes on return, which puts the whole text on disk before the files are
// compared.
void disassembleinto(const disasmprogram &program, disasmmode mode, const QString &path)
{
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    disassembler engine;
    EXPECT_TRUE(engine.disassemble(program, mode, out)) << engine.error().toStdString();
}

void runcase(const std::string &name, const QString &extension)
{
    const QString base = QString::fromStdString(name);
    // The image buffer reaches up to address FFFF, so the program is kept on the heap and not on
    // the stack.
    auto program = std::make_unique<disasmprogram>();
    const QString input = QDir(casesfolder).filePath(base + '.' + extension);
    const disasmloadresult loaded =
        extension == "hex" ? loaddisasmhex(input, *program) : loaddisasmobj(input, *program);
    ASSERT_TRUE(loaded.loaded) << loaded.message.toStdString();

    // The folder and its files go when this object does, so the comparison has to run before the
    // function returns.
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    disassembleinto(*program, disasmmode::listing, scratch.filePath(base + ".lst"));
    disassembleinto(*program, disasmmode::source, scratch.filePath(base + ".asm"));
    kestreltest::expectgoldenoutputs(casesfolder, name, extension, scratch.path());
}

class DisasmObjGolden : public ::testing::TestWithParam<std::string> {};
class DisasmHexGolden : public ::testing::TestWithParam<std::string> {};

TEST_P(DisasmObjGolden, OutputsMatch) { runcase(GetParam(), "obj"); }
TEST_P(DisasmHexGolden, OutputsMatch) { runcase(GetParam(), "hex"); }

// The lambda makes the case name the end of the test name. GoogleTest accepts only letters, digits
// and underscores there, so the case files must be named accordingly.
INSTANTIATE_TEST_SUITE_P(Cases, DisasmObjGolden, ::testing::ValuesIn(kestreltest::goldencases(casesfolder, "obj")),
                         [](const auto &info) { return info.param; });
INSTANTIATE_TEST_SUITE_P(Cases, DisasmHexGolden, ::testing::ValuesIn(kestreltest::goldencases(casesfolder, "hex")),
                         [](const auto &info) { return info.param; });

} // namespace
