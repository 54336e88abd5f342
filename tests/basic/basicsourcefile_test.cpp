// The BASIC windows' file-name rules, indentation and warning lines.
#include "basic/basicsourcefile.h"

#include <gtest/gtest.h>

using namespace kestrel;

TEST(BasicSourceFile, TheCaptionCarriesTheFileName)
{
    EXPECT_EQ(basiccaption(""), "BASIC Compiler - UNTITLED");
    EXPECT_EQ(basiccaption("prog.bas"), "BASIC Compiler - prog.bas");
    EXPECT_EQ(nameincaption("BASIC Compiler - prog.bas"), "prog.bas");
    EXPECT_TRUE(isunnamed("BASIC Compiler - UNTITLED"));
    EXPECT_TRUE(isunnamed("BASIC Compiler - notUNTITLED")); // a name ending so counts as none
    EXPECT_FALSE(isunnamed("BASIC Compiler - prog.bas"));
}

TEST(BasicSourceFile, SaveAsNamesAndTheGeneratedBase)
{
    // The name is cut at its first dot, not its last, so "a.b.c" becomes "a.bas"; a name without a
    // dot just gains ".bas".
    const struct {
        const char *chosen, *saved;
    } names[] = {{"demo.txt", "demo.bas"}, {"a.b.c", "a.bas"}, {"prog", "prog.bas"}, {"x.BAS", "x.bas"}};
    for (const auto &name : names)
        EXPECT_EQ(basicsaveasname(name.chosen), name.saved) << name.chosen;
    // The ending is matched without regard to case, but it must be .bas: "prog.txt" stays whole.
    EXPECT_EQ(basicbase("Prog.BAS"), "Prog");
    EXPECT_EQ(basicbase("prog.txt"), "prog.txt");
}

TEST(BasicSourceFile, ANewLineBeginsAsTheEndedOne)
{
    // The "ASM:" prefix is carried over in capitals but not in small letters, and tabs up to the
    // first other character are kept. A line opening with a blank yields nothing, even when a tab
    // follows.
    const struct {
        const char *ended, *start;
    } lines[] = {{"ASM: MVI A,1", "ASM:"},  {"\t\tx = 1", "\t\t"}, {"\t\t\t", "\t\t\t"},
                 {" \tx = 1", ""},          {"asm: MVI A,1", ""}, {"x = 1", ""}};
    for (const auto &line : lines)
        EXPECT_EQ(basicnewlinestart(line.ended), line.start) << line.ended;
}

TEST(BasicSourceFile, DefinitionSearchesAndWarningLines)
{
    EXPECT_EQ(definitionsearches("total"), QStringList({"total:", "Symbol total", "Const total", "Dim total"}));
    // The number is read after a capitalised "Line "; 0 can stand for "no line" because source
    // lines count from 1.
    EXPECT_EQ(warningline("Line 12: Unused declaration: Dim x As Integer"), 12);
    EXPECT_EQ(warningline("line 12: x"), 0);
    EXPECT_EQ(warningline(""), 0);
}
