/*
 * Checks the conversions between numbers and text at their edges by comparing literal inputs with
 * literal results; the tests share no state and may run in any order. The formatters are checked
 * for what they drop or add when a value does not suit the width, the exact parsers for answering
 * -1 to a text of the wrong form, and the lenient reader for stopping at the first character that
 * does not fit.
 */
#include "common/numbertext.h"

#include <gtest/gtest.h>

using namespace kestrel;

TEST(NumberText, HexTextKeepsTheLowestDigits)
{
    EXPECT_EQ(hex2(0), "00");
    EXPECT_EQ(hex2(10), "0A");
    EXPECT_EQ(hex2(255), "FF");
    // 256 is 0x100, so its two lowest digits are 00; -1 has all bits set, so its lowest byte is
    // FF.
    EXPECT_EQ(hex2(256), "00");
    EXPECT_EQ(hex2(-1), "FF");
    EXPECT_EQ(hex4(0), "0000");
    EXPECT_EQ(hex4(4660), "1234");
    EXPECT_EQ(hex4(65535), "FFFF");
    EXPECT_EQ(hex4(65536), "0000");
    EXPECT_EQ(hex8(4294967295.0), "FFFFFFFF");
    EXPECT_EQ(hex8(65536.0), "00010000");
    // The fraction is cut off, not rounded: 1.9 gives 1.
    EXPECT_EQ(hex8(1.9), "00000001");
}

TEST(NumberText, AssemblerHexBeginsWithADigit)
{
    EXPECT_EQ(asmhex2(0), "00");
    EXPECT_EQ(asmhex2(10), "0A");
    EXPECT_EQ(asmhex2(90), "5A");
    EXPECT_EQ(asmhex2(159), "9F");
    // A0 begins with a letter, which an assembler would read as a name, so a 0 goes in front and
    // the text grows to three characters. 10 needs none, as 0A already begins with a digit.
    EXPECT_EQ(asmhex2(160), "0A0");
    EXPECT_EQ(asmhex2(165), "0A5");
    EXPECT_EQ(asmhex4(43981), "0ABCD");
    EXPECT_EQ(asmhex4(40960), "0A000");
    EXPECT_EQ(asmhex4(36864), "9000");
}

TEST(NumberText, ParsersAcceptOnlyTheExactForm)
{
    // The same text goes to both parsers, and -1 means refused: "00FF" is 255 to the four-digit
    // parser but too long for the two-digit one.
    struct { const char *text; int32_t two, four; } cases[] = {
        {"FF", 255, -1}, {"ff", -1, -1}, {"F", -1, -1}, {"0FF", -1, -1}, {" F", -1, -1}, {"+1", -1, -1},
        {"00FF", -1, 255}, {"FFFF", -1, 65535}, {"FFFG", -1, -1}, {"ABCD", -1, 43981}, {"", -1, -1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(parsehex2(c.text), c.two) << c.text;
        EXPECT_EQ(parsehex4(c.text), c.four) << c.text;
    }
    EXPECT_EQ(parsehex8("FFFFFFFF"), 4294967295.0);
    EXPECT_EQ(parsehex8("00010000"), 65536.0);
    EXPECT_EQ(parsehex8("0000000G"), -1.0);
    EXPECT_EQ(parsehex8("FFFFFFF"), -1.0);
}

TEST(NumberText, Binary16)
{
    EXPECT_EQ(parsebinary16("0000000000000001"), 1);
    EXPECT_EQ(parsebinary16("1000000000000000"), 32768);
    EXPECT_EQ(parsebinary16("1111111111111111"), 65535);
    EXPECT_EQ(parsebinary16("000000000000001"), -1);
    EXPECT_EQ(parsebinary16("00000000000000001"), -1);
    EXPECT_EQ(parsebinary16("0000000000000002"), -1);
    EXPECT_EQ(powerof2(0), 1);
    EXPECT_EQ(powerof2(15), 32768);
    EXPECT_EQ(powerof2(23), 8388608);
}

TEST(NumberText, CountSubstring)
{
    EXPECT_EQ(countsubstring("MOV A,B MOV B,C", "MOV"), 2);
    EXPECT_EQ(countsubstring("mov", "MOV"), 0);
    EXPECT_EQ(countsubstring("abc", ""), 0);
    EXPECT_EQ(countsubstring("", "a"), 0);
    // Matches do not overlap: the first "aa" uses up two letters, and the one left over is no
    // match.
    EXPECT_EQ(countsubstring("aaa", "aa"), 1);
    EXPECT_EQ(countsubstring("aaaa", "aa"), 2);
}

TEST(NumberText, LeadingNumberRule)
{
    // A second point ends the number, so "2.5.1" gives 2.5, and "&h1a" is 1 * 16 + 10 = 26. Text
    // without a leading number gives 0, the same as a real zero.
    struct { const char *text; double value; } cases[] = {
        {"", 0}, {"abc", 0}, {"4.0MHz", 4}, {"  12", 12}, {"-3.5x", -3.5}, {"+7", 7}, {".5", 0.5},
        {"2.5.1", 2.5}, {"3.579545", 3.579545}, {"&HFF", 255}, {"&h1a", 26}, {"1 2", 1}, {"-", 0}, {".", 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(leadingnumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, RoundingTakesHalvesToTheEvenNeighbour)
{
    EXPECT_EQ(roundhalfeven(2.5), 2);
    EXPECT_EQ(roundhalfeven(3.5), 4);
    EXPECT_EQ(roundhalfeven(-2.5), -2);
    EXPECT_EQ(roundhalfeven(2.51), 3);
    EXPECT_EQ(roundhalfeven(12.5), 12);
    // Values beyond the int32_t range stop at its ends instead of wrapping.
    EXPECT_EQ(roundhalfeven(1e12), 2147483647);
    EXPECT_EQ(roundhalfeven(-1e12), -2147483647 - 1);
}
