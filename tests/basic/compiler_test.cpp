// The compile driver, the source line store and includes, declarations,
// allocation, layout and reports.
#include "tests/basic/basictesting.h"

#include "common/filehelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace kestrel;
using namespace kestrel::testing;

// Pins the whole file for a program with one Integer. Variables are laid downwards from FF00H, so
// the two bytes of x start at FF00H - 2 = FEFEH. The stack pointer is set to the lowest variable:
// a push lowers SP before it writes, so it lands below x.
TEST(CompileDriver, SmallestProgramGivesTheFixedLayout)
{
    const compiledprogram p = compilebasic({"Dim x As Integer", "End"});
    ASSERT_TRUE(p.errors().isEmpty()) << p.errors().join("\n").toStdString();
    const QStringList expected = {
        "; Compiled with: 8085 Kestrel v3.36",
        "; Microprocessor model: 8085",
        "; Clock frequency: 4.0MHz",
        ";",
        ";       The address of 'x' (integer) (global) is FEFEH (-2)",
        "\tLXI H,0FF00H",
        "\tLXI SP,0FEFEH",
        "; User code start",
        "; 1: Dim x As Integer",
        "; 2: End",
        "\tHLT",
        "; End of user code",
        "\tHLT",
        "; End of listing",
        "\t.END"};
    EXPECT_EQ(p.asmlines, expected);
    EXPECT_EQ(p.result.message, "The compilation process was successful.\r\nTotal 17 lines of assembler source "
                                "generated.\r\nOutput saved as " + p.folderpath() + "test.asm");
    EXPECT_EQ(p.result.compileerrorline, 0);
    EXPECT_EQ(p.result.asmsource, p.asmlines.join("\r\n"));
}

// The output name is the source name with .bas cut off, capitals included, plus .asm. Another
// extension stays in it, so prog.txt gives prog.txt.asm and does not share an output with
// prog.bas.
TEST(CompileDriver, NameWithoutBasExtensionIsKeptWhole)
{
    recordingdialogs boxes;
    QTemporaryDir folder;
    basiccompiler compiler(boxes, testenvironment(folder.path() + "/"));
    compiler.runbasiccompiler("Prog.BAS", "End");
    EXPECT_TRUE(QFile::exists(folder.path() + "/Prog.asm"));
    compiler.runbasiccompiler("prog.txt", "End");
    EXPECT_TRUE(QFile::exists(folder.path() + "/prog.txt.asm"));
}

TEST(CompileDriver, FirstErrorStopsBeforeTheFinalRunAndKeepsTheOldOutput)
{
    recordingdialogs boxes;
    QTemporaryDir folder;
    basiccompiler compiler(boxes, testenvironment(folder.path() + "/"));
    compiler.runbasiccompiler("test.bas", "End");
    const compileresult &failed = compiler.runbasiccompiler("test.bas", "Dim x As Integer\r\nfoo bar\r\nEnd");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].first, "Error in line 2: Syntax error.");
    EXPECT_EQ(boxes.boxes[0].second, msgerror);
    EXPECT_EQ(failed.compileerrorline, 2);
    EXPECT_TRUE(failed.message.isEmpty());
    EXPECT_TRUE(failed.compilerwarnings.isEmpty());
    QFile old(folder.path() + "/test.asm");
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // Source lines are echoed into the output as comments, so "Dim x" would be found here if the
    // failed program had replaced the file.
    EXPECT_FALSE(old.readAll().contains("Dim x"));
}

TEST(CompileDriver, AnOutputThatCannotBeWrittenIsAnError)
{
    recordingdialogs boxes;
    QTemporaryDir folder;
    // A directory cannot be opened for writing even by root, so the failure does not depend on
    // which user runs the tests, as one made with permission bits would.
    QDir(folder.path()).mkdir("test.asm"); // a folder where the file should go
    basiccompiler compiler(boxes, testenvironment(folder.path() + "/"));
    const compileresult &result = compiler.runbasiccompiler("test.bas", "End");
    EXPECT_TRUE(result.message.isEmpty());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].first.startsWith("The generated assembler source could not be written:"));
}

