// The Source Explorer's scanner on program texts, its lists and order, the
// definition search on the real code editor, and the two prompts' ranges.
#include "basic/sourceexplorer.h"
#include "basic/ui/sourceexplorerpane.h"
#include "common/editor/edittextboxpro.h"
#include "tests/support/widgettest.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrel;

namespace {

const QString program = "Dim count As Integer\r\n"
                        "Dim buf(10) As Short\r\n"
                        "Dim flag\r\n"
                        "Const max = 10\r\n"
                        "Symbol led = 20H\r\n"
                        "' Dim hidden As Integer\r\n"
                        "early:\r\n"
                        "\tCall Setup(1, 2)\r\n"
                        "Gosub work\r\n"
                        "End\r\n"
                        "work:\r\n"
                        "\tDim inside As Boolean\r\n"
                        "Return\r\n"
                        "Proc Setup(x As Integer, y As Short)\r\n"
                        "\tDim local As Integer\r\n"
                        "End Proc\r\n"
                        "Function Sum(a As Integer) As Integer\r\n"
                        "End Function\r\n"
                        "Proc Bare\r\n"
                        "On Interrupt\r\n"
                        "Return\r\n";

TEST(SourceExplorer, ListsTheDeclarationsUnderTheirScopes)
{
    // The lists live in the shared sourceexplorer object and each build replaces them, so a test
    // has to build before it reads.
    buildsourceexplorer(program, "/nowhere/");
    // Variables keep their spelling while their types turn to lower case. The last parentheses
    // name the scope, which is the enclosing label, Proc or Function. A Dim without a type shows
    // none, and the one behind an apostrophe is not listed.
    EXPECT_EQ(sourceexplorer.explorervariablelist,
              QStringList({"count   (integer) (global)", "buf(10)   (short) (global)", "flag (global)",
                           "inside   (boolean) (work)", "x   (integer) (Setup)", "y   (short) (Setup)",
                           "local   (integer) (Setup)", "a   (integer) (Sum)"}));
    // A Const shows its value, a Symbol does not.
    EXPECT_EQ(sourceexplorer.explorersymbollist, QStringList({"max   (const 10) (global)", "led   (global)"}));
    EXPECT_EQ(sourceexplorer.explorersubroutinelist, QStringList({"work", "interrupt"})); // early: is before End
    // Procedure names are put in lower case. "Proc Bare" has no parameter list and yields an empty
    // entry, which still takes its place in the list.
    EXPECT_EQ(sourceexplorer.explorerprocedurelist, QStringList({"setup   (x integer, y short)", ""}));
    EXPECT_EQ(sourceexplorer.explorerfunctionlist, QStringList({"sum   (a integer) integer"}));

    // Building from an empty text must clear what the first build left behind. The loop counts
    // through the tabs, so it relies on their numbers being consecutive.
    buildsourceexplorer("", "/nowhere/");
    explorerlist list;
    for (int tab = variablestab; tab <= functionstab; ++tab) {
        ASSERT_TRUE(explorerlistoftab(tab, false, list));
        EXPECT_TRUE(list.entries.isEmpty());
    }
}

TEST(SourceExplorer, FollowsIncludedFilesOnceAndMarksTheirEntries)
{
    QTemporaryDir folder;
    QFile library(folder.filePath("lib.bas"));
    ASSERT_TRUE(library.open(QIODevice::WriteOnly));
    // The library includes itself. Following that line again would list its entries twice or never
    // end, so each entry is expected exactly once.
    library.write("Dim table(4) As Integer\r\nhelper:\r\nReturn\r\nInclude \"lib.bas\"\r\nProc p\r\n"
                  "Function f(a As Integer) As Short\r\nEnd Function\r\nOn Timer\r\n");
    // Closing writes the buffered text out; the scanner opens the file by its path and would
    // otherwise find it empty.
    library.close();
    // A file that does not exist adds nothing and does not stop the scan. Byte is not shown as a
    // type, so n is listed as if it had none.
    buildsourceexplorer("Include \"lib.bas\"\r\nInclude \"missing.bas\"\r\nDim n As Byte\r\n", folder.path() + "/");
    // The program's own entries come before the included ones, although the Include stands above
    // the Dim of n. In an included file the size is set off by a space, "table (4)", unlike
    // "buf(10)" in the main text.
    EXPECT_EQ(sourceexplorer.explorervariablelist,
              QStringList({"n (global)", "table (4)   (integer) (global) (included)", "a   (integer) (f) (included)"}));
    // helper is listed with no End above it in the library, and "On Timer" adds no entry.
    EXPECT_EQ(sourceexplorer.explorersubroutinelist, QStringList({"helper (included)"}));
    EXPECT_EQ(sourceexplorer.explorerprocedurelist, QStringList({" (included)"}));
    EXPECT_EQ(sourceexplorer.explorerfunctionlist, QStringList({"f   (a integer) short (included)"}));
}

TEST(SourceExplorer, ShowsATabsCaptionAndSortsByCharacterCodes)
{
    // By character code, capitals come before small letters: 'Z' is 5AH, 'a' is 61H and 'z' is
    // 7AH. Zeta2 therefore leads, and an alphabetical order ignoring case would fail here.
    buildsourceexplorer("Dim zeta As Integer\r\nDim Zeta2 As Integer\r\nDim alpha As Integer\r\n", "/");
    explorerlist list;
    ASSERT_TRUE(explorerlistoftab(variablestab, true, list));
    EXPECT_EQ(list.caption, "Variables");
    EXPECT_EQ(list.entries, QStringList({"Zeta2   (integer) (global)", "alpha   (integer) (global)",
                                         "zeta   (integer) (global)"}));
    ASSERT_TRUE(explorerlistoftab(variablestab, false, list));
    EXPECT_EQ(list.entries.first(), "zeta   (integer) (global)"); // the list itself keeps source order
    ASSERT_TRUE(explorerlistoftab(symbolstab, false, list));
    EXPECT_EQ(list.caption, "Symbols & Constants");
    // The caption is changed by hand so that a refused tab number can be seen to leave the
    // caller's list untouched.
    list.caption = "kept";
    EXPECT_FALSE(explorerlistoftab(6, false, list));
    EXPECT_EQ(list.caption, "kept");
}

// The name ends at the first space or just after an opening parenthesis, so inserting an array
// leaves "buf(" ready for its index.
TEST(SourceExplorer, InsertsTheNameAndChecksThePromptRanges)
{
    EXPECT_EQ(explorerinsertname("buf(10)   (short) (global)"), "buf(");
    EXPECT_EQ(explorerinsertname("work"), "work");
    EXPECT_EQ(explorerinsertname("count   (integer) (global)"), "count");
    // The answer is rounded before the range is checked, with halves going to the even number:
    // 99.5 becomes 100 and is allowed, 250.5 becomes 250. Leading digits are enough, as in
    // "150px", but an answer without any gives -1, the value for a refusal.
    const std::pair<const char *, int32_t> widths[] = {{"99.5", 100}, {"250.5", 250}, {"251", -1}, {"", -1},
                                                       {"150px", 150}, {"abc", -1}};
    for (const auto &[answer, value] : widths)
        EXPECT_EQ(explorerpromptvalue(explorerwidthprompt, answer), value) << answer;
    EXPECT_EQ(explorerpromptvalue(explorerfontsizeprompt, "6"), -1);
    EXPECT_EQ(explorerpromptvalue(explorerfontsizeprompt, "10"), 10);
    EXPECT_STREQ(explorerwidthprompt.refusal, "Allowed range 100-250.");
    EXPECT_STREQ(explorerfontsizeprompt.prompt, "Enter new Source Explorer Font Size [7-10].");
}

TEST(SourceExplorer, DefinitionMovesTheCaretToTheDeclaringLine)
{
    edittextboxpro editor;
    editor.cleartext();
    editor.inserttext(program);
    editorsearchadapter adapter(editor); // as the BASIC window hands its editor to the search
    buildsourceexplorer(program, "/");
    const struct {
        int tab;
        QString entry;
        int line;
    } cases[] = {
        {variablestab, "count   (integer) (global)", 1},
        {variablestab, "buf(10)   (short) (global)", 2},
        {variablestab, "inside   (boolean) (work)", 12},
        {variablestab, "local   (integer) (Setup)", 15},
        {symbolstab, "max   (const 10) (global)", 4},
        {symbolstab, "led   (global)", 5},
        {subroutinestab, "work", 11},
        {subroutinestab, "interrupt", 20},
        {procedurestab, "setup   (x integer, y short)", 14},
        {functionstab, "sum   (a integer) integer", 17},
    };
    for (const auto &entry : cases) {
        // Going back to the top keeps the result of one search from standing in for the next.
        editor.scrolltoline(1);
        EXPECT_TRUE(finddefinition(adapter, entry.tab, entry.entry)) << entry.entry.toStdString();
        EXPECT_EQ(editor.currentline(), entry.line) << entry.entry.toStdString();
    }
    editor.scrolltoline(3);
    EXPECT_FALSE(finddefinition(adapter, variablestab, "table (4)   (integer) (global) (included)"));
    EXPECT_FALSE(finddefinition(adapter, procedurestab, ""));
    EXPECT_EQ(editor.currentline(), 3);
}

} // namespace
