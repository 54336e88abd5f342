// Window places under a window manager that draws frames: a virtual X
// server with a small reparenting window manager of its own, since the
// offscreen platform has no frames. The tests skip when either program is
// missing.
#include "common/settingsstore.h"
#include "common/ui/windowplacement.h"
#include "tests/support/widgettest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace kestrel;

namespace {

QString missing; // why the tests skip; empty when the server and the manager run

class FramedPlacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        kestreltest::clearsettings();
    }
    void TearDown() override { kestreltest::clearsettings(); }

    // Waits until the window manager has stopped moving the frame (it may
    // place the window once more after framing it on a loaded machine).
    static void settle(const QWidget &window)
    {
        QRect last = window.frameGeometry();
        QElapsedTimer still;
        still.start();
        kestreltest::waituntil([&] {
            if (window.frameGeometry() != last) {
                last = window.frameGeometry();
                still.restart();
            }
            return still.elapsed() >= 200;
        });
    }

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

TEST_F(FramedPlacement, ShownFirstThenPlaced)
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
        ASSERT_TRUE(kestreltest::waituntil([&] { return window.frameGeometry().size() != window.size(); }));
        settle(window);
        saveplacement(&window, 5, keeps::positionandsize);
        EXPECT_EQ(getsetting("Window5 Left", "").toStdString() + "/" + getsetting("Window5 Top", "").toStdString(), "3000/1230") << start;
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

// Starts the program with its arguments; its standard output goes into
// the pipe when one is given. Returns its process id, or -1.
pid_t launch(const std::string &program, std::vector<std::string> arguments, int output = -1)
{
    const pid_t child = fork();
    if (child != 0)
        return child;
    if (output >= 0)
        dup2(output, 1);
    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

// The virtual server and the window manager, for the life of the tests.
class display {
public:
    display()
    {
        if (!missing.isEmpty())
            return;
        const std::string xvfb = QStandardPaths::findExecutable("Xvfb").toStdString();
        const std::string openbox = QStandardPaths::findExecutable("openbox").toStdString();
        if (xvfb.empty() || openbox.empty()) {
            missing = "Xvfb or openbox is not installed";
            return;
        }
        int channel[2];
        if (pipe(channel) != 0) {
            missing = "no pipe";
            return;
        }
        server = launch(xvfb, {"-displayfd", std::to_string(channel[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        close(channel[1]);
        std::string number;
        char c = 0;
        while (read(channel[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(channel[0]);
        if (number.empty()) {
            missing = "Xvfb did not start";
            return;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        manager = launch(openbox, {"--sm-disable"});
    }
    ~display()
    {
        for (const pid_t process : {manager, server}) {
            if (process > 0) {
                kill(process, SIGTERM);
                waitpid(process, nullptr, 0);
            }
        }
    }
    display(const display &) = delete;
    display &operator=(const display &) = delete;

private:
    pid_t server = -1;
    pid_t manager = -1;
};

} // namespace

int main(int argc, char **argv)
{
    // A private settings folder per process: the tests run side by side.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.filePath("config"));
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        missing = "only listing";
    display screen;
    qputenv("QT_QPA_PLATFORM", missing.isEmpty() ? "xcb" : "offscreen");
    QApplication app(argc, argv);
    if (missing.isEmpty()) // the manager needs a moment before it frames new windows
        kestreltest::waituntil([] { return false; }, 1000);
    return RUN_ALL_TESTS();
}
