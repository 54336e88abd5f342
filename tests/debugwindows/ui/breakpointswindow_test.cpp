// The breakpoints manager on a real simulator and the real view router:
// breakpoints set by clicks stop a run, the eleventh is refused, "Hold PC
// In Focus" follows a far jump and an Ultimate run, and a missing listing
// is made.
#include "debugwindows/ui/breakpointswindow.h"

#include "asm/assembler.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"
#include "shell/viewrouter.h"
#include "tests/support/fakefrontend.h"
#include "tests/support/widgettest.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrel;
using kestrel::testing::recordingdialogs;

namespace {

// Runs the breakpoints manager against a real simulator, program loader and view router, with
// dialogs recorded instead of shown. A test assembles a short source in a temporary folder, loads
// the object file and opens the window, which finds the listing that matches the program. Clicks
// on listing rows then change the simulator's breakpoint table, and runs move the arrow. Redraws
// and the deletion of a closed window come later through the event loop, so these are awaited with
// waituntil, not checked at once.
class BreakpointsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        kestreltest::clearsettings();
        // Programs are loaded by bare name from this folder, so it needs the closing slash.
        programs.lastpath = dir + '/';
        clearbreakpoints(sim.m);
    }
    void TearDown() override
    {
        // A run must end before the window goes, and the window before the simulator and router it
        // refers to, which are destroyed after TearDown.
        if (sim.run.simulationrunning)
            sim.menustop();
        // The pointer is null if the window has already deleted itself, and deleting null does
        // nothing.
        delete window.data();
    }

    QString path(const QString &name) const { return dir + '/' + name; }

    // Assembles the lines into prog.lst and prog.obj and loads the program.
    void loadprogram(const QStringList &lines)
    {
        QFile source(path("prog.asm"));
        ASSERT_TRUE(source.open(QIODevice::WriteOnly));
        source.write(lines.join("\r\n").toLatin1() + "\r\n");
        // Closing flushes the source to disk before the assembler opens it by path.
        source.close();
        assembler translator;
        ASSERT_EQ(translator.assemblefile(path("prog.asm"), assemblymode::silent), 0);
        programs.clearmemory();
        ASSERT_TRUE(programs.loadprogramfile("prog.obj"));
    }

    Form8 &open()
    {
        // Opening goes through the same function on every call, with views taken from the router,
        // so the router can later report and clear the open window.
        window = showbreakpointswindow({sim, programs, dialogs, router.debugviews()});
        return *window;
    }
    // These helpers find labels by object name, so renaming a widget in the window breaks them:
    // findChild then returns null.
    QLabel *row(int r) const { return window->findChild<QLabel *>(QString("linija%1").arg(r)); }
    QLabel *dot(int r) const { return window->findChild<QLabel *>(QString("prekidsimbol%1").arg(r)); }
    QLabel *slot(int i) const { return window->findChild<QLabel *>(QString("prekidlabela%1").arg(i)); }
    QLabel *arrow() const { return window->findChild<QLabel *>("pcsimbol"); }
    // The row whose columns 8-11 read the address; -1 when none.
    int rowof(const QString &address) const
    {
        for (int r = 0; r < breakpointrows; ++r)
            if (row(r)->text().mid(7, 4) == address)
                return r;
        return -1;
    }
    void click(int r) const { QTest::mouseClick(row(r), Qt::LeftButton); }

    // The order matters: the folder comes before its path, the dialogs and router before the
    // simulator, and the simulator before the loader that uses it. Destruction runs the other way
    // round.
    QTemporaryDir folder;
    QString dir = folder.path();
    recordingdialogs dialogs;
    viewrouter router;
    simulator sim{dialogs, router};
    programfiles programs{sim, dialogs, router};
    // A QPointer becomes null when the window is deleted, which lets the tests see that a closed
    // window is really gone.
    QPointer<Form8> window;
};

TEST_F(BreakpointsWindow, AClickedRowStopsARunAtItsAddress)
{
    loadprogram({"\tMVI A,01H", "\tMVI B,02H", "\tHLT"});
    open();
    EXPECT_EQ(window->windowTitle(), "Breakpoints Manager");
    EXPECT_TRUE(sim.formopen[breakpointsmanagerwindow]);
    EXPECT_EQ(window->listingpath(), path("prog.lst"));
    EXPECT_TRUE(dialogs.boxes.empty());

    // The first MVI takes two bytes, so the second one starts at 0002.
    const int r = rowof("0002");
    ASSERT_GE(r, 0);
    click(r);
    EXPECT_EQ(slot(0)->text(), "0002");
    EXPECT_EQ(slot(1)->text(), "");
    EXPECT_TRUE(dot(r)->isVisible());
    EXPECT_EQ(sim.m.breakpointtable[0], 2);

    sim.menuspeed(fast);
    sim.menustart();
    // A breakpoint does not end the run; it drops the speed to Step By Step, so that is what shows
    // the stop.
    ASSERT_TRUE(kestreltest::waituntil([this] { return sim.run.simulationrate == stepbystep; }));
    // The instruction at the breakpoint has not been executed: A is loaded and PC still points at
    // the second MVI.
    EXPECT_EQ(sim.m.state.regpc, 2);
    EXPECT_EQ(sim.m.state.rega, 1);
    EXPECT_TRUE(kestreltest::waituntil([&] { return arrow()->isVisible() && arrow()->y() == row(r)->y(); }))
        << "the arrow marks the row of PC";

    // A second click removes it again.
    click(r);
    EXPECT_EQ(slot(0)->text(), "");
    EXPECT_FALSE(dot(r)->isVisible());
}

