/*
 * Checks the services that tool windows share: the mouse wheel hook, twips conversion, stored
 * window positions and staying on top. For the wheel, a test window records the MouseWheel calls
 * it receives from the hook and separately counts the wheel events that reach its own handler.
 * turnwheel makes the events, either sent straight to one widget or marked spontaneous so that Qt
 * passes them on from child to parent. The other tests work on plain widgets together with the
 * settings and the window registry.
 */
#include "common/settingsstore.h"
#include "common/twips.h"
#include "common/ui/alwaysontop.h"
#include "common/ui/mousewheel.h"
#include "common/ui/windowplacement.h"
#include "common/ui/windowregistry.h"
#include "tests/support/widgettest.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace kestrel;

namespace {

// One recorded call; the defaulted comparison lets a whole vector of calls be checked at once.
struct wheelcall {
    int32_t mousekeys, rotation, xpos, ypos;
    bool operator==(const wheelcall &) const = default;
};

// Receives a turn by two separate ways: MouseWheel is called by the hook, wheelEvent by Qt.
// Comparing the two records shows whether the hook only watches or also swallows events.
class wheelwindow : public QWidget, public mousewheelreceiver {
public:
    wheelwindow()
    {
        resize(300, 200);
        editor = new QPlainTextEdit(this);
        editor->setGeometry(0, 0, 150, 200);
        label = new QLabel("filler", this);
        // A plain label does not handle the wheel, so a spontaneous turn over it travels on to the
        // window.
        label->setGeometry(160, 0, 100, 50);
        show();
    }
    void MouseWheel(int32_t mousekeys, int32_t rotation, int32_t xpos, int32_t ypos) override
    {
        calls.push_back({mousekeys, rotation, xpos, ypos});
    }
    std::vector<wheelcall> calls;
    int ownwheelevents = 0;
    QPlainTextEdit *editor;
    QLabel *label;

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        ++ownwheelevents;
        // Accepting ends the event's way at this window.
        event->accept();
    }
    void changeEvent(QEvent *event) override
    {
        // Tested on every change event, so the window hooks and unhooks itself only in tests that
        // switch follows on.
        if (follows)
            followactivation(this, event);
        QWidget::changeEvent(event);
    }

public:
    bool follows = false; // hooks itself on activation
};

// Raised before every event, so two separate turns never carry the same time.
quint64 timestamp = 1000;

// One notch over the widget; a spontaneous event comes from the window
// system and is passed on to the parents while no widget takes it.
void turnwheel(QWidget *widget, int rotation, bool spontaneous = false,
               Qt::MouseButtons buttons = Qt::NoButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF local(5, 5);
    // The turn is given as an angle only; the pixel distance stays empty.
    QWheelEvent event(local, widget->mapToGlobal(local), QPoint(), QPoint(0, rotation), buttons, modifiers,
                      Qt::NoScrollPhase, false);
    event.setTimestamp(++timestamp);
    if (spontaneous) {
        // Sent past sendEvent, which would mark it as the program's own.
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(widget, &event);
    } else {
        QApplication::sendEvent(widget, &event);
    }
}

class WheelHook : public ::testing::Test {
protected:
    void SetUp() override { kestreltest::clearsettings(); }
};

// Activation is granted by the window system and arrives later, so this waits and returns false if
// it does not come.
bool activate(QWidget *window)
{
    window->activateWindow();
    return kestreltest::waituntil([window] { return window->isActiveWindow(); });
}

} // namespace

TEST_F(WheelHook, HandsEachTurnToMouseWheelAndKeepsTheWindowsOwnHandling)
{
    wheelwindow window;
    hookmousewheel(&window);
    turnwheel(&window, 120);
    turnwheel(&window, -120, false, Qt::LeftButton, Qt::ControlModifier);
    const QPoint screen = window.mapToGlobal(QPoint(5, 5));
    // The left button together with Ctrl arrives as 9, no button or key as 0. The position is
    // handed over in screen coordinates.
    const std::vector<wheelcall> expected = {{0, 120, screen.x(), screen.y()}, {9, -120, screen.x(), screen.y()}};
    EXPECT_EQ(window.calls, expected);
    // The hook does not consume the events: the window still handles both itself.
    EXPECT_EQ(window.ownwheelevents, 2);
}

