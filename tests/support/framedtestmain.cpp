#include "tests/support/framedtest.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString missing;

// Starts the program with its arguments. Returns its process id, or -1.
pid_t launch(const std::string &program, std::vector<std::string> arguments)
{
    const pid_t child = fork();
    if (child != 0)
        return child;
    prctl(PR_SET_PDEATHSIG, SIGTERM); // ends with the tests, also when they are killed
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

const QString &kestreltest::framedmissing() { return missing; }

int main(int argc, char **argv)
{
    // A private settings and data folder per process: the tests run side by side.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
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
