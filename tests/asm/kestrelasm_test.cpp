// The test tool kestrel-asm, run as the user runs it, with its settings in
// a private folder.
#include "common/settingsstore.h"
#include "tests/asm/asmtesting.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrel;
using namespace kestrel::testing;

namespace {

class KestrelAsm : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Both paths are made from folder when the object is constructed, so folder must stay declared
    // before them.
    QString source = folder.filePath("prog.asm");
    QString base = folder.filePath("prog");

    struct result {
        int exitcode;
        QString output;
    };

    // The tool in a child process that shares this test's settings folder.
    result run()
    {
        QProcess tool;
        tool.start(KESTREL_ASM_TOOL, {source});
        // A run that does not end within 30 seconds fails the test here. The exit code and output
        // read next mean something only for a finished process.
        EXPECT_TRUE(tool.waitForFinished(30000));
        return {tool.exitCode(), QString::fromLocal8Bit(tool.readAllStandardOutput())};
    }
    bool exists(const char *extension) const { return QFile::exists(base + extension); }
};

TEST_F(KestrelAsm, WritesTheOutputsAndPrintsTheCount)
{
    // The child process reads this setting for itself, so it has to be saved before run().
    savesetting("Generate HEX File Also", "ON");
    writefile(source, "START: MVI A,5\n      JMP START\n");
    const result r = run();
    EXPECT_EQ(r.exitcode, 0);
    EXPECT_EQ(r.output, "Number of errors = 0\n");
    EXPECT_TRUE(exists(".lst"));
    // The length is given because the data holds zero bytes, at which a plain C string would end.
    // START is at address 0, hence C3 00 00 for the jump.
    EXPECT_EQ(readfile(base + ".obj"), QByteArray("\x3E\x05\xC3\x00\x00", 5));
    EXPECT_TRUE(exists(".hex"));
}

TEST_F(KestrelAsm, FollowsGenerateHexFileAlso)
{
    savesetting("Generate HEX File Also", "OFF");
    writefile(source, "      NOP\n");
    EXPECT_EQ(run().exitcode, 0);
    EXPECT_TRUE(exists(".obj"));
    EXPECT_FALSE(exists(".hex"));
    // Puts the setting back to ON, so that OFF does not carry over to whatever next uses the same
    // settings folder.
    savesetting("Generate HEX File Also", "ON");
}

TEST_F(KestrelAsm, AFailedAssemblyLeavesNoOutputs)
{
    savesetting("Generate HEX File Also", "ON");
    // A HEX file from an earlier run must not survive a failed assembly, where it could be taken
    // for the current result.
    writefile(base + ".hex", "stale");
    writefile(source, "      NOP\n      MOV A\n      MVI A,300\n");
    const result r = run();
    // The code is 1 although there are two errors, so it tells of failure and is not the error
    // count.
    EXPECT_EQ(r.exitcode, 1);
    EXPECT_EQ(r.output, "Line 2:     MOV A          Error: Unrecognized instruction.\n"
                        "Line 3:     MVI A,300          Error: Invalid argument of the instruction.\n"
                        "Number of errors = 2\n");
    EXPECT_FALSE(exists(".lst"));
    EXPECT_FALSE(exists(".obj"));
    EXPECT_FALSE(exists(".hex"));
}

} // namespace
