// The Source Explorer pane of the BASIC compiler window: its lists under
// their captions, the tabs and the order, Definition and Insert Keyword, and
// the Options commands that show, hide and size it.
#include "basic/ui/basicwindow.h"
#include "basic/ui/sourceexplorerpane.h"
#include "common/editor/edittextboxpro.h"
#include "common/settingsstore.h"
#include "common/ui/windowregistry.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"
#include "tests/support/fakefrontend.h"
#include "tests/support/fakesourcedialogs.h"
#include "tests/support/widgettest.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrel;

namespace {

const char program[] = "Dim count As Integer\r\n"
                       "Const max = 10\r\n"
                       "Gosub work\r\n"
                       "Call setup(1)\r\n"
                       "count = twice(2)\r\n"
                       "End\r\n"
                       "work:\r\n"
                       "Return\r\n"
                       "Proc setup(x As Integer)\r\n"
                       "End Proc\r\n"
                       "Function twice(a As Integer) As Integer\r\n"
                       "  twice = a + a\r\n"
                       "End Function\r\n";

// Fixture in which every test starts with the program above already open in the window, so the
// pane's lists are filled before the first click.
class SourceExplorerPane : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the window is made, because the tests count on the pane's default width,
        // order and visibility, and values left by an earlier test would change them.
        kestreltest::clearsettings();
        programs.lastpath = folder.path() + '/';
        // No menu lock and no callbacks are supplied; the tests of this fixture do not compile or
        // load anything.
        basicwindowlinks links{sim, programs, dialogs, nullptr, &files, {}, {}, {}, {}};
        window = showbasicwindow(links);
        QApplication::setActiveWindow(window);
        window->resize(900, 500);
        kestreltest::writebytes(folder.filePath("explore.bas"), program);
        // The fake dialog's answer and the file itself must both be ready before menuopen() asks
        // for them.
        files.openanswer = folder.filePath("explore.bas");
        window->menuopen();
    }
    // Deletes the window while the simulator, the dialogs and the other members it was given still
    // exist. If it has already gone, the pointer is null and nothing happens.
    void TearDown() override { delete window.data(); }

    QTableWidget *grid() const { return window->explorer()->grid(); }
    QString caption() const { return grid()->horizontalHeaderItem(0)->text(); }
    // The grid is padded with empty rows that have no item. These are skipped, so the result holds
    // the entries alone and its size can be less than rowCount().
    QStringList shown() const
    {
        QStringList rows;
        for (int row = 0; row < grid()->rowCount(); ++row)
            if (grid()->item(row, 0))
                rows << grid()->item(row, 0)->text();
        return rows;
    }
    void clicktab(const char *name) const
    {
        // The tabs are plain labels found by object name, so they are chosen with a real mouse
        // click and not through a tab widget.
        QTest::mouseClick(window->explorer()->findChild<QLabel *>(name), Qt::LeftButton);
    }

    QTemporaryDir folder;
    kestrel::testing::recordingdialogs dialogs;
    kestrel::testing::recordingviews views;
    // The simulator is built from dialogs and views, and programs from the simulator. Members are
    // constructed in the order of declaration and destroyed in reverse, so this order must be
    // kept.
    simulator sim{dialogs, views};
    programfiles programs{sim, dialogs, views};
    kestreltest::fakesourcedialogs<> files;
    QPointer<Form12> window;
};

TEST_F(SourceExplorerPane, ListsTheProgramUnderTheTabsCaptions)
{
    const struct {
        const char *tab;
        const char *caption;
        QStringList entries;
    } tabs[] = {
        {"lab_var", "Variables", {"count   (integer) (global)", "x   (integer) (setup)", "a   (integer) (twice)"}},
        {"lab_sym", "Symbols & Constants", {"max   (const 10) (global)"}},
        {"lab_sub", "Subroutines", {"work"}},
        {"lab_proc", "Procedures", {"setup   (x integer)"}},
        {"lab_func", "Functions", {"twice   (a integer) integer"}},
    };
    for (const auto &tab : tabs) {
        clicktab(tab.tab);
        EXPECT_EQ(caption(), tab.caption);
        EXPECT_EQ(shown(), tab.entries) << tab.caption;
    }
    // The loop ends on the fifth tab, and tabs are counted from 1, so 5 is the stored choice. The
    // two colours below depend on the same last click: the chosen tab is darker than the rest.
    EXPECT_EQ(getsettingnum(settings::sourceexplorersel), 5);
    EXPECT_EQ(window->explorer()->findChild<QLabel *>("lab_func")->palette().color(QPalette::Window),
              QColor(192, 192, 192));
    EXPECT_EQ(window->explorer()->findChild<QLabel *>("lab_var")->palette().color(QPalette::Window),
              QColor(224, 224, 224));
    EXPECT_GE(grid()->rowCount(), 5); // the rows that fit, also for a short list
}

