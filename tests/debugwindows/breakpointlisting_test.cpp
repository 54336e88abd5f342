// The breakpoints manager's model: breakpoint rows, tab expansion, where the
// listing is looked for, the listing the disassembler makes, the breakpoint
// table's edits, the twenty rows and "Hold PC In Focus".
#include "debugwindows/breakpointlisting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrel;

namespace {

// A failed assertion leaves only this helper, not the calling test. The file is flushed and closed
// when it goes out of scope.
void writefile(const QString &path, const QByteArray &bytes)
{
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

std::array<int32_t, breakpointslots> emptytable()
{
    std::array<int32_t, breakpointslots> table{};
    // Zeros would not do as empty slots, because 0 is an address that can hold a breakpoint.
    table.fill(emptybreakpoint);
    return table;
}

// A listing of n code lines at addresses 0, 1, 2 ... (NOPs).
std::vector<QString> noplines(int n)
{
    std::vector<QString> lines;
    // Line numbers are decimal from 1, addresses hexadecimal from 0, so address n stands in line n
    // + 1; the eleventh row begins "0011   000A 00". The upper case matters, since lower-case
    // digits are not accepted as an address.
    for (int i = 0; i < n; ++i)
        lines.push_back(QString("%1   %2 00                  NOP")
                            .arg(i + 1, 4, 10, QChar('0'))
                            .arg(i, 4, 16, QChar('0'))
                            .toUpper());
    return lines;
}

} // namespace

TEST(BreakpointListing, RowsWithAnAddressAndAFirstByte)
{
    // The address stands in columns 8 to 11 and the first byte in columns 13 and 14. A row needs
    // both, otherwise the answer is -1, as for a comment row that has an address but no byte.
    EXPECT_EQ(breakpointrowaddress("0001   0100 3E 05               MVI A,05H"), 0x100);
    EXPECT_EQ(breakpointrowaddress("0007   0104 05"), 0x104) << "a continuation line of a long .DB";
    EXPECT_EQ(breakpointrowaddress("0003   0102             ; a comment"), -1);
    EXPECT_EQ(breakpointrowaddress("0005 Error: Unrecognized instruction."), -1);
    EXPECT_EQ(breakpointrowaddress("Number of errors = 0"), -1);
    EXPECT_EQ(breakpointrowaddress("0001   0100 3"), -1) << "a row too narrow to show column 14";
    EXPECT_EQ(breakpointrowaddress("0001   01a0 3E"), -1) << "lower-case digits are no address";
    EXPECT_EQ(expandlistingtabs("AB\tMVI\tA,5"), "AB      MVI     A,5");
    EXPECT_EQ(expandlistingtabs("\t\tX"), QString(16, ' ') + "X");
}

TEST(BreakpointListing, TheListingIsLookedForBesideTheProgramThenInTheLastFolder)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkdir("programs");
    QDir(folder.path()).mkdir("last");
    // Two dots in the name: everything from the first one on is replaced, giving prog.lst and not
    // prog.test.lst.
    const QString program = folder.filePath("programs/prog.test.obj");
    // The last folder is passed with its closing slash, because the expected path is simply this
    // string followed by the file name.
    const QString last = folder.filePath("last") + '/';

    listinglocation where = findlisting(program, last);
    EXPECT_EQ(where.besideprogram, folder.filePath("programs/prog.lst"));
    EXPECT_EQ(where.inlastpath, last + "prog.lst");
    // Both candidate paths are filled in even when neither file exists; only found tells whether
    // there is a listing.
    EXPECT_TRUE(where.found.isEmpty());

    // An empty file is enough, as the search does not look at the content.
    writefile(last + "prog.lst", "");
    where = findlisting(program, last);
    EXPECT_EQ(where.found, last + "prog.lst");
    EXPECT_TRUE(where.elsewhere()) << "a listing elsewhere that only shares the name";

    writefile(folder.filePath("programs/prog.lst"), "");
    where = findlisting(program, last);
    // With both files present the one beside the program wins.
    EXPECT_EQ(where.found, folder.filePath("programs/prog.lst"));
    EXPECT_FALSE(where.elsewhere());
}

