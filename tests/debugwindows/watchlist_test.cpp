// The watch list: the address comments of a compiler listing, the check of
// the listing's version, the watch file, the sort codes, removal, the
// values shown and the checks of the add and change dialogs.
#include "asm/assembler.h"
#include "basic/compiler.h"
#include "common/apptitle.h"
#include "common/appversion.h"
#include "common/settingsstore.h"
#include "tests/debugwindows/watchfixture.h"

using namespace kestrel;
using namespace kestrel::testing;

namespace {

// Expected entries carry 0 as their last field, and the watch file lines below have a 0 in the
// same fourth place.
watchvariable entry(const char *name, int32_t type, int32_t address) { return {name, type, address, 0}; }

} // namespace

TEST(AddressComments, EachLayoutGivesItsEntries)
{
    // The expected address is the hex number, and the one in parentheses plays no part: FEFEH
    // gives 0xFEFE although -2 stands beside it. Array elements step by the size of their type, so
    // buf of integers goes FEE0H, FEE2H, FEE4H, while b of shorts goes FEF4H, FEF5H. A scope other
    // than global is appended to the name, after the index if there is one. The damaged lines have
    // one space too few, an unknown type, a bad hex digit, no address, an unclosed quote and an
    // oversized array.
    const struct {
        const char *line;
        std::vector<watchvariable> entries;
    } cases[] = {
        {";       The address of 'x' (integer) (global) is FEFEH (-2)", {entry("x", watchinteger, 0xFEFE)}},
        // the listing's own columns before the comment do not matter
        {"0005           ;       The address of 'counter' (integer) (global) is FEFCH (-4)",
         {entry("counter", watchinteger, 0xFEFC)}},
        {";       The address of 'x' (short) (p) is FEF0H (-16)", {entry("x (p)", watchshort, 0xFEF0)}},
        {";       The address of 'done' (boolean) (global) is FEFFH (-1)", {entry("done", watchboolean, 0xFEFF)}},
        {";       The address of 'buf' (array 3) (integer) (global) is FEE0H (-32)",
         {entry("buf(0)", watchinteger, 0xFEE0), entry("buf(1)", watchinteger, 0xFEE2),
          entry("buf(2)", watchinteger, 0xFEE4)}},
        {";       The address of 'b' (array 2) (short) (q) is FEF4H (-12)",
         {entry("b(0) (q)", watchshort, 0xFEF4), entry("b(1) (q)", watchshort, 0xFEF5)}},
        // elements past FFFFH wrap to 0000H
        {";       The address of 'w' (array 2) (integer) (global) is FFFEH (-2)",
         {entry("w(0)", watchinteger, 0xFFFE), entry("w(1)", watchinteger, 0x0000)}},
        // no address comment, or a damaged one: nothing
        {";       The value of 'k' (global) is 5", {}},
        {";      The address of 'x' (integer) (global) is FEFEH (-2)", {}},
        {";       The address of 'x' (long) (global) is FEFEH (-2)", {}},
        {";       The address of 'x' (integer) (global) is FEFGH (-2)", {}},
        {";       The address of 'x' (integer) (global)", {}},
        {";       The address of 'x (integer) (global) is FEFEH (-2)", {}},
        {";       The address of 'a' (array 99999999) (short) (global) is FE00H (-256)", {}},
    };
    // The whole list is compared, so the order of array elements counts too, and a failure prints
    // the listing line it came from.
    for (const auto &c : cases)
        EXPECT_EQ(addresscommententries(c.line), c.entries) << c.line;
}

// The version and the capital C of the header both count: v3.35 and a lower-case "compiled" are
// refused. currentheader spells its version out, so it has to change together with the version
// that islistingcurrent accepts.
TEST_F(WatchTest, ListingIsCurrentOnlyWithThisVersionsHeader)
{
    writefile("a.lst", currentheader + addressofx);
    writefile("b.lst", listed("; Compiled with: 8085 Kestrel v3.35") + addressofx);
    writefile("c.lst", listed("; compiled with: 8085 Kestrel v3.36"));
    EXPECT_TRUE(islistingcurrent(path("a.lst")));
    EXPECT_FALSE(islistingcurrent(path("b.lst")));
    EXPECT_FALSE(islistingcurrent(path("c.lst")));
    // A listing that does not exist counts as not current, which lets a caller ask without testing
    // for the file first.
    EXPECT_FALSE(islistingcurrent(path("missing.lst")));
}