TEST_F(SourceExplorerPane, DefinitionJumpsAndInsertKeywordInsertsTheName)
{
    const std::pair<const char *, int> definitions[] = {
        {"lab_var", 1}, {"lab_sym", 2}, {"lab_sub", 7}, {"lab_proc", 9}, {"lab_func", 11}};
    for (const auto &[tab, line] : definitions) {
        clicktab(tab);
        // The rectangle of an item is in viewport coordinates, so both clicks are sent to the
        // viewport.
        const QPoint first = grid()->visualItemRect(grid()->item(0, 0)).center();
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, first);
        EXPECT_EQ(window->editor().currentline(), line) << tab;
    }
    clicktab("lab_var");
    window->editor().gotoline(14);
    grid()->setCurrentCell(0, 0);
    window->explorer()->findChild<QAction *>("menuinsertkeyword")->trigger();
    EXPECT_TRUE(window->editor().text().endsWith("End Function\r\ncount"));

    // As a paste, the name takes the place of the selection: here "max" of line 2.
    window->editor().gotoline(2);
    QWidget *editor = window->editor().windowhandle();
    for (int step = 0; step < 6; ++step)
        QTest::keyClick(editor, Qt::Key_Right);
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(window->editor().wordatcaret(), "max");
    grid()->setCurrentCell(0, 0);
    window->explorer()->findChild<QAction *>("menuinsertkeyword")->trigger();
    EXPECT_TRUE(window->editor().text().startsWith("Dim count As Integer\r\nConst count = 10\r\n"))
        << window->editor().text().left(60).toStdString();
}

TEST_F(SourceExplorerPane, SortsByNameAndByLocation)
{
    clicktab("lab_var");
    // The pop-up comes on a filled row only, with the order's check mark.
    auto *menu = window->explorer()->findChild<QMenu *>("menu5");
    // The list has three entries and the grid at least five rows, so the last row is an empty one;
    // the next line makes sure of it.
    const int emptyrow = grid()->rowCount() - 1;
    ASSERT_FALSE(grid()->item(emptyrow, 0));
    // An empty cell has no item to ask for its rectangle, so the position is taken through the
    // model's index.
    QTest::mouseClick(grid()->viewport(), Qt::RightButton, {}, grid()->visualRect(grid()->model()->index(emptyrow, 0)).center());
    EXPECT_FALSE(menu->isVisible());
    QTest::mouseClick(grid()->viewport(), Qt::RightButton, {}, grid()->visualItemRect(grid()->item(1, 0)).center());
    EXPECT_TRUE(menu->isVisible());
    // The right click also makes its row current, so the pop-up's commands act on the entry under
    // the mouse.
    EXPECT_EQ(grid()->currentRow(), 1);
    EXPECT_TRUE(window->explorer()->findChild<QAction *>("menusortloc")->isChecked());
    EXPECT_FALSE(window->explorer()->findChild<QAction *>("menusortabc")->isChecked());
    // An open pop-up would take the mouse input, so it is closed before the test goes on.
    menu->hide();

    window->explorer()->sortby(1);
    EXPECT_EQ(shown(), QStringList({"a   (integer) (twice)", "count   (integer) (global)", "x   (integer) (setup)"}));
    window->explorer()->findChild<QAction *>("menusortloc")->trigger();
    EXPECT_EQ(shown().first(), "count   (integer) (global)");
    EXPECT_EQ(getsettingnum(settings::sourceexplorersort), 0);
}