// Another user makes the output name in a shared folder a link to one of
// the user's files: the compile refuses to write through it.
TEST(CompileDriver, AnOutputLinkPlantedByAnotherUserIsLeftAlone)
{
    QTemporaryDir own, shared;
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()), 01777), 0);
    const QString victim = own.filePath("notes.txt");
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept\n");
    }
    const QString planted = shared.filePath("prog.asm");
    ASSERT_TRUE(QFile::link(victim, planted));
    // Changing a link's owner needs privilege, so the test is skipped for an ordinary user, and
    // also where nobody is missing or is the user running it. lchown acts on the link itself;
    // chown would follow it and give away notes.txt.
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody || nobody->pw_uid == ::geteuid() ||
        ::lchown(QFile::encodeName(planted), nobody->pw_uid, nobody->pw_gid) != 0)
        GTEST_SKIP() << "this user cannot give a link to another user";

    recordingdialogs boxes;
    basiccompiler compiler(boxes, testenvironment(shared.path() + "/"));
    EXPECT_TRUE(compiler.runbasiccompiler("prog.bas", "End").message.isEmpty());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].first,
              "The generated assembler source could not be written:\r\n" + planted + "\r\n" + linkrefusal(planted));
    // Two things must hold afterwards: the link was not replaced by a plain file, and its target
    // still has the old bytes.
    EXPECT_TRUE(QFileInfo(planted).isSymLink());
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "kept\n");
}

// Two texts are kept per source line. The listing text loses its leading tabs and has its keywords
// recased but keeps the comment; the parse text also drops the comment and the blank before it.
// Both can still be read after a failed compile.
TEST(CompileDriver, LinesAreNormalisedIntoListingAndParseTexts)
{
    const compiledprogram p = compilebasic({"\t\tdim X As integer ' a note", "end"});
    // The name keeps its capital and is refused by the name rule.
    EXPECT_EQ(p.errors(), QStringList{"Error in line 1: Incorrect variable name."});
    const auto &lines = p.compiler->sourcelines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].listtext, "Dim X As Integer ' a note");
    EXPECT_EQ(lines[0].parsetext, "Dim X As Integer");
}

// Includes: banner, order, errors and the line number of an error in a file.
TEST(Includes, FilesFollowTheMainTextWithTheirBanners)
{
    const compiledprogram p = compilebasic({"Include \"one.bas\"", "Include \"two.bas\"", "End"}, {},
                                           {{"one.bas", "Dim a As Short\r\n"}, {"two.bas", "' two"}});
    ASSERT_TRUE(p.errors().isEmpty()) << p.errors().join("\n").toStdString();
    // The rule starts with a quote, which makes the banner line a BASIC comment.
    const QString rule = "'" + QString(50, u'=');
    const QStringList expected = {"; 4: " + rule,
                                  "; 5: 'INCLUDED FROM FILE: " + p.folderpath() + "one.bas",
                                  "; 6: " + rule,
                                  "; 7: Dim a As Short",
                                  "; 8: " + rule,
                                  "; 9: 'INCLUDED FROM FILE: " + p.folderpath() + "two.bas",
                                  "; 10: " + rule,
                                  "; 11: ' two",
                                  "; End of user code"};
    const qsizetype at = p.asmlines.indexOf("; 4: " + rule);
    ASSERT_GE(at, 0);
    EXPECT_EQ(p.asmlines.mid(at, expected.size()), expected);
}

struct includeerror {
    const char *line;
    const char *message;
};

class IncludeErrors : public ::testing::TestWithParam<includeerror> {};

TEST_P(IncludeErrors, AreReportedOnTheIncludeLine)
{
    const compiledprogram p = compilebasic({"End", GetParam().line}, {}, {{"here.bas", "End\r\n"}, {"Caps.BAS", ""}});
    EXPECT_EQ(p.errors(), QStringList{QString("Error in line 2") + GetParam().message});
    EXPECT_EQ(p.result.compileerrorline, 2);
}

