// The cell editor of the memory editors and the I/O ports editor, without a
// window: table text, the edit box's moves, Enter, the wheel.
#include "debugwindows/byteentry.h"
#include "debugwindows/hexgrid.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace kestrel;

namespace {

// Checks a cell editor that shows 16 rows of 16 bytes and writes typed bytes back into the storage
// it was built on. Two fixtures run the same hexgrid class over 65536 bytes, where the view
// scrolls, and over 256 bytes, where the 16 rows already show everything. The storage is declared
// before the grid, which works on it directly, so a test can set a byte and then read it in the
// text. A typical test sets the top row, opens the edit box at a row and column of the view, sends
// a key and compares the resulting address.
struct memorygrid : ::testing::Test {
    std::vector<uint8_t> memory = std::vector<uint8_t>(65536);
    hexgrid grid{memory};
};

struct portgrid : ::testing::Test {
    std::array<uint8_t, 256> ports{};
    hexgrid grid{ports};
};

QStringList rows(const hexgrid &grid) { return grid.text().split("\r\n"); }

} // namespace

TEST(ByteEntry, OneCharacterGetsALeadingZeroThenTwoHexDigits)
{
    // An empty entry is -1 here although enter("") succeeds on the grid, so the grid has to treat
    // empty text apart from this parser.
    const std::pair<const char *, int32_t> cases[] = {
        {"7", 0x07}, {"ab", 0xAB}, {"fF", 0xFF}, {"00", 0}, {"", -1}, {"G1", -1},
        {"-5", -1},  {"5 ", -1},   {"100", -1}, {"g", -1}, {" ", -1},
    };
    for (const auto &[typed, value] : cases)
        EXPECT_EQ(parsebyteentry(typed), value) << typed;
}

TEST_F(memorygrid, RowsAreTheAddressAColonAndSixteenBytes)
{
    memory[0] = 0xAB;
    memory[0xFFFF] = 0x5C;
    QStringList text = rows(grid);
    ASSERT_EQ(text.size(), 16);
    // Six characters of address, 16 bytes of two digits, 15 spaces between them and one at the end
    // make 54.
    EXPECT_EQ(text[0], "0000: AB" + QString(" 00").repeated(15) + " ");
    EXPECT_EQ(text[0].size(), 54);
    EXPECT_TRUE(text[15].startsWith("00F0: "));
    EXPECT_FALSE(grid.text().endsWith("\r\n"));
    // 65536 / 16 is 4096 rows, so the last top row is 4096 - 16 = 4080, at address FF00.
    grid.settoprow(99999);
    EXPECT_EQ(grid.toprow(), 4080);
    text = rows(grid);
    EXPECT_TRUE(text[0].startsWith("FF00: "));
    EXPECT_TRUE(text[15].endsWith(" 5C ")) << text[15].toStdString();
}

TEST_F(portgrid, RowsAreThePortALowerCaseHAndSixteenBytes)
{
    ports[0xF1] = 0x3C;
    const QStringList text = rows(grid);
    ASSERT_EQ(text.size(), 16);
    EXPECT_EQ(text[0], "00h:  " + QString("00 ").repeated(16));
    EXPECT_EQ(text[15], "F0h:  00 3C " + QString("00 ").repeated(14));
    EXPECT_EQ(grid.lasttoprow(), 0);
}

TEST_F(memorygrid, EnterWritesAndMovesOn)
{
    grid.openat(0, 15);
    // enter returns the address it wrote, while editaddress already gives the next cell.
    EXPECT_EQ(grid.enter("7"), 0x000F);
    EXPECT_EQ(memory[0x000F], 0x07);
    EXPECT_EQ(grid.editaddress(), 0x0010);
    EXPECT_EQ(grid.enter(""), 0x0010); // Enter alone writes 00
    EXPECT_EQ(grid.enter("ab"), 0x0011);
    EXPECT_EQ(memory[0x0011], 0xAB);
    EXPECT_EQ(grid.editaddress(), 0x0012);
    for (const char *invalid : {"G1", "-5", "5 "}) {
        // A refused entry closes the box, so it must be opened again for each text. Cell 2 * 16 +
        // 2 = 0022 stays 0.
        grid.openat(2, 2);
        EXPECT_EQ(grid.enter(invalid), -1) << invalid;
        EXPECT_FALSE(grid.editing());
        EXPECT_EQ(memory[0x0022], 0);
    }
}