// Load the compiled program, add a user variable, load it again.
TEST_F(WatchTest, CompilerVariablesThenUserVariablesFromTheWatchFile)
{
    writeprogram("prog", currentheader + addressofx);
    load("prog.obj");
    EXPECT_EQ(watches.watchlist(), std::vector{entry("x", watchinteger, 0xFEFE)});

    bool written = false;
    // addvariable returns a refusal or nothing, so a false result means the variable was accepted.
    // The address text is read as hex: "100" is stored as 256.
    EXPECT_FALSE(watches.addvariable("flag", "Boolean", "100", written));
    EXPECT_TRUE(written);
    // The file names the program by its full path, then gives name, type number, decimal address
    // and 0 for the variable, with a comma after the last field as well.
    EXPECT_EQ(readfile("watch.dat"), "file1|" + path("prog.obj").toUtf8() + "|flag,3,256,0,\r\n");

    // load clears memory first, which empties the list but not the file, so flag can only come
    // back from watch.dat. Compiler variables come before user variables in the list, and
    // uservariables holds only the latter.
    load("prog.obj");
    EXPECT_EQ(watches.watchlist(), (std::vector{entry("x", watchinteger, 0xFEFE), entry("flag", watchboolean, 0x100)}));
    EXPECT_EQ(watches.uservariables(), std::vector{entry("flag", watchboolean, 0x100)});
}

TEST_F(WatchTest, CompilerVariablesNeedSourceGeneratedSourceAndCurrentListing)
{
    writeprogram("prog", currentheader + addressofx);
    writefile("watch.dat", "file1|" + path("prog.obj").toUtf8() + "|flag,3,256,0,\r\n");
    // The listing is current and still names x, but without the .bas file its variables are not
    // taken. The user variable does not depend on the source and stays.
    QFile::remove(path("prog.bas"));
    load("prog.obj");
    EXPECT_EQ(names(), QStringList{"flag"});

    // Here all the program's files exist and only the header is of another version. The list is
    // empty rather than holding flag, because watch.dat still names prog.obj.
    writeprogram("old", listed("; Compiled with: 8085 Kestrel v3.30") + addressofx);
    load("old.obj");
    EXPECT_TRUE(names().isEmpty());
}

// A hand-edited listing of many full-size arrays, and a watch file on top:
// the list stops at one entry per address, and the load says so.
TEST_F(WatchTest, TheListHoldsAtMostOneEntryPerAddress)
{
    // x and the first array alone pass the limit: 1 + 65536 entries for 65536 places. The other 99
    // arrays would bring millions more if the loader did not stop.
    QByteArray listing = currentheader + addressofx;
    for (int line = 0; line < 100; ++line)
        listing += listed(";       The address of 'a" + QByteArray::number(line) +
                          "' (array 65536) (short) (global) is 0000H (0)");
    writeprogram("prog", listing);
    writefile("watch.dat", "file1|" + path("prog.obj").toUtf8() + "|flag,3,256,0,\r\n");
    load("prog.obj");
    ASSERT_EQ(watches.watchcount(), 65536);
    EXPECT_EQ(watches.watchlist().front().name, "x");
    // x takes one place, so a0 gets the remaining 65535, with indexes 0 to 65534. Its last
    // element, the later arrays and flag from the watch file are left out.
    EXPECT_EQ(watches.watchlist().back().name, "a0(65534)");
    EXPECT_TRUE(watches.watchlistleftout());
    ASSERT_FALSE(dialogs.notes.empty());
    EXPECT_TRUE(dialogs.notes.back().endsWith(
        "bytes loaded.\r\nThe watch list takes the first 65536 variables; the rest was left out."));

    // The left-out state belongs to one load: a small program afterwards must report a complete
    // list, and its note must end without the extra sentence.
    writeprogram("small", currentheader + addressofx);
    load("small.obj");
    EXPECT_EQ(watches.watchcount(), 1);
    EXPECT_FALSE(watches.watchlistleftout());
    EXPECT_TRUE(dialogs.notes.back().endsWith("bytes loaded."));
}

