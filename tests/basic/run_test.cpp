// Compiled programs assembled with the integrated assembler and run on the
// executor: the values their text promises.
#include "tests/basic/basictesting.h"

#include <gtest/gtest.h>

namespace {

using namespace kestrel;
using namespace kestrel::testing;

// Expects a word from 0 to 65535 and reads it as two's complement: 0xFFFD is 65533, and 65533 -
// 65536 gives -3, while 32767 stays as it is.
int32_t signedword(int32_t word)
{
    return word >= 0x8000 ? word - 0x10000 : word;
}

// Runs the program and gives the final value of each named Integer.
std::vector<int32_t> integersafter(const QStringList &program, const QStringList &names)
{
    const runresult run = compileandrun(program);
    // EXPECT is used since ASSERT works only in functions returning void. The early return below
    // does the stopping.
    EXPECT_TRUE(run.compiled) << run.program.errors().join("\n").toStdString();
    EXPECT_EQ(run.asmerrors, 0);
    std::vector<int32_t> values;
    // The empty vector makes the caller's comparison fail as well, and no address is looked up in
    // a program that did not compile or assemble.
    if (!run.compiled || run.asmerrors != 0)
        return values;
    for (const QString &name : names)
        values.push_back(signedword(run.word(run.program.addressof(name))));
    return values;
}

struct division {
    int a, b, quotient, remainder;
};

class Division : public ::testing::TestWithParam<division> {};

// The operands go through variables, so the division is done on words loaded from memory. Both
// results come from one run, with q and r computed by separate statements.
TEST_P(Division, QuotientAndRemainderAsTheRoutineGivesThem)
{
    const division d = GetParam();
    const QStringList program = {"Dim a As Integer", "Dim b As Integer", "Dim q As Integer", "Dim r As Integer",
                                 "a = " + QString::number(d.a), "b = " + QString::number(d.b), "q = a / b",
                                 "r = a Mod b", "End"};
    EXPECT_EQ(integersafter(program, {"q", "r"}), (std::vector<int32_t>{d.quotient, d.remainder}));
}

// The quotient is cut towards zero, and the remainder takes the quotient's sign, unlike C++: 7 by
// -2 leaves -1 here, where C++ gives 1, and -7 by -2 leaves 1. Division by zero does not stop the
// program; 100 by 0 ends with quotient 127 and the dividend as remainder. The -32768 case covers
// the number that has no positive counterpart in a word.
INSTANTIATE_TEST_SUITE_P(Operands, Division,
                         ::testing::Values(division{7, 2, 3, 1}, division{-7, 2, -3, -1}, division{7, -2, -3, -1},
                                           division{-7, -2, 3, 1}, division{-32768, 1, -32768, 0},
                                           division{100, 0, 127, 100}));

// Compares the raw words without signedword: -3 is stored as 65536 - 3 = 0xFFFD and -1 as 0xFFFF.
TEST(Running, MinusSevenByTwoLeavesFFFDAndFFFF)
{
    const runresult run = compileandrun({"Dim a As Integer", "Dim b As Integer", "Dim q As Integer", "Dim r As Integer",
                                         "a = -7", "b = 2", "q = a / b", "r = a Mod b", "End"});
    ASSERT_TRUE(run.compiled);
    EXPECT_EQ(run.word(run.program.addressof("q")), 0xFFFD);
    EXPECT_EQ(run.word(run.program.addressof("r")), 0xFFFF);
}

// 300 * 300 is 90000, and 90000 - 65536 leaves 24464. y is computed before x is assigned again, so
// it still sees 300; the final x shows that 5 - 7 goes below zero to -2.
TEST(Running, ArithmeticKeepsTheLowSixteenBits)
{
    EXPECT_EQ(integersafter({"Dim x As Integer", "Dim y As Integer", "x = 300", "y = x * x", "x = 5 - 7", "End"},
                            {"y", "x"}),
              (std::vector<int32_t>{24464, -2}));
}

// Widening a Short copies its sign into the high byte, while narrowing an Integer keeps the low
// byte alone. 1234H therefore gives 34H, or 52, and adding 100 makes 152. That is above 127, so
// the byte is compared unsigned.
TEST(Running, ShortAndIntegerConversions)
{
    const runresult run = compileandrun({"Dim x As Integer", "Dim s As Short", "Dim y As Integer", "Dim t As Short",
                                         "s = -1", "x = s", "y = 1234H", "t = y", "t = t + 100", "End"});
    ASSERT_TRUE(run.compiled);
    ASSERT_EQ(run.asmerrors, 0);
    EXPECT_EQ(run.word(run.program.addressof("x")), 0xFFFF); // sign-extended
    EXPECT_EQ(run.memory[run.program.addressof("t")], (0x34 + 100) & 0xFF);
}

// The element is written through a variable index and read through a constant one, so both ways
// must reach the same address. Poke stores only the low byte: 300 is 12CH, 2CH is 44, and Peek
// returns it with a zero high byte.
TEST(Running, PeekPokeAndArrayElements)
{
    EXPECT_EQ(integersafter({"Dim a(5) As Integer", "Dim i As Integer", "Dim x As Integer", "Dim p As Integer",
                             "i = 3", "a(i) = 77", "x = a(3)", "p = 8000H", "Poke p, 300", "i = Peek(p)", "End"},
                            {"x", "i"}),
              (std::vector<int32_t>{77, 44}));
}

// The largest program of its kind that still fits below its variables runs
// to its end.
TEST(Running, AProgramJustBelowTheVariablesRunsRight)
{
    QStringList program = {"Dim a As Integer", "a = 1234"};
    // Each pass adds the code of one more Print, so the program grows while its variables keep
    // their size. Should the compiler emit longer or shorter code for Print, 489 is no longer the
    // edge and has to be found again.
    for (int i = 0; i < 489; ++i)
        program << "Print 1, a";
    program << "End";
    const runresult run = compileandrun(program);
    ASSERT_TRUE(run.compiled) << run.program.errors().join("\n").toStdString();
    ASSERT_EQ(run.asmerrors, 0);
    EXPECT_TRUE(run.halted);
    // The numbers are printed with nothing between them. The full count shows that no statement
    // was skipped and that a kept its value through the run.
    EXPECT_EQ(run.output, QString("1234").repeated(489));
}

// A For loop run on the executor: how many passes it makes and the value
// its variable keeps. Loops that reach the end of their type's range end
// there instead of wrapping round to the other end.
struct forloop {
    QString type;   // of the running variable (and of t, a variable step)
    QString header; // the For line over v; "t" in it is a variable holding `stepvalue`
    // Zero in the cases whose header has no "t"; the variable is still declared and assigned
    // there, but the loop does not use it.
    int stepvalue;
    // Counted by the program in an Integer, so a case must stay within 32767 passes.
    int passes;
    int last; // v after the loop
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter. Without it
// a failure would print the bytes of the struct.
void PrintTo(const forloop &loop, std::ostream *out)
{
    *out << loop.type.toStdString() << ": " << loop.header.toStdString();
}

class ForLoops : public ::testing::TestWithParam<forloop> {};

TEST_P(ForLoops, EndAfterTheirPasses)
{
    const forloop loop = GetParam();
    const QStringList program = {"Dim v As " + loop.type, "Dim t As " + loop.type, "Dim n As Integer",
                                 "t = " + QString::number(loop.stepvalue), "n = 0", loop.header, "n = n + 1",
                                 "Next v", "End"};
    const runresult run = compileandrun(program, 1, {}, 5000000);
    ASSERT_TRUE(run.compiled) << run.program.errors().join("\n").toStdString();
    ASSERT_EQ(run.asmerrors, 0);
    // The values are read only after a halt, because a run broken off inside the loop would leave
    // v and n somewhere in the middle.
    ASSERT_TRUE(run.halted) << "the loop did not end";
    EXPECT_EQ(signedword(run.word(run.program.addressof("n"))), loop.passes);
    const int32_t at = run.program.addressof("v");
    // A Short takes one byte, and reading a word there would mix in its neighbour. The cast to
    // int8_t restores the sign, so 0x80 reads as -128.
    const int32_t last = loop.type == "Integer" ? signedword(run.word(at)) : static_cast<int8_t>(run.memory[at]);
    EXPECT_EQ(last, loop.last);
}

// A loop normally leaves v one step past the limit, as 1 To 10 leaves 11. When that step would
// overflow, v keeps its last value: 32000 Step 100 makes 8 passes and stays at 32700, as 32800
// does not fit. The direction follows the written sign, not the value of t: from -10000 with t =
// -20000 the loop still counts as upward, so it runs at -10000 and -30000 and stops before -50000.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ForLoops,
    ::testing::Values(
        forloop{"Integer", "For v = 1 To 10", 0, 10, 11}, forloop{"Integer", "For v = 10 To 1 Step -1", 0, 10, 0},
        forloop{"Integer", "For v = 10 To 1 Step -2", 0, 5, 0}, forloop{"Integer", "For v = 5 To 1", 0, 0, 5},
        forloop{"Integer", "For v = 32760 To 32767", 0, 8, 32767},
        forloop{"Integer", "For v = -32760 To -32768 Step -1", 0, 9, -32768},
        forloop{"Integer", "For v = -30000 To 30000 Step 10000", 0, 7, 30000},
        forloop{"Integer", "For v = 30000 To -30000 Step -10000", 0, 7, -30000},
        forloop{"Integer", "For v = 32000 To 32767 Step 100", 0, 8, 32700},
        forloop{"Integer", "For v = 0 To 32767 Step 32767", 0, 2, 32767},
        forloop{"Integer", "For v = -30000 To 30000 Step t", 10000, 7, 30000},
        forloop{"Integer", "For v = 30000 To -30000 Step -t", 10000, 7, -30000},
        forloop{"Integer", "For v = -10000 To 32767 Step t", -20000, 2, -30000},
        forloop{"Short", "For v = 1 To 10", 0, 10, 11}, forloop{"Short", "For v = 120 To 127", 0, 8, 127},
        forloop{"Short", "For v = -120 To -128 Step -1", 0, 9, -128},
        forloop{"Short", "For v = -100 To 100 Step 50", 0, 5, 100},
        forloop{"Short", "For v = 100 To -100 Step -50", 0, 5, -100},
        forloop{"Short", "For v = -100 To 127 Step t", 100, 3, 100},
        forloop{"Short", "For v = 127 To -128 Step -t", 127, 3, -127}));

// An included assembler file is assembler text: its comments begin with
// ";", so apostrophes in its character constants and strings stay whole.
TEST(Running, AnIncludedAssemblerRoutineKeepsItsCharacterConstants)
{
    // The first line holds three apostrophes, an odd number, so pairing them as quotes across the
    // comment would go wrong. Reading one as the start of a BASIC comment would cut the 'Z' and
    // 'Hi' constants.
    const QString routine = "; sends 'Hi' and a letter to port 1; it's plain assembler\r\n"
                            "SENDTEXT:\tLXI H,HELLO\r\n"
                            "NEXT:\tMOV A,M\r\n"
                            "\tCPI 0\r\n"
                            "\tJZ DONE\r\n"
                            "\tOUT 1\r\n"
                            "\tINX H\r\n"
                            "\tJMP NEXT\r\n"
                            "DONE:\tMVI A,'Z' ; the letter\r\n"
                            "\tOUT 1\r\n"
                            "\tRET\r\n"
                            "HELLO:\tDB 'Hi',0\r\n";
    const runresult run = compileandrun({"IncludeASM \"routine.asm\"", "ASM: CALL SENDTEXT", "End"}, 1, {},
                                        200000000, {{"routine.asm", routine}});
    ASSERT_TRUE(run.compiled) << run.program.errors().join("\n").toStdString();
    EXPECT_EQ(run.asmerrors, 0);
    // contains compares whole lines, so this also shows that the comment after the semicolon is
    // dropped together with the space before it.
    EXPECT_TRUE(run.program.asmlines.contains("DONE:\tMVI A,'Z'"));
    EXPECT_TRUE(run.program.asmlines.contains("HELLO:\tDB 'Hi',0"));
    // "Hi" comes from the loop, which leaves at the zero byte without sending it, and "Z" from the
    // code at DONE.
    EXPECT_EQ(run.output, "HiZ");
}

} // namespace