// The cases show the order of the checks: the argument's form, then the extension, then whether
// the file exists. here.txt is not in the folder, yet its extension is what gets reported. With a
// surplus argument the message quotes the first one, not the surplus.
INSTANTIATE_TEST_SUITE_P(
    Lines, IncludeErrors,
    ::testing::Values(includeerror{"Include here.bas", ": Incorrect argument: 'here.bas'."},
                      includeerror{"Include \"\"", ": Incorrect argument: '\"\"'."},
                      includeerror{"Include \"here.bas\", x", ": Incorrect argument: '\"here.bas\"'."},
                      includeerror{"Include \"here.txt\"", ": Include file must have .BAS extension."},
                      includeerror{"IncludeASM \"here.bas\"", ": Include file must have .ASM extension."},
                      includeerror{"Include \"missing.bas\"", ": Include file not found."}));

TEST(Includes, ExtensionInCapitalsAndAFileTwiceAreAccepted)
{
    const compiledprogram p = compilebasic({"Include \"Caps.BAS\"", "Include \"Caps.BAS\"", "End"}, {},
                                           {{"Caps.BAS", "' nothing\r\n"}});
    EXPECT_TRUE(p.errors().isEmpty());
    // Three main lines, then for both inclusions three banner lines and one line of text: 3 + 2 *
    // 4 = 11. The second Include of the file is not merged with the first.
    EXPECT_EQ(p.compiler->sourcelines().size(), 3u + 2 * 4);
}

TEST(Includes, ErrorInAnIncludedFileGivesItsOwnLine)
{
    struct recordinghooks : compilerhooks {
        QString path;
        int32_t line = 0;
        void showincludedfile(const QString &p, int32_t l) override { path = p, line = l; }
    } hooks;
    recordingdialogs boxes;
    QTemporaryDir folder;
    QFile file(folder.path() + "/sub.bas");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("bad line\r\n");
    file.close();
    basiccompiler compiler(boxes, testenvironment(folder.path() + "/"), {}, &hooks);
    const compileresult &result = compiler.runbasiccompiler("test.bas", "Include \"sub.bas\"\r\nEnd");
    // An error in an included file has two numbers: the line in the joined text, here 6 after two
    // main lines, three banner lines and the first line of sub.bas, and the line within the file,
    // 1.
    EXPECT_EQ(result.compileerrorline, 2 + 4);
    EXPECT_EQ(result.includeerrorline, 1);
    EXPECT_EQ(hooks.path, folder.path() + "/sub.bas");
    EXPECT_EQ(hooks.line, 1);
}

TEST(Includes, ErrorInAnIncludedAssemblerFileNamesItInABox)
{
    const compiledprogram p =
        compilebasic({"IncludeASM \"x.asm\"", "End"}, {}, {{"x.asm", "; first\r\n DB " + QString("1, ").repeated(300) + "1"}});
    ASSERT_EQ(p.errors().size(), 2);
    EXPECT_EQ(p.errors()[0], "Error in line 7: Line too long.");
    EXPECT_EQ(p.errors()[1], "The syntax error is in the included file with assembler code:\r\n" + p.folderpath() +
                                 "x.asm\r\nin the line number 2!");
    EXPECT_EQ(p.result.includeerrorline, 2);
}

// The generated source is Latin-1: a character beyond it in a line would be
// written as "?", so the line is refused, naming the character.
TEST(CompileDriver, CharactersBeyondLatin1AreRefusedWithTheirLine)
{
    const QString tail = ") can not be written to the assembler source, which holds Latin-1 characters only.";
    // Comments and lines after End count as well, since they too are echoed into the generated
    // source. The face lies beyond U+FFFF and fills two QChars, yet it must be named as the one
    // character U+1F600, not by half of the pair.
    const struct {
        QStringList program;
        QString box;
    } cases[] = {
        {{"ASM: MVI A,\"\u20AC\"", "End"}, "Error in line 1: Character '\u20AC' (U+20AC" + tail},
        {{"Dim x As Integer ' \u20ACuro", "x = 1"}, "Error in line 1: Character '\u20AC' (U+20AC" + tail},
        {{"End", "' snow \u2603"}, "Error in line 2: Character '\u2603' (U+2603" + tail},
        {{"' face " + QString::fromUcs4(U"\U0001F600")},
         "Error in line 1: Character '" + QString::fromUcs4(U"\U0001F600") + "' (U+1F600" + tail},
        // Print refuses such a character with its own message, as before.
        {{"Print 1, \"\u20AC\""}, "Error in line 1: Incorrect argument: '\u20AC'."},
    };
    for (const auto &c : cases) {
        const compiledprogram p = compilebasic(c.program);
        EXPECT_EQ(p.errors(), QStringList{c.box}) << c.program.join(" / ").toStdString();
        EXPECT_TRUE(p.asmlines.isEmpty());
    }
    // The counterpart: U+00E9 is inside Latin-1, so the line passes and the character survives
    // writing and reading the file. The trailing comment is cut from the emitted instruction.
    const compiledprogram latin1 = compilebasic({"ASM: MVI A,\"\u00E9\" ' caf\u00E9", "End"});
    EXPECT_TRUE(latin1.errors().isEmpty()) << latin1.errors().join("\n").toStdString();
    EXPECT_TRUE(latin1.asmlines.contains("\tMVI A,\"\u00E9\""));
}