// The stored line names PROG.OBJ exactly, so a mismatch of paths can not explain the empty list.
// The program still loads, but the watch file is neither read into the list nor deleted, unlike
// one that fails the checks in the next test.
TEST_F(WatchTest, AnExtensionInCapitalsGetsNoListAndLeavesTheWatchFile)
{
    writeprogram("PROG", currentheader + addressofx);
    QFile::rename(path("PROG.obj"), path("PROG.OBJ"));
    const QByteArray stored = "file1|" + path("PROG.OBJ").toUtf8() + "|flag,3,256,0,\r\n";
    writefile("watch.dat", stored);
    load("PROG.OBJ");
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(readfile("watch.dat"), stored);
}

// A watch file that does not belong to the program, or is damaged, is
// deleted at the load; one that does keeps its variables.
TEST_F(WatchTest, WatchFileChecks)
{
    const QByteArray program = path("prog.obj").toUtf8();
    // Each variable takes four commas, so 4 or 8 are accepted and 7 are not. Types run from 1 to 3
    // and addresses up to 65535, which makes 4 and 65536 the first values refused.
    const struct {
        QByteArray line;
        bool kept;
    } cases[] = {
        {"file1|" + program + "|a,1,10,0,b,2,20,0,\r\n", true},
        {"file1|" + program + "|a,1,10,0,", true}, // no line end
        {"file1|" + program + "|a,1,10,0,b,2,20,\r\n", false}, // a bad comma count
        {"file1|" + program + "|\r\n", false},                 // no user variables
        {"file1|" + path("other.obj").toUtf8() + "|a,1,10,0,\r\n", false},
        {"file1|" + path("PROG.obj").toUtf8() + "|a,1,10,0,\r\n", false}, // paths differ in case
        {"file2|" + program + "|a,1,10,0,\r\n", false},
        {"file1|" + program + "|a,4,10,0,\r\n", false},    // no such type
        {"file1|" + program + "|a,1,65536,0,\r\n", false}, // no such address
        {"", false},
    };
    // Only the image is written, with no source or listing, so every name in the list must come
    // from the watch file and an empty list shows that the file was refused.
    writefile("prog.obj", QByteArray(1, '\x76'));
    for (const auto &c : cases) {
        writefile("watch.dat", c.line);
        load("prog.obj");
        EXPECT_EQ(QFile::exists(path("watch.dat")), c.kept) << c.line.toStdString();
        EXPECT_EQ(!names().isEmpty(), c.kept) << c.line.toStdString();
    }
    // The loop only asks whether there are names at all; this load checks that both variables of a
    // good line arrive in order with their types and decimal addresses.
    writefile("watch.dat", cases[0].line);
    load("prog.obj");
    EXPECT_EQ(watches.uservariables(), (std::vector{entry("a", watchinteger, 10), entry("b", watchshort, 20)}));
}

// The bar and the comma separate the fields of the watch file, yet here both are part of the path
// itself. Cutting the line at the first bar after "file1|" would split the path, and the second
// load would then lose n.
TEST_F(WatchTest, APathWithTheSeparatorsKeepsItsVariables)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("a|b,c"));
    programs.lastpath = path("a|b,c/");
    writefile("a|b,c/prog.obj", QByteArray(1, '\x76'));
    load("prog.obj");
    bool written = false;
    EXPECT_FALSE(watches.addvariable("n", "Short", "20", written));
    load("prog.obj");
    EXPECT_EQ(watches.watchlist(), std::vector{entry("n", watchshort, 0x20)});
}

