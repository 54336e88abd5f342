// The shortcuts panel configuration window with real widgets: the line
// buttons, adding from the picker up to the fullness rule, deleting, the
// row packing on Update and on closing, and the picker's wheel.
#include "common/settingsstore.h"
#include "shell/shortcutpanel.h"
#include "shell/shortcutsdialog.h"
#include "tests/support/widgettest.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrel;

namespace {

// The window is built by open() and not by SetUp, so that a test can first put a panel into the
// settings for the window to read. The updates counter takes the place of the main window's
// rebuild and shows whether the callback ran.
class ShortcutsDialog : public ::testing::Test {
protected:
    std::unique_ptr<Form99> dialog;
    int updates = 0;

    void SetUp() override { kestreltest::clearsettings(); }

    void open()
    {
        dialog = std::make_unique<Form99>([this] { ++updates; });
        dialog->show();
    }

    void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }
    void click(const char *name) { click(dialog->findChild<QLabel *>(name)); }
    // The row counts from the top of the visible picker, not from the first menu item. With the
    // scroll bar at its start value of 1, row r holds item r + 1.
    void pickrow(int row) { click(dialog->findChildren<QLabel *>("lab_sel").at(row)); }
    QString status() { return dialog->findChild<QLabel *>("lab_status")->text(); }
    QString caption(int line, int slot) { return dialog->preview().label(line, slot)->text(); }
    QScrollBar *scroll() { return dialog->findChild<QScrollBar *>("skrol_sel"); }
    // Lines count from 1 here, as in the setting's name, but from 0 in caption(). The default of
    // -1 tells a value that was never stored from an empty slot, which is 0.
    int slotitem(int line, int slot) { return getsettingnum(QString("Shortcut Frame Line%1 %2").arg(line).arg(slot), -1); }
};

} // namespace

TEST_F(ShortcutsDialog, LinesMustBeChosenBeforeTheyTakeShortcuts)
{
    open();
    EXPECT_EQ(dialog->height(), 228); // 3420 twips, no preview
    click("lab_line1shortcut");
    EXPECT_EQ(status(), "Shortcuts panel line not available...");
    EXPECT_EQ(dialog->mode(), 0);

    click("lab_1lines");
    EXPECT_EQ(status(), "Shortcuts panel with 1 line selected...");
    EXPECT_EQ(getsettingnum("Shortcut Frame Lines", -1), 1);
    // One preview line is 315 twips high, which at 15 twips per pixel gives the 21 pixels added
    // here.
    EXPECT_EQ(dialog->height(), 228 + 21);
    EXPECT_EQ(dialog->findChild<QLabel *>("lab_status")->y(), 208 + 21); // the controls moved below the preview
    EXPECT_TRUE(dialog->preview().label(0, 0)->isVisible()); // empty slots show as blank buttons
    EXPECT_FALSE(dialog->preview().label(1, 0)->isVisible());
    click("lab_line2shortcut");
    EXPECT_EQ(status(), "Shortcuts panel line not available...");

    pickrow(0); // idle: ignored
    EXPECT_EQ(slotitem(1, 0), 0);
    click("lab_line1shortcut");
    EXPECT_EQ(dialog->mode(), 1);
    EXPECT_EQ(status(), "Select menu item shortcut from the list for line 1! Or click here to cancel action...");
    // Pending events are handled first, so that the label is measured in its final state.
    QApplication::processEvents();
    auto *strip = dialog->findChild<QLabel *>("lab_status"); // one line high: the status shows on one line, whole
    EXPECT_LE(strip->fontMetrics().horizontalAdvance(status()), strip->contentsRect().width());
    EXPECT_LE(strip->fontMetrics().height(), strip->contentsRect().height());
    pickrow(3); // "Simulation - Start"
    EXPECT_EQ(slotitem(1, 0), 4);
    EXPECT_EQ(caption(0, 0), "Start");
    EXPECT_EQ(dialog->mode(), 1); // still adding
    // The status line doubles as the cancel button: clicking it ends add mode and clears the
    // prompt.
    click("lab_status");
    EXPECT_EQ(dialog->mode(), 0);
    EXPECT_EQ(status(), "");

    // Turning the panel off comes last, because the height check after the loop expects a window
    // without a preview.
    for (const auto &[button, text] : {std::pair{"lab_3lines", "Shortcuts panel with 3 lines selected..."},
                                       std::pair{"lab_2lines", "Shortcuts panel with 2 lines selected..."},
                                       std::pair{"lab_0lines", "Shortcuts panel turned off..."}}) {
        click(button);
        EXPECT_EQ(status(), text);
    }
    EXPECT_EQ(dialog->height(), 228);
    EXPECT_EQ(slotitem(1, 0), 4); // the items stay in the store, hidden
}

