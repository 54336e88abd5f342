// Expressions, control flow, procedures, functions and Print: the emitted
// sequences and the compile errors.
#include "tests/basic/basictesting.h"

#include "common/developerflags.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace kestrel;
using namespace kestrel::testing;

// Compiles with the options from sourceorder() and expects no error box. EXPECT does not stop the
// test, so the program is returned even after an error and the later checks then fail as well.
compiledprogram compiled(const QStringList &program)
{
    compiledprogram p = compilebasic(program, sourceorder());
    EXPECT_TRUE(p.errors().isEmpty()) << p.errors().join("\n").toStdString();
    return p;
}

TEST(ForNext, IntegerLoopUpward)
{
    const compiledprogram p = compiled({"Dim i As Integer", "For i = 1 To 10", "Next i"});
    // The address of i is pushed first and popped into DE after the value is in HL, then the low
    // byte is stored before the high one. After the comparison, MOV A,H and ORA L set the zero
    // flag when HL is 0, and that leaves the loop.
    EXPECT_EQ(p.codeofline(2),
              (QStringList{"LXI H,0FEFEH", "PUSH H", "LXI H,0001H", "POP D", "MOV A,L", "STAX D", "INX D", "MOV A,H",
                           "STAX D", "L0001:\t", "LXI H,0FEFEH", "MOV A,M", "INX H", "MOV H,M", "MOV L,A", "PUSH H",
                           "LXI H,000AH", "POP D", "CALL C006", "MOV A,H", "ORA L", "JZ L0002"}));
    // Next leaves the loop when the step would carry i past 7FFFH.
    EXPECT_EQ(p.codeofline(3),
              (QStringList{"LXI H,0FEFEH", "PUSH H", "LXI H,0FEFEH", "MOV A,M", "INX H", "MOV H,M", "MOV L,A", "POP D",
                           "INX H", "MOV A,H", "XRI 80H", "ORA L", "JZ L0002", "MOV A,L", "STAX D", "INX D",
                           "MOV A,H", "STAX D", "JMP L0001", "L0002:\t"}));
    // The limit test calls a shared routine, so its text has to be appended to the listing or the
    // CALL would have no target.
    EXPECT_TRUE(p.asmlines.contains("; Integer Comparison Routine"));
}

// A step of -1 is a single DCX H, while a step of any other size needs a real subtraction or
// addition with an overflow test. The three programs cover one case each.
TEST(ForNext, DownwardSteps)
{
    const compiledprogram one = compiled({"Dim i As Integer", "For i = 10 To 1 Step -1", "Next i"});
    EXPECT_TRUE(one.codeofline(2).contains("CALL C004"));
    QStringList next = one.codeofline(3);
    // Here the 8000H test stands before DCX H, where the upward loop has it after INX H. With i =
    // 8000H, 80H XRI 80H gives 0 and ORA L with 00H keeps it 0, so the loop ends before i can wrap
    // to 7FFFH.
    EXPECT_EQ(next.mid(next.indexOf("POP D"), 6),
              (QStringList{"POP D", "MOV A,H", "XRI 80H", "ORA L", "JZ L0002", "DCX H"}));
    const compiledprogram two = compiled({"Dim i As Integer", "For i = 10 To 1 Step -2", "Next i"});
    next = two.codeofline(3);
    // A subtraction overflows when the operands differ in sign and the result differs in sign from
    // the first. With i = 8001H and 2, 80H XRA 00H is 80H; the result 7FFFH gives 80H XRA 7FH =
    // FFH; ANA leaves bit 7 set and JM leaves the loop. PUSH PSW keeps the first sign test across
    // the call. The last POP D fetches the address of i and leaves the flags alone, so JM still
    // sees the result of ANA.
    EXPECT_EQ(next.mid(next.indexOf("LXI H,0002H")),
              (QStringList{"LXI H,0002H", "POP D", "MOV A,D", "XRA H", "PUSH PSW", "CALL S001", "POP PSW", "MOV E,A",
                           "MOV A,D", "XRA H", "ANA E", "POP D", "JM L0002", "MOV A,L", "STAX D", "INX D", "MOV A,H",
                           "STAX D", "JMP L0001", "L0002:\t"}));
    EXPECT_TRUE(two.asmlines.contains("; Integer Subtraction Routine"));
    const compiledprogram up = compiled({"Dim i As Integer", "For i = 1 To 10 Step 2", "Next i"});
    next = up.codeofline(3);
    // For an addition the operands must agree in sign to overflow, hence the CMA. With 7FFFH + 2 =
    // 8001H, 7FH XRA 00H is 7FH and its complement 80H; 7FH XRA 80H is FFH; ANA gives 80H, which
    // is negative. DAD changes only the carry, so A survives it, and E may be overwritten because
    // the sum is already in HL.
    EXPECT_EQ(next.mid(next.indexOf("LXI H,0002H"), 11),
              (QStringList{"LXI H,0002H", "POP D", "MOV A,D", "XRA H", "DAD D", "CMA", "MOV E,A", "MOV A,D", "XRA H",
                           "ANA E", "POP D"}));
}

