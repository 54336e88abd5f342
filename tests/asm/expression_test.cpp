// Operand expressions: labels, numbers, "$" and one operator, as EQU
// values of a small program.
#include "asm/parsenumber.h"
#include "tests/asm/asmtesting.h"

#include <gtest/gtest.h>

using namespace kestrel;
using namespace kestrel::testing;

namespace {

struct expressioncase {
    std::string_view text;
    // The same constant stands for a failed expression in the table, so it can't be used as the
    // value of a valid one.
    int32_t value; // invalidvalue: the EQU line fails
};

// LBL is 100H, FFH is 101H and "$" on the EQU line is 102H. A quotient is rounded, with halves
// going to the even number: 7/2 = 3.5 gives 4, but 5/2 = 2.5 gives 2. FFH starts with a letter and
// is thus the label, while 0FFH is the number 255.
const expressioncase expressioncases[] = {
    {"7/2", 4}, {"5/2", 2}, {"-7/2", -4}, {"9/3", 3}, {"10*10", 100}, {"2 * 3", 6}, {"'A'+1", 66},
    {"-5+3", -2}, {"1-2", -1}, {"1+2+3", invalidvalue}, {"2*-3", invalidvalue}, {"-5-3", invalidvalue},
    {"$", 0x102}, {"$+3", 0x105}, {"$-1", 0x101}, {"3+$", invalidvalue}, {"$$", invalidvalue},
    {"LBL-1", 0xFF}, {"lbl", 0x100}, {"-LBL", -0x100}, {"+LBL", 0x100}, {"-LBL+1", invalidvalue},
    {"LBL*LBL", 0x10000}, {"FFH", 0x101}, {"0FFH", 0xFF}, {"FFH+1", 0x102}, {"UNDEFINED+1", invalidvalue},
    {"1+", invalidvalue}, {"*2", invalidvalue},
    // values that cannot be represented
    {"1/0", invalidvalue}, {"LBL/0", invalidvalue}, {"65535*65535", invalidvalue},
    {"40000*40000", 1600000000}, {"-40000*40000", -1600000000},
};

TEST(Expression, OneOperatorNoPrecedence)
{
    for (const expressioncase &c : expressioncases) {
        const std::string equ = "V EQU " + std::string(c.text);
        // The EQU is the fourth line, and lines are counted from 1 in error().
        const assembled a({"      ORG 100H", "LBL:  NOP", "FFH:  NOP", equ});
        if (c.value == invalidvalue) {
            EXPECT_EQ(a.error(4), "Invalid argument of the .EQU directive.") << c.text;
        } else {
            EXPECT_EQ(a.error(4), "") << c.text;
            EXPECT_EQ(a.label(U"V"), c.value) << c.text;
        }
    }
}

TEST(Expression, SumsAndNegationsPast32BitsAreErrors)
{
    // A is -1,600,000,000. A+A would be -3,200,000,000, below the lowest 32-bit value of
    // -2,147,483,648, while A-1 still fits. 65535*65535 is 4,294,836,225, also out of range.
    const assembled a({"A EQU -40000*40000", "B EQU A+A", "C EQU A-1", "D EQU A*A", "E EQU 65535*65535"});
    EXPECT_EQ(a.label(U"C"), -1600000001);
    EXPECT_EQ(a.error(2), "Invalid argument of the .EQU directive.");
    EXPECT_EQ(a.error(4), "Invalid argument of the .EQU directive.");
    EXPECT_EQ(a.error(5), "Invalid argument of the .EQU directive.");
    EXPECT_EQ(a.asmerrortotal(), 3);
}

TEST(Expression, DivisionByZeroInAnOperandIsAnError)
{
    // Each line reports the error under its own directive, and a failed ORG or DS doesn't keep the
    // lines after it from being checked.
    const assembled a({"      MVI A,1/0", "      DB 5/0", "      ORG 1/0", "      DS 1/0", "      DW 1/0"});
    EXPECT_EQ(a.error(1), "Invalid argument of the instruction.");
    EXPECT_EQ(a.error(2), "Invalid argument of the .DB directive.");
    EXPECT_EQ(a.error(3), "Invalid argument of the .ORG directive.");
    EXPECT_EQ(a.error(4), "Invalid argument of the .DS directive.");
    EXPECT_EQ(a.error(5), "Invalid argument of the .DW directive.");
}

} // namespace