// Names, constants and allocation.
struct programerror {
    QStringList program;
    QStringList boxes;
};

class DeclarationErrors : public ::testing::TestWithParam<programerror> {};

TEST_P(DeclarationErrors, ShowTheirMessages)
{
    EXPECT_EQ(compilebasic(GetParam().program).errors(), GetParam().boxes);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, DeclarationErrors,
    ::testing::Values(
        programerror{{"Dim for As Integer"},
                     {"Error in line 1: Reserved keyword 'For' used for user element name.",
                      "Error in line 1: Incorrect variable name."}},
        programerror{{"Dim x As Integer", "Dim x As Short"},
                     {"Error in line 2: User element name already used within the same scope.",
                      "Error in line 2: Incorrect variable name."}},
        programerror{{"Dim global As Integer"}, {"Error in line 1: Incorrect variable name."}},
        programerror{{"Dim a(010) As Integer"}, {"Error in line 1: Incorrect array declaration."}},
        programerror{{"Dim a(0) As Integer"}, {"Error in line 1: Incorrect array declaration."}},
        programerror{{"Dim a(-1) As Integer"}, {"Error in line 1: Incorrect array declaration."}},
        programerror{{"Dim a(n) As Integer"}, {"Error in line 1: Incorrect array declaration."}},
        programerror{{"Dim a(5 As Integer"}, {"Error in line 1: Incorrect array declaration."}},
        // Arrays beyond 1 GB in all: the byte total would run out of its 32-bit range.
        programerror{{"Dim a(999999999) As Short", "Dim b(999999999) As Integer"},
                     {"Error in line 2: Incorrect array declaration."}},
        programerror{{"Const Big = 1"}, {"Error in line 1: Incorrect constant name."}},
        programerror{{"Const k = -32769"}, {"Error in line 1: Argument '-32769' is not a valid Integer type constant."}},
        programerror{{"Const k = 65536"}, {"Error in line 1: Argument '65536' is not a valid Integer type constant."}},
        programerror{{"Const k = 1E3"}, {"Error in line 1: Argument '1E3' is not a valid Integer type constant."}},
        programerror{{":"}, {"Error in line 1: Label name missing."}},
        programerror{{"Top: End"}, {"Error in line 1: Incorrect line label name."}},
        programerror{{"a: End", "a: End"},
                     {"Error in line 2: User element name already used within the same scope.",
                      "Error in line 2: Incorrect line label name."}},
        programerror{{"End", "Proc p(a As Integer, b As Integer, c As Integer, d As Integer, e As Integer, f As Integer)"},
                     {"Error in line 2: Too many arguments of the procedure (5 max)."}},
        programerror{{"End", "Function f(a As Integer)"},
                     {"Error in line 2: Incorrect function declaration: ''."}},
        programerror{{"End", "Function f(a As Integer) As Long"},
                     {"Error in line 2: Incorrect function declaration: 'As Long'."}},
        programerror{{"End", "Proc p(a As Long)"}, {"Error in line 2: Incorrect argument declaration: 'As Long'."}},
        programerror{{"End", "Proc p(A As Integer)"}, {"Error in line 2: Incorrect argument name: 'A'."}},
        programerror{{"End", "Proc p"}, {"Error in line 2: Incorrect procedure declaration."}},
        programerror{{"End", "Proc P()"}, {"Error in line 2: Incorrect procedure name."}},
        programerror{{"End", "Proc p()", "End Proc", "Proc p()", "End Proc"},
                     {"Error in line 2: Incorrect procedure name."}},
        programerror{{"x = 1 2 3 " + QString("a ").repeated(300)}, {"Error in line 1: Line too long."}}));

