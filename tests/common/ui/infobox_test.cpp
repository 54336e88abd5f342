/*
 * Drives the timed message box from a real calling window: where it opens, how it grows with its
 * text, how long it stays and what a click on it does. showmessage() opens the box or reuses the
 * open one, and openinfobox() returns it until it has closed. Most of the timing is checked by
 * calling tick() by hand, so the tests need not wait for the clock. The fixture gives the caller a
 * known frame and focus and closes a box left open. The last test goes through the dialogs, which
 * choose between this box and a modal one.
 */
#include "common/dialogs.h"
#include "common/settingsstore.h"
#include "common/ui/infobox.h"
#include "common/ui/windowdialogs.h"
#include "common/ui/windowregistry.h"
#include "tests/support/widgettest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrel;
using kestreltest::waituntil;
using kestreltest::whenmodal;

namespace {

// The calling window: 3000 twips wide and 2250 high with its frame, at
// 100, 120, with a text box that has the focus.
class InfoBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        kestreltest::clearsettings();
        edit = new QLineEdit(&caller);
        caller.show();
        const QRect frame = caller.frameGeometry();
        // resize() sets the size without the frame, so the frame's share is taken off to get 200
        // by 150 outside; at 15 twips to the pixel that is 3000 by 2250.
        caller.resize(200 - (frame.width() - caller.width()), 150 - (frame.height() - caller.height()));
        caller.move(100, 120);
        // The positions expected in the tests are worked out from this rectangle, so no test runs
        // without it.
        ASSERT_EQ(caller.frameGeometry(), QRect(100, 120, 200, 150));
        caller.activateWindow();
        edit->setFocus();
        ASSERT_TRUE(waituntil([this] { return QApplication::activeWindow() == &caller; }));
    }

    void TearDown() override
    {
        // The box is ticked to its end instead of being deleted, so it closes in its own way. It
        // still exists after the last tick, so unloaded() can be asked.
        if (Form03 *box = openinfobox())
            while (!box->unloaded())
                box->tick();
        QApplication::processEvents();
    }

    static QLabel *text(Form03 *box) { return box->findChild<QLabel *>("Text1"); }

    QWidget caller;
    QLineEdit *edit = nullptr;
};

} // namespace

TEST_F(InfoBox, OpensBelowTheCallerAsWideAsIt)
{
    showmessage(&caller, "Please stop the simulation first.");
    Form03 *box = openinfobox();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    // The top is the caller's lower edge, 120 + 150 = 270. The text keeps 4 pixels from each side,
    // which leaves 200 - 8 = 192 by 25 - 8 = 17.
    EXPECT_EQ(box->geometry(), QRect(100, 270, 200, 25));
    EXPECT_EQ(text(box)->geometry(), QRect(4, 4, 192, 17));
    EXPECT_EQ(text(box)->text(), "Please stop the simulation first.");
}

TEST_F(InfoBox, WideLineWidensTheBox)
{
    const QString line = QString("wide ").repeated(40);
    showmessage(&caller, line + "\r\nshort");
    const int linewidth = QFontMetrics(openinfobox()->font()).horizontalAdvance(line);
    // Makes sure the line really is too wide for the caller's 200 pixels; otherwise the width
    // check below would say nothing about widening.
    ASSERT_GT(linewidth + 20, 200);
    EXPECT_EQ(openinfobox()->width(), linewidth + 20);
    EXPECT_EQ(openinfobox()->x(), 100);
}

TEST_F(InfoBox, HeightFollowsTheNumberOfLines)
{
    // The steps are uneven: the third line adds 16 pixels, the others 12, and from seven lines on
    // the height stays at 93.
    const struct {
        int lines, textheight;
    } cases[] = {{1, 17}, {2, 29}, {3, 45}, {4, 57}, {5, 69}, {6, 81}, {7, 93}, {12, 93}};
    for (const auto &entry : cases) {
        QStringList lines;
        for (int line = 0; line < entry.lines; ++line)
            lines << "line " + QString::number(line);
        showmessage(&caller, lines.join("\r\n"));
        EXPECT_EQ(text(openinfobox())->height(), entry.textheight) << entry.lines;
        EXPECT_EQ(openinfobox()->height(), entry.textheight + 8) << entry.lines;
    }
}

TEST_F(InfoBox, ClosesAfterTwiceTheDurationInTicksCountedFromTheLastMessage)
{
    // Three seconds are 6 ticks. Four pass before the second message, which starts the count
    // again: after five more the box is still open, and the sixth closes it.
    savesettingnum("Messages Duration", 3);
    showmessage(&caller, "first");
    Form03 *box = openinfobox();
    for (int tick = 0; tick < 4; ++tick)
        box->tick();
    showmessage(&caller, "second");
    ASSERT_EQ(openinfobox(), box);
    for (int tick = 0; tick < 5; ++tick)
        box->tick();
    EXPECT_TRUE(box->isVisible());
    box->tick();
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(openinfobox(), nullptr);
}