TEST_F(WheelHook, SwitchedOffBySetting)
{
    // Saved before the window is hooked. The turn then reaches only the window's own handler.
    savesettingnum("Mouse Wheel Enabled", 0);
    wheelwindow window;
    hookmousewheel(&window);
    turnwheel(&window, 120);
    EXPECT_TRUE(window.calls.empty());
    EXPECT_EQ(window.ownwheelevents, 1);
}

// There is one hook for all windows, so hooking the second releases the first without an explicit
// call.
TEST_F(WheelHook, OnlyTheLastHookedWindowIsHooked)
{
    wheelwindow first, second;
    hookmousewheel(&first);
    hookmousewheel(&second);
    turnwheel(&first, 120);
    turnwheel(&second, 120);
    EXPECT_TRUE(first.calls.empty());
    EXPECT_EQ(second.calls.size(), 1u);
    // A window that is not hooked removes nothing; the hooked one removes its own once.
    unhookmousewheel(&first);
    turnwheel(&second, 120);
    EXPECT_EQ(second.calls.size(), 2u);
    // Unhooking twice has no further effect, and turns no longer produce calls.
    unhookmousewheel(&second);
    unhookmousewheel(&second);
    turnwheel(&second, 120);
    EXPECT_EQ(second.calls.size(), 2u);
}

// Qt tells the newly active window before the one that lost the activation:
// whichever comes first, the active window is the hooked one.
TEST_F(WheelHook, FollowsTheActiveWindowWhateverTheOrderOfTheActivationEvents)
{
    wheelwindow first, second, unhooked;
    // The third window does not follow, so activating it must leave no window hooked at all.
    first.follows = second.follows = true;
    // The windows are 300 wide and stand 320 apart, so none covers another.
    first.move(0, 0);
    second.move(320, 0);
    unhooked.move(640, 0);
    // The counts add up over the steps. The wheel is turned over all three windows in each step,
    // yet only the active one may gain a call: with unhooked active both counts stay at 2 and 1.
    const struct {
        wheelwindow *active;
        size_t firstcalls, secondcalls;
    } steps[] = {{&first, 1, 0}, {&second, 1, 1}, {&first, 2, 1}, {&unhooked, 2, 1},
                 {&second, 2, 2}, {&first, 3, 2}, {&second, 3, 3}};
    for (const auto &step : steps) {
        ASSERT_TRUE(activate(step.active));
        for (wheelwindow *window : {&first, &second, &unhooked})
            turnwheel(window->label, 120, true);
        EXPECT_EQ(first.calls.size(), step.firstcalls);
        EXPECT_EQ(second.calls.size(), step.secondcalls);
        EXPECT_TRUE(unhooked.calls.empty());
    }
}