TEST_F(ShortcutsDialog, ALineTakesItemsUntilItEndsPastNinetyFivePercent)
{
    savesettingnum("Shortcut Frame Lines", 1);
    open();
    click("lab_line1shortcut");
    int added = 0;
    // Adding ends by itself once the line is too long. The bound of 9, the number of slots in a
    // line, keeps the loop finite if that never happens.
    while (dialog->mode() == 1 && added < 9) {
        const int before = dialog->preview().linewidth(0);
        // 95 % of 6255 is 5942.25, so in whole twips 5942 is the widest line that still accepts an
        // item.
        EXPECT_LE(before, 5942) << added; // a line at or below 95 % of 6255 twips takes one more
        pickrow(0);                       // "File - Clear Memory"
        ++added;
    }
    ASSERT_LT(added, 9) << "the line never became too long";
    EXPECT_GT(dialog->preview().linewidth(0), 5942);
    EXPECT_EQ(status(), "Shortcuts panel line 1 too long...");
    // The width is judged after adding, so the item that crosses the limit stays in its slot; only
    // the next one is refused.
    EXPECT_EQ(slotitem(1, added - 1), 1);
    EXPECT_EQ(slotitem(1, added), 0);
    // The fullness rule also applies when a line is chosen, so a full line never gets back into
    // add mode.
    click("lab_line1shortcut");
    EXPECT_EQ(status(), "Shortcuts panel line 1 too long...");
    EXPECT_EQ(dialog->mode(), 0);
}

TEST_F(ShortcutsDialog, DeletingClosesTheGapAndStaysInDeleteMode)
{
    // The slots start as 4, 5, 6, which are Start, Step and Stop. Deleting slot 0 leaves 5, 6, 0;
    // deleting slot 1 then leaves 5, 0, 0. The second deletion needs no new click on the delete
    // button.
    savesettingnum("Shortcut Frame Lines", 1);
    for (int slot = 0; slot < 3; ++slot)
        savesettingnum(QString("Shortcut Frame Line1 %1").arg(slot), 4 + slot);
    open();
    click(dialog->preview().label(0, 0)); // idle: ignored
    EXPECT_EQ(slotitem(1, 0), 4);
    click("lab_line1shortcut");
    click("lab_deleteshortcut"); // straight from add mode
    EXPECT_EQ(dialog->mode(), 4);
    EXPECT_EQ(status(), "Select shortcut from the panel to delete! Or click here to cancel action...");
    click(dialog->preview().label(0, 0));
    EXPECT_EQ(caption(0, 0), "Step");
    EXPECT_EQ(caption(0, 1), "Stop");
    EXPECT_EQ(caption(0, 2), "   ");
    EXPECT_EQ(slotitem(1, 0), 5);
    EXPECT_EQ(slotitem(1, 2), 0);
    click(dialog->preview().label(0, 1));
    EXPECT_EQ(slotitem(1, 0), 5);
    EXPECT_EQ(slotitem(1, 1), 0);
    EXPECT_EQ(dialog->mode(), 4);
    // The click goes to the window itself near its lower right corner, not to one of its labels.
    QTest::mouseClick(dialog.get(), Qt::LeftButton, {}, QPoint(dialog->width() - 2, dialog->height() - 2));
    EXPECT_EQ(dialog->mode(), 0); // a click on the background ends it
}