// The labels of this loop are L0003 and L0004, where the Integer loop above has L0001 and L0002.
// The limit test, Exit For and the overflow test of Next must all leave through the same label,
// L0004.
TEST(ForNext, ShortLoopRunsThroughAWhileLevel)
{
    const compiledprogram p = compiled({"Dim s As Short", "For s = 1 To 10", "Exit For", "Next s"});
    const QStringList head = p.codeofline(2);
    EXPECT_TRUE(head.contains("L0003:\t"));
    // Only the end of the For line is compared: the limit test has the same form as for an
    // Integer, so the Short has been widened to HL by then.
    EXPECT_EQ(head.mid(head.size() - 4), (QStringList{"CALL C006", "MOV A,H", "ORA L", "JZ L0004"}));
    EXPECT_EQ(p.codeofline(3), QStringList{"JMP L0004"});
    // The sum, whose high byte must be the sign of the low one, then the store.
    const QStringList next = p.codeofline(4);
    // RLC moves bit 7 of the low byte into the carry and SBB A spreads it to 00H or FFH, which XRA
    // H compares with the high byte. For 127 + 1 = 0080H this gives FFH XRA 00H, not zero, so the
    // loop is left before the store. POP D does not touch the flags, and only the low byte is
    // stored because a Short has one byte.
    EXPECT_EQ(next.mid(next.indexOf("DAD D")),
              (QStringList{"DAD D", "MOV A,L", "RLC", "SBB A", "XRA H", "POP D", "JNZ L0004", "MOV A,L", "STAX D",
                           "JMP L0003", "L0004:\t"}));
}

TEST(IfThen, OneLineIfWithElse)
{
    const compiledprogram p = compiled({"Dim b As Boolean", "Dim x As Integer", "If b Then x = 1 Else x = 2"});
    // The store takes the address from the stack and the value from HL, so each branch must push
    // the address of x before it loads its number.
    const QStringList store = {"POP D", "MOV A,L", "STAX D", "INX D", "MOV A,H", "STAX D"};
    // b takes one byte at 0FEFFH and x the two bytes below it. RLC puts bit 7 of b into the carry:
    // True is 0FFH, so JNC jumps to the Else branch only when that bit is clear.
    QStringList expected = {"LXI H,0FEFFH", "MOV A,M", "MOV L,A", "MOV A,L", "RLC", "JNC L0001",
                            "LXI H,0FEFDH", "PUSH H", "LXI H,0001H"};
    // JMP L0002 closes the Then branch; without it the code would run on into Else and x would end
    // as 2.
    expected << store << "JMP L0002" << "L0001:\t" << "LXI H,0FEFDH" << "PUSH H" << "LXI H,0002H" << store
             << "L0002:\t";
    EXPECT_EQ(p.codeofline(3), expected);
}

TEST(IfThen, BlockIfAndTheStatementsAfterThen)
{
    // Both branches may be empty, and the next program shows that keywords are accepted in lower
    // case.
    EXPECT_TRUE(compiled({"Dim b As Boolean", "If b Then", "Else", "Endif"}).errors().isEmpty());
    EXPECT_TRUE(compiled({"Dim x As Boolean", "while x", "wend"}).errors().isEmpty());
    // True alone is a valid test for While although it names no variable, while a comparison of
    // two constants is refused in the table of errors below.
    EXPECT_TRUE(compiled({"While True", "Wend"}).codeofline(1).contains("MVI L,0FFH"));
    // A Return after Then keeps the subroutine open.
    const compiledprogram p = compiled({"Dim b As Boolean", "Gosub sub", "End", "sub: If b Then Return", "b = 1",
                                        "Return"});
    EXPECT_EQ(p.compiler->sourcelines()[4].linescope, "sub");
}