TEST_F(WatchTest, SortCodes)
{
    // The four variables are listed in an order that is neither that of their names nor of their
    // addresses. Names and addresses run opposite ways, from a at FEFFH down to z at FEE0H, so
    // codes 1 to 4 give just two different orders.
    writeprogram("prog", currentheader + listed(";       The address of 'm' (short) (global) is FEF0H (-16)") +
                             listed(";       The address of 'b' (integer) (global) is FEFEH (-2)") +
                             listed(";       The address of 'z' (boolean) (global) is FEE0H (-32)") +
                             listed(";       The address of 'a' (short) (global) is FEFFH (-1)"));
    const struct {
        int32_t code;
        QStringList order;
    } cases[] = {
        {1, {"a", "b", "m", "z"}}, {2, {"z", "m", "b", "a"}}, {3, {"z", "m", "b", "a"}}, {4, {"a", "b", "m", "z"}},
        {5, {"b", "m", "a", "z"}}, {6, {"z", "m", "a", "b"}}, {0, {"m", "b", "z", "a"}}, {7, {"a", "z", "b", "m"}},
        {9, {"m", "b", "z", "a"}},
    };
    for (const auto &c : cases) {
        // The code must be saved before the load, since the load sorts the list by the stored
        // setting.
        savesettingnum(settings::watchvariablessort, c.code);
        load("prog.obj");
        EXPECT_EQ(names(), c.order) << c.code;
    }

    // A removed compiler variable comes back with the file order.
    savesettingnum(settings::watchvariablessort, 1);
    load("prog.obj");
    watches.removewatchvariable("b");
    EXPECT_EQ(names(), (QStringList{"a", "m", "z"}));
    savesettingnum(settings::watchvariablessort, 0);
    // sortwatchlist reads the setting anew, so no further load is needed for code 0 to take
    // effect.
    watches.sortwatchlist();
    EXPECT_EQ(names(), (QStringList{"m", "b", "z", "a"}));
}

TEST_F(WatchTest, ReverseOfOneEntryRebuildsIt)
{
    writeprogram("prog", currentheader + addressofx);
    savesettingnum(settings::watchvariablessort, 7);
    load("prog.obj");
    EXPECT_EQ(names(), QStringList{"x"});
    // Swapping an entry with itself must neither drop nor double it.
    watches.swapwatchitems(1, 1);
    EXPECT_EQ(names(), QStringList{"x"});
}

TEST_F(WatchTest, RemovingUserVariablesRewritesTheFile)
{
    writeprogram("prog", currentheader + addressofx);
    load("prog.obj");
    bool written = false;
    watches.addvariable("a", "Short", "10", written);
    watches.addvariable("b", "Short", "11", written);
    // The addresses were entered as hex 10 and 11, so the file holds 16 and 17.
    const QByteArray head = "file1|" + path("prog.obj").toUtf8() + "|";
    EXPECT_TRUE(watches.removewatchvariable("a"));
    EXPECT_EQ(readfile("watch.dat"), head + "b,2,17,0,\r\n");
    EXPECT_TRUE(watches.removewatchvariable("b"));
    // Removing the last user variable leaves the file with its head and an empty list. It is the
    // next load that deletes it, as a file without user variables. x is never in the file, so it
    // stays in the list throughout.
    EXPECT_EQ(readfile("watch.dat"), head + "\r\n");
    EXPECT_EQ(names(), QStringList{"x"});
    load("prog.obj");
    EXPECT_FALSE(QFile::exists(path("watch.dat")));
}

// The file has to outlast the clearing, because load clears memory before each program and the
// user variables are then read back from it.
TEST_F(WatchTest, ClearMemoryEmptiesTheListAndKeepsTheFile)
{
    writeprogram("prog", currentheader + addressofx);
    load("prog.obj");
    bool written = false;
    watches.addvariable("a", "Short", "10", written);
    programs.clearmemory();
    EXPECT_TRUE(watches.watchlist().empty());
    EXPECT_TRUE(watches.uservariables().empty());
    EXPECT_TRUE(QFile::exists(path("watch.dat")));
}