TEST_F(BreakpointsWindow, TheEleventhBreakpointIsRefused)
{
    QStringList lines;
    // Twelve one-byte instructions give addresses 0000 to 000B, more rows than there are
    // breakpoint slots.
    for (int i = 0; i < 12; ++i)
        lines << "\tNOP";
    loadprogram(lines);
    open();
    for (int i = 0; i < 11; ++i)
        click(rowof(QString("%1").arg(i, 4, 16, QChar('0')).toUpper()));
    EXPECT_EQ(dialogs.notes.last(), "You can not define more than 10 breakpoints.");
    EXPECT_EQ(slot(9)->text(), "0009");
    EXPECT_FALSE(dot(10)->isVisible());
    // The refused address must be absent from the simulator's table as well as from the window.
    EXPECT_EQ(std::count(sim.m.breakpointtable.begin(), sim.m.breakpointtable.end(), 10), 0);

    window->findChild<QPushButton *>("Command1")->click();
    EXPECT_EQ(slot(0)->text(), "");
    EXPECT_EQ(sim.m.breakpointtable[0], emptybreakpoint);
}

TEST_F(BreakpointsWindow, HoldPcInFocusFollowsAFarJump)
{
    // JMP takes 3 bytes and the NOPs 60, so FAR is at 63 = 003FH. The 30 NOPs after it leave
    // enough listing below for the target to be scrolled to the fourth row.
    QStringList lines{"\tJMP FAR"};
    for (int i = 0; i < 60; ++i)
        lines << "\tNOP";
    lines << "FAR:\tNOP" << "\tJMP FAR";
    for (int i = 0; i < 30; ++i)
        lines << "\tNOP";
    loadprogram(lines);
    open();
    ASSERT_TRUE(window->findChild<QCheckBox *>("Check2")->isChecked());
    EXPECT_EQ(window->scrollvalue(), 1);

    sim.menuspeed(stepbystep);
    // At this speed starting executes nothing by itself; the jump is made by the step that
    // follows.
    sim.menustart();
    sim.menustep(); // JMP FAR, to 003FH on listing line 62
    ASSERT_EQ(sim.m.state.regpc, 0x3F);
    ASSERT_TRUE(kestreltest::waituntil([this] { return window->scrollvalue() != 1 && arrow()->isVisible(); }));
    EXPECT_EQ(window->scrollvalue(), 59);
    EXPECT_EQ(arrow()->y(), row(3)->y()) << "the fourth row";
    EXPECT_EQ(row(3)->text().mid(7, 4), "003F");
}

// At Ultimate the window is asked to redraw once per batch: the arrow and
// "Hold PC In Focus" still follow the run into a loop far down the listing.
TEST_F(BreakpointsWindow, HoldPcInFocusFollowsAnUltimateRun)
{
    QStringList lines{"\tJMP START"};
    for (int i = 0; i < 60; ++i)
        lines << "\tNOP";
    // DCX sets no zero flag, so B and C are combined with ORA to test the pair. The last jump
    // loads the counter again, which keeps the run going until it is stopped.
    lines << "START:\tLXI B,0FFFFH" << "LOOP:\tDCX B" << "\tMOV A,B" << "\tORA C" << "\tJNZ LOOP" << "\tJMP START";
    loadprogram(lines);
    open();
    sim.menuspeed(ultimate);
    sim.menustart();
    ASSERT_TRUE(kestreltest::waituntil([this] { return window->scrollvalue() != 1 && arrow()->isVisible(); }));
    ASSERT_TRUE(sim.run.simulationrunning);
    EXPECT_GT(sim.m.state.instructioncount, 1u);
    // The run goes on while the window is read, so the exact address is not known. The arrow's row
    // is found by its height, and its address must lie between LXI at 003FH and the last JMP at
    // 0048H.
    int arrowrow = -1;
    for (int r = 0; r < breakpointrows; ++r)
        if (row(r)->y() == arrow()->y())
            arrowrow = r;
    ASSERT_GE(arrowrow, 0);
    const int address = row(arrowrow)->text().mid(7, 4).toInt(nullptr, 16);
    EXPECT_GE(address, 0x003F) << "a row of the loop";
    EXPECT_LE(address, 0x0048);
    sim.menustop();
}