TEST(Print, TextsAndNumbers)
{
    // The first argument is the port. A text has no loop or stored string: each character becomes
    // an MVI and an OUT of its own, 41H for A and 42H for B.
    EXPECT_EQ(compiled({"Print 1, \"AB\""}).codeofline(1), (QStringList{"MVI A,41H", "OUT 01H", "MVI A,42H", "OUT 01H"}));
    // Port 200 is written as 0C8H, with a leading zero because a hexadecimal number must start
    // with a digit for the assembler.
    EXPECT_EQ(compiled({"Print 200, CrLf"}).codeofline(1),
              (QStringList{"MVI A,0DH", "OUT 0C8H", "MVI A,0AH", "OUT 0C8H"}));
    EXPECT_EQ(compiled({"Print 1, Qt"}).codeofline(1), (QStringList{"MVI A,22H", "OUT 01H"}));
    // Nine labels for an Integer, five for a Short, two for a Boolean.
    const compiledprogram p = compiled({"Dim x As Integer", "Dim s As Short", "Dim f As Boolean", "Print 1, x",
                                        "Print 1, s", "Print 1, f"});
    // The filter counts the lines that begin with a label, which pins the shape of the conversion
    // without fixing each instruction.
    EXPECT_EQ(p.codeofline(4).filter(QRegularExpression("^L\\d{4}:")).size(), 9);
    EXPECT_EQ(p.codeofline(5).filter(QRegularExpression("^L\\d{4}:")).size(), 5);
    EXPECT_EQ(p.codeofline(6).filter(QRegularExpression("^L\\d{4}:")).size(), 2);
    // No source line divides; the routine is there because printing a number needs it.
    EXPECT_TRUE(p.asmlines.contains("; Integer Division Routine"));
}

// The first product can be built in x itself because x is not read later in the expression. The
// second needs a temporary, since x still holds a * b when c * d is worked out.
TEST(Expressions, StepsThroughTemporaries)
{
    // The flag is global and is read during the compile, so it is set just before and cleared just
    // after; left on, it would add trace lines to the listings of later tests.
    developerflags.printdebuglines = 1;
    const compiledprogram p = compiled({"Dim x As Integer", "Dim a As Integer", "Dim b As Integer", "Dim c As Integer",
                                        "Dim d As Integer", "x = a * b + c * d"});
    developerflags.printdebuglines = 0;
    // The search finds trace lines of the whole program, and mid(5) drops those that come before
    // the assignment.
    EXPECT_EQ(p.asmlines.filter(";       ").mid(5),
              (QStringList{";       Original: x = a * b + c * d", ";       Infix: a * b + c * d",
                           ";       Postfix: a b * c d * +", ";       Execution:", ";       x = a * b",
                           ";       quillbyte_temp_1 = c * d", ";       x = x + quillbyte_temp_1"}));
    // The temporary lies below the variables, and so does the stack.
    EXPECT_TRUE(p.asmlines.contains("\tLXI SP,0FEF4H"));
    // Five Integers fill 0FEF6H to 0FEFFH, so the temporary takes 0FEF4H and 0FEF5H and the stack
    // grows down from there. It must appear once in the map although two steps use it.
    EXPECT_EQ(p.compiler->variablemapreport().split("\r\n").filter("quillbyte_temp_1").size(), 1);
}

// Returns the steps listed after the first Execution line, or the error boxes when there is no
// such line, so one helper serves both good and refused expressions. It calls compilebasic()
// directly because compiled() would report the expected errors as failures. Everything after that
// first heading is returned, so a program should hold only one traced expression.
QStringList trace(const QStringList &program)
{
    developerflags.printdebuglines = 1;
    const compiledprogram p = compilebasic(program, sourceorder());
    developerflags.printdebuglines = 0;
    const QStringList lines = p.asmlines.filter(";       ");
    const qsizetype start = lines.indexOf(";       Execution:");
    return start < 0 ? p.errors() : lines.mid(start + 1);
}

