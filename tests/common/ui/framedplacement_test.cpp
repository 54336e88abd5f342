// Window places under a window manager that draws frames. The tests skip
// when Xvfb or openbox is missing.
#include "common/settingsstore.h"
#include "common/ui/alwaysontop.h"
#include "common/ui/infobox.h"
#include "common/ui/windowplacement.h"
#include "tests/support/framedtest.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>

using namespace kestrel;
using kestreltest::settle;

namespace {

class FramedPlacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!kestreltest::framedmissing().isEmpty())
            GTEST_SKIP() << kestreltest::framedmissing().toStdString();
        kestreltest::clearsettings();
    }
    void TearDown() override { kestreltest::clearsettings(); }

    // Opens a window placed from the settings, waits for its frame, closes
    // it as the windows do, and returns the left and top it stored. A window
    // made first has its native window before it is placed, as the main
    // window has.
    static std::pair<QString, QString> openandclose(keeps what, bool madefirst)
    {
        QWidget window;
        window.resize(300, 200);
        if (madefirst)
            window.winId();
        restoreplacement(&window, 5, what);
        window.show();
        const bool framed = kestreltest::waituntil(
            [&] { return window.isVisible() && window.frameGeometry().size() != window.size(); });
        EXPECT_TRUE(framed) << "the window manager drew no frame";
        settle(window);
        saveplacement(&window, 5, what);
        return {getsetting("Window5 Left", ""), getsetting("Window5 Top", "")};
    }
};

TEST_F(FramedPlacement, AWindowComesBackWhereItWasSavedStartAfterStart)
{
    for (const bool madefirst : {false, true}) {
        for (const keeps what : {keeps::position, keeps::positionandsize}) {
            savesetting("Window5 Left", "3000");
            savesetting("Window5 Top", "1230");
            for (int start = 1; start <= 3; ++start)
                EXPECT_EQ(openandclose(what, madefirst), (std::pair<QString, QString>{"3000", "1230"}))
                    << "start " << start << (madefirst ? ", made first" : "");
        }
    }
}

// A window that is shown and yields once before it is placed (the warnings
// window does so) has no frame yet when it is placed; it comes back where
// it was all the same, whether it was moved before it was shown or not,
// as a plain or a tool window.
TEST_F(FramedPlacement, AWindowShownBeforeItIsPlacedComesBackWhereItWas)
{
    savesetting("Window5 Left", "3000");
    savesetting("Window5 Top", "1230");
    for (int start = 1; start <= 8; ++start) {
        QWidget window(nullptr, start % 4 < 2 ? Qt::Window : Qt::Tool);
        if (start % 2)
            window.move(4, 20);
        window.resize(300, 200);
        window.show();
        QCoreApplication::processEvents();
        restorestoredplacement(&window, 5, keeps::positionandsize);
        ASSERT_TRUE(kestreltest::waituntil([&] { return kestreltest::framed(window); }));
        settle(window);
        EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(200, 82)) << start;
        saveplacement(&window, 5, keeps::positionandsize);
        EXPECT_EQ((getsetting("Window5 Left", "") + '/' + getsetting("Window5 Top", "")).toStdString(), "3000/1230") << start;
    }
}

// A window that is hidden when it closes and shown again when it is
// reopened (the tool windows are kept) comes back where it was each time.
TEST_F(FramedPlacement, AWindowHiddenAndShownAgainComesBackWhereItWas)
{
    savesetting("Window5 Left", "3000");
    savesetting("Window5 Top", "1230");
    QWidget window;
    window.resize(300, 200);
    const int starts = qEnvironmentVariableIntValue("STARTS") ? qEnvironmentVariableIntValue("STARTS") : 12;
    for (int start = 1; start <= starts; ++start) {
        restoreplacement(&window, 5, keeps::position);
        window.show();
        ASSERT_TRUE(kestreltest::waituntil([&] { return kestreltest::framed(window); }));
        settle(window);
        EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(200, 82)) << start;
        saveplacement(&window, 5, keeps::position);
        EXPECT_EQ((getsetting("Window5 Left", "") + '/' + getsetting("Window5 Top", "")).toStdString(), "3000/1230") << start;
        window.hide();
        QCoreApplication::processEvents();
    }
}

TEST_F(FramedPlacement, TheFrameLiesWhereThePlaceIsStored)
{
    savesetting("Window5 Left", "3000");
    savesetting("Window5 Top", "1230");
    QWidget window;
    window.resize(300, 200);
    window.winId();
    restoreplacement(&window, 5, keeps::position);
    window.show();
    ASSERT_TRUE(kestreltest::waituntil([&] { return window.frameGeometry().size() != window.size(); }));
    settle(window);
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(200, 82));
    EXPECT_EQ(window.pos(), QPoint(200, 82));
}

// The timed info box opens below its caller over a window kept on top
// that lies there: what shows at the box's place is the box.
TEST_F(FramedPlacement, TheInfoBoxOpensOverAWindowKeptOnTopBelowItsCaller)
{
    QWidget caller;
    caller.setGeometry(200, 100, 400, 200);
    caller.show();
    ASSERT_TRUE(kestreltest::waituntil([&] { return caller.frameGeometry().size() != caller.size(); }));
    settle(caller);

    QWidget ontop(nullptr, Qt::Tool);
    ontop.setAutoFillBackground(true);
    QPalette colors = ontop.palette();
    colors.setColor(QPalette::Window, Qt::red);
    ontop.setPalette(colors);
    ontop.setGeometry(caller.frameGeometry().left(), caller.frameGeometry().bottom() - 20, 400, 200);
    ontop.show();
    setalwaysontop(&ontop);
    settle(ontop);
    caller.activateWindow();
    ASSERT_TRUE(kestreltest::waituntil([&] { return caller.isActiveWindow(); }));

    savesettingnum("Messages Duration", 10);
    showmessage(&caller, "The memory is empty.");
    const QPointer<Form03> box = openinfobox();
    ASSERT_TRUE(box);
    settle(*box);
    ASSERT_TRUE(box->frameGeometry().intersects(ontop.frameGeometry()));
    const QRect shared = box->frameGeometry().intersected(ontop.frameGeometry());
    QColor shown;
    kestreltest::waituntil([&] {
        shown = QGuiApplication::primaryScreen()->grabWindow(0, shared.left() + 2, shared.top() + 2, 1, 1).toImage().pixelColor(0, 0);
        return shown == QColor(0x40, 0x40, 0x40);
    }, 2000);
    EXPECT_EQ(shown.name().toStdString(), QColor(0x40, 0x40, 0x40).name().toStdString());
    ASSERT_TRUE(box);
    while (!box->unloaded())
        box->tick();
}

} // namespace