TEST_F(SourceExplorerPane, TheOptionsShowHideAndSizeThePaneWithinTheirRanges)
{
    sourceexplorerpane *pane = window->explorer();
    EXPECT_EQ(pane->width(), 150);
    // One answer is used up by each prompt in turn: the first two belong to the width, the last
    // two to the font size.
    dialogs.answers = {"99.5", "251", "7.5", "11"};
    window->menuchangewidth();
    // The answer is rounded before the range is checked: 99.5 becomes 100 and is accepted,
    // although it lies below the limit as typed. In the same way 7.5 becomes font size 8.
    EXPECT_EQ(getsettingnum(settings::sourceexplorerwidthpixels), 100);
    EXPECT_EQ(pane->width(), 100);
    window->menuchangewidth();
    // 251 is out of range: a note is shown and the width stays at the 100 set before.
    EXPECT_EQ(getsettingnum(settings::sourceexplorerwidthpixels), 100);
    EXPECT_EQ(dialogs.notes.last(), "Allowed range 100-250.");
    window->menuchangefontsize();
    EXPECT_EQ(getsettingnum(settings::sourceexplorerfontsize), 8);
    EXPECT_EQ(grid()->font().pointSize(), 8);
    window->menuchangefontsize();
    EXPECT_EQ(dialogs.notes.last(), "Allowed range 7-10.");
    // Four calls gave four prompts, so a refused answer is not asked for again.
    EXPECT_EQ(dialogs.prompts, QStringList({"Enter new Source Explorer Width [100-250 pixels].",
                                            "Enter new Source Explorer Width [100-250 pixels].",
                                            "Enter new Source Explorer Font Size [7-10].",
                                            "Enter new Source Explorer Font Size [7-10]."}));

    window->menushowexplorer();
    EXPECT_TRUE(pane->isHidden());
    EXPECT_EQ(getsettingnum(settings::sourceexplorervisible), 0);
    // With the pane hidden the editor fills the whole central widget; shown again, the two widths
    // add up to it with no gap.
    EXPECT_EQ(window->editor().width(), window->centralWidget()->width());
    window->menushowexplorer();
    EXPECT_FALSE(pane->isHidden());
    EXPECT_EQ(window->editor().width() + pane->width(), window->centralWidget()->width());
}

} // namespace

namespace {

// At the smallest and largest font sizes each entry, a long one too, takes
// one line, in rows as high as a line of the font.
TEST_F(SourceExplorerPane, EachEntryTakesOneLineInRowsAsHighAsTheFont)
{
    kestreltest::writebytes(folder.filePath("long.bas"),
                            "Function averageofthree(firstvalue As Integer, secondvalue As Integer, "
                            "thirdvalue As Integer) As Integer\r\nEnd Function\r\n");
    files.openanswer = folder.filePath("long.bas");
    window->menuopen();
    clicktab("lab_func");
    ASSERT_EQ(shown().size(), 1);
    for (const char *size : {"7", "10"}) {
        // A new list for each size, so the single prompt of this round gets exactly this answer.
        dialogs.answers = {size};
        window->menuchangefontsize();
        // Lets pending layout and resize events run, so that the row heights measured next belong
        // to the new font.
        QApplication::processEvents();
        const int line = QFontMetrics(grid()->font()).height();
        // A row may be at most 4 pixels higher than a line of the font, which leaves room for a
        // margin but not for a second line.
        EXPECT_GE(grid()->rowHeight(0), line) << size;
        EXPECT_LE(grid()->rowHeight(0), line + 4) << size;
        const QModelIndex entry = grid()->model()->index(0, 0);
        // Rebuilds by hand the options with which the view asks its delegate for a size. Wrapping
        // is passed on only if the grid wraps; a long entry broken into two lines would then ask
        // for more height than its row has, and the check would fail.
        QStyleOptionViewItem option;
        option.initFrom(grid());
        option.font = grid()->font();
        option.rect = grid()->visualRect(entry);
        if (grid()->wordWrap())
            option.features |= QStyleOptionViewItem::WrapText;
        EXPECT_LE(grid()->itemDelegate()->sizeHint(option, entry).height(), grid()->rowHeight(0)) << size;
    }
}

} // namespace
