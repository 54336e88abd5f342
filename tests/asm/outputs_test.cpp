// The files of a run: listing, OBJ image and Intel HEX beside the source,
// and the removal of stale and failed outputs.
#include "common/settingsstore.h"
#include "tests/asm/asmtesting.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrel;
using namespace kestrel::testing;

namespace {

// Assembles small sources in a temporary folder and compares the listing, OBJ and HEX files that
// land beside the source. The assemble helper writes the text to prog.asm and runs the assembler
// silently on it, so a test can read its results back as base plus an extension. Tests that record
// progress, need a missing source or check the deletion of outputs call the assembler directly.
// One assembler object serves the successive runs of a test, while each test starts with a new
// folder and a new assembler.
class AssemblerFiles : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Both paths are built from the folder, which must stay declared above them because members
    // are initialized in order of declaration.
    QString source = folder.filePath("prog.asm");
    QString base = folder.filePath("prog");

    // Returns the error count of the run. A second call in the same test overwrites prog.asm, so
    // its outputs take the place of the earlier ones.
    int32_t assemble(const QByteArray &text)
    {
        writefile(source, text);
        return assembler.assemblefile(source, assemblymode::silent);
    }
    bool exists(const char *extension) const { return QFile::exists(base + extension); }

    // The type needs its namespace here because the member bears the same name, which would
    // otherwise change meaning inside the class.
    kestrel::assembler assembler;
};

TEST_F(AssemblerFiles, ListingObjAndHexBesideTheSource)
{
    EXPECT_EQ(assemble("START: MVI A,5\r\n      JMP START\r\n"), 0);
    EXPECT_EQ(readfile(base + ".lst"), assembler.listingtext());
    // The length is given because the bytes contain zeros, at which a plain literal would end.
    // START is address 0, hence the jump's two zero bytes.
    EXPECT_EQ(readfile(base + ".obj"), QByteArray("\x3E\x05\xC3\x00\x00", 5));
    // The record's bytes 05, 3E, 05 and C3 add up to 10BH; the checksum is the two's complement of
    // the low byte 0BH, which is F5.
    EXPECT_EQ(readfile(base + ".hex"), ":050000003E05C30000F5\r\n:00000001FF\r\n");
}

TEST_F(AssemblerFiles, HexRecords)
{
    assemble("      DB 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\n      DB 17");
    EXPECT_EQ(readfile(base + ".hex"), ":100000000102030405060708090A0B0C0D0E0F1068\r\n"
                                       ":0100100011DE\r\n"
                                       ":00000001FF\r\n");
    // Two full records of 16 zeros are both left out, so just the end record remains.
    assemble("      DW 0,0,0,0,0,0,0,0\n      DW 0,0,0,0,0,0,0,0");
    EXPECT_EQ(readfile(base + ".hex"), ":00000001FF\r\n");
    // The gap up to 10H fills the first record with zeros. The three zeros after it are written,
    // as theirs is a short record and not a full one.
    assemble("      DB 1\n      ORG 10H\n      DB 0,0,0");
    EXPECT_EQ(readfile(base + ".hex"), ":1000000001000000000000000000000000000000EF\r\n"
                                       ":03001000000000ED\r\n"
                                       ":00000001FF\r\n");
}

TEST_F(AssemblerFiles, ObjImageSizes)
{
    assemble("      ORG 2000H\n      NOP\n");
    // 2000H is 8192, and the NOP at that address makes the image one byte longer.
    EXPECT_EQ(readfile(base + ".obj"), QByteArray(8193, '\0'));
    assemble("; no code\nX EQU 5\n");
    EXPECT_TRUE(exists(".obj"));
    EXPECT_EQ(readfile(base + ".obj"), QByteArray());
    EXPECT_EQ(readfile(base + ".hex"), ":00000001FF\r\n");
    EXPECT_EQ(assemble(""), 0);
    EXPECT_EQ(readfile(base + ".lst"), "Number of errors = 0\r\n");
}

TEST_F(AssemblerFiles, TheImageEndsAtTheHighestAddressWritten)
{
    assemble("      ORG 10H\n      DB 1,2\n      ORG 0\n      DB 3\n");
    // The later ORG 0 does not pull the end back: 11H stays the highest address, so the image has
    // 1 + 15 + 2 = 18 bytes.
    EXPECT_EQ(assembler.objend(), 0x11);
    EXPECT_EQ(readfile(base + ".obj"), QByteArray("\x03", 1) + QByteArray(15, '\0') + "\x01\x02");
}

TEST_F(AssemblerFiles, LinesWithErrorsLeaveZerosAndOutputsAreStillWritten)
{
    // 300 does not fit in a byte, but the bad line still takes up its two bytes, so the NOP stays
    // at address 4.
    EXPECT_EQ(assemble("      MVI A,1\n      MVI A,300\n      NOP\n"), 1);
    EXPECT_EQ(readfile(base + ".obj"), QByteArray("\x3E\x01\x00\x00\x00", 5));
    EXPECT_TRUE(exists(".lst"));
}

TEST_F(AssemblerFiles, NoHexFileWhenGenerateHexIsOff)
{
    assembler.generatehex = "OFF";
    assemble("      NOP\n");
    EXPECT_TRUE(exists(".obj"));
    EXPECT_FALSE(exists(".hex"));
}