TEST_F(memorygrid, EnterInTheLastCellOfAViewScrollsExceptAtFFFF)
{
    grid.settoprow(10);
    grid.openat(15, 15);
    EXPECT_EQ(grid.enter("11"), (10 + 15) * 16 + 15);
    EXPECT_EQ(grid.toprow(), 11);
    EXPECT_EQ(grid.editrow(), 15);
    EXPECT_EQ(grid.editcolumn(), 0);
    EXPECT_EQ(grid.editaddress(), (10 + 16) * 16);

    // The view cannot scroll past 4080, so the box goes to the first cell of the same view, not to
    // address 0.
    grid.settoprow(4080);
    grid.openat(15, 15);
    EXPECT_EQ(grid.enter("22"), 0xFFFF);
    EXPECT_EQ(memory[0xFFFF], 0x22);
    EXPECT_EQ(grid.toprow(), 4080);
    EXPECT_EQ(grid.editaddress(), 0xFF00);
}

TEST_F(portgrid, EnterAtFFGoesToPort00)
{
    grid.openat(15, 15);
    EXPECT_EQ(grid.enter("1"), 0xFF);
    EXPECT_EQ(ports[0xFF], 1);
    EXPECT_EQ(grid.editaddress(), 0);
}

TEST_F(memorygrid, ArrowsStopAtTheEndsAndScrollAtTheEdgeRows)
{
    grid.openat(0, 0);
    grid.arrow(arrowkey::left);
    grid.arrow(arrowkey::up);
    EXPECT_EQ(grid.editaddress(), 0);
    EXPECT_TRUE(grid.editing());
    grid.openat(0, 15);
    grid.arrow(arrowkey::right); // no wrap into the next row
    EXPECT_EQ(grid.editaddress(), 15);

    // At an edge row the view moves and the box keeps its place: top row 5 becomes 4, giving
    // address 67.
    grid.settoprow(5);
    grid.openat(0, 3);
    grid.arrow(arrowkey::up);
    EXPECT_EQ(grid.toprow(), 4);
    EXPECT_EQ(grid.editaddress(), 4 * 16 + 3);
    grid.openat(15, 3);
    grid.arrow(arrowkey::down);
    EXPECT_EQ(grid.toprow(), 5);
    EXPECT_EQ(grid.editaddress(), (5 + 15) * 16 + 3);

    grid.settoprow(4080);
    grid.openat(15, 15);
    grid.arrow(arrowkey::down);
    EXPECT_EQ(grid.editaddress(), 0xFFFF);
}

TEST_F(portgrid, ArrowsStopAtTheEdgeRows)
{
    grid.openat(0, 4);
    grid.arrow(arrowkey::up);
    EXPECT_EQ(grid.editaddress(), 4);
    grid.openat(15, 4);
    grid.arrow(arrowkey::down);
    EXPECT_EQ(grid.editaddress(), 0xF4);
}

TEST_F(memorygrid, WheelMovesThreeRowsWithinTheRangeAndHidesTheBox)
{
    // 4078 + 3 would be 4081 and is held at 4080; 2 - 3 is held at 0.
    grid.settoprow(4078);
    grid.openat(1, 1);
    grid.wheel(-120); // towards the user
    EXPECT_EQ(grid.toprow(), 4080);
    EXPECT_FALSE(grid.editing());
    grid.settoprow(2);
    grid.wheel(120);
    EXPECT_EQ(grid.toprow(), 0);
    grid.wheel(-1000);
    EXPECT_EQ(grid.toprow(), 3); // three rows whatever the size of the turn
}
