// The number forms of operands.
#include "asm/parsenumber.h"

#include <gtest/gtest.h>

using namespace kestrel;

namespace {

struct numbercase {
    std::u32string_view text;
    int32_t value; // invalidvalue: no number
};

const numbercase numbercases[] = {
    // decimal: the plain form only, rounded halves to even, below 65536
    {U"10", 10}, {U"0", 0}, {U"00", 0}, {U"007", 7}, {U"65535", 65535}, {U"65536", invalidvalue},
    {U"99999999999", invalidvalue}, {U"1.5", 2}, {U"2.5", 2}, {U".5", 0}, {U"0.5", 0}, {U"1.51", 2},
    {U"1.49", 1}, {U"65534.5", 65534}, {U"65535.5", invalidvalue}, {U"1.50", invalidvalue},
    {U"1.", invalidvalue}, {U".", invalidvalue}, {U".0", invalidvalue}, {U"1.5.5", invalidvalue},
    {U"1E3", invalidvalue}, {U"12 3", invalidvalue}, {U"", invalidvalue}, {U"-", invalidvalue},
    // signs
    {U"-1", -1}, {U"+5", 5}, {U"+-5", invalidvalue}, {U"-0FFFFH", -65535},
    // hexadecimal: begins with a digit, at most four significant digits
    {U"0AH", 10}, {U"0ah", 10}, {U"0FFFFH", 65535}, {U"00000FFFFH", 65535}, {U"0H", 0}, {U"AH", invalidvalue},
    {U"10000H", invalidvalue}, {U"0FFFFFH", invalidvalue}, {U"0GH", invalidvalue}, {U"H", invalidvalue},
    // binary: at most sixteen significant digits
    {U"1010B", 10}, {U"0B", 0}, {U"1111111111111111B", 65535}, {U"0000000000000000001b", 1},
    {U"11111111111111111B", invalidvalue}, {U"12B", invalidvalue}, {U"B", invalidvalue},
    // characters: the code as written, within the 8-bit code page
    {U"'A'", 65}, {U"'a'", 97}, {U"\"A\"", 65}, {U"-'A'", -65}, {U"'''", 39}, {U"';'", 59}, {U"'\u00E9'", 233},
    {U"'\u20AC'", invalidvalue}, {U"'AB'", invalidvalue}, {U"''", invalidvalue}, {U"'A\"", invalidvalue},
};

TEST(ParseNumber, EveryFormAndItsLimits)
{
    for (const numbercase &c : numbercases)
        EXPECT_EQ(parsenumber(c.text), c.value) << toqstring(c.text).toStdString();
}

} // namespace