TEST_F(AssemblerFiles, TheBaseDropsOnlyAFinalAsm)
{
    EXPECT_EQ(outputbase("/x/prog.ASM"), "/x/prog");
    EXPECT_EQ(outputbase("/x/prog.txt"), "/x/prog.txt");
    EXPECT_EQ(outputbase("/x/prog.asm.asm"), "/x/prog.asm");
}

TEST_F(AssemblerFiles, AssembleGeneratedDeletesStaleAndFailedOutputs)
{
    savesetting("Generate HEX File Also", "ON");
    writefile(base + ".hex", "stale");
    writefile(source, "      NOP\r\n");
    EXPECT_EQ(assembler.assemblegenerated(base), 0);
    EXPECT_EQ(readfile(base + ".hex"), ":0100000000FF\r\n:00000001FF\r\n");

    writefile(source, "      NOP\r\n      BAD\r\n");
    // Unlike assemblefile, which leaves the outputs of a source with errors in place, this call
    // removes them.
    EXPECT_EQ(assembler.assemblegenerated(base), 1);
    EXPECT_FALSE(exists(".lst"));
    EXPECT_FALSE(exists(".obj"));
    EXPECT_FALSE(exists(".hex"));
    EXPECT_EQ(assembler.asmerrorlist().size(), 1u); // the error list outlives the files

    savesetting("Generate HEX File Also", "OFF");
    writefile(base + ".hex", "kept");
    // The source still holds the BAD line, so this run fails too and would delete the HEX file if
    // the option were on.
    EXPECT_EQ(assembler.assemblegenerated(base), 1);
    EXPECT_EQ(readfile(base + ".hex"), "kept"); // not the assembler's file while HEX output is off
    savesetting("Generate HEX File Also", "ON");
}

TEST_F(AssemblerFiles, AnUnreadableSourceIsOneErrorAndWritesNothing)
{
    // The helper is not used because it would create prog.asm, and the folder must still be empty
    // at the end.
    EXPECT_EQ(assembler.assemblefile(folder.filePath("missing.asm"), assemblymode::silent), 1);
    ASSERT_EQ(assembler.asmerrorlist().size(), 1u);
    EXPECT_EQ(assembler.asmerrorlist()[0].line, 0);
    EXPECT_EQ(assembler.asmerrorlist()[0].text, "The file " + folder.filePath("missing.asm") + " could not be read.");
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(AssemblerFiles, AnOutputThatCannotBeWrittenIsAnError)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("prog.obj")); // a folder where the OBJ file belongs
    EXPECT_EQ(assemble("      NOP\n"), 1);
    ASSERT_EQ(assembler.asmerrorlist().size(), 1u);
    EXPECT_EQ(assembler.asmerrorlist()[0].text, "The file " + base + ".obj could not be written.");
    EXPECT_TRUE(exists(".lst"));
    EXPECT_TRUE(exists(".hex"));
}

TEST_F(AssemblerFiles, ProgressAndYields)
{
    writefile(source, "      NOP\n      NOP\n");
    recordingprogress shown;
    assembler.assemblefile(source, assemblymode::withprogress, &shown);
    EXPECT_EQ(shown.shown, (QStringList{"Loading source file.|", "Performing pass 1.|Line  1", "Performing pass 1.|Line  2",
                                        "Performing pass 2.|Line  1", "Performing pass 2.|Line  2",
                                        "Writing LST file.|", "Writing OBJ file.|"}));
    recordingprogress silent;
    assembler.assemblefile(source, assemblymode::silent, &silent);
    EXPECT_TRUE(silent.shown.isEmpty());
    // Silent mode shows nothing but still yields, so a caller can handle events during the run.
    EXPECT_EQ(silent.yields, 5);
}

TEST_F(AssemblerFiles, TheLineCounterIsShownEveryFewMillisecondsNotEveryLine)
{
    QByteArray text;
    for (int i = 0; i < 100'000; ++i)
        text += "      NOP\n";
    writefile(source, text);
    recordingprogress shown;
    QElapsedTimer clock;
    clock.start();
    assembler.assemblefile(source, assemblymode::withprogress, &shown);
    // Read right after the run because it sets the limit below: 200 ms would allow 2 + 20 + 1 = 23
    // lines for each pass.
    const qint64 elapsed = clock.elapsed();
    for (const char *pass : {"Performing pass 1.|", "Performing pass 2.|"}) {
        const QStringList lines = shown.shown.filter(pass);
        // An assertion, since first() and last() must not be called on an empty list.
        ASSERT_GE(lines.size(), 2) << pass;
        EXPECT_EQ(lines.first(), pass + QString("Line  1"));
        EXPECT_EQ(lines.last(), pass + QString("Line  100000"));
        // The first and the last line, and one every 10 ms of the whole run at most.
        EXPECT_LE(lines.size(), 2 + elapsed / 10 + 1) << pass;
    }
    EXPECT_EQ(shown.shown.first(), "Loading source file.|");
    EXPECT_EQ(shown.shown.last(), "Writing OBJ file.|");
}

} // namespace
