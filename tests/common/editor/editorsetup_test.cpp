/*
 * Follows editor settings from the settings store into two global records, one for BASIC and one
 * for the assembler, and on to a live edit control. The stored keys begin with "C " for BASIC and
 * "A " for the assembler, and the rows of editoritems tie the rest of the key to a field of the
 * record. The records outlive a test while the store is cleared before each one, so a test loads
 * or resets the records before it checks them.
 */
#include "common/editor/editorsetup.h"

#include "common/editor/editorsetupapply.h"
#include "common/editor/edittextboxpro.h"
#include "common/editor/edittextboxprolexer.h"
#include "tests/support/widgettest.h"

#include <Qsci/qsciscintilla.h>

#include <QSettings>

#include <gtest/gtest.h>

using namespace kestrel;

namespace {

// Each call makes a new object on the same settings file; QSettings objects in one process share
// their data, so a value put through one is seen by the next. Returning it by value works although
// QSettings cannot be copied, because the object is built in place.
QSettings store() { return QSettings(QSettings::IniFormat, QSettings::UserScope, "8085 Kestrel", "settings"); }

// A missing key and an empty text both come back as an empty string.
QString stored(const char *name) { return store().value(name).toString(); }

void put(const char *name, const QString &text) { store().setValue(name, text); }

// Finds a row by its name without the editor's prefix. An unknown name throws, so a misspelt row
// ends the test and is not mistaken for another value.
const editoritem &item(const char *rowname)
{
    for (const editoritem &row : editoritems())
        if (QLatin1String(row.rowname) == QLatin1String(rowname))
            return row;
    throw std::invalid_argument(rowname);
}

// Red is the lowest byte: rgb(0, 64, 64) is 256 * 64 + 65536 * 64 = 4210688, the text expected for
// the assembler's comment colour.
constexpr int32_t rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

class EditorSetup : public ::testing::Test {
protected:
    void SetUp() override { kestreltest::clearsettings(); }
};

TEST_F(EditorSetup, LoadingFromAnEmptyStoreWritesAllThirtyFourDefaultsAsTexts)
{
    loadeditorsettings();
    int basic = 0;
    int assembler = 0;
    for (const QString &key : store().allKeys()) {
        // startsWith gives a bool, which adds 1 for a match and 0 otherwise.
        basic += key.startsWith("C ");
        assembler += key.startsWith("A ");
    }
    EXPECT_EQ(basic, 20);
    EXPECT_EQ(assembler, 14);
    EXPECT_EQ(stored("C Background Color"), "16777215");
    // A flag that is on is stored as -1, and one that is off as 0.
    EXPECT_EQ(stored("C Coloring Enabled"), "-1");
    EXPECT_EQ(stored("A Comment Color"), "4210688");
    EXPECT_EQ(stored("A Tab Size"), "8");
    EXPECT_EQ(stored("C Tab Size"), "3");
    // The assembler editor has no string colour, so no such key is written; it is one of the
    // reasons for 14 keys against 20.
    EXPECT_EQ(stored("A String Color"), "");

    EXPECT_EQ(basiceditorsettings.fontname, "Courier New");
    EXPECT_EQ(basiceditorsettings.coloring, -1);
    EXPECT_EQ(basiceditorsettings.commentcolor, rgb(0, 150, 0));
    EXPECT_EQ(asmeditorsettings.commentcolor, rgb(0, 64, 64));
    EXPECT_EQ(asmeditorsettings.undolevels, 10);
    EXPECT_EQ(basiceditorsettings.linenumbersbackcolor, rgb(255, 255, 220));
}

// name is the full key in the store and row the same name without its prefix; assembler picks the
// record to look in.
struct readcase {
    const char *name;
    const char *text;
    const char *row;
    bool assembler;
    int32_t expected;
};

TEST_F(EditorSetup, StoredTextsAreReadByTheLeadingNumberRule)
{
    // A flag turns any non-zero number into -1, and text without a number into 0. Halves go to the
    // even neighbour, so 2.5 gives 2 and 3.5 gives 4. Leading blanks and trailing letters are
    // ignored, and &H10 is read as hexadecimal 16.
    const readcase cases[] = {
        {"C Coloring Enabled", "5", "Coloring Enabled", false, -1},
        {"C Line Numbers Enabled", "abc", "Line Numbers Enabled", false, 0},
        {"A Line Numbers Enabled", "1", "Line Numbers Enabled", true, -1},
        {"C Tab Size", "2.5", "Tab Size", false, 2},
        {"A Tab Size", "3.5", "Tab Size", true, 4},
        {"A Font Size", " 12abc", "Font Size", true, 12},
        {"C Keyword Color", "&H10", "Keyword Color", false, 16},
        {"C Scroll Wheel Step", "99", "Scroll Wheel Step", false, 99}, // ranges belong to the dialog only
    };
    for (const readcase &c : cases)
        put(c.name, c.text);
    put("A Font Name", "  Mono  ");
    loadeditorsettings();
    for (const readcase &c : cases) {
        const editoritem &row = item(c.row);
        const editorsettings &record = c.assembler ? asmeditorsettings : basiceditorsettings;
        // A row points either to a flag or to a number of the record; a null flag pointer means
        // that the number is the one to read.
        const int32_t value = row.flag ? record.*row.flag : record.*row.number;
        EXPECT_EQ(value, c.expected) << c.name << " = " << c.text;
    }
    // Loading keeps the blanks around a font name, unlike takefontchoice, which trims them.
    EXPECT_EQ(asmeditorsettings.fontname, "  Mono  ");
}

TEST_F(EditorSetup, SavingWritesEveryValueAsText)
{
    defaulteditorsettings();
    EXPECT_TRUE(store().allKeys().isEmpty()); // defaults write nothing
    basiceditorsettings.autocase = 0;
    asmeditorsettings.tabsize = 4;
    asmeditorsettings.backgroundcolor = rgb(1, 2, 3);
    saveeditorsettings();
    EXPECT_EQ(stored("C Auto Case Control Enabled"), "0");
    EXPECT_EQ(stored("C Auto Format Text Enabled"), "-1");
    EXPECT_EQ(stored("A Tab Size"), "4");
    EXPECT_EQ(stored("A Background Color"), QString::number(rgb(1, 2, 3)));
    // Only three values were changed, but saving writes the full set: 20 for BASIC and 14 for the
    // assembler.
    EXPECT_EQ(store().allKeys().size(), 34);
}

TEST_F(EditorSetup, PresetsSetTheColoursOfOneEditorOnly)
{
    defaulteditorsettings();
    asmeditorpreset(5);
    EXPECT_EQ(asmeditorsettings.backgroundcolor, rgb(0, 0, 0));
    EXPECT_EQ(asmeditorsettings.commentcolor, rgb(128, 128, 128));
    EXPECT_EQ(asmeditorsettings.linenumberstextcolor, rgb(128, 128, 250));
    // The BASIC record still has its defaults after the assembler's preset.
    EXPECT_EQ(basiceditorsettings.backgroundcolor, rgb(255, 255, 255));
    EXPECT_EQ(basiceditorsettings.stringcolor, rgb(150, 0, 0));
    EXPECT_EQ(basiceditorsettings.asmcolor, rgb(0, 150, 150));

    basiceditorpreset(2);
    EXPECT_EQ(basiceditorsettings.stringcolor, rgb(255, 208, 0));
    EXPECT_EQ(basiceditorsettings.asmcolor, rgb(146, 75, 114));
    basiceditorpreset(1);
    asmeditorpreset(1);
    EXPECT_EQ(basiceditorsettings.commentcolor, rgb(0, 150, 0));
    EXPECT_EQ(asmeditorsettings.commentcolor, rgb(0, 64, 64));
    EXPECT_EQ(asmeditorsettings.backgroundcolor, rgb(255, 255, 255));

    // A copy, since the answers below act on the global record itself.
    const editorsettings before = asmeditorsettings;
    // 0 and 8 lie just outside 1 to 7, and the empty and the non-numeric answer do not name a
    // preset either, so the colours stay.
    for (const char *answer : {"0", "8", "", "x"})
        takepresetanswer(true, answer);
    EXPECT_EQ(asmeditorsettings.backgroundcolor, before.backgroundcolor);
    // The answer is rounded to 6. Presets carry colours only, so the font name is the same as
    // before.
    takepresetanswer(true, "6.4");
    EXPECT_EQ(asmeditorsettings.backgroundcolor, rgb(217, 234, 250));
    EXPECT_EQ(asmeditorsettings.fontname, before.fontname);

    EXPECT_EQ(editorpresetprompt(),
              "Select Predefined Color Theme [1-7]:\r\n1 - Quillbyte (Default)\r\n2 - PureBasic\r\n"
              "3 - Visual Studio\r\n4 - PHP Extended\r\n5 - Black Style\r\n6 - Blue Style\r\n7 - White Style\r\n");
}

TEST_F(EditorSetup, PromptAnswersOutsideTheirRangeChangeNothing)
{
    defaulteditorsettings();
    const struct {
        const char *row;
        const char *answer;
        int32_t expected;
    } cases[] = {
        {"Tab Size", "9", 3},          {"Tab Size", "2.5", 2},        {"Tab Size", "3.5", 4},
        {"Tab Size", "", 4},           {"Comment Space", "", 2},      {"Comment Space", "20", 20},
        {"Undo Levels Number", "", 0}, {"Scroll Wheel Step", "31", 5}, {"Procedure Separator Width", "100", 100},
    };
    for (const auto &c : cases) {
        const editoritem &row = item(c.row);
        takenumberanswer(basiceditorsettings, row, c.answer);
        EXPECT_EQ(basiceditorsettings.*row.number, c.expected) << c.row << " <- " << c.answer;
    }

    // The name is trimmed, and 10.5 goes to the even 10 while 11.5 below goes to 12. A blank name
    // is ignored, yet the size given with it is still taken.
    takefontchoice(asmeditorsettings, " Lucida Console ", 10.5);
    EXPECT_EQ(asmeditorsettings.fontname, "Lucida Console");
    EXPECT_EQ(asmeditorsettings.fontsize, 10);
    takefontchoice(asmeditorsettings, "  ", 11.5);
    EXPECT_EQ(asmeditorsettings.fontname, "Lucida Console");
    EXPECT_EQ(asmeditorsettings.fontsize, 12);
}

TEST_F(EditorSetup, ApplyingWritesTheStoredValuesOfOneEditorToTheControl)
{
    put("A Tab Size", "5");
    put("A Font Name", "Lucida Console");
    put("A Background Color", QString::number(rgb(10, 20, 30)));
    put("C String Color", QString::number(rgb(1, 1, 1)));
    edittextboxpro control;
    auto *view = static_cast<QsciScintilla *>(control.windowhandle());
    // A colour that neither the defaults nor the store contain, so it can be seen whether applying
    // the assembler's values leaves it alone.
    control.setstringcolor(rgb(7, 7, 7));

    // Nothing was loaded beforehand, so the values put into the store can reach the control only
    // if applying reads them itself.
    applyasmeditorsettings(control);
    EXPECT_EQ(view->tabWidth(), 5);
    EXPECT_EQ(view->lexer()->font(edittextboxprolexer::plainstyle).family(), "Lucida Console");
    EXPECT_EQ(view->lexer()->font(edittextboxprolexer::keywordstyle).pointSize(), 10);
    EXPECT_EQ(view->lexer()->paper(edittextboxprolexer::plainstyle), QColor(10, 20, 30));
    EXPECT_EQ(view->lexer()->color(edittextboxprolexer::commentstyle), QColor(0, 64, 64));
    EXPECT_EQ(view->lexer()->color(edittextboxprolexer::textstyle), QColor(7, 7, 7)); // not an assembler value

    applybasiceditorsettings(control);
    // The BASIC tab size was not stored, so its default 3 replaces the assembler's 5 in the same
    // control.
    EXPECT_EQ(view->tabWidth(), 3);
    EXPECT_EQ(view->lexer()->color(edittextboxprolexer::textstyle), QColor(1, 1, 1));
    EXPECT_EQ(view->lexer()->color(edittextboxprolexer::commentstyle), QColor(0, 150, 0));
}

} // namespace