TEST_F(WheelHook, AScrollBarThatPassesTheWheelOnTakesTheWindowsStep)
{
    wheelwindow window;
    auto *bar = new QScrollBar(Qt::Vertical, &window);
    bar->setGeometry(270, 0, 20, 200);
    bar->setRange(0, 100);
    bar->show();
    passwheeltowindow(bar);
    hookmousewheel(&window);
    // Turned downwards because the bar stands at 0: an upward turn could not move it and would
    // prove nothing.
    turnwheel(bar, -120, true);
    ASSERT_EQ(window.calls.size(), 1u);
    EXPECT_EQ(window.calls[0].rotation, -120);
    EXPECT_EQ(bar->value(), 0); // it did not scroll itself as well
    unhookmousewheel(&window);
    // The bar still leaves the wheel alone when no window is hooked, so its value stays 0.
    turnwheel(bar, -120, true);
    EXPECT_EQ(window.calls.size(), 1u);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(WheelHook, TurnOverAFurtherWidgetCountsOnceWhileItIsPassedOn)
{
    wheelwindow window;
    // The editor is hooked along with the window, so one turn passes two hooked widgets on its way
    // and must still give one call.
    hookmousewheel(&window, window.editor);
    // The empty editor cannot scroll, so Qt hands the turn on to the
    // editor and then to the window; an unhooked label hands it on as well.
    turnwheel(window.editor->viewport(), 120, true);
    EXPECT_EQ(window.calls.size(), 1u);
    turnwheel(window.label, -120, true);
    ASSERT_EQ(window.calls.size(), 2u);
    EXPECT_EQ(window.calls[1].rotation, -120);

    // Without the editor among the hooked widgets a turn that it keeps is not seen.
    window.editor->setPlainText(QString("line\n").repeated(200));
    // Hooking again replaces the earlier set of widgets. With 200 lines the editor scrolls and
    // keeps the turn, so the window alone sees nothing.
    hookmousewheel(&window);
    turnwheel(window.editor->viewport(), -120, true);
    EXPECT_EQ(window.calls.size(), 2u);
    hookmousewheel(&window, window.editor);
    turnwheel(window.editor->viewport(), -120, true);
    EXPECT_EQ(window.calls.size(), 3u);
}

TEST(Twips, ConvertEveryIntWithoutOverflow)
{
    // 15 twips make a pixel and the result is rounded: 7 / 15 gives 0, 8 / 15 gives 1.
    EXPECT_EQ(twipstopixels(7), 0);
    EXPECT_EQ(twipstopixels(8), 1);
    EXPECT_EQ(twipstopixels(-8), -1);
    EXPECT_EQ(twipstopixels(std::numeric_limits<int>::max()), 143165576);
    // -2147483648 / 15 is about -143165576.53, which rounds away from zero to -143165577.
    EXPECT_EQ(twipstopixels(std::numeric_limits<int>::min()), -143165577);
    EXPECT_EQ(pixelstotwips(200), 3000);
    // Fifteen times the largest int does not fit, so the result stops at the limit instead of
    // wrapping round.
    EXPECT_EQ(pixelstotwips(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
    EXPECT_EQ(pixelstotwips(std::numeric_limits<int>::min()), std::numeric_limits<int>::min());
}

TEST(WindowPlacement, StoredPositionsAreKeptOnTheScreen)
{
    kestreltest::clearsettings();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // 1500 and 750 twips are 100 and 50 pixels. Values off the screen are pulled back until the
    // whole window of 300 by 200 fits. As right() is the last column inside the area, the left
    // edge goes to right() - 299.
    const struct {
        const char *left, *top;
        QPoint expected;
    } cases[] = {
        {"1500", "750", {100, 50}},
        {"2147483647", "99999999", {area.right() - 299, area.bottom() - 199}},
        {"-2147483648", "-4500", {area.left(), area.top()}},
        {"1500", "99999999999999", {100, area.bottom() - 199}},
    };
    for (const auto &c : cases) {
        savesetting("Window5 Left", c.left);
        savesetting("Window5 Top", c.top);
        QWidget window;
        window.setFixedSize(300, 200);
        restoreplacement(&window, 5, keeps::position);
        window.show();
        EXPECT_EQ(window.pos(), c.expected) << c.left << " " << c.top;
    }
    // There is no fixture here, so the test removes its own stored positions.
    kestreltest::clearsettings();
}

TEST(AlwaysOnTop, ChangesTheStackingOnlyAndReleasesBackToCheckedToolWindows)
{
    QWidget box;
    box.setGeometry(50, 60, 200, 100);
    box.show();
    setalwaysontop(&box);
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The flag must reach the native window as well, not only the widget.
    EXPECT_TRUE(box.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    // Changing the flags through QWidget hides a window, so it is checked that the box is still
    // shown and has not moved.
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.geometry(), QRect(50, 60, 200, 100));

    QWidget memoryeditor, watchwindow;
    QCheckBox memoryontop(&memoryeditor), watchontop(&watchwindow);
    memoryeditor.show();
    watchwindow.show();
    memoryontop.setChecked(true);
    registerwindow(2, &memoryeditor, &memoryontop);
    registerwindow(39, &watchwindow, &watchontop);
    // Takes the box itself off the top and then raises the registered windows whose check box is
    // set: the memory editor, but not the watch window.
    releasealwaysontop(&box);
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(memoryeditor.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(watchwindow.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // A window that has closed is not put on top.
    unregisterwindow(2);
    // Cleared by hand, with the check box still set, so that only the missing registration can
    // keep the flag off in the next release.
    memoryeditor.setWindowFlag(Qt::WindowStaysOnTopHint, false);
    releasealwaysontop(&box);
    EXPECT_FALSE(memoryeditor.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    unregisterwindow(39);
}