// Constants are shown as unsigned 16-bit words, so -1 appears as 65535, and a one-letter string as
// its character code, 97 for a. j takes over the value of k from the line above.
TEST(Constants, ValuesAreCommentedAndReachLaterConstants)
{
    const compiledprogram p = compilebasic({"Const k = -1", "Const j = k", "Const c = \"a\"", "Const h = 0FFH", "End"});
    ASSERT_TRUE(p.errors().isEmpty()) << p.errors().join("\n").toStdString();
    EXPECT_EQ(p.asmlines.mid(4, 4), (QStringList{";       The value of 'k' (global) is 65535",
                                                 ";       The value of 'j' (global) is 65535",
                                                 ";       The value of 'c' (global) is 97",
                                                 ";       The value of 'h' (global) is 255"}));
}

QStringList addresscomments(const compiledprogram &p)
{
    return p.asmlines.filter(";       The address of");
}

TEST(Allocation, SourceOrderWithoutOptimization)
{
    compileroptions options;
    options.optimizevariables = 0;
    // The variables go directly below one another: x takes 2 bytes to offset -2, y 1 byte to -3, b
    // 10 bytes to -13, which is FF00H - 0DH = FEF3H. The stack then starts at that lowest address.
    const compiledprogram p = compilebasic({"Dim x As Integer", "Dim y As Short", "Dim b(10) As Short", "End"}, options);
    EXPECT_EQ(addresscomments(p), (QStringList{";       The address of 'x' (integer) (global) is FEFEH (-2)",
                                               ";       The address of 'y' (short) (global) is FEFDH (-3)",
                                               ";       The address of 'b' (array 10) (short) (global) is FEF3H (-13)"}));
    EXPECT_TRUE(p.asmlines.contains("\tLXI SP,0FEF3H"));
}

TEST(Allocation, NoVariablesLeaveTheStackAtFF00)
{
    EXPECT_TRUE(compilebasic({"End"}).asmlines.contains("\tLXI SP,0FF00H"));
}

TEST(Allocation, OptimizationPlacesSmallVariablesFirstButCommentsStayInSourceOrder)
{
    // Unused variables: the Integer gets the key 23, the Short 24, the array none.
    const compiledprogram p = compilebasic({"Dim big(40) As Short", "Dim x As Integer", "Dim y As Short", "End"});
    // The higher key is placed nearest FF00H: y takes offset -1, x goes to -3, and the array,
    // having no key, comes last at -3 - 40 = -43.
    EXPECT_EQ(addresscomments(p), (QStringList{";       The address of 'big' (array 40) (short) (global) is FED5H (-43)",
                                               ";       The address of 'x' (integer) (global) is FEFDH (-3)",
                                               ";       The address of 'y' (short) (global) is FEFFH (-1)"}));
}

TEST(Allocation, InitializeVariablesZeroesEachByte)
{
    compileroptions options;
    options.initializevariables = 1;
    options.optimizevariables = 0;
    const compiledprogram p = compilebasic({"Dim a(3) As Integer", "End"}, options);
    // a holds 3 Integers, 6 bytes from FF00H - 6 = FEFAH. The first store needs no step, so five
    // pairs of INX H and MOV M,A cover the remaining bytes. The closing HLT comes from End.
    QStringList expected = {"MVI A,00H", "LXI H,0FEFAH", "MOV M,A"};
    for (int i = 0; i < 5; ++i)
        expected << "INX H" << "MOV M,A";
    expected << "HLT";
    EXPECT_EQ(p.usercode(), expected);
}

// Variables beyond the machine's memory: their addresses keep their last
// four hex digits in the generated source, and the compile then ends with
// the message that the program does not fit, writing no file.
TEST(Allocation, ArraysBeyondTheMachineKeepTheLastFourHexDigits)
{
    compileroptions options = sourceorder();
    // The variables take 2 * 500000000 + 1 = 1000000001 bytes. That is CA01H modulo 65536, and
    // FF00H - CA01H = 34FFH, the stack address looked for below. The 8 code bytes are two LXI of 3
    // bytes and two HLT of 1.
    const compiledprogram p = compilebasic({"Dim a(500000000) As Integer", "Dim x As Short", "End"}, options);
    EXPECT_EQ(p.errors(), QStringList{"Error in line 1: Program too large: its code (8 bytes) reaches its variables "
                                      "(1000000001 bytes, more than the 65280 below FF00H)."});
    EXPECT_TRUE(p.result.asmsource.split("\r\n").contains("\tLXI SP,34FFH"));
    EXPECT_TRUE(p.asmlines.isEmpty());
}