TEST(Expressions, ThePartsExamples)
{
    const QStringList integers = {"Dim x As Integer", "Dim a As Integer", "Dim b As Integer", "Dim c As Integer",
                                  "End", "Function f(n As Integer) As Integer", "f = n", "End Function"};
    auto with = [&integers](const QString &line) {
        QStringList program = integers;
        program.insert(4, line);
        return trace(program);
    };
    const QString t = ";       ";
    // x serves as the accumulator: each step writes it and the next one reads it.
    EXPECT_EQ(with("x = (a + b) * c"), (QStringList{t + "x = a + b", t + "x = x * c"}));
    EXPECT_EQ(with("x = a - b - c"), (QStringList{t + "x = a - b", t + "x = x - c"}));
    // The parentheses are worked out first into x, which then stands as the right operand of the
    // outer subtraction.
    EXPECT_EQ(with("x = a - (b - c)"), (QStringList{t + "x = b - c", t + "x = a - x"}));
    // Here x is also the last operand, so the steps must run in the temporary and x is written
    // only at the end. Building c * a in x would destroy the old value before it is added.
    EXPECT_EQ(with("x = c * a + x"),
              (QStringList{t + "quillbyte_temp_1 = c * a", t + "quillbyte_temp_1 = quillbyte_temp_1 + x",
                           t + "x = quillbyte_temp_1"}));
    // The result of a function is read from the variable that bears its name, so the call has to
    // come before the step that reads f.
    EXPECT_EQ(with("x = f(a) + 1"), (QStringList{t + "Call f(a)", t + "x = f", t + "x = x + 1"}));
    EXPECT_EQ(with("x = (a, b)"), QStringList{"Error in line 5: Bad expression: Too many arguments."});
    EXPECT_EQ(with("x = a, b"), QStringList{"Error in line 5: Bad expression: Improper use of parentheses or commas."});
    EXPECT_EQ(with("x = (a + b * c"), QStringList{"Error in line 5: Bad expression: Improper use of parentheses."});
    EXPECT_EQ(with("x = f()"), QStringList{"Error in line 5: Bad expression: Arguments missing."});
    EXPECT_EQ(with("x = Not a And b"), QStringList{"Error in line 5: Bad expression: Too many arguments."});
    // y is not declared, and the message names the result and not an unknown operand.
    EXPECT_EQ(with("y = a * b + c"),
              QStringList{"Error in line 5: The result of complex math expression must be a valid variable."});
}

// A program and the complete list of error boxes it must raise.
struct flowerror {
    QStringList program;
    QStringList boxes;
};

class FlowErrors : public ::testing::TestWithParam<flowerror> {};

