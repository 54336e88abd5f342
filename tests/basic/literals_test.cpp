/*
 * Checks the reading of number and character literals, first without a sign from a table of texts
 * and values, then with a leading minus. A text that cannot be read must give invalidliteral,
 * which the table expects for values above 65535 too.
 */
#include "basic/literals.h"

#include <gtest/gtest.h>

namespace {

using kestrel::invalidliteral;

struct literalcase {
    const char *text;
    int32_t value;
};

class Literals : public ::testing::TestWithParam<literalcase> {};

TEST_P(Literals, ReadInEveryNotation)
{
    EXPECT_EQ(kestrel::parseliteral(QString::fromUtf8(GetParam().text)), GetParam().value) << GetParam().text;
}

// A closing H outranks a leading 0B, so 0B1H is hexadecimal 177, while 10B without it is binary 2.
// A character must fit one byte: the two UTF-8 bytes C3 A9 are one character with code 233, but
// the euro sign, 20ACH, is refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, Literals,
    ::testing::Values(literalcase{"0", 0}, literalcase{"00012", 12}, literalcase{"65535", 65535},
                      literalcase{"65536", invalidliteral}, literalcase{"100000", invalidliteral},
                      literalcase{"1.5", invalidliteral}, literalcase{".25", 25}, literalcase{"D'99'", 99},
                      literalcase{"0FFH", 255}, literalcase{"0xff", 255}, literalcase{"$FF", 255},
                      literalcase{"H'FF'", 255}, literalcase{"10000H", invalidliteral},
                      literalcase{"1010B", 10}, literalcase{"%1010", 10}, literalcase{"0B1010", 10},
                      literalcase{"B'1010'", 10}, literalcase{"\"a\"", 97}, literalcase{"'a'", 97},
                      literalcase{"'A'", 65}, literalcase{"A'x'", 120}, literalcase{"0B1H", 177},
                      literalcase{"10B", 2}, literalcase{"1BH", 27}, literalcase{"-1", invalidliteral},
                      literalcase{"+5", invalidliteral}, literalcase{"1E3", invalidliteral},
                      literalcase{"'", invalidliteral}, literalcase{"\"", invalidliteral},
                      literalcase{"\"\"", invalidliteral}, literalcase{"A'", invalidliteral},
                      literalcase{"''", invalidliteral}, literalcase{"\"ab\"", invalidliteral},
                      literalcase{"\"\xc3\xa9\"", 233}, literalcase{"\"\xe2\x82\xac\"", invalidliteral},
                      literalcase{"", invalidliteral}, literalcase{"0X", invalidliteral},
                      literalcase{"12345678901234567B", invalidliteral}));

TEST(Literals, SignedReadsAMinusBeforeAValidLiteral)
{
    EXPECT_EQ(kestrel::parsesignedliteral("-1"), -1);
    EXPECT_EQ(kestrel::parsesignedliteral("-0FFH"), -255);
    // A bad literal after the minus gives invalidliteral itself and not its negative, so callers
    // need only one comparison.
    EXPECT_EQ(kestrel::parsesignedliteral("-x"), invalidliteral);
    EXPECT_EQ(kestrel::parsesignedliteral("7"), 7);
}

} // namespace