TEST_F(BreakpointsWindow, WithoutAListingTheDisassemblerMakesOne)
{
    loadprogram({"\tMVI A,01H", "\tHLT"});
    // Only the listing is removed; the program is already in memory, so the disassembler has
    // something to work from.
    QFile::remove(path("prog.lst"));
    open();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].first, "Breakpoints Manager could not find corresponding listing file \r\n" +
                                          path("prog.lst") +
                                          " created by assembler.\r\nThe listing file will be created by 8085 "
                                          "Kestrel disassembler.\r\nPlease, be patient.");
    EXPECT_EQ(dialogs.boxes[0].second, msginfo);
    EXPECT_TRUE(QFile::exists(path("prog.lst")));
    EXPECT_EQ(window->listingpath(), path("prog.lst"));
    const int r = rowof("0002");
    ASSERT_GE(r, 0);
    // The second MVI byte is data, so HLT is listed at 0002 with its code 76.
    EXPECT_EQ(row(r)->text(), "0002   0002 76                  HLT");
}

TEST_F(BreakpointsWindow, AListingInAnotherFolderIsUsedOnlyWhenTheUserSaysSo)
{
    loadprogram({"\tNOP", "\tHLT"});
    QDir(dir).mkdir("other");
    ASSERT_TRUE(QFile::rename(path("prog.lst"), path("other/prog.lst")));
    // The listing is looked for in the last used folder, which now differs from the program's own.
    programs.lastpath = path("other/");

    // The queued answer goes to the first question. Refusing leaves no listing, so the second box
    // announces the disassembly.
    dialogs.buttons = {resultno};
    open();
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].first, "The listing file " + path("other/prog.lst") +
                                          " lies in another folder than the program file " + path("prog.obj") +
                                          ".\r\nDo you want to use it?");
    EXPECT_TRUE(dialogs.boxes[1].first.startsWith("Breakpoints Manager could not find corresponding listing file"));
    EXPECT_EQ(window->listingpath(), path("prog.lst")) << "made beside the program";
    window->close();
    // The old window must be gone before open is called again, or the test might go on with the
    // one being closed.
    ASSERT_TRUE(kestreltest::waituntil([this] { return window.isNull(); }));

    // The listing made after the refusal would be found beside the program, and the question would
    // not come up again.
    ASSERT_TRUE(QFile::remove(path("prog.lst")));
    dialogs.boxes.clear();
    // No answer is queued this time and the recorded dialog accepts, so the other folder's listing
    // is used and no second box follows.
    open();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(window->listingpath(), path("other/prog.lst"));
}

TEST_F(BreakpointsWindow, TheRunKeysWorkFromTheManager)
{
    // An instruction that jumps to itself keeps the run alive until F3 stops it.
    loadprogram({"LOOP:\tJMP LOOP"});
    open();
    // The window is made active so that the keys reach it.
    QApplication::setActiveWindow(window);
    QTest::keyClick(window, Qt::Key_F1, Qt::ControlModifier); // Ctrl+F1: Step By Step
    EXPECT_EQ(sim.run.simulationrate, stepbystep);
    QTest::keyClick(window, Qt::Key_F2); // no run: Step does nothing
    EXPECT_FALSE(sim.run.simulationrunning);
    QTest::keyClick(window, Qt::Key_F1);
    EXPECT_TRUE(sim.run.simulationrunning);
    // F1 has started the run without executing anything, so a count of 1 shows that F2 made
    // exactly one step.
    QTest::keyClick(window, Qt::Key_F2);
    EXPECT_EQ(sim.m.state.instructioncount, 1u);
    QTest::keyClick(window, Qt::Key_F3);
    EXPECT_FALSE(sim.run.simulationrunning);
}

TEST_F(BreakpointsWindow, ClearingMemoryClosesTheWindowAndTheBreakpointsGo)
{
    loadprogram({"\tNOP", "\tHLT"});
    open();
    click(rowof("0001"));
    programs.clearmemory();
    // The open flag and the router's pointer are cleared during the call itself, while the window
    // object is deleted later and has to be awaited.
    EXPECT_FALSE(sim.formopen[breakpointsmanagerwindow]);
    EXPECT_EQ(router.debugviews().breakpointsmanager, nullptr);
    EXPECT_TRUE(kestreltest::waituntil([this] { return window.isNull(); }));
    EXPECT_EQ(sim.m.breakpointtable[0], emptybreakpoint);
}

} // namespace