TEST_P(FlowErrors, ShowTheirMessages)
{
    // The lists are compared whole, so a second box after the first error would fail the case too.
    EXPECT_EQ(compilebasic(GetParam().program, sourceorder()).errors(), GetParam().boxes);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, FlowErrors,
    ::testing::Values(
        flowerror{{"Else"}, {"Error in line 1: Else without If."}},
        flowerror{{"Endif"}, {"Error in line 1: Endif without If."}},
        flowerror{{"Wend"}, {"Error in line 1: Wend without While."}},
        flowerror{{"Dim i As Integer", "Next i"}, {"Error in line 2: Next without For."}},
        flowerror{{"Exit For"}, {"Error in line 1: Exit For without For."}},
        flowerror{{"Dim b As Boolean", "Dim i As Integer", "While b", "For i = 1 To 2", "If b Then", "x"},
                  {"Error in line 6: Syntax error."}},
        flowerror{{"Dim b As Boolean", "Dim i As Integer", "While b", "For i = 1 To 2", "If b Then"},
                  {"Error in line 6: Wend is missing."}},
        flowerror{{"Dim b As Boolean", "If b Then", "Else", "Else"}, {"Error in line 4: Duplicate Else."}},
        flowerror{{"Dim i As Integer", "Dim j As Integer", "For i = 1 To 2", "Next j"},
                  {"Error in line 4: Incorrect argument: 'j'."}},
        flowerror{{"Dim b As Boolean", "If b Then End"}, {"Error in line 2: Invalid statement in IF THEN line."}},
        flowerror{{"Dim b As Boolean", "If b Then Wend"}, {"Error in line 2: Invalid statement in IF THEN line."}},
        flowerror{{"If True Then x = 1"}, {"Error in line 1: Argument must be a Boolean variable."}},
        flowerror{{"Dim x As Integer", "While x"}, {"Error in line 2: Argument must be boolean data type."}},
        flowerror{{"While 1 > 2"}, {"Error in line 1: There has to be at least one variable in the test expression."}},
        flowerror{{"Dim x As Integer", "Dim s As Short", "If x = s Then"},
                  {"Error in line 3: Arguments in test expression must be of the same type."}},
        flowerror{{"Dim f As Boolean", "If f > 0 Then"},
                  {"Error in line 2: Comparison operator not allowed for boolean data type."}},
        flowerror{{"Dim f As Boolean", "For f = 1 To 2"},
                  {"Error in line 2: The running variable in For statement must be Short or Integer data type."}},
        flowerror{{"Dim i As Integer", "Dim s As Short", "For i = 1 To s"},
                  {"Error in line 3: Variables in For statement must be of the same data type as running variable."}},
        flowerror{{"Dim x As Integer", "x = Not x"},
                  {"Error in line 2: The result of NOT operation must be boolean or short data type."}},
        flowerror{{"Dim f As Boolean", "Dim s As Short", "f = Not s"},
                  {"Error in line 3: The argument of NOT operation must be of the same type as result."}},
        flowerror{{"Dim f As Boolean", "Dim s As Short", "f = s And f"},
                  {"Error in line 3: The first argument must be of the same type as result."}},
        flowerror{{"Goto nowhere"}, {"Error in line 1: Incorrect line label name."}},
        flowerror{{"Gosub nowhere"}, {"Error in line 1: Incorrect subroutine name."}},
        flowerror{{"Return"}, {"Error in line 1: Subroutines must be placed after END statement in program."}},
        flowerror{{"End", "End"}, {"Error in line 2: Duplicate END statement."}},
        flowerror{{"Proc p()", "End Proc", "End"},
                  {"Error in line 1: Procedures must be placed after END statement in program."}},
        flowerror{{"End", "Proc p()", "Proc q()", "End Proc"}, {"Error in line 3: End Proc is missing."}},
        flowerror{{"End", "Exit"}, {"Error in line 2: Exit without Proc or Function declaration."}},
        flowerror{{"End Proc"}, {"Error in line 1: End Proc without Proc declaration."}},
        flowerror{{"End Function"}, {"Error in line 1: End Function without Function declaration."}},
        flowerror{{"Call p", "End", "Proc p()", "End Proc"},
                  {"Error in line 1: Incorrect procedure or function call.\r\nParentheses '()' missing."}},
        flowerror{{"Call q()"}, {"Error in line 1: Incorrect procedure or function name."}},
        flowerror{{"Call p(1, 2, 3)", "End", "Proc p(x As Integer, y As Short)", "End Proc"},
                  {"Error in line 1: Too many arguments (2 max)."}},
        flowerror{{"Dim f As Boolean", "Call p(f)", "End", "Proc p(x As Integer)", "End Proc"},
                  {"Error in line 2: Boolean variables can not be used in data type conversions."}},
        flowerror{{"Dim x As Integer", "Print 256, x"}, {"Error in line 2: Incorrect port number."}},
        flowerror{{"Dim x As Integer", "Print -1, x"}, {"Error in line 2: Incorrect port number."}},
        flowerror{{"Print 1, 5"}, {"Error in line 1: Incorrect argument: '5'."}},
        flowerror{{"Print 1, \"A\", #2"}, {"Error in line 1: Incorrect argument: '#2'."}},
        flowerror{{"Print 1, \"A"}, {"Error in line 1: Bad expression: Improper use of double quotes."}}));

// Arguments may be left out: p() emits the bare CALL and copies nothing into x or y. The Proc line
// yields only its label and End Proc the RET.
TEST(Procedures, CallCopiesTheArgumentsThenCalls)
{
    const compiledprogram p = compiled({"Dim a As Integer", "Call p(a, 5)", "Call p()", "Call p(1)", "End",
                                        "Proc p(x As Integer, y As Short)", "End Proc"});
    const QStringList code = p.codeofline(2);
    EXPECT_EQ(code.back(), "CALL L0001");
    EXPECT_TRUE(code.contains("LXI H,0005H"));
    EXPECT_EQ(p.codeofline(3), QStringList{"CALL L0001"});
    EXPECT_EQ(p.codeofline(6), QStringList{"L0001:\t"});
    EXPECT_EQ(p.codeofline(7), QStringList{"RET"});
}

TEST(Procedures, GotoAcrossScopesWarns)
{
    const compiledprogram p =
        compiled({"Dim x As Integer", "Call p()", "back: x = 1", "End", "Proc p()", "Goto back", "End Proc"});
    EXPECT_EQ(p.codeofline(6), QStringList{"JMP " + p.compiler->sourcelines()[2].asmlabel});
    EXPECT_TRUE(p.result.compilerwarnings.contains("Line 6: Goto branch to a label with an incorrect scope: back\r\n"));
}

