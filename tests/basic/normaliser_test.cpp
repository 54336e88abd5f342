/*
 * Passes single lines of BASIC text through pb_cleanline_mode1 and compares each result with the
 * expected spacing and keyword case. Each pair of texts becomes one test of its own, so a failure
 * points to a single line form. The cases share no state and can run in any order.
 */
#include "basic/normaliser.h"

#include <gtest/gtest.h>

namespace {

struct normalisercase {
    const char *typed;
    const char *normalised;
};

class Normaliser : public ::testing::TestWithParam<normalisercase> {};

TEST_P(Normaliser, GivesTheCanonicalLine)
{
    // The typed text is decoded from UTF-8 and the result encoded back to a std::string, so the
    // comparison is by content and not by pointer. The arguments 2 and 0 are the same for every
    // case.
    EXPECT_EQ(kestrel::pb_cleanline_mode1(QString::fromUtf8(GetParam().typed), 2, 0).toStdString(),
              GetParam().normalised);
}

// Pairs with equal halves check that a line already in canonical form is left as it is. A minus
// between operands gets spaces, as in "x=a-1", but a sign stays tight, as in "x = -1". Strings,
// comments and the text after ASM: keep their inner spacing.
INSTANTIATE_TEST_SUITE_P(
    Lines, Normaliser,
    ::testing::Values(
        normalisercase{"x=a+b", "x = a + b"},
        normalisercase{"If a>=b Then x=1 Else x=2", "If a >= b Then x = 1 Else x = 2"},
        normalisercase{"for i=10 to 1 step -1", "For i = 10 To 1 Step -1"},
        normalisercase{"Poke a ,5", "Poke a, 5"},
        normalisercase{"x = Peek( a )", "x = Peek(a)"},
        normalisercase{"Dim buf (10) As Short", "Dim buf(10) As Short"},
        normalisercase{"Function f( a As Integer )As Short", "Function f(a As Integer) As Short"},
        normalisercase{"Proc p(x As Integer,y As Short)", "Proc p(x As Integer, y As Short)"},
        normalisercase{"loop:x=1", "loop: x = 1"},
        normalisercase{"Print 1,\"Hi,  you\",x,CrLf", "Print 1, \"Hi,  you\", x, CrLf"},
        normalisercase{"x = a*(b+f(c,2))", "x = a * (b + f(c, 2))"},
        normalisercase{"x = 1 'set, x=2", "x = 1 'set, x=2"},
        normalisercase{"x = -1", "x = -1"},
        normalisercase{"Poke a, -1", "Poke a, -1"},
        normalisercase{"x=a-1", "x = a - 1"},
        normalisercase{"x = (y)", "x = (y)"},
        normalisercase{"x = -y", "x = -y"},
        normalisercase{"\t\twhile x<>0", "While x <> 0"},
        normalisercase{"END", "End"},
        normalisercase{"x = a mod b", "x = a Mod b"},
        normalisercase{"If a<=b Then Goto done", "If a <= b Then Goto done"},
        normalisercase{"x = y and z", "x = y And z"},
        normalisercase{"Print 1, \"a'b\" ' it's a comment", "Print 1, \"a'b\" ' it's a comment"},
        normalisercase{"Print 1, \"A\"\"B\"", "Print 1, \"A\"\"B\""},
        normalisercase{"ASM:loop: DCR B", "ASM:loop: DCR B"},
        normalisercase{"  ASM:   mvi a,5", "ASM:   mvi a,5"},
        normalisercase{"' only a comment", "' only a comment"},
        normalisercase{"", ""},
        normalisercase{"x = Peek(a(i))", "x = Peek(a(i))"},
        normalisercase{"Dim Count As integer", "Dim Count As Integer"}));

} // namespace
