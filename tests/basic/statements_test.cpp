// The emitted sequences of the operand emitters, the simple statements, the
// inline assembler lines and the dispatch.
#include "tests/basic/basictesting.h"

#include <gtest/gtest.h>

namespace {

using namespace kestrel;
using namespace kestrel::testing;

// The code of the program's last line, compiled with the variables in source order.
QStringList lastlinecode(const QStringList &program)
{
    // sourceorder places the variables downwards from 0FF00H in the order of their Dim lines,
    // which makes the addresses in the tests below predictable: a first Integer lies at 0FEFEH, a
    // first Short at 0FEFFH.
    const compiledprogram p = compilebasic(program, sourceorder());
    EXPECT_TRUE(p.errors().isEmpty()) << p.errors().join("\n").toStdString();
    // Lines are counted from 1, so the size of the program is the number of its last line.
    return p.codeofline(static_cast<int>(program.size()));
}

QStringList errorsof(const QStringList &program)
{
    return compilebasic(program, sourceorder()).errors();
}

// The bit number becomes a mask during compilation: bit 7 gives 80H for ORI, and its complement
// 7FH for ANI. Clearing bit 0 needs 0FEH, written with a leading zero because an assembler number
// must begin with a digit.
TEST(Emitters, SetBitOnAShort)
{
    EXPECT_EQ(lastlinecode({"Dim s As Short", "SetBit s, 7"}),
              (QStringList{"LXI H,0FEFFH", "MOV A,M", "ORI 80H", "MOV M,A"}));
    EXPECT_EQ(lastlinecode({"Dim s As Short", "ResetBit s, 7"}),
              (QStringList{"LXI H,0FEFFH", "MOV A,M", "ANI 7FH", "MOV M,A"}));
    EXPECT_EQ(lastlinecode({"Dim s As Short", "ResetBit s, 0"})[2], "ANI 0FEH");
}

// x takes 0FEFEH, i 0FEFCH, and the ten bytes of a start at 0FEF2H. The target address is pushed
// first because computing the value needs HL, and it is popped into DE for the store. DAD H
// doubles the index, as an Integer element has two bytes.
TEST(Emitters, ElementWithAnIntegerIndexVariable)
{
    EXPECT_EQ(lastlinecode({"Dim x As Integer", "Dim i As Integer", "Dim a(5) As Integer", "x = a(i)"}),
              (QStringList{"LXI H,0FEFEH", "PUSH H",
                           // the element's address: array, index word doubled, added
                           "LXI H,0FEF2H", "PUSH H", "LXI H,0FEFCH", "MOV A,M", "INX H", "MOV H,M", "MOV L,A",
                           "DAD H", "POP D", "DAD D",
                           // its value, then the store
                           "MOV A,M", "INX H", "MOV H,M", "MOV L,A", "POP D", "MOV A,L", "STAX D", "INX D", "MOV A,H",
                           "STAX D"}));
}

TEST(Emitters, ElementWithAShortIndexAndConstantIndexes)
{
    // The five Short elements start at 0FEFEH - 5 = 0FEF9H. They are one byte each, so the index
    // is not doubled; it is widened with a zero high byte. mid(2, 7) skips the two instructions
    // that push the target address.
    const QStringList code = lastlinecode({"Dim s As Short", "Dim i As Short", "Dim a(5) As Short", "s = a(i)"});
    EXPECT_EQ(code.mid(2, 7), (QStringList{"LXI H,0FEF9H", "PUSH H", "LXI H,0FEFEH", "MOV L,M", "MVI H,00H", "POP D",
                                           "DAD D"}));
    // a(4) is the last element of an array at -10; a(5) lies past 0FF00H.
    EXPECT_EQ(lastlinecode({"Dim a(5) As Integer", "Dim x As Integer", "x = a(4)"})[2], "LXI H,0FEFEH");
    EXPECT_EQ(errorsof({"Dim a(5) As Integer", "Dim x As Integer", "x = a(5)"}),
              QStringList{"Error in line 3: Argument 'a(5)' is not a valid Integer type constant."});
    // A constant index may have no leading zero or sign, and an index variable may be neither an
    // array element nor a Boolean. Just the number of errors is compared, so each of these must
    // give a single message.
    for (const char *bad : {"a(05)", "a(-1)", "a(b(1))", "a(f)"})
        EXPECT_EQ(errorsof({"Dim a(5) As Integer", "Dim b(2) As Integer", "Dim f As Boolean", "Dim x As Integer",
                            QString("x = ") + bad})
                      .size(),
                  1)
            << bad;
}

// Index 2 is the load of the value, after the LXI and PUSH of the target address.
TEST(Emitters, ConstantsOfEachType)
{
    EXPECT_EQ(lastlinecode({"Dim x As Integer", "x = -1"})[2], "LXI H,0FFFFH");
    // An Integer constant may be written signed or unsigned: 65535 and -1 give the same word.
    EXPECT_EQ(lastlinecode({"Dim x As Integer", "x = 65535"})[2], "LXI H,0FFFFH");
    EXPECT_EQ(lastlinecode({"Dim s As Short", "s = 127"})[2], "LXI H,007FH");
    EXPECT_EQ(lastlinecode({"Dim s As Short", "s = -128"})[2], "LXI H,0FF80H");
    // Short constants above 127 are accepted as byte patterns and then sign-extended: 200 is 0C8H,
    // which becomes 0FFC8H. The store uses the low byte alone.
    EXPECT_EQ(lastlinecode({"Dim s As Short", "s = 200"})[2], "LXI H,0FFC8H");
    // A Boolean is a full byte of ones or zeros, so 1 is stored as 0FFH, and the words True and
    // False are read in either case.
    EXPECT_EQ(lastlinecode({"Dim f As Boolean", "f = 1"})[2], "MVI L,0FFH");
    EXPECT_EQ(lastlinecode({"Dim f As Boolean", "f = True"})[2], "MVI L,0FFH");
    EXPECT_EQ(lastlinecode({"Dim f As Boolean", "f = FALSE"})[2], "MVI L,00H");
    EXPECT_EQ(lastlinecode({"Dim f As Boolean", "Dim g As Boolean", "f = g"}).mid(2, 3),
              (QStringList{"LXI H,0FEFEH", "MOV A,M", "MOV L,A"}));
}

TEST(Statements, AssignmentConversions)
{
    // RLC moves the sign bit into the carry, and SBB A turns the carry into 00H or 0FFH, which
    // becomes the high byte.
    EXPECT_EQ(lastlinecode({"Dim x As Integer", "Dim s As Short", "x = s"}),
              (QStringList{"LXI H,0FEFEH", "PUSH H", "LXI H,0FEFDH", "MOV A,M", "MOV L,A", "RLC", "SBB A", "MOV H,A",
                           "POP D", "MOV A,L", "STAX D", "INX D", "MOV A,H", "STAX D"}));
    // The whole word is loaded but only L is stored; a second STAX D would overwrite the byte
    // above s, which here is the low byte of x.
    EXPECT_EQ(lastlinecode({"Dim x As Integer", "Dim s As Short", "s = x"}),
              (QStringList{"LXI H,0FEFDH", "PUSH H", "LXI H,0FEFEH", "MOV A,M", "INX H", "MOV H,M", "MOV L,A",
                           "POP D", "MOV A,L", "STAX D"}));
}

TEST(Statements, ArithmeticAndItsRoutines)
{
    const QStringList program = {"Dim x As Integer", "Dim y As Integer", "x = x Mod y"};
    const compiledprogram p = compilebasic(program, sourceorder());
    const QStringList code = p.codeofline(3);
    // The division routine serves both operators. For Mod the remainder comes back in DE, so XCHG
    // brings it to HL, where the store expects the result; POP D must come after it, or the target
    // address would be exchanged instead.
    EXPECT_EQ(code.mid(code.indexOf("CALL D001"), 3), (QStringList{"CALL D001", "XCHG", "POP D"}));
    EXPECT_TRUE(p.asmlines.contains("; Integer Division Routine"));
    // A routine is added to the listing only when some statement calls it.
    EXPECT_FALSE(p.asmlines.contains("; Integer Subtraction Routine"));

    const compiledprogram sum = compilebasic({"Dim x As Integer", "x = x + 5"}, sourceorder());
    // Addition needs no routine because the 8080 adds words itself with DAD.
    EXPECT_TRUE(sum.codeofline(2).contains("DAD D"));
    // No routine: "HLT" is followed by the listing's end.
    const qsizetype hlt = sum.asmlines.lastIndexOf("\tHLT");
    EXPECT_EQ(sum.asmlines[hlt + 1], "; End of listing");

    // Every routine once and in order, however often it is called.
    const compiledprogram all = compilebasic({"Dim x As Integer", "x = x * x", "x = x / x", "x = x - x", "x = x * 2"});
    // The listing has a fixed order, subtraction, multiplication, division, although the program
    // multiplies first and subtracts third. The filter takes each line containing "Routine", so
    // another comment with that word would break the comparison.
    EXPECT_EQ(all.asmlines.filter("Routine"),
              (QStringList{"; Integer Subtraction Routine", "; Integer Multiplication Routine",
                           "; Integer Division Routine"}));
}

TEST(Statements, PeekPokeGetPut)
{
    // The first seven instructions push the target address and load a. The byte read is widened
    // with zero and not with its sign, so Peek gives 0 to 255.
    EXPECT_EQ(lastlinecode({"Dim x As Integer", "Dim a As Integer", "x = Peek(a)"}).mid(7),
              (QStringList{"MOV A,M", "MOV L,A", "MVI H,00H", "POP D", "MOV A,L", "STAX D", "INX D", "MOV A,H",
                           "STAX D"}));
    // The address is pushed while HL takes the value. 300 is 012CH, and just its low byte 2CH is
    // written.
    EXPECT_EQ(lastlinecode({"Dim a As Integer", "Poke a, 300"}),
              (QStringList{"LXI H,0FEFEH", "MOV A,M", "INX H", "MOV H,M", "MOV L,A", "PUSH H", "LXI H,012CH",
                           "MOV A,L", "POP D", "STAX D"}));
    // 0FFH is the highest port number. IN leaves the byte in A, from where STAX D stores it
    // directly without passing through L.
    EXPECT_EQ(lastlinecode({"Dim s As Short", "s = Get(0FFH)"}),
              (QStringList{"LXI H,0FEFFH", "PUSH H", "IN 0FFH", "POP D", "STAX D"}));
    EXPECT_EQ(lastlinecode({"Put 7, -1"}), (QStringList{"MVI A,0FFH", "OUT 07H"}));
    // IN and OUT carry the port number inside the instruction, so a named constant is resolved to
    // 20H during compilation.
    EXPECT_EQ(lastlinecode({"Const port = 20H", "Put port, 65"}), (QStringList{"MVI A,41H", "OUT 20H"}));
}

// The program's last line is the faulty one; the lines before it only declare what it needs.
struct statementerror {
    QStringList program;
    const char *message;
};

class StatementErrors : public ::testing::TestWithParam<statementerror> {};

// The whole list is compared, so a second message caused by the same fault would fail the test
// too.
TEST_P(StatementErrors, ShowTheirMessage)
{
    EXPECT_EQ(errorsof(GetParam().program), QStringList{QString::fromUtf8(GetParam().message)});
}

// Several cases sit just past a limit: bit 8 after 7, port 256 after 255. Short and Integer
// convert into each other in a plain assignment, but arithmetic takes no mixed operands, so "x = x
// + s" is refused. A Boolean converts in neither direction.
INSTANTIATE_TEST_SUITE_P(
    Programs, StatementErrors,
    ::testing::Values(
        statementerror{{"Dim s As Short", "SetBit s, 8"}, "Error in line 2: Incorrect bit number."},
        statementerror{{"Dim s As Short", "SetBit s, -1"}, "Error in line 2: Incorrect bit number."},
        statementerror{{"Dim x As Integer", "SetBit x, 1"},
                       "Error in line 2: The first argument of SetBit statement must be short data type variable."},
        statementerror{{"Dim x As Integer", "ResetBit x, 1"},
                       "Error in line 2: The first argument of ResetBit statement must be short data type variable."},
        statementerror{{"Dim f As Boolean", "Dim x As Integer", "f = x"},
                       "Error in line 3: Boolean variables can not be used in data type conversions."},
        statementerror{{"Dim f As Boolean", "Dim x As Integer", "x = f"},
                       "Error in line 3: Boolean variables can not be used in data type conversions."},
        statementerror{{"Dim s As Short", "s = 300"}, "Error in line 2: Argument '300' is not a valid Short type constant."},
        statementerror{{"Dim x As Integer", "x = -y"}, "Error in line 2: Argument '-y' is not a valid Integer type constant."},
        statementerror{{"Dim x As Integer", "y = x"}, "Error in line 2: Incorrect argument: 'y'."},
        statementerror{{"Dim x As Integer", "Dim s As Short", "x = x + s"},
                       "Error in line 3: The second argument must be of the same type as result."},
        statementerror{{"Dim x As Integer", "Dim s As Short", "x = s + x"},
                       "Error in line 3: The first argument must be of the same type as result."},
        statementerror{{"Dim f As Boolean", "f = f + f"},
                       "Error in line 2: The result of arithmetic operation can not be a boolean variable."},
        statementerror{{"Dim x As Integer", "y = x + x"},
                       "Error in line 2: The result of arithmetic operation must be a valid variable."},
        statementerror{{"Dim f As Boolean", "f = Peek(0)"}, "Error in line 2: Incorrect argument: 'f'."},
        statementerror{{"Dim f As Boolean", "Dim x As Integer", "x = Peek(f)"}, "Error in line 3: Incorrect argument: 'f'."},
        statementerror{{"Dim x As Integer", "x = Get(256)"}, "Error in line 2: Incorrect port number."},
        statementerror{{"Dim x As Integer", "x = Get(-1)"}, "Error in line 2: Incorrect port number."},
        statementerror{{"Dim f As Boolean", "f = Get(1)"}, "Error in line 2: Boolean data type is not allowed in this statement."},
        statementerror{{"Put 7, 300"}, "Error in line 1: Argument '300' is not a valid Short type constant."},
        statementerror{{"Dim x As Long"}, "Error in line 1: Syntax error."},
        statementerror{{"Dim a(5) As Integer = 0"}, "Error in line 1: Syntax error."},
        statementerror{{"Next"}, "Error in line 1: Syntax error."},
        statementerror{{"x"}, "Error in line 1: Syntax error."}));

// Inline assembler lines: each form of line and what it becomes.
struct asmcase {
    const char *line;
    QStringList emitted;
};

class InlineAssembler : public ::testing::TestWithParam<asmcase> {};

TEST_P(InlineAssembler, EmitsTheLine)
{
    // The declarations fix the addresses the cases expect: count at 0FEFEH, b at 0FEFDH and x at
    // 0FEFBH. The constant k takes no memory, so x follows b directly.
    const QStringList program = {"Dim count As Integer", "Dim b As Short", "Const k = 10", "Dim x As Integer",
                                 QString::fromUtf8(GetParam().line)};
    EXPECT_EQ(lastlinecode(program), GetParam().emitted) << GetParam().line;
}

// A word straight after "ASM:" is a label, so "ASM:MVI A,5" makes a label of MVI, while a space
// before it makes it an instruction. Names in the operand are replaced whatever their case, which
// turns register B into the address of b. Only the first x in "x, x" is replaced, and "x*2" stays
// as it is although "count+1" is resolved. A bare "ASM:" emits nothing.
INSTANTIATE_TEST_SUITE_P(
    Lines, InlineAssembler,
    ::testing::Values(asmcase{"ASM: mvi a,5", {"MVI a,5"}}, asmcase{"ASM: nop", {"nop"}},
                      asmcase{"ASM:loop: DCR C", {"loop:\tDCR C"}}, asmcase{"ASM:loop", {"loop:\t"}},
                      asmcase{"ASM:MVI A,5", {"MVI:\tA,5"}}, asmcase{"ASM: LDA count", {"LDA 0FEFEH"}},
                      asmcase{"ASM: LXI H,count+1", {"LXI H,0FEFEH+1"}}, asmcase{"ASM: MVI A,k", {"MVI A,000AH"}},
                      asmcase{"ASM: LDA COUNT", {"LDA 0FEFEH"}}, asmcase{"ASM: MOV A,B", {"MOV A,0FEFDH"}},
                      asmcase{"ASM: LHLD x, x", {"LHLD 0FEFBH, x"}}, asmcase{"ASM: LXI H,x*2", {"LXI H,x*2"}},
                      asmcase{"ASM:count NOP", {"count:\tNOP"}}, asmcase{"ASM:", {}}));

TEST(InlineAssembler, LocalsOfAnotherScopeAndIncludedFilesAreLeftAlone)
{
    // The file is handed over as text under the name used in the IncludeASM line, so nothing is
    // read from disk.
    const compiledprogram p = compilebasic({"IncludeASM \"lib.asm\"", "End"}, sourceorder(),
                                           {{"lib.asm", "\tMVI A,5\r\nnext:\tRET\r\n"}});
    ASSERT_TRUE(p.errors().isEmpty()) << p.errors().join("\n").toStdString();
    // The included lines are found under the numbers 6 and 7, beyond the two lines of the program
    // itself.
    EXPECT_EQ(p.codeofline(6), QStringList{"MVI A,5"});
    EXPECT_EQ(p.codeofline(7), QStringList{"next:\tRET"});
}

// Both runs pair declarations by position, also around left-out ones.
TEST(RunParity, LeftOutDeclarationsKeepTheCountsOfTheOthers)
{
    // The default variable order is kept here, because the test depends on placement by number of
    // uses and not by source order.
    compileroptions options;
    options.donotcompileunused = 1;
    const compiledprogram p = compilebasic({"Dim gone As Integer", "Dim s As Short", "Dim i As Integer", "i = i + 1",
                                            "i = i + 1", "s = 1", "End"},
                                           options);
    ASSERT_TRUE(p.errors().isEmpty()) << p.errors().join("\n").toStdString();
    // Leaving out a declaration is a warning and not an error, so the program still compiles. The
    // message quotes the line and its number in the source.
    EXPECT_EQ(p.result.compilerwarnings, "Line 1: Unused declaration. Not compiled: Dim gone As Integer\r\n");
    // Each lookup counts: i 8 uses (key 2 + 23), s 2 uses (key 0 + 24), so i lies first.
    EXPECT_EQ(p.asmlines.filter("The address of"),
              (QStringList{";       The address of 's' (short) (global) is FEFDH (-3)",
                           ";       The address of 'i' (integer) (global) is FEFEH (-2)"}));
}

} // namespace