// Names are looked up in the current scope first, then globally; of two
// entries the first in source order is found.
TEST(Lookups, ConstantsOfTheCurrentScopeComeFirst)
{
    // In q the name k must give the global 1 and not the 2 of p, although the constant of p stands
    // nearer in the source.
    const compiledprogram p = compiled({"Dim x As Integer", "Const k = 1", "x = k", "Call p()", "Call q()", "End",
                                        "Proc p()", "Const k = 2", "x = k", "End Proc", "Proc q()", "x = k",
                                        "End Proc"});
    EXPECT_TRUE(p.codeofline(3).contains("LXI H,0001H"));
    EXPECT_TRUE(p.codeofline(9).contains("LXI H,0002H"));
    EXPECT_TRUE(p.codeofline(12).contains("LXI H,0001H"));
}

TEST(Lookups, GotoAndGosubFindTheLabelOfTheirScope)
{
    const compiledprogram p = compiled({"Dim x As Integer", "top: x = 1", "Goto top", "Call p()", "Gosub sub",
                                        "Gosub top", "End", "sub: x = 3", "Goto sub", "Return", "Proc p()",
                                        "top: x = 2", "Goto top", "End Proc"});
    // Turns a line number counted from 1 into the index from 0 and gives the label the compiler
    // assigned to that line.
    const auto label = [&p](int line) { return p.compiler->sourcelines()[line - 1].asmlabel; };
    EXPECT_EQ(p.codeofline(3).back(), "JMP " + label(2));
    EXPECT_EQ(p.codeofline(13).back(), "JMP " + label(12));
    EXPECT_EQ(p.codeofline(9).back(), "JMP " + label(8)); // the label that opened the subroutine
    EXPECT_EQ(p.codeofline(5).back(), "CALL " + label(8));
    // A label that opens no subroutine is called all the same, with a warning.
    EXPECT_EQ(p.codeofline(6).back(), "CALL " + label(2));
    // The whole text is compared, so the repeated name top and the other jumps must raise no
    // warning.
    EXPECT_EQ(p.result.compilerwarnings, "Line 6: Gosub call to a label with an incorrect scope: top\r\n");
}

TEST(UnusedCode, UnusedProcedureIsWarnedOrLeftOutWhole)
{
    const QStringList program = {"End", "Proc p(a As Integer, b As Short)", "Dim c As Integer", "c = a", "End Proc"};
    const compiledprogram kept = compiled(program);
    // Only the start is compared, which leaves room for further warnings after this one.
    EXPECT_TRUE(kept.result.compilerwarnings.startsWith("Line 2: Unused procedure: Proc p(a As Integer, b As Short)\r\n"));
    EXPECT_EQ(kept.codeofline(5), QStringList{"RET"});

    compileroptions options;
    // With this option the procedure is still listed, each line marked as a comment, but it gets
    // no code, not even the RET.
    options.donotcompileunused = 1;
    const compiledprogram left = compilebasic(program, options);
    ASSERT_TRUE(left.errors().isEmpty()) << left.errors().join("\n").toStdString();
    EXPECT_EQ(left.result.compilerwarnings,
              "Line 2: Unused procedure. Not compiled: Proc p(a As Integer, b As Short)\r\n");
    EXPECT_TRUE(left.asmlines.contains("; 2: 'NOT COMPILED: Proc p(a As Integer, b As Short)"));
    EXPECT_TRUE(left.asmlines.contains("; 5: 'NOT COMPILED: End Proc"));
    // The parameters and the local c must get no address either, since nothing is left that uses
    // them.
    EXPECT_TRUE(left.asmlines.filter("The address of").isEmpty());
    EXPECT_TRUE(left.codeofline(5).isEmpty());
}

TEST(UnusedCode, UnusedSubroutineAndARoutineOnlyItCalls)
{
    compileroptions options;
    options.donotcompileunused = 1;
    // The only multiplication stands in a subroutine that no Gosub reaches.
    const compiledprogram p = compilebasic({"Dim x As Integer", "x = 1", "End", "sub: x = x * 3", "Return"}, options);
    ASSERT_TRUE(p.errors().isEmpty()) << p.errors().join("\n").toStdString();
    EXPECT_EQ(p.result.compilerwarnings, "Line 4: Unused subroutine. Not compiled: sub: x = x * 3\r\n");
    EXPECT_TRUE(p.codeofline(4).isEmpty());
    // The first run compiled the multiplication, so its routine is still appended.
    EXPECT_TRUE(p.asmlines.contains("; Integer Multiplication Routine"));
}

} // namespace
