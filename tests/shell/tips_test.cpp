// The one-time tips: which tip shows when, what its answer runs, and that
// the timer stops once all three have been seen.
#include "common/settingsstore.h"
#include "common/ui/windowdialogs.h"
#include "shell/tips.h"
#include "tests/support/fakefrontend.h"
#include "tests/support/widgettest.h"

#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kestrel;

namespace {

// The recording dialogs store each box and answer it from a prepared list, so nothing waits for a
// user. The two counters show which callback an answer ran. The tips object is declared last and
// so is destroyed before the dialogs it was given.
class Tips : public ::testing::Test {
protected:
    kestrel::testing::recordingdialogs dialogs;
    int colors = 0;
    int shortcuts = 0;
    std::unique_ptr<tips> tipsbox;

    void SetUp() override { kestreltest::clearsettings(); }
    void open() { tipsbox = std::make_unique<tips>(dialogs, [this] { ++colors; }, [this] { ++shortcuts; }); }
    // Calls the timer's work directly, so no test has to wait for real ticks.
    void ticks(int count)
    {
        for (int tick = 0; tick < count; ++tick)
            tipsbox->showtip();
    }
};

} // namespace

TEST_F(Tips, EachUnseenTipComesAfterFourTicksInTurn)
{
    open();
    EXPECT_TRUE(tipsbox->tipstimer.isActive());
    ticks(3);
    EXPECT_TRUE(dialogs.boxes.empty());
    ticks(1);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].first.startsWith("Tip 1/3\r\n\r\nThe easiest way"));
    EXPECT_TRUE(dialogs.boxes[0].first.endsWith("\r\n\r\n(This message will appear only once...)\r\n"));
    EXPECT_EQ(dialogs.boxes[0].second, msgok);
    EXPECT_EQ(getsettingnum("Tip 1", -1), 1);

    // Answers are used in order: No goes to tip 2 and Yes to tip 3. Tip 1 had only an OK button.
    dialogs.buttons = {resultno, resultyes};
    ticks(4);
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_TRUE(dialogs.boxes[1].first.startsWith("Tip 2/3"));
    EXPECT_EQ(dialogs.boxes[1].second, msgyesno);
    EXPECT_EQ(colors, 0); // No: marked seen without the theme dialog
    EXPECT_EQ(getsettingnum("Tip 2", -1), 1);

    ticks(4);
    ASSERT_EQ(dialogs.boxes.size(), 3u);
    EXPECT_TRUE(dialogs.boxes[2].first.startsWith("Tip 3/3"));
    EXPECT_EQ(shortcuts, 1);
    // Showing the last tip does not stop the timer yet. Four more ticks pass before it finds
    // nothing unseen and stops.
    EXPECT_TRUE(tipsbox->tipstimer.isActive());
    ticks(4);
    EXPECT_EQ(dialogs.boxes.size(), 3u);
    EXPECT_FALSE(tipsbox->tipstimer.isActive());
}

// A tip due while a menu is open waits until the menu has closed, and then
// takes the keyboard: Enter answers it.
TEST(TipsOverAMenu, WaitForTheMenuAndTakeTheKeyboard)
{
    kestreltest::clearsettings();
    windowdialogs boxes;
    // The empty callbacks are enough because only tip 1 comes up here, and its answer runs
    // neither.
    tips tipsbox(boxes, {}, {});
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    QMenu menu(&window);
    menu.addAction("Load");
    // Unlike exec(), popup() returns at once, so the test can go on while the menu is open.
    menu.popup(window.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(kestreltest::waituntil([&] { return QApplication::activePopupWidget() == &menu; }));
    bool answered = false;
    // The shot fires only while events are being handled, which happens in the wait after the four
    // ticks.
    QTimer::singleShot(1000, &menu, [&] { menu.close(); }); // the user leaves the menu a second later
    // Has to be in place before the tip shows, since the box holds up showtip until it is
    // answered. The key goes to whatever has the focus, so the box must own the focus for Enter to
    // close it.
    kestreltest::whenmodal([&](QWidget *box) {
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        ASSERT_TRUE(kestreltest::waituntil([&] { return QApplication::activeWindow() == box; }));
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && box->isAncestorOf(focus));
        QTest::keyClick(focus, Qt::Key_Return);
        answered = !box->isVisible();
    });
    // The fourth tick makes the tip due, but the open menu holds it back and it is not marked as
    // seen.
    for (int tick = 0; tick < 4; ++tick)
        tipsbox.showtip();
    EXPECT_EQ(getsettingnum("Tip 1", 0), 0); // not shown over the open menu
    ASSERT_TRUE(kestreltest::waituntil([&] { return !menu.isVisible(); }));
    // One tick is enough now: a tip that had to wait does not start counting to four again.
    tipsbox.showtip();
    EXPECT_TRUE(answered);
    EXPECT_EQ(getsettingnum("Tip 1", 0), 1);
}

TEST_F(Tips, AllSeenStopsTheTimerAfterFourTicks)
{
    for (int tip = 1; tip <= 3; ++tip)
        savesettingnum(QString("Tip %1").arg(tip), 1);
    open();
    // Even with nothing left to show, the timer runs through the usual four ticks before it stops.
    ticks(3);
    EXPECT_TRUE(tipsbox->tipstimer.isActive());
    ticks(1);
    EXPECT_FALSE(tipsbox->tipstimer.isActive());
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(Tips, YesToTheSecondTipOpensTheThemeDialog)
{
    // A tip already seen is passed over without a wait of its own, so tip 2 comes on the fourth
    // tick.
    savesettingnum("Tip 1", 1);
    open();
    dialogs.buttons = {resultyes};
    ticks(4);
    EXPECT_EQ(colors, 1);
    EXPECT_EQ(getsettingnum("Tip 2", -1), 1);
    // A 0 instead of the default of -1 means that the key of a tip not yet seen is in the store
    // too.
    EXPECT_EQ(getsettingnum("Tip 3", -1), 0);
}