TEST(Allocation, InitializingAnArrayLargerThanMemoryStopsAfter64K)
{
    compileroptions options = sourceorder();
    options.initializevariables = 1;
    const compiledprogram p = compilebasic({"Dim a(500000000) As Integer", "End"}, options);
    ASSERT_EQ(p.errors().size(), 1);
    EXPECT_TRUE(p.errors().front().startsWith("Error in line 1: Program too large: its code ("));
    // The array has 1000000000 bytes, but the stores stop at 65536, as many as the machine has
    // addresses; without the bound the generated text would grow with the declared size.
    EXPECT_EQ(p.result.asmsource.count("\tMOV M,A"), 0x10000);
}

// The code grows from 0000H, the variables lie below FF00H: a program whose
// code reaches them, or passes FFFFH, is refused and no file is written.
QStringList printlines(int count)
{
    QStringList program = {"Dim a As Integer", "a = 1234"};
    for (int i = 0; i < count; ++i)
        program << "Print 1, a"; // 133 bytes each
    return program << "End";
}

TEST(ProgramSize, CodeThatReachesTheVariablesIsRefused)
{
    QTemporaryDir folder;
    recordingdialogs boxes;
    basiccompiler compiler(boxes, testenvironment(folder.path() + "/"));
    // 489 Print lines still fit: 133 bytes less than the 65285 reported for 490 make 65152, so the
    // last byte is at FE7FH, below the variable at FEFEH.
    ASSERT_FALSE(compiler.runbasiccompiler("test.bas", printlines(489).join("\r\n")).message.isEmpty());
    const QString path = folder.path() + "/test.asm";
    const QByteArray fitting = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(fitting.isEmpty());

    // One line more, and the runtime routines after the user code pass FEFEH.
    const compileresult &over = compiler.runbasiccompiler("test.bas", printlines(490).join("\r\n"));
    EXPECT_TRUE(over.message.isEmpty());
    // The user code itself still fits here, so no Print line can be blamed and the last source
    // line, End, gets the error.
    EXPECT_EQ(over.compileerrorline, 493);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes.back().first, "Error in line 493: Program too large: its code (65285 bytes, 0000H to FF04H) "
                                        "reaches its variables (2 bytes, FEFEH to FEFFH).");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), fitting); // the last good output stays

    // Further on, the line whose code crosses is named.
    compiler.runbasiccompiler("test.bas", printlines(495).join("\r\n"));
    EXPECT_EQ(boxes.boxes.back().first, "Error in line 493: Program too large: its code (65950 bytes) does not fit "
                                        "in the 65536 bytes of memory.");
    // There are no variables here, so the limit is FF00H itself. DS reserves 65280 bytes, two LXI
    // and two HLT add 8, which makes 65288 and a last byte at FF07H.
    compiler.runbasiccompiler("test.bas", "ASM: DS 0FF00H\r\nEnd");
    EXPECT_EQ(boxes.boxes.back().first, "Error in line 1: Program too large: its code (65288 bytes, 0000H to FF07H) "
                                        "reaches FF00H, where the stack starts.");
}

TEST(ProgramSize, VariablesNearlyFillingTheMemoryStillLeaveRoomForSmallCode)
{
    // 65270 bytes below FF00H (65280) begin at address 10, and the 8 bytes of code end at 7.
    const compiledprogram p = compilebasic({"Dim a(65270) As Short", "End"});
    EXPECT_TRUE(p.errors().isEmpty()) << p.errors().join("\n").toStdString();
    const compiledprogram over = compilebasic({"Dim a(65271) As Short", "Dim b(2) As Short", "b(1) = 5", "End"});
    ASSERT_EQ(over.errors().size(), 1);
    EXPECT_TRUE(over.errors().front().startsWith("Error in line 3: Program too large: its code ("));
}