TEST(BreakpointListing, AMadeListingCoversWhereTheProgramWasLoaded)
{
    QTemporaryDir folder;
    auto m = std::make_unique<machine>();
    m->memory[0x8000] = 0x3E;
    m->memory[0x8001] = 0x05;
    m->memory[0x8002] = 0x76;
    m->programstart = 0x8000; // an OBJ image at offset 8000H
    // For an OBJ image the size is a plain length, so the listing covers 8000H to 8002H.
    m->programsize = 3;
    const QString path = folder.filePath("prog.lst");
    // An empty string means success; otherwise the returned text is the message.
    EXPECT_EQ(makelisting(*m, false, path), "");
    breakpointlisting listing;
    ASSERT_TRUE(listing.load(path));
    EXPECT_EQ(listing.line(6), "0001   8000 3E 05               MVI A,05H");
    EXPECT_EQ(listing.line(7), "0002   8002 76                  HLT");
    EXPECT_EQ(listing.listingcount(), 7);

    // A HEX program's size counts from 0; its records began at 8001H.
    m->programstart = 0x8001;
    // Here the size is the end address: 8001H up to, but not including, 8003H. Starting one byte
    // later, the 05 is no longer the operand of MVI and is listed as an instruction of its own.
    m->programsize = 0x8003;
    EXPECT_EQ(makelisting(*m, true, path), "");
    ASSERT_TRUE(listing.load(path));
    EXPECT_EQ(listing.line(6), "0001   8001 05                  DCR B");

    // An unwritable place: a message, and nothing half-written.
    const QString nowhere = folder.filePath("missing/prog.lst");
    EXPECT_EQ(makelisting(*m, true, nowhere), "The listing file " + nowhere + " could not be written.");
    EXPECT_FALSE(QFile::exists(nowhere));
    // The earlier listing is the only file in the folder, so the failed attempt left nothing
    // behind there.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"prog.lst"});
}

TEST(BreakpointListing, TheTableHoldsTenSortedAddresses)
{
    auto table = emptytable();
    EXPECT_EQ(togglebreakpoint(table, 0x200), breakpointedit::added);
    EXPECT_EQ(togglebreakpoint(table, 0x100), breakpointedit::added);
    // The later, lower address moves in front, and removing it closes the gap again, so the used
    // slots stay sorted at the beginning.
    EXPECT_EQ(table[0], 0x100);
    EXPECT_EQ(table[1], 0x200);
    EXPECT_EQ(table[2], emptybreakpoint);
    EXPECT_EQ(togglebreakpoint(table, 0x100), breakpointedit::removed);
    EXPECT_EQ(table[0], 0x200);
    // The addresses 0 to 8 join 200H and fill all ten slots.
    for (int a = 0; a < 9; ++a)
        togglebreakpoint(table, a);
    EXPECT_EQ(togglebreakpoint(table, 0x300), breakpointedit::full);
    // A refused address must not push out one that is already there.
    EXPECT_EQ(std::count(table.begin(), table.end(), 0x300), 0);
    EXPECT_EQ(togglebreakpoint(table, 4), breakpointedit::removed) << "one of the ten can still be removed";
    clearallbreakpoints(table);
    EXPECT_EQ(table, emptytable());
}

TEST(BreakpointListing, TwentyRowsWithDotsAndTheArrow)
{
    breakpointlisting listing;
    listing.setlines(noplines(20));
    // The last top line is the line count less 19, but at least 1: 20 lines fit without scrolling,
    // 21 allow a second position.
    EXPECT_EQ(listing.scrollmax(), 1);
    EXPECT_FALSE(listing.scrollable());
    listing.setlines(noplines(21));
    EXPECT_EQ(listing.scrollmax(), 2);
    EXPECT_TRUE(listing.scrollable());

    listing.setlines(noplines(5));
    auto table = emptytable();
    togglebreakpoint(table, 3);
    const breakpointlisting::page page = listing.draw(1, 49, table, 2);
    EXPECT_EQ(page.rows[0].text, "0001   0000 00                  NOP");
    EXPECT_TRUE(page.rows[3].dot);
    EXPECT_FALSE(page.rows[2].dot);
    EXPECT_EQ(page.arrowrow, 2);
    EXPECT_EQ(page.rows[5].text, "") << "rows past the end stay empty";

    // A narrow row shows fewer characters and is no breakpoint row once column 14 is cut.
    const breakpointlisting::page narrow = listing.draw(1, 13, table, 3);
    EXPECT_EQ(narrow.rows[3].text, "0004   0003 0");
    EXPECT_FALSE(narrow.rows[3].dot);
    // PC is 3 and its line is in view, but the cut row no longer counts as having an address, so
    // there is no arrow either.
    EXPECT_EQ(narrow.arrowrow, -1);
}

TEST(BreakpointListing, HoldPcInFocusPutsPcInTheFourthRow)
{
    breakpointlisting listing;
    listing.setlines(noplines(100));
    // The arguments are the top line, the row of the arrow or -1, and PC; the result is the new
    // top line.
    EXPECT_EQ(listing.holdpcinfocus(1, 5, 5), 1) << "the arrow between rows 2 and 17 stays";
    EXPECT_EQ(listing.holdpcinfocus(1, -1, 60), 58) << "line 61 goes to row 3";
    EXPECT_EQ(listing.holdpcinfocus(50, 0, 1), 1) << "near the top the view starts at line 1";
    EXPECT_EQ(listing.holdpcinfocus(1, -1, 99), 81) << "near the end it stops at the last full page";
    EXPECT_EQ(listing.holdpcinfocus(7, -1, 0x1234), 7) << "no line holds PC: nothing moves";
}
