// The simulation log viewer on a real simulator and the real view router:
// a run fills the live view, a saved ".log" reopens with the same rows, a
// corrupted file is refused, and the save name is cut at its first ".".
#include "debugwindows/ui/logviewerwindow.h"

#include "engine/programfiles.h"
#include "engine/simulator.h"
#include "shell/viewrouter.h"
#include "tests/support/fakefrontend.h"
#include "tests/support/widgettest.h"

#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrel;
using kestrel::testing::recordingdialogs;

namespace {

class fakelogdialogs : public logfiledialogs {
public:
    QString openanswer;
    QString saveanswer;
    QString openlog(QWidget *, const QString &) override { return openanswer; }
    QString savelog(QWidget *, const QString &) override { return saveanswer; }
};

QByteArray bytesof(const QString &path)
{
    QFile in(path);
    // A file that cannot be opened gives an empty array, so the size and ending checks fail on it
    // without a crash.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

class LogViewerWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        kestreltest::clearsettings();
        // Both folders point into the temporary directory before the viewer opens, so nothing is
        // read or written elsewhere.
        programs.lastpath = dir + '/';
        sim.datafolder = dir + '/';
        window = showlogviewerwindow({sim, programs, dialogs, router.debugviews(), &files});
        QApplication::setActiveWindow(window);
    }
    void TearDown() override
    {
        // A test that failed early may leave the engine running; it is stopped before the viewer
        // goes.
        if (sim.run.simulationrunning)
            sim.menustop();
        // The viewer may already have deleted itself after a close. The guarded pointer is null
        // then, and deleting null does nothing.
        delete window.data();
    }

    QString path(const QString &name) const { return dir + '/' + name; }
    QStringList row(int r) const
    {
        // Reads the boxes on screen, not the stored records, so row 0 is whatever record is
        // scrolled to the top.
        QStringList texts;
        for (int c = 0; c < logcolumns; ++c)
            texts << window->boxtext(r, c);
        return texts;
    }
    // MVI A,01H / MVI B,02H / HLT, run at Fast until HLT stops it.
    void run()
    {
        const uint8_t program[] = {0x3E, 0x01, 0x06, 0x02, 0x76};
        std::copy(std::begin(program), std::end(program), sim.m.memory.begin());
        sim.options.enablelogging = true;
        // Without a stop at HLT the wait below would run out.
        sim.options.haltstopssimulation = true;
        sim.menuspeed(fast);
        sim.menustart();
        ASSERT_TRUE(kestreltest::waituntil([this] { return !sim.run.simulationrunning; }));
        // The records can appear after the engine has stopped, so the third row is awaited too.
        // While a saved file is shown, that row is already filled and the wait ends at once.
        ASSERT_TRUE(kestreltest::waituntil([this] { return window->boxtext(2, 2) != ""; }));
    }

    QTemporaryDir folder;
    QString dir = folder.path();
    recordingdialogs dialogs;
    viewrouter router;
    // Members are built in the order declared: the simulator needs the dialogs and router above
    // it, and the program files need the simulator.
    simulator sim{dialogs, router};
    programfiles programs{sim, dialogs, router};
    fakelogdialogs files;
    QPointer<Form16> window;
};

TEST_F(LogViewerWindow, ARunFillsTheLiveView)
{
    EXPECT_EQ(window->windowTitle(), "Simulation Log Viewer");
    EXPECT_TRUE(sim.formopen[logviewerwindow]);
    run();
    // One record for each instruction executed, HLT included.
    EXPECT_EQ(window->records().logcount(), 3);
    EXPECT_EQ(row(0)[1], "0000 ");
    EXPECT_EQ(row(0)[2].trimmed(), "MVI A,01H");
    EXPECT_EQ(row(0)[3], "01");
    EXPECT_EQ(row(2)[2].trimmed(), "HLT");
    EXPECT_EQ(row(3)[2], "");
    EXPECT_FALSE(window->findChild<QScrollBar *>("pozicijav")->isEnabled());
}