TEST_F(InfoBox, StoredDurationsAreClampedToTwoToTenSeconds)
{
    // 0 and -7 count as 2 seconds, so 4 ticks, and 2147483647 as 10 seconds, so 20. The limit has
    // to come before the doubling, which would overflow an int32_t.
    for (const auto &[stored, ticks] : {std::pair{0, 4}, std::pair{-7, 4}, std::pair{2147483647, 20}}) {
        savesettingnum("Messages Duration", stored);
        showmessage(&caller, "note");
        Form03 *box = openinfobox();
        ASSERT_TRUE(box);
        for (int tick = 1; tick < ticks; ++tick)
            box->tick();
        EXPECT_TRUE(box->isVisible()) << stored;
        box->tick();
        EXPECT_FALSE(box->isVisible()) << stored;
        QApplication::processEvents();
    }
}

TEST_F(InfoBox, ClosesByItselfAndLeavesTheFocusWithTheCaller)
{
    savesettingnum("Messages Duration", 2);
    showmessage(&caller, "Program file saved.");
    // QPointer becomes null when the box is deleted, so the waits below can tell hidden from gone
    // and never touch a dead box.
    QPointer<Form03> box = openinfobox();
    ASSERT_TRUE(box);
    EXPECT_TRUE(waituntil([&] { return QApplication::activeWindow() == &caller; }));
    EXPECT_EQ(QApplication::focusWidget(), edit);
    // Here the box's own timer does the work: two seconds for the duration and one to spare.
    EXPECT_TRUE(waituntil([&] { return !box || !box->isVisible(); }, 2000 + 1000));
    EXPECT_TRUE(waituntil([&] { return !box; }));
}

TEST_F(InfoBox, ClickAsksForANewDuration)
{
    // 15 is cut to 10 and 1 raised to 2, while 2.5 and 3.5 round to their even neighbours 2 and 4.
    // A 0 is not raised to 2 but, like text without a number, an empty answer or Cancel, leaves
    // the 5 in place.
    const struct {
        const char *answer; // nullptr: Cancel
        int32_t stored;
    } cases[] = {{"15", 10}, {"1", 2}, {"2.5", 2}, {"3.5", 4}, {"0", 5}, {"abc", 5}, {"", 5}, {nullptr, 5}};
    for (const auto &entry : cases) {
        savesettingnum("Messages Duration", 5);
        showmessage(&caller, "note");
        QString offered;
        // The click returns only after the prompt has closed, so the code that answers it has to
        // be in place beforehand.
        whenmodal([&](QWidget *prompt) {
            auto *input = prompt->findChild<QLineEdit *>("txt_input");
            offered = input->text();
            if (!entry.answer) {
                QTest::keyClick(prompt, Qt::Key_Escape);
                return;
            }
            input->clear();
            QTest::keyClicks(input, entry.answer);
            QTest::keyClick(input, Qt::Key_Return);
        });
        QTest::mouseClick(text(openinfobox()), Qt::LeftButton);
        EXPECT_EQ(offered, "5");
        EXPECT_EQ(getsettingnum("Messages Duration", 0), entry.stored) << (entry.answer ? entry.answer : "Cancel");
        Form03 *box = openinfobox();
        ASSERT_TRUE(box);
        // The new duration counts at once.
        for (int tick = 1; tick < 2 * entry.stored; ++tick)
            box->tick();
        EXPECT_TRUE(box->isVisible());
        box->tick();
        EXPECT_FALSE(box->isVisible());
    }
}

TEST_F(InfoBox, MessageRuleFollowsShowConfirmations)
{
    // The dialogs are given only the number mainwindow, so the caller has to be registered under
    // it for the box to find its place.
    registerwindow(mainwindow, &caller);
    windowdialogs dialogs;
    struct {
        // Just the exact text "ON" asks for the modal box; "on" and an empty text count as off.
        const char *showconfirmations;
        bool modal;
    } cases[] = {{"OFF", false}, {"on", false}, {"", false}, {"ON", true}};
    for (const auto &entry : cases) {
        savesetting("Show Confirmations", entry.showconfirmations);
        bool informationpicture = false;
        bool boxshown = false;
        if (entry.modal)
            whenmodal([&](QWidget *box) {
                boxshown = true;
                // Read before the key press, because once the box has closed none of its children
                // is visible.
                informationpicture = box->findChild<QLabel *>("img_info")->isVisible();
                QTest::keyClick(box, Qt::Key_Return);
            });
        dialogs.notice(getsetting("Show Confirmations", "OFF"), mainwindow, "The editor is empty.", msginfo);
        Form03 *info = openinfobox();
        EXPECT_EQ(info != nullptr, !entry.modal) << entry.showconfirmations;
        if (info) {
            EXPECT_EQ(info->pos(), QPoint(100, 270));
            EXPECT_EQ(text(info)->text(), "The editor is empty.");
            // Closes the box before the next round, so that a box found there comes from that
            // round's notice.
            while (!info->unloaded())
                info->tick();
        }
        EXPECT_EQ(boxshown, entry.modal);
        EXPECT_EQ(informationpicture, entry.modal);
    }
    // The caller goes away with the fixture, so its entry is removed while the window still
    // exists.
    unregisterwindow(mainwindow);
}
