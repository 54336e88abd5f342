// Clear, load and save of program files, and the simulation parameters.
#include "common/settingsstore.h"
#include "engine/programfiles.h"
#include "tests/engine/simulatorfixture.h"

#include <QFile>

using namespace kestrel;
using namespace kestrel::testing;

namespace {

// Drives one programfiles object, built on the fixture's simulator, through the same load, save
// and menu calls a user would trigger. A test queues its answers in dialogs or views before the
// call, then reads back simulator memory, stored settings, files on disk and the messages that
// dialogs collected. Short messages land in dialogs.notes, while refusals and questions land in
// dialogs.boxes together with their kind. Steps within a test build on each other, since memory,
// the offset, the current file and the queued save answer carry over from one call to the next.
class ProgramFilesTest : public SimulatorTest {
protected:
    programfiles files{*sim, dialogs, views};

    // The trailing slash matters because file names are appended to lastpath directly, here and in
    // the expected paths.
    ProgramFilesTest() { files.lastpath = folder.path() + '/'; }

    // A failed ASSERT_TRUE leaves only this helper, not the test that called it. The file is
    // flushed and closed when it goes out of scope, so it can be loaded right after the call.
    void writefile(const QString &name, const QByteArray &bytes)
    {
        QFile file(files.lastpath + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened gives an empty array, the same as an empty file.
    QByteArray readfile(const QString &name)
    {
        QFile file(files.lastpath + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

// The text is cut, not rounded, and has no zero before the point: 259 / 1024 = 0.2529 gives
// ".252". One byte is 0.00097 and must come out as ".000", not in exponent form.
TEST(Kilobytes, FirstFourCharacters)
{
    EXPECT_EQ(kilobytes(100), ".097");
    EXPECT_EQ(kilobytes(1536), "1.5");
    EXPECT_EQ(kilobytes(12345), "12.0");
    EXPECT_EQ(kilobytes(65536), "64");
    EXPECT_EQ(kilobytes(259), ".252");
    EXPECT_EQ(kilobytes(1), ".000");
}

TEST_F(ProgramFilesTest, ObjAtTheOffset)
{
    writefile("prog.obj", QByteArray(100, '\x5A'));
    files.objoffset = 0x8000;
    files.clearmemory();
    ASSERT_TRUE(files.loadprogramfile("prog.obj"));
    EXPECT_EQ(sim->m.memory[0x8000], 0x5A);
    // The 100 bytes fill 0x8000 to 0x8000 + 99 = 0x8063, so the next address still holds the zero
    // from clearmemory.
    EXPECT_EQ(sim->m.memory[0x8063], 0x5A);
    EXPECT_EQ(sim->m.memory[0x8064], 0x00);
    EXPECT_EQ(dialogs.notes.last(), "Operation completed.\r\nTotal 100 (.097K) bytes loaded.");
    EXPECT_EQ(files.programfile, files.lastpath + "prog.obj");
    EXPECT_EQ(getsetting("Auto Start Hex File", ""), files.lastpath + "prog.obj");
    EXPECT_EQ(views.count("loadwatchlist"), 1);
}

TEST_F(ProgramFilesTest, ObjSizeLimitsAreRefusedInTheModalBox)
{
    writefile("full.obj", QByteArray(65536, '\x01'));
    writefile("empty.obj", QByteArray());
    writefile("big.obj", QByteArray(65537, '\x01'));
    using refusal = std::pair<QString, int32_t>;
    // Offset 1 plus 65536 bytes passes the end of memory by one byte; the same file fits exactly
    // at offset 0 below.
    files.objoffset = 1;
    EXPECT_FALSE(files.loadprogramfile("full.obj"));
    EXPECT_EQ(dialogs.boxes.back(),
              refusal("The selected file can not fit in 64K memory with the current offset for OBJ files loading.", msgerror));
    files.objoffset = 0x100;
    writefile("small.obj", QByteArray(16, '\x01'));
    EXPECT_TRUE(files.loadprogramfile("small.obj"));
    EXPECT_EQ(sim->m.programstart, 0x100) << "an OBJ image begins at the offset";
    files.objoffset = 0;
    EXPECT_TRUE(files.loadprogramfile("full.obj"));
    EXPECT_EQ(dialogs.notes.last(), "Operation completed.\r\nTotal 65536 (64K) bytes loaded.");
    EXPECT_FALSE(files.loadprogramfile("empty.obj"));
    EXPECT_EQ(dialogs.boxes.back(), refusal("The size of the selected file is zero.", msginfo));
    EXPECT_FALSE(files.loadprogramfile("big.obj"));
    EXPECT_EQ(dialogs.boxes.back(), refusal("The size of the selected file is greater than 64K.", msginfo));
    EXPECT_EQ(dialogs.boxes.size(), 3u);
    EXPECT_EQ(dialogs.notes.size(), 2); // only the completed loads follow the message rule
}

TEST_F(ProgramFilesTest, HexLoadAndItsErrors)
{
    // The checksum is right in both files: 01 + 80 + 00 + 00 + AA = 12B, and D5 brings the low
    // byte to zero. Only the space and the small letters set this record apart from the good one.
    writefile("high.hex", ":01800000AA d5\r\n:00000001FF\r\n");
    writefile("good.hex", ":01800000AAD5\r\n:00000001FF\r\n");
    files.clearmemory();
    EXPECT_FALSE(files.loadprogramfile("high.hex"));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].second, msgerror);
    EXPECT_TRUE(dialogs.boxes[0].first.startsWith("Input program file in Intel Hex Format contains errors.\r\nLine number 1"));
    EXPECT_TRUE(files.programfile.isEmpty());

    // On a case-sensitive file system the first name is not found and the second call does the
    // load.
    EXPECT_TRUE(files.loadprogramfile("GOOD.hex") || files.loadprogramfile("good.hex"));
    EXPECT_EQ(sim->m.memory[0x8000], 0xAA);
    // The size counts from address 0 to the last loaded byte, 0x8000 + 1, although the file holds
    // a single data byte.
    EXPECT_EQ(sim->m.programsize, 32769);
    EXPECT_EQ(sim->m.programstart, 0x8000) << "where the records begin";
    EXPECT_EQ(dialogs.notes.last(), "Operation completed.\r\nTotal 32769 (32.0K) bytes loaded.");
    files.clearmemory();
    EXPECT_EQ(sim->m.programstart, 0);
}

TEST_F(ProgramFilesTest, SaveAsHexAndObj)
{
    sim->m.memory[0x0020] = 0xAB;
    // The flag picks the format, true for HEX and false for OBJ. The extension typed is not kept:
    // the name is cut at its first dot, so my.file.obj becomes my.hex.
    views.saveanswer = {files.lastpath + "my.file.obj", true};
    files.menusave();
    // Only the nonzero byte gets a record; 01 + 00 + 20 + 00 + AB = CC, hence the checksum 34.
    EXPECT_EQ(readfile("my.hex"), ":01002000AB34\r\n:00000001FF\r\n");
    EXPECT_EQ(files.programfile, files.lastpath + "my.hex");
    EXPECT_EQ(dialogs.notes.last(), "Operation completed.\r\nTotal 33 (.032K) bytes saved.");

    sim->m.memory[0x0102] = 0x01;
    views.saveanswer = {files.lastpath + "my.file.obj", false};
    files.menusave();
    const QByteArray obj = readfile("my.obj");
    // An OBJ image runs from address 0 to the last nonzero byte, 0x102 + 1 = 259, with the zeros
    // between included.
    ASSERT_EQ(obj.size(), 259);
    EXPECT_EQ(obj[0x20], '\xAB');
    EXPECT_EQ(obj[0x102], '\x01');
    EXPECT_EQ(dialogs.notes.last(), "Operation completed.\r\nTotal 259 (.252K) bytes saved.");

    dialogs.buttons = {resultno}; // the overwrite question answered No keeps the file
    // If the file were overwritten after all, this byte would make it 0x201 = 513 bytes long.
    sim->m.memory[0x0200] = 0x02;
    files.menusave();
    EXPECT_EQ(dialogs.boxes.back().first, "Do you want to overwrite existing file " + files.lastpath + "my.obj?");
    EXPECT_EQ(readfile("my.obj").size(), 259);
}

TEST_F(ProgramFilesTest, SaveRefusals)
{
    files.menusave();
    EXPECT_EQ(dialogs.notes.last(), "The memory is empty.");
    // Memory counts as empty while it is all zero, so one nonzero byte gets the save past that
    // check and on to the write that fails.
    sim->m.memory[0] = 1;
    views.saveanswer = {folder.path() + "/missing/x.obj", false};
    files.menusave();
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_TRUE(dialogs.boxes.back().first.endsWith("could not be written."));
    EXPECT_TRUE(files.programfile.isEmpty());
    sim->run.simulationrunning = true;
    files.menusave();
    files.menuclear();
    files.menuload();
    files.menuaddress();
    EXPECT_EQ(dialogs.notes.count("Please stop the simulation first."), 4);
}

TEST_F(ProgramFilesTest, ClearMemoryAndReload)
{
    writefile("a.obj", "\x01\x02");
    files.loadprogramfile("a.obj");
    sim->m.breakpointtable[0] = 5;
    sim->formopen[breakpointsmanager] = true;
    files.clearmemory();
    EXPECT_EQ(sim->m.memory[0], 0);
    EXPECT_EQ(sim->m.breakpointtable[0], emptybreakpoint);
    EXPECT_TRUE(files.programfile.isEmpty());
    EXPECT_EQ(views.count("close8"), 1);
    EXPECT_EQ(views.count("resetwatchlist"), 1);

    // Clearing also forgot the current file, so it is loaded again to give reload a path.
    files.loadprogramfile("a.obj");
    files.reload();
    EXPECT_EQ(sim->m.memory[1], 2);
    QFile::remove(files.lastpath + "a.obj");
    files.reload();
    EXPECT_EQ(dialogs.notes.last(), "The file do not exist any more.");

    savesetting("Auto Start Hex File", files.lastpath + "gone.obj");
    files.autostartload();
    // The fallback "x" shows that the setting was really stored as empty text.
    EXPECT_EQ(getsetting("Auto Start Hex File", "x"), "");
}

TEST_F(ProgramFilesTest, StartingAddressOffsetAndClock)
{
    // The rows depend on their order: "abcd" sets 0xABCD, and the later rows must leave it alone.
    // Five digits or a non-hex letter bring the message, while an empty answer changes nothing
    // silently.
    struct { const char *answer; int32_t address; bool wrong; } addresses[] = {
        {"5", 0x0005, false}, {"abcd", 0xABCD, false}, {"12345", 0xABCD, true}, {"G000", 0xABCD, true}, {"", 0xABCD, false},
    };
    for (const auto &c : addresses) {
        dialogs.notes.clear();
        dialogs.answers = {c.answer};
        files.menuaddress();
        EXPECT_EQ(sim->startingaddress, c.address) << c.answer;
        EXPECT_EQ(dialogs.notes.contains("Wrong entry!"), c.wrong) << c.answer;
    }
    EXPECT_EQ(state().regpc, 0xABCD);
    // The address is typed in hex but stored as decimal text, 0xABCD = 43981.
    EXPECT_EQ(getsetting("Starting Address", ""), "43981");
    EXPECT_EQ(dialogs.prompts.last(), "Enter new starting address for the simulation [0000-FFFF]:");

    sim->run.simulationrunning = true; // the offset may change during a run
    dialogs.answers = {"8000"};
    files.menuoffset();
    EXPECT_EQ(files.objoffset, 0x8000);
    EXPECT_EQ(getsettingnum("Offset Address For OBJ Files Loading", 0), 0x8000);
    sim->run.simulationrunning = false;

    // Unlike the address prompt, an empty answer here also brings the range message.
    for (const char *wrong : {"0", "121", ""}) {
        dialogs.answers = {wrong};
        files.menuclock();
        EXPECT_EQ(dialogs.notes.last(), "Allowed range 0.01-120MHz.") << wrong;
    }
    dialogs.answers = {"3.579545"};
    files.menuclock();
    EXPECT_FLOAT_EQ(sim->clockfrequency, 3.579545f);
    EXPECT_EQ(getsetting("Clock Frequency", ""), "3.579545");
}

TEST_F(ProgramFilesTest, ParametersOutOfRangeTakeTheirDefaults)
{
    // Each stored value lies outside its range: 0 is below 0.01 MHz, 70000 is above 65535, and the
    // offset is negative.
    savesetting("Clock Frequency", "0");
    savesetting("Starting Address", "70000");
    savesettingnum("Offset Address For OBJ Files Loading", -5);
    files.readparameters();
    EXPECT_FLOAT_EQ(sim->clockfrequency, 4.0f);
    EXPECT_EQ(sim->startingaddress, 0);
    EXPECT_EQ(files.objoffset, 0);
    savesetting("Clock Frequency", "2.5");
    savesetting("Starting Address", "256");
    savesettingnum("Offset Address For OBJ Files Loading", 0x100);
    files.readparameters();
    EXPECT_FLOAT_EQ(sim->clockfrequency, 2.5f);
    EXPECT_EQ(sim->startingaddress, 256);
    EXPECT_EQ(files.objoffset, 0x100);
}