TEST_F(LogViewerWindow, ASavedLogReopensWithTheSameRows)
{
    run();
    const QStringList first = row(0), third = row(2);
    // The name is cut at its first "." and gets ".log", so "run.old.txt" is saved as "run.log".
    files.saveanswer = path("run.old.txt");
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    const QByteArray saved = bytesof(path("run.log"));
    // A record is 64 characters and a CR LF, 66 bytes; three make 198.
    EXPECT_EQ(saved.size(), 3 * 66);
    EXPECT_TRUE(saved.endsWith("\r\n"));
    EXPECT_FALSE(QFile::exists(path("run.old.txt")));

    files.openanswer = path("run.log");
    QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(window->windowTitle(), "Simulation Log Viewer - run.log");
    EXPECT_TRUE(window->records().logfileviewed());
    EXPECT_EQ(row(0), first);
    EXPECT_EQ(row(2), third);

    // A run while the file is shown changes nothing in the view.
    run();
    EXPECT_EQ(window->records().logcount(), 3);
    EXPECT_EQ(window->windowTitle(), "Simulation Log Viewer - run.log");

    // Closes the file view. The viewer returns to an empty live log, so the test runs the program
    // again before saving.
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(window->windowTitle(), "Simulation Log Viewer");
    EXPECT_EQ(window->records().logcount(), 0);
    EXPECT_EQ(row(0)[2], "");

    // Overwriting asks first.
    run();
    dialogs.buttons = {resultno};
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].first, "Do you want to overwrite existing file " + path("run.log") + "?");
}

TEST_F(LogViewerWindow, ACorruptedFileIsRefusedAndAnEmptyViewerNotSaved)
{
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs.notes, QStringList{"Simulation Log Viewer is empty."});

    QFile file(path("bad.log"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The second record is one character short. The whole file is refused for it, including the
    // good first record.
    file.write(QByteArray(64, '1') + "\r\n" + QByteArray(63, '1') + "\r\n");
    file.close();
    files.openanswer = path("bad.log");
    QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
    ASSERT_FALSE(dialogs.notes.isEmpty());
    EXPECT_EQ(dialogs.notes.last(), "The log file is corrupted.");
    EXPECT_FALSE(window->records().logfileviewed());
    EXPECT_EQ(window->records().logcount(), 0);
    EXPECT_EQ(window->windowTitle(), "Simulation Log Viewer");
    EXPECT_TRUE(window->findChild<QMenu *>("menu1")->menuAction()->isEnabled());
}

TEST_F(LogViewerWindow, KeepLastRecordInFocusFollowsALongRun)
{
    // Each record is built at the full 64 characters: the number padded to 7, then 57 filler
    // characters.
    for (int i = 1; i <= 40; ++i)
        window->logadd(QString("%1").arg(i, -7) + QString(57, 'x'));
    window->findChild<QCheckBox *>("Check2")->click();
    QScrollBar *bar = window->findChild<QScrollBar *>("pozicijav");
    // The bar counts records from 1 and 15 rows are in view, so the last page starts at 40 - 15 +
    // 1 = 26 and its row 14 shows record 40.
    EXPECT_EQ(bar->maximum(), 26);
    EXPECT_EQ(bar->value(), 26);
    EXPECT_EQ(window->boxtext(14, 0), "40    ");

    window->findChild<QCheckBox *>("Check2")->click();
    // One notch moves back three records, from 26 to 23. Following is switched off first so that
    // the view is free to move.
    window->MouseWheel(0, 120, 0, 0);
    EXPECT_EQ(bar->value(), 23);
    EXPECT_EQ(window->boxtext(0, 0), "23    ");
}

TEST_F(LogViewerWindow, ClosingClearsTheSlotAndTheFlag)
{
    window->close();
    EXPECT_FALSE(sim.formopen[logviewerwindow]);
    EXPECT_EQ(router.debugviews().simulationlogviewer, nullptr);
    // The viewer deletes itself through the event loop after closing, so the guarded pointer is
    // awaited.
    EXPECT_TRUE(kestreltest::waituntil([this] { return window.isNull(); }));
}

} // namespace