TEST_F(ShortcutsDialog, DeleteAllKeepsTheEmptyLinesUntilTheWindowCloses)
{
    savesettingnum("Shortcut Frame Lines", 2);
    savesettingnum("Shortcut Frame Line1 0", 4);
    savesettingnum("Shortcut Frame Line2 0", 6);
    open();
    click("lab_deleteall");
    // Two lines take 555 twips, or 37 pixels at 15 twips each. The height stays although both
    // lines are empty, because deleting does not pack the rows.
    EXPECT_EQ(dialog->preview().panelheight(), 555);
    EXPECT_EQ(dialog->preview().height(), 37);
    EXPECT_EQ(slotitem(1, 0), 0);
    EXPECT_EQ(slotitem(2, 0), 0);
    EXPECT_EQ(getsettingnum("Shortcut Frame Lines", -1), 2);
    // Closing packs the rows, and with no filled line the count falls from 2 to 0. It does not run
    // the update callback, so the counter stays at 0.
    dialog->close(); // the close box
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(getsettingnum("Shortcut Frame Lines", -1), 0);
    EXPECT_EQ(updates, 0);
}

TEST_F(ShortcutsDialog, UpdateMovesAFilledSecondLineUpAndRebuildsTheMainWindow)
{
    savesettingnum("Shortcut Frame Line2 0", 8);
    open();
    click("lab_2lines");
    EXPECT_EQ(dialog->preview().panelheight(), 555);
    click("lab_update");
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(getsettingnum("Shortcut Frame Lines", -1), 1);
    EXPECT_EQ(slotitem(1, 0), 8);
    EXPECT_EQ(slotitem(2, 0), 0);
    EXPECT_EQ(dialog->preview().panelheight(), 315);
    EXPECT_EQ(caption(0, 0), "Slow");
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ShortcutsDialog, TheWheelMovesThePickerTwoRowsWithinItsRange)
{
    open();
    QStringList rows;
    for (QLabel *label : dialog->findChildren<QLabel *>("lab_sel"))
        rows << label->text();
    EXPECT_EQ(rows.size(), 12);
    EXPECT_EQ(rows.front(), "File - Clear Memory");
    EXPECT_EQ(rows.back(), "Rate - Ultimate");
    // A negative delta scrolls down and a positive one up, two rows for each call: 1 to 3 and back
    // to 1. A delta of 0 moves nothing.
    dialog->MouseWheel(0, -120, 0, 0);
    EXPECT_EQ(scroll()->value(), 3);
    dialog->MouseWheel(0, 120, 0, 0);
    dialog->MouseWheel(0, 0, 0, 0);
    EXPECT_EQ(scroll()->value(), 1);
    // Thirty steps of two rows would lead to 61, but the scroll bar stops at 49, the last item.
    // That item then stands in the top row with blank rows below it.
    for (int notch = 0; notch < 30; ++notch)
        dialog->MouseWheel(0, -120, 0, 0);
    EXPECT_EQ(scroll()->value(), 49);
    const QList<QLabel *> labels = dialog->findChildren<QLabel *>("lab_sel");
    EXPECT_EQ(labels.at(0)->text(), "Help - About 8085 Kestrel");
    EXPECT_EQ(labels.at(1)->text(), "");

    // An empty row adds nothing.
    savesettingnum("Shortcut Frame Lines", 1);
    click("lab_1lines");
    click("lab_line1shortcut");
    // The row below item 49 has no item. The click leaves the slot at 0 and does not end add mode,
    // so the next click on row 0 still stores 49.
    pickrow(1);
    EXPECT_EQ(slotitem(1, 0), 0);
    pickrow(0);
    EXPECT_EQ(slotitem(1, 0), 49);
}
