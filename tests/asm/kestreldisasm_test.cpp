// The test tool kestrel-disasm, run as the user runs it.
#include "tests/asm/asmtesting.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrel::testing;

namespace {

// The two output streams are kept apart, so that a test can check that a refusal is written to
// standard error.
struct toolresult {
    int exitcode;
    QByteArray output;
    QByteArray errors;
};

toolresult rundisasm(const QStringList &arguments)
{
    QProcess tool;
    tool.start(KESTREL_DISASM_TOOL, arguments);
    EXPECT_TRUE(tool.waitForFinished(30000));
    return {tool.exitCode(), tool.readAllStandardOutput(), tool.readAllStandardError()};
}

TEST(KestrelDisasm, PrintsEitherKindOfAnObjOrHexFile)
{
    QTemporaryDir folder;
    // One extension is in capitals, so both spellings have to be recognised.
    const QString obj = folder.filePath("prog.obj"), hex = folder.filePath("PROG.HEX");
    writefile(obj, QByteArray("\x3E\x05\x76", 3));
    // The first record holds 3 bytes for address 0000, the same 3E 05 76 as the OBJ file. Its
    // checksum 44 brings the sum of the record's bytes to 100 hex. The second record marks the end
    // of the file.
    writefile(hex, ":030000003E057644\r\n:00000001FF\r\n");

    const toolresult listing = rundisasm({obj});
    EXPECT_EQ(listing.exitcode, 0);
    EXPECT_TRUE(listing.output.contains("0001   0000 3E 05               MVI A,05H\r\n"));
    // The same bytes must give the same listing whichever format they came from.
    EXPECT_EQ(rundisasm({hex}).output, listing.output);

    const toolresult source = rundisasm({obj, "--source"});
    EXPECT_EQ(source.exitcode, 0);
    // The source form leaves out the line numbers, addresses and bytes.
    EXPECT_TRUE(source.output.endsWith("        MVI A,05H\r\n        HLT\r\n"));
}

TEST(KestrelDisasm, RefusesWhatItCannotLoad)
{
    QTemporaryDir folder;
    const QString empty = folder.filePath("empty.obj");
    writefile(empty, {});
    const toolresult refused = rundisasm({empty});
    EXPECT_EQ(refused.exitcode, 1);
    EXPECT_EQ(refused.errors.trimmed(), "The size of the selected file is zero.");
    // The file is the same empty one, yet the code is 2 and not 1, so the arguments are judged
    // before the file is loaded.
    EXPECT_EQ(rundisasm({empty, "--listing"}).exitcode, 2);
    EXPECT_EQ(rundisasm({}).exitcode, 2);
}

} // namespace
