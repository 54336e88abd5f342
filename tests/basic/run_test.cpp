// Compiled programs assembled with the integrated assembler and run on the
// executor: the values their text promises.
#include "tests/basic/basictesting.h"

#include <gtest/gtest.h>

namespace {

using namespace kestrel;
using namespace kestrel::testing;

int32_t signedword(int32_t word)
{
    return word >= 0x8000 ? word - 0x10000 : word;
}

// Runs the program and gives the final value of each named Integer.
std::vector<int32_t> integersafter(const QStringList &program, const QStringList &names)
{
    const runresult run = compileandrun(program);
    EXPECT_TRUE(run.compiled) << run.program.errors().join("\n").toStdString();
    EXPECT_EQ(run.asmerrors, 0);
    std::vector<int32_t> values;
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

TEST_P(Division, QuotientAndRemainderAsTheRoutineGivesThem)
{
    const division d = GetParam();
    const QStringList program = {"Dim a As Integer", "Dim b As Integer", "Dim q As Integer", "Dim r As Integer",
                                 "a = " + QString::number(d.a), "b = " + QString::number(d.b), "q = a / b",
                                 "r = a Mod b", "End"};
    EXPECT_EQ(integersafter(program, {"q", "r"}), (std::vector<int32_t>{d.quotient, d.remainder}));
}

INSTANTIATE_TEST_SUITE_P(Operands, Division,
                         ::testing::Values(division{7, 2, 3, 1}, division{-7, 2, -3, -1}, division{7, -2, -3, -1},
                                           division{-7, -2, 3, 1}, division{-32768, 1, -32768, 0},
                                           division{100, 0, 127, 100}));

TEST(Running, MinusSevenByTwoLeavesFFFDAndFFFF)
{
    const runresult run = compileandrun({"Dim a As Integer", "Dim b As Integer", "Dim q As Integer", "Dim r As Integer",
                                         "a = -7", "b = 2", "q = a / b", "r = a Mod b", "End"});
    ASSERT_TRUE(run.compiled);
    EXPECT_EQ(run.word(run.program.addressof("q")), 0xFFFD);
    EXPECT_EQ(run.word(run.program.addressof("r")), 0xFFFF);
}

TEST(Running, ArithmeticKeepsTheLowSixteenBits)
{
    EXPECT_EQ(integersafter({"Dim x As Integer", "Dim y As Integer", "x = 300", "y = x * x", "x = 5 - 7", "End"},
                            {"y", "x"}),
              (std::vector<int32_t>{24464, -2}));
}

TEST(Running, ShortAndIntegerConversions)
{
    const runresult run = compileandrun({"Dim x As Integer", "Dim s As Short", "Dim y As Integer", "Dim t As Short",
                                         "s = -1", "x = s", "y = 1234H", "t = y", "t = t + 100", "End"});
    ASSERT_TRUE(run.compiled);
    ASSERT_EQ(run.asmerrors, 0);
    EXPECT_EQ(run.word(run.program.addressof("x")), 0xFFFF); // sign-extended
    EXPECT_EQ(run.memory[run.program.addressof("t")], (0x34 + 100) & 0xFF);
}

TEST(Running, PeekPokeAndArrayElements)
{
    EXPECT_EQ(integersafter({"Dim a(5) As Integer", "Dim i As Integer", "Dim x As Integer", "Dim p As Integer",
                             "i = 3", "a(i) = 77", "x = a(3)", "p = 8000H", "Poke p, 300", "i = Peek(p)", "End"},
                            {"x", "i"}),
              (std::vector<int32_t>{77, 44}));
}

// An included assembler file is assembler text: its comments begin with
// ";", so apostrophes in its character constants and strings stay whole.
TEST(Running, AnIncludedAssemblerRoutineKeepsItsCharacterConstants)
{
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
                                        {{"routine.asm", routine}});
    ASSERT_TRUE(run.compiled) << run.program.errors().join("\n").toStdString();
    EXPECT_EQ(run.asmerrors, 0);
    EXPECT_TRUE(run.program.asmlines.contains("DONE:\tMVI A,'Z'"));
    EXPECT_TRUE(run.program.asmlines.contains("HELLO:\tDB 'Hi',0"));
    EXPECT_EQ(run.output, "HiZ");
}

} // namespace