TEST(WatchValues, DecimalAndHexByType)
{
    // The braces zero all cells, so address 31H, which is not set here, reads as a false boolean.
    memorycells memory{};
    memory[0x10] = 0x00, memory[0x11] = 0x80, memory[0x20] = 0x80, memory[0x30] = 5;
    memory[0xFFFF] = 0x34, memory[0x0000] = 0x12;
    const struct {
        watchvariable variable;
        const char *decimal;
        const char *hex;
    } cases[] = {
        {entry("i", watchinteger, 0x10), "-32768", "8000"},
        {entry("s", watchshort, 0x20), "-128", "80"},
        {entry("b", watchboolean, 0x30), "1", "01"},
        {entry("b", watchboolean, 0x31), "0", "00"},
        {entry("w", watchinteger, 0xFFFF), "4660", "1234"}, // the high byte from 0000H
        {entry("p", watchshort, 0x0000), "18", "12"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(watchvalue(memory, c.variable, false), c.decimal) << c.variable.name.toStdString();
        EXPECT_EQ(watchvalue(memory, c.variable, true), c.hex) << c.variable.name.toStdString();
    }
    // With 2 as the second argument only the second entry is written: its name, the address in
    // four hex digits, a tab before the value and a line end.
    EXPECT_EQ(watchlines({entry("i", watchinteger, 0x10), entry("s", watchshort, 0x20)}, 2, memory, false),
              "s (0020) = \t-128\r\n");
}

TEST_F(WatchTest, AddRefusals)
{
    writeprogram("prog", currentheader + addressofx);
    load("prog.obj");
    const struct {
        const char *name;
        const char *type;
        const char *address;
        const char *message;
        addfield focus;
    } cases[] = {
        {"", "Short", "10", "You must enter variable name.", addfield::name},
        {"X", "Short", "10", "Duplicate variable name.", addfield::name},
        {"a,b", "Short", "10", "A variable name can not contain \",\" or \"|\".", addfield::name},
        {"a|b", "Short", "10", "A variable name can not contain \",\" or \"|\".", addfield::name},
        {"a", "(none)", "10", "You must specify variable type.", addfield::type},
        {"a", "short", "10", "You must specify variable type.", addfield::type},
        {"a", "Short", "", "Variable address out of range.", addfield::address},
        {"a", "Short", "xyz", "Variable address out of range.", addfield::address},
    };
    for (const auto &c : cases) {
        bool written = false;
        const std::optional<addrefusal> refusal = watches.addvariable(c.name, c.type, c.address, written);
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(refusal->message, c.message) << c.name;
        EXPECT_EQ(refusal->focus, c.focus) << c.name;
    }
    // A refusal changes nothing: the list still holds only x, and no watch file has been created.
    EXPECT_EQ(names(), QStringList{"x"});
    EXPECT_FALSE(QFile::exists(path("watch.dat")));

    bool written = false;
    EXPECT_FALSE(watches.addvariable("Counter", "Integer", "ff", written));
    // An address with more than four hex digits is not refused but cut to 16 bits, so 12345
    // becomes 2345H. Names are stored in lower case, which is why Counter is found as counter
    // below.
    EXPECT_FALSE(watches.addvariable("five", "Short", "12345", written));
    EXPECT_TRUE(watches.addvariable("counter", "Short", "1", written));
    EXPECT_EQ(watches.watchlist().back(), entry("five", watchshort, 0x2345));
    EXPECT_EQ(watches.watchlist()[1], entry("counter", watchinteger, 0x00FF));
}

TEST_F(WatchTest, ChangeWritesTheValueInTheTypesBytes)
{
    writeprogram("prog", currentheader + listed(";       The address of 'i' (integer) (global) is 0FFFH (-1)") +
                             listed(";       The address of 's' (short) (global) is 0EEEH (-1)") +
                             listed(";       The address of 'f' (boolean) (global) is 0DDDH (-1)") +
                             listed(";       The address of 'w' (integer) (global) is FFFFH (-1)"));
    load("prog.obj");
    const struct {
        const char *name;
        const char *hex;
        const char *decimal;
        changeresult result;
        int low;
        int high; // the next cell, -1 where it is not written
    } cases[] = {
        {"i", "", "-1", changeresult::written, 0xFF, 0xFF},
        {"i", "", "65535", changeresult::written, 0xFF, 0xFF},
        {"i", "", "65536", changeresult::outofrange, 0, 0},
        {"i", "", "-32768", changeresult::written, 0x00, 0x80},
        {"i", "", "1.7", changeresult::written, 0x01, 0x00},
        {"i", "", "1e2", changeresult::written, 0x64, 0x00},
        {"i", "1234", "", changeresult::written, 0x34, 0x12},
        {"i", "-1", "", changeresult::outofrange, 0, 0},
        {"i", "G", "", changeresult::outofrange, 0, 0},
        {"s", "", "200", changeresult::written, 0xC8, -1},
        {"s", "", "-1", changeresult::written, 0xFF, -1},
        {"s", "", "256", changeresult::outofrange, 0, -1},
        {"s", "FF", "", changeresult::written, 0xFF, -1},
        {"s", "1FF", "", changeresult::outofrange, 0, -1},
        {"f", "", "1", changeresult::written, 0xFF, -1},
        {"f", "", "0", changeresult::written, 0x00, -1},
        {"f", "", "2", changeresult::outofrange, 0, -1},
        {"f", "", "-1", changeresult::outofrange, 0, -1},
        {"f", "1", "", changeresult::written, 0xFF, -1},
        {"w", "", "-2", changeresult::written, 0xFE, 0xFF}, // the high byte at 0000H
        {"i", "", "", changeresult::noentry, 0, 0},
        {"i", "1", "1", changeresult::twoentries, 0, 0},
        {"nobody", "", "1", changeresult::unknownname, 0, 0},
    };
    memorycells &memory = sim.m.memory;
    for (const auto &c : cases) {
        // An unknown name gives address 0, so the "nobody" case watches cells 0000H and 0001H. The
        // casts to 16 bits let the cell after FFFFH be 0000H, as the w case needs.
        const auto address = static_cast<uint16_t>(addressof(c.name));
        // Both cells are cleared before each change, so a value left by an earlier case can not
        // pass, and a refused change must leave 0.
        memory[address] = 0;
        memory[static_cast<uint16_t>(address + 1)] = 0;
        EXPECT_EQ(watches.changevalue(c.name, c.hex, c.decimal), c.result) << c.name << " " << c.hex << c.decimal;
        EXPECT_EQ(memory[address], c.low) << c.name << " " << c.hex << c.decimal;
        if (c.high >= 0) {
            EXPECT_EQ(memory[static_cast<uint16_t>(address + 1)], c.high) << c.name << " " << c.hex << c.decimal;
        }
    }
    // The last value written was that of w, yet the setting holds i: a known name is remembered
    // even when its entry is refused as empty or double. The unknown "nobody" after it is not
    // remembered.
    EXPECT_EQ(getsetting(settings::watchvariableslastchange), "i");
}

// The compiler's own listing, through the assembler, as a load finds it.
TEST_F(WatchTest, ACompiledProgramListsItsVariables)
{
    const QByteArray source = "Dim counter As Integer\r\nDim buf(3) As Integer\r\nDim done As Boolean\r\nEnd\r\n";
    writefile("prog.bas", source);
    // The steps must run in this order: the compiler writes the source that assemblegenerated
    // turns into image and listing, and load reads both. The title and version handed over here
    // must give a header that the load accepts as current, or the list would stay empty.
    basiccompiler compiler(dialogs, {apptitle, appversion, "4.0MHz", folder.path() + '/'});
    ASSERT_EQ(compiler.runbasiccompiler("prog.bas", QString::fromLatin1(source)).compileerrorline, 0);
    assembler assembly;
    ASSERT_EQ(assembly.assemblegenerated(path("prog")), 0);
    load("prog.obj");
    EXPECT_EQ(names(), (QStringList{"counter", "buf(0)", "buf(1)", "buf(2)", "done"}));
    // The compiler chooses the addresses, so only the distances are checked: integer elements lie
    // two bytes apart.
    EXPECT_EQ(addressof("buf(1)"), addressof("buf(0)") + 2);
    EXPECT_EQ(addressof("buf(2)"), addressof("buf(0)") + 4);
}