// The two runs: unused elements, left-out code and the pairing of counts.
TEST(UnusedCode, UnusedDeclarationsAreWarnedAndLeftOutOnRequest)
{
    const QStringList program = {"Dim x As Integer", "Dim y As Short", "End"};
    // With the default options an unused variable is reported but still gets its address. The last
    // warning line ends in CR LF too.
    const compiledprogram kept = compilebasic(program);
    EXPECT_EQ(kept.result.compilerwarnings, "Line 1: Unused declaration: Dim x As Integer\r\n"
                                            "Line 2: Unused declaration: Dim y As Short\r\n");
    EXPECT_EQ(addresscomments(kept).size(), 2);

    compileroptions options;
    options.donotcompileunused = 1;
    const compiledprogram left = compilebasic(program, options);
    EXPECT_EQ(left.result.compilerwarnings, "Line 1: Unused declaration. Not compiled: Dim x As Integer\r\n"
                                            "Line 2: Unused declaration. Not compiled: Dim y As Short\r\n");
    // Left-out declarations lose their address but stay in the listing under their own line
    // number, marked behind a quote as a comment.
    EXPECT_TRUE(addresscomments(left).isEmpty());
    EXPECT_TRUE(left.asmlines.contains("; 1: 'NOT COMPILED: Dim x As Integer"));
}

// Reports.
TEST(Reports, FormatColumnsPushesOverlongTexts)
{
    // The last text is not padded and empty columns add nothing, so no blanks trail. A text longer
    // than its column is followed by one blank, and the next column takes up the shift: 12 letters
    // and a blank make 13, Short is padded up to 20, and the address stands where it does in the
    // other rows.
    EXPECT_EQ(formatcolumns(10, 10, 10, 10, "Name", "Type", "Address", "Scope"),
              "Name      Type      Address   Scope");
    EXPECT_EQ(formatcolumns(15, 10, 0, 0, "Instruction", "Number", "", ""), "Instruction    Number");
    EXPECT_EQ(formatcolumns(10, 10, 10, 10, "abcdefghijkl", "Short", "FEFEH", "global"),
              "abcdefghijkl Short  FEFEH     global");
}

TEST(Reports, UsageReportBeforeAnyCompileListsAllEightyWithZero)
{
    recordingdialogs boxes;
    basiccompiler compiler(boxes, testenvironment("/nonexistent/"));
    const QStringList report = compiler.instructionusagereport().split("\r\n");
    EXPECT_EQ(report[0], "Total: 0 instructions used.");
    EXPECT_EQ(report[2], "Instruction    Number");
    EXPECT_EQ(report[4], "ACI            0");
    EXPECT_EQ(report[83], "XTHL           0");
    // Four lines of heading, then the 80 instruction names in alphabetical order at indexes 4 to
    // 83, and the empty piece that the split leaves after the final CR LF.
    EXPECT_EQ(report.size(), 4 + 80 + 1);
}

TEST(Reports, UsageCountsInstructionsAfterATab)
{
    const compiledprogram p = compilebasic({"Dim x As Integer", "End"});
    const QStringList report = p.compiler->instructionusagereport().split("\r\n");
    // The .END directive follows a TAB too but is not counted. Rows go by falling count and equal
    // counts by name, so HLT stands before LXI, and the unused ACI heads the zeros.
    EXPECT_EQ(report[0], "Total: 4 instructions used."); // two LXI, two HLT
    EXPECT_EQ(report[4], "HLT            2");
    EXPECT_EQ(report[5], "LXI            2");
    EXPECT_EQ(report[6], "ACI            0");
}

TEST(Reports, VariableMapListsEveryVariable)
{
    // With the options at 0 the variables keep source order: x takes two bytes to FEFEH, the
    // Boolean one byte to FEFDH. Both are unused and still listed. The rule is as wide as four
    // columns of 10.
    const compiledprogram p = compilebasic({"Dim x As Integer", "Dim flag As Boolean", "End"}, {0, 0, 0});
    EXPECT_EQ(p.compiler->variablemapreport(), "Name      Type      Address   Scope\r\n" + QString(40, u'-') +
                                                   "\r\nx         Integer   FEFEH     global\r\n"
                                                   "flag      Boolean   FEFDH     global\r\n");
}

} // namespace
