// The main window with real widgets on the offscreen platform: start-up
// settings, option switches, in-place register edits, loading and running a
// program from the menus, the run commands and rates, and closing.
#include "common/settingsstore.h"
#include "common/ui/infobox.h"
#include "common/ui/windowregistry.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"
#include "shell/mainwindow.h"
#include "shell/menucommands.h"
#include "shell/optionswitches.h"
#include "shell/session.h"
#include "tests/shell/mainwindowfixture.h"
#include "tests/support/widgettest.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

using namespace kestrel;
using kestreltest::answermodals;
using kestreltest::choosefile;
using kestreltest::waituntil;

namespace {

// Looks up actions and widgets of the window by object name. The helpers dereference form, so a
// test calls open() before using them, and whatever the window must read at start-up is stored
// before that. findChild gives null for an unknown name and the helpers pass it on unchecked, so a
// renamed widget crashes the test rather than failing an expectation.
class MainWindow : public kestreltest::mainwindowtest {
protected:
    simulator &sim() { return form->simulation(); }
    machinestate &state() { return sim().m.state; }
    QAction *item(const char *name) { return form->findChild<QAction *>(name); }
    template <typename T = QLabel> T *child(const char *name) { return form->findChild<T *>(name); }
    QString shown(const char *label) { return child(label)->text(); }

    // The display shows the machine after the refresh that ekran schedules.
    void refreshed() { QApplication::processEvents(); }

    // Puts the bytes into memory from 0000H and starts a run that waits before its first
    // instruction. The rate is chosen before the start; at a faster rate the program would already
    // be executing when the test looks at it. The instruction count is still 0 on return.
    void startatstepbystep(std::initializer_list<int> program)
    {
        uint16_t address = 0;
        for (int byte : program)
            sim().m.memory[address++] = static_cast<uint8_t>(byte);
        item("menuspeed1")->trigger();
        item("menustart")->trigger();
        refreshed();
    }
};

// Answers an entry box. The input is cleared first because key clicks would otherwise add to the
// value it already offers, and Return commits the text.
void typeinto(QWidget *box, const QString &text)
{
    auto *input = box->findChild<QLineEdit *>("txt_input");
    input->clear();
    QTest::keyClicks(input, text);
    QTest::keyClick(input, Qt::Key_Return);
}

// The info box shows the lines of a notice joined by line feeds.
QString lines(QString text) { return text.replace("\r\n", "\n"); }

// JMP 0000H: runs until it is stopped.
constexpr std::initializer_list<int> endless = {0xC3, 0x00, 0x00};

} // namespace

TEST_F(MainWindow, FirstStartCreatesThePositionsAndRepairsNegativeOnes)
{
    // Only one coordinate of windows 5 and 9 is stored, and it is negative; window 2 gets a valid
    // value. This separates repairing a bad value from filling in a missing one and from keeping a
    // good one.
    savesetting("Window5 Top", "-120");
    savesetting("Window9 Left", "-1");
    savesetting("Window2 Left", "4500");
    open();
    EXPECT_EQ(getsetting("Window1 Left", "missing"), "2000");
    EXPECT_EQ(getsetting("Window1 Top", "missing"), "1230");
    // Windows 2, 5 and 9 are left out here because they have stored values and are checked below.
    // Window 1 has starting positions of its own.
    for (int window : {3, 4, 6, 8, 12, 16, 17, 20, 21, 39, 63, 65, 66, 67}) {
        EXPECT_EQ(getsetting(QString("Window%1 Left").arg(window), "missing"), "3000") << window;
        EXPECT_EQ(getsetting(QString("Window%1 Top").arg(window), "missing"), "1850") << window;
    }
    EXPECT_EQ(getsetting("Window5 Top", "missing"), "1850");
    EXPECT_EQ(getsetting("Window9 Left", "missing"), "3000");
    EXPECT_EQ(getsetting("Window2 Left", "missing"), "4500");
    // A pixel is 15 twips here: 2000 / 15 = 133.3 gives 133, and 1230 / 15 = 82.
    EXPECT_EQ(form->pos(), QPoint(133, 82)); // 2000 and 1230 twips
    EXPECT_EQ(form->windowTitle(), "8085 Kestrel");
    EXPECT_EQ(item("menuabout")->text(), "About 8085 Kestrel");
    EXPECT_TRUE(item("menuspeed4")->isChecked());
    // With nothing stored, the FF power-on option is on, so the registers start with all bits set.
    EXPECT_EQ(shown("qa"), "FF");
    EXPECT_EQ(shown("qf"), "FF");
    EXPECT_EQ(shown("qsp"), "FFFF");
    EXPECT_FALSE(item("menustep2")->isVisible());
}

// The stored switches and rate are the opposite of what a first start shows, so a window that
// ignored the settings could not pass. They must be in the store before open(), which is when they
// are read.
TEST_F(MainWindow, StoredOptionsAndRateAreShownAtStart)
{
    savesetting("Enable Logging", "ON");
    savesetting("HALT Stops Simulation", "OFF");
    // This switch is stored as 0 or 1, the two above as ON or OFF.
    savesetting("Save Always On Top", "0");
    savesetting("Simulation Rate", "2");
    savesetting("Clock Frequency", "2.5");
    open();
    EXPECT_TRUE(item("menuenablelogging")->isChecked());
    EXPECT_TRUE(sim().options.enablelogging);
    EXPECT_FALSE(item("menuhaltstopssimulation")->isChecked());
    EXPECT_FALSE(sim().options.haltstopssimulation);
    EXPECT_FALSE(item("menuontop")->isChecked());
    EXPECT_EQ(sim().options.savealwaysontop, 0);
    EXPECT_TRUE(item("menuspeed2")->isChecked());
    EXPECT_FALSE(item("menuspeed4")->isChecked());
    EXPECT_EQ(sim().run.simulationrate, slow);
    EXPECT_FLOAT_EQ(sim().clockfrequency, 2.5f);
}

TEST_F(MainWindow, OptionSwitchesToggleTheirMarkAndAreSavedAtOnce)
{
    open();
    // Goes through the whole switch table, so a new entry is covered without changing the test.
    // Each switch is triggered twice: the first trigger proves mark, setting and option change
    // together, the second puts the starting value back.
    for (const optionswitch &option : optionswitches()) {
        QAction *switchitem = item(option.item);
        const bool before = switchitem->isChecked();
        EXPECT_EQ(before, switchchecked(option, option.setting.defaultvalue)) << option.item;
        switchitem->trigger();
        EXPECT_EQ(switchitem->isChecked(), !before) << option.item;
        EXPECT_EQ(getsetting(option.setting), switchtext(option, !before)) << option.item;
        // A null member marks the entry for savealwaysontop, which is not reached through a member
        // pointer and is compared as 0 or 1 instead.
        if (option.member)
            EXPECT_EQ(sim().options.*option.member, !before) << option.item;
        else
            EXPECT_EQ(sim().options.savealwaysontop, before ? 0 : 1);
        switchitem->trigger();
        EXPECT_EQ(getsetting(option.setting), switchtext(option, before)) << option.item;
    }
    // After an even number of triggers the starting values are back, each in its own spelling.
    EXPECT_EQ(getsetting("Save Always On Top", ""), "1");
    EXPECT_EQ(getsetting("Enable Logging", ""), "OFF");
}

TEST_F(MainWindow, GuardedSwitchesRefuseWhileRunningAndFFDefaultsResetsTheCPU)
{
    open();
    // The endless loop at Step By Step counts as a running simulation that never ends by itself,
    // so the guard has something to refuse.
    startatstepbystep(endless);
    item("menuenablelogging")->trigger();
    // A checkable action flips its mark on trigger before the command is handled, so a refusal has
    // to take the mark back as well as leave the setting alone.
    EXPECT_FALSE(item("menuenablelogging")->isChecked());
    EXPECT_EQ(getsetting("Enable Logging", ""), "OFF");
    EXPECT_EQ(lastnotice(), "Please stop the simulation first.");
    item("menuhaltstopssimulation")->trigger(); // not guarded
    EXPECT_FALSE(item("menuhaltstopssimulation")->isChecked());
    item("menustop")->trigger();

    // Turns the option from ON to OFF, which also resets the registers to zero. The labels follow
    // only after the event loop has turned, hence refreshed().
    item("menuffpowerondefaults")->trigger();
    refreshed();
    EXPECT_EQ(getsetting("FF Power On Defaults", ""), "OFF");
    for (const char *label : {"qa", "qb", "qh", "ql", "qf"})
        EXPECT_EQ(shown(label), "00") << label;
    EXPECT_EQ(shown("qsp"), "0000");
    EXPECT_EQ(shown("qfs"), "0");
}

TEST_F(MainWindow, RegisterEditAtStepByStepChangesTheMachine)
{
    open();
    startatstepbystep({0x00, 0x00, 0x00, 0x00, 0x00});
    const QString nextbefore = shown("qinstrukcijanext");
    // One edit box, Text1, serves all the labels: a click on a label opens it, and the closing key
    // hides it whether or not the text was accepted. The lambda therefore checks only the
    // visibility, and each caller checks the value.
    auto edit = [this](const char *label, const QString &typed, Qt::Key key = Qt::Key_Return) {
        QTest::mouseClick(child(label), Qt::LeftButton);
        auto *box = child<QLineEdit>("Text1");
        EXPECT_TRUE(box->isVisible()) << label;
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, key);
        EXPECT_FALSE(box->isVisible()) << label;
    };
    edit("qa", "7");
    EXPECT_EQ(state().rega, 0x07);
    EXPECT_EQ(shown("qa"), "07");
    edit("qa", "ff");
    EXPECT_EQ(state().rega, 0xFF);
    // G is no hex digit, so the entry is dropped and A keeps the FF from the edit before.
    edit("qa", "G1");
    EXPECT_EQ(state().rega, 0xFF);
    // Carry is bit 0 of the flag byte, so clearing it turns FF into FE.
    edit("qfcy", "0");
    EXPECT_EQ(state().flagcarry, 0);
    EXPECT_EQ(shown("qf"), "FE");
    // A flag takes only 0 or 1; the 2 is refused and the flag stays set.
    edit("qfz", "2");
    EXPECT_EQ(state().flagzero, 1);
    edit("qh", "12");
    edit("ql", "34");
    // Writing to memory directly does not update the display. H and L already form 1234H, so
    // entering the same H again is what makes the window read the new cell.
    sim().m.memory[0x1234] = 0x5A;
    edit("qh", "12"); // (HL) follows at once
    EXPECT_EQ(shown("qhl"), "5A");
    // Short entries are filled with zeros on the left: 12 becomes 0012H, and 1A2 below becomes
    // 01A2H.
    edit("qpc", "12");
    EXPECT_EQ(state().regpc, 0x0012);
    EXPECT_EQ(shown("qpc"), "0012");
    EXPECT_EQ(shown("qinstrukcijanext"), nextbefore); // until the next step
    edit("qsp", "1A2");
    EXPECT_EQ(state().regsp, 0x01A2);
    // Escape closes the box without storing, so B still has its power-on value.
    edit("qb", "3C", Qt::Key_Escape);
    EXPECT_EQ(state().regb, 0xFF);
    QTest::mouseClick(child("qe"), Qt::LeftButton); // the keypad's separator key commits too
    QTest::keyClicks(child<QLineEdit>("Text1"), "9");
    QTest::keyClick(child<QLineEdit>("Text1"), Qt::Key_Comma, Qt::KeypadModifier);
    EXPECT_FALSE(child<QLineEdit>("Text1")->isVisible());
    EXPECT_EQ(state().rege, 0x09);

    // A click elsewhere closes the box without storing.
    QTest::mouseClick(child("qc"), Qt::LeftButton);
    QTest::keyClicks(child<QLineEdit>("Text1"), "11");
    QTest::mouseClick(child<QWidget>("Frame4"), Qt::LeftButton);
    EXPECT_FALSE(child<QLineEdit>("Text1")->isVisible());
    EXPECT_EQ(state().regc, 0xFF);

    // Nothing opens once the rate is not Step By Step, nor while stopped.
    item("menustop")->trigger();
    QTest::mouseClick(child("qa"), Qt::LeftButton);
    EXPECT_FALSE(child<QLineEdit>("Text1")->isVisible());
}

TEST_F(MainWindow, RegisterEditStaysOpenWhileAnotherWindowIsActive)
{
    open();
    startatstepbystep({0x00});
    QTest::mouseClick(child("qd"), Qt::LeftButton);
    auto *box = child<QLineEdit>("Text1");
    // The text is typed but not committed before the other window takes over, so both the open box
    // and its unfinished text have to survive the switch.
    QTest::keyClicks(box, "4d");
    QWidget other;
    other.show();
    other.activateWindow();
    // Activation arrives through the event loop, so it is waited for rather than assumed.
    ASSERT_TRUE(waituntil([&] { return QApplication::activeWindow() == &other; }));
    EXPECT_TRUE(box->isVisible());
    form->activateWindow();
    ASSERT_TRUE(waituntil([this] { return QApplication::activeWindow() == form.get(); }));
    // Key clicks are sent straight to the box and would reach it without focus. This check is what
    // proves that a user could go on typing.
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(state().regd, 0x4D);
}

TEST_F(MainWindow, HexProgramLoadedFromTheMenuRunsToItsHaltWithF1)
{
    // MVI A,01H; INR A; HLT
    const QString path = folder.filePath("three.hex");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first record holds 4 bytes for address 0000H: 3E 01 3C 76. The bytes before the checksum
    // add up to F5H, and 0BH brings the sum to 100H, whose low byte is zero. The second record
    // ends the file.
    file.write(":040000003E013C760B\r\n:00000001FF\r\n");
    file.close();
    open();
    // The answer is set up before the trigger because the file dialog is modal: trigger() does not
    // return until the dialog has been closed.
    answermodals({[&](QWidget *dialog) {
        auto *box = qobject_cast<QFileDialog *>(dialog);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->windowTitle(), "Select Program File");
        choosefile(box, path);
    }});
    item("menuload")->trigger();
    EXPECT_EQ(form->programs().programfile, path);
    EXPECT_EQ(shown("qprogram"), path);
    EXPECT_EQ(getsetting("Last Path", ""), folder.path() + '/');
    // 4 / 1024 is 0.0039; the notice cuts it after three places instead of rounding, and leaves
    // out the leading zero.
    EXPECT_EQ(lastnotice(), lines("Operation completed.\r\nTotal 4 (.003K) bytes loaded."));
    EXPECT_TRUE(item("menu1")->isEnabled());

    // A shortcut works only in the active window, so F1 is sent once the form has become active
    // again after the dialog.
    form->activateWindow();
    ASSERT_TRUE(waituntil([this] { return QApplication::activeWindow() == form.get(); }));
    QTest::keyClick(form.get(), Qt::Key_F1);
    EXPECT_FALSE(item("menustart")->isEnabled());
    ASSERT_TRUE(waituntil([this] { return item("menustart")->isEnabled(); }));
    // MVI loads 1 and INR makes it 2. The count of 3 in the notice includes the HLT itself.
    EXPECT_EQ(state().rega, 0x02);
    EXPECT_TRUE(lastnotice().startsWith("Total number of executed instructions is 3.\n")) << lastnotice().toStdString();
    refreshed();
    EXPECT_EQ(shown("qa"), "02");
    EXPECT_EQ(shown("qinst"), "3");
    EXPECT_EQ(shown("qinstrukcija"), "HLT");
}

TEST_F(MainWindow, StopStepAndRatesFromTheMenus)
{
    open();
    startatstepbystep(endless);
    EXPECT_TRUE(item("menuspeed1")->isChecked());
    EXPECT_FALSE(item("menustart")->isEnabled());
    EXPECT_TRUE(item("menustep")->isEnabled());
    EXPECT_TRUE(item("menustop")->isEnabled());
    EXPECT_TRUE(item("menustep2")->isVisible());
    for (const char *button : {"Command1", "Command2", "Command7"})
        EXPECT_TRUE(child<QPushButton>(button)->isEnabled()) << button;
    // The loop never executes EI. Compare IntrChoiceEnds, which steps over an EI before it clicks
    // Command6.
    for (const char *button : {"Command3", "Command4", "Command5", "Command6"})
        EXPECT_FALSE(child<QPushButton>(button)->isEnabled()) << button;

    // Both items carry out a step, so one trigger of each gives a count of 2.
    item("menustep2")->trigger();
    item("menustep")->trigger();
    EXPECT_EQ(state().instructioncount, 2u);
    refreshed();
    EXPECT_EQ(shown("qinst"), "2");
    EXPECT_EQ(shown("qinstrukcija"), "JMP 0000H");

    item("menuspeed5")->trigger(); // the run goes on from the rate command
    EXPECT_FALSE(item("menustep")->isEnabled());
    EXPECT_FALSE(item("menustep2")->isVisible());
    // The two manual steps cannot bring the count this far, so passing 20 shows that the program
    // now runs by itself.
    ASSERT_TRUE(waituntil([this] { return state().instructioncount > 20; }));
    item("menuspeed1")->trigger(); // ends after the current pass
    ASSERT_TRUE(waituntil([this] { return item("menustep")->isEnabled(); }));
    EXPECT_TRUE(item("menustep2")->isVisible());
    // The count is read only after menustep is enabled again, when the last pass is over. If it is
    // unchanged 50 ms later, the run is really waiting.
    const uint64_t waiting = state().instructioncount;
    QTest::qWait(50);
    EXPECT_EQ(state().instructioncount, waiting);

    item("menuspeed2")->trigger();
    item("menustop")->trigger(); // at Slow the stop takes effect after the current instruction
    ASSERT_TRUE(waituntil([this] { return !sim().run.simulationrunning; }));
    refreshed(); // the controls follow on the next turn of the event loop
    EXPECT_TRUE(item("menustart")->isEnabled());
    EXPECT_FALSE(item("menustop")->isEnabled());
    EXPECT_FALSE(item("menustep2")->isVisible());
    for (const char *button : {"Command1", "Command2", "Command3", "Command6", "Command7"})
        EXPECT_FALSE(child<QPushButton>(button)->isEnabled()) << button;
    EXPECT_TRUE(lastnotice().startsWith("Total number of executed instructions is "));

    item("menuspeed6")->trigger(); // stopped: only saved
    EXPECT_EQ(getsetting("Simulation Rate", ""), "6");
    EXPECT_TRUE(item("menuspeed6")->isChecked());
    EXPECT_FALSE(item("menuspeed2")->isChecked());
    EXPECT_FALSE(sim().run.simulationrunning);
}

TEST_F(MainWindow, EveryCaptionIsShownWhole)
{
    open();
    // The list of cut captions doubles as the failure message, so a failing run names them.
    EXPECT_TRUE(kestreltest::cutcaptions(form.get()).isEmpty()) << kestreltest::cutcaptions(form.get()).join(" | ").toStdString();
}

TEST_F(MainWindow, CountersShowTheirWholeCount)
{
    open();
    // Goes from a short count to 2^64 - 1, the longest possible with 20 digits, and back to a
    // short one. The last value matters: it shows that a display adapted to a long count returns
    // to normal.
    for (const uint64_t count : {uint64_t{7}, uint64_t{22834506041}, uint64_t{18446744073709551615u}, uint64_t{3}}) {
        state().clockcycles = count;
        state().instructioncount = count;
        sim().refreshregisters();
        refreshed();
        for (const char *name : {"qtaktvreme", "qinst"}) {
            QLabel *counter = child(name);
            EXPECT_EQ(counter->text(), QString::number(count));
            EXPECT_LE(counter->fontMetrics().horizontalAdvance(counter->text()), counter->contentsRect().width())
                << name << " " << count;
        }
    }
    EXPECT_EQ(child("qtaktvreme")->font(), child("qa")->font()); // a short count in the window's own font
}

TEST_F(MainWindow, InterruptButtonsAndSidAtStepByStep)
{
    open();
    startatstepbystep({0x00});
    QTest::mouseClick(child<QPushButton>("Command2"), Qt::LeftButton); // TRAP
    // 0024H is the fixed TRAP address of the 8085. The click alone moves the program counter; no
    // step is needed.
    EXPECT_EQ(state().regpc, 0x0024);
    refreshed();
    EXPECT_EQ(shown("qinstrukcija"), "TRAP");
    EXPECT_FALSE(child<QPushButton>("Command2")->isEnabled());

    QTest::mouseClick(child<QPushButton>("Command7"), Qt::LeftButton);
    EXPECT_EQ(child<QPushButton>("Command7")->text(), "SID = 1");
    EXPECT_EQ(state().sid, 1);

    // Press and release are sent separately so that the state while RESET is held can be checked
    // between them.
    QTest::mousePress(child<QPushButton>("Command1"), Qt::LeftButton); // RESET held
    EXPECT_TRUE(sim().run.resetactive);
    EXPECT_FALSE(item("menustep")->isEnabled());
    QTest::mouseRelease(child<QPushButton>("Command1"), Qt::LeftButton);
    refreshed();
    EXPECT_EQ(shown("qinstrukcija"), "RESET");
    EXPECT_EQ(state().regpc, 0x0000);
    // The reset also clears the input bit that the click above had set.
    EXPECT_EQ(child<QPushButton>("Command7")->text(), "SID = 0");
    EXPECT_FALSE(child<QPushButton>("Command1")->isEnabled()); // for half a second
    ASSERT_TRUE(waituntil([this] { return item("menustep")->isEnabled(); }));
    EXPECT_TRUE(child<QPushButton>("Command1")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("Command2")->isEnabled());
}

// Refused entries keep the 500 already in force. Accepted ones are rounded to whole milliseconds
// with halves going to the even number, so 2.5 gives 2 and 3.5 gives 4, and text after the number
// is ignored.
TEST_F(MainWindow, UltimateRefreshIntervalPrompt)
{
    open();
    const struct {
        const char *typed;
        const char *stored;
        bool refused;
    } cases[] = {{"0", "500", true}, {"2001", "500", true}, {"", "500", true}, {"2.5", "2", false},
                 {"3.5", "4", false}, {"1500ms", "1500", false}};
    for (const auto &entry : cases) {
        // Runs down an info box still open from the case before, so that its notice cannot be
        // mistaken for the answer to this entry.
        if (Form03 *box = openinfobox())
            while (!box->unloaded())
                box->tick();
        answermodals({[&](QWidget *box) {
            EXPECT_EQ(lines(box->findChild<QLabel *>("lab_title")->text()),
                      "Enter new value for the Ultimate rate\nrefresh interval [ms]:");
            typeinto(box, entry.typed);
        }});
        item("menuultimaterefresh")->trigger();
        EXPECT_EQ(getsetting("Ultimate Timer", ""), entry.stored) << entry.typed;
        // Compares two truth values: a refused entry must show the range notice and an accepted
        // one must not.
        EXPECT_EQ(lastnotice() == "Allowed range 1-2000.", entry.refused) << entry.typed;
        // Puts 500 back, which is the value the next case expects to find after a refusal.
        savesetting("Ultimate Timer", "500");
    }
}

TEST_F(MainWindow, ItemsOfLaterWindowsWaitForTheirCommand)
{
    open();
    for (const char *name : {"menuassembler", "menueditor", "menuwatch", "menuhelptopics", "menuabout"})
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    for (const char *name : {"menueditorsetup", "menucolors", "menuclock", "menuaddress", "menuoffset",
                             "menuexternal", "menuautostart", "menushortcuts"})
        EXPECT_TRUE(item(name)->isEnabled()) << name;

    int opened = 0;
    // Giving an item a command enables it at once, with the window already open.
    setmenucommand("menuassembler", [&opened] { ++opened; });
    setmenucommand("menubreak", [&opened] { ++opened; });
    EXPECT_TRUE(item("menuassembler")->isEnabled());
    item("menuassembler")->trigger();
    EXPECT_EQ(opened, 1);
    // menubreak needs a loaded program as well as a command. Its command stays uncalled until
    // programsize is no longer 0.
    item("menubreak")->trigger(); // no program loaded
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(lastnotice(), "Please load program file first.");
    sim().m.programsize = 3;
    item("menubreak")->trigger();
    EXPECT_EQ(opened, 2);
    // The commands refer to the local counter and are not tied to the form, so they are taken out
    // before the counter goes out of scope. An empty command also disables the item again.
    setmenucommand("menuassembler", {});
    setmenucommand("menubreak", {});
    EXPECT_FALSE(item("menuassembler")->isEnabled());
}

TEST_F(MainWindow, AutoStartOpensTheWindowsInTurnWithAYieldAfterEachStep)
{
    savesetting("Auto Start Compiler", "1");
    savesetting("Auto Start Program", "1");
    savesetting("Auto Start Devices", "1");
    savesetting("Auto Start Watch", "1");
    std::vector<std::string> order;
    // The mark is recorded only when the event loop next turns, so its place in the order shows
    // where a yield took place.
    const auto queue = [&order](const std::string &mark) {
        QTimer::singleShot(0, [&order, mark] { order.push_back(mark); });
    };
    // Builds a command that records its window at once and queues its mark. The two strings are
    // copied because the parameters are gone by the time the command runs.
    const auto opens = [&](const std::string &window, const std::string &mark) {
        return [&, window, mark] {
            order.push_back(window);
            queue(mark);
        };
    };
    // The commands have to exist before open(), since auto start calls them from there. The
    // setting Auto Start Program belongs to menueditor.
    setmenucommand("menucompiler", opens("compiler", "after compiler"));
    setmenucommand("menueditor", opens("editor", "after editor"));
    setmenucommand("menuperipheral", opens("devices", "after devices"));
    setmenucommand("menuwatch", opens("watch", "after watch"));
    // Queued before the window exists; it comes first in the order, so open() yields once before
    // the first step.
    queue("before");
    open();
    // The memory editor and the peripheral devices open in the same step.
    EXPECT_EQ(order, (std::vector<std::string>{"before", "compiler", "after compiler", "editor", "devices",
                                               "after editor", "after devices", "watch", "after watch"}));
    for (const char *item : {"menucompiler", "menueditor", "menuperipheral", "menuwatch"})
        setmenucommand(item, {});
}

TEST_F(MainWindow, MenuLockingLeavesStepAlone)
{
    open();
    startatstepbystep({0x00});
    // Locked twice but unlocked once below: a single unlock must be enough, so the lock must not
    // count its calls.
    form->disablemainmenus();
    form->disablemainmenus();
    for (const char *menu : {"menu1", "menu2", "menu3", "menu4", "menu5", "menu6"})
        EXPECT_FALSE(item(menu)->isEnabled()) << menu;
    EXPECT_TRUE(item("menustep2")->isVisible());
    EXPECT_TRUE(item("menustep2")->isEnabled());
    form->enablemainmenus();
    for (const char *menu : {"menu1", "menu2", "menu3", "menu4", "menu5", "menu6"})
        EXPECT_TRUE(item(menu)->isEnabled()) << menu;
}

TEST_F(MainWindow, MenuLockingYieldsAfterEachChange)
{
    open();
    // Events queued before a lock change run inside it, after the change.
    std::vector<bool> seenenabled;
    const auto queuecheck = [&] {
        QTimer::singleShot(0, form.get(), [&] { seenenabled.push_back(item("menu1")->isEnabled()); });
    };
    queuecheck();
    form->disablemainmenus();
    queuecheck();
    form->enablemainmenus();
    // The event loop is not turned here, so both checks must already have run inside the two lock
    // calls. The first was queued while the menu was enabled yet saw it disabled.
    EXPECT_EQ(seenenabled, (std::vector<bool>{false, true}));
}

// The IN value dialog: "Wrong entry." keeps it open; its check box
// switches a continuous run to Step By Step after the IN.
TEST_F(MainWindow, InValueDialogAsksUntilItIsAByte)
{
    open();
    sim().options.promptbeforein = true;
    startatstepbystep({0xDB, 0x20}); // IN 20H
    QString caption, label1, label2, wrong;
    const auto typeandenter = [](QWidget *dialog, const QString &text) {
        auto *input = dialog->findChild<QLineEdit *>("Text1");
        input->clear();
        QTest::keyClicks(input, text);
        QTest::keyClick(input, Qt::Key_Return);
    };
    // The answers are used in order, one for each modal window: the dialog, the notice about the
    // wrong entry, then the same dialog again.
    answermodals({
        [&](QWidget *dialog) {
            caption = dialog->windowTitle();
            label1 = dialog->findChild<QLabel *>("Label1")->text();
            label2 = dialog->findChild<QLabel *>("Label2")->text();
            // "Wrong entry." opens from inside the dialog's own handler.
            QTimer::singleShot(0, dialog, [=] { typeandenter(dialog, "G5"); });
        },
        [&](QWidget *box) {
            wrong = box->findChild<QLabel *>("lab_title")->text();
            QTest::keyClick(box, Qt::Key_Return);
        },
        [&](QWidget *dialog) {
            QTest::keyClick(dialog, Qt::Key_Escape); // no Cancel: the IN waits for its byte
            EXPECT_TRUE(dialog->isVisible());
            typeandenter(dialog, "a");
        },
    });
    // Returns only when the IN has its byte, so the captured texts are complete when they are
    // checked below. The single digit a is accepted as 0AH.
    item("menustep")->trigger();
    EXPECT_EQ(state().rega, 0x0A);
    EXPECT_EQ(caption, "IN Instruction Entry Dialog");
    EXPECT_EQ(label1, "0000H: IN 20H");
    EXPECT_EQ(label2, "Enter data received on port 20H [00-FF].");
    EXPECT_EQ(wrong, "Wrong entry.");
}

TEST_F(MainWindow, InValueDialogSwitchesToStepByStep)
{
    open();
    for (const bool checked : {true, false}) {
        const std::initializer_list<int> program = {0xDB, 0x07, 0xC3, 0x00, 0x00}; // IN 07H; JMP 0000H
        uint16_t address = 0;
        // The program is written here because startatstepbystep would also start it, at the rate
        // the dialog is meant to switch to.
        for (int byte : program)
            sim().m.memory[address++] = static_cast<uint8_t>(byte);
        sim().options.promptbeforein = true;
        answermodals({[this, checked](QWidget *dialog) {
            auto *box = dialog->findChild<QCheckBox *>("Check1");
            EXPECT_FALSE(box->isChecked());
            QTest::mouseClick(box, Qt::LeftButton);
            if (!checked)
                QTest::mouseClick(box, Qt::LeftButton); // twice: as it was
            sim().options.promptbeforein = false; // the next INs read the port cell
            auto *input = dialog->findChild<QLineEdit *>("Text1");
            QTest::keyClicks(input, "7");
            QTest::keyClick(input, Qt::Key_Return);
        }});
        // The rate is set in both passes because the first one leaves it at Step By Step.
        item("menuspeed4")->trigger();
        item("menustart")->trigger();
        ASSERT_TRUE(waituntil([this] { return state().rega == 0x07; }));
        QApplication::processEvents();
        if (checked)
            EXPECT_EQ(sim().run.simulationrate, stepbystep);
        else
            EXPECT_EQ(sim().run.simulationrate, fast);
        item("menustop")->trigger();
        // Without this the second pass would find the 07H of the first and stop waiting before its
        // own IN had been answered.
        state().rega = 0;
    }
}

// The main window closed while a prompt of the run is open: once the
// application quits, every box returns at once; the prompt must stop asking.
class ClosingDuringAPrompt : public MainWindow {
protected:
    // Shared between the test and the watchdog thread, hence atomic. It is declared before the
    // thread because members are initialised in that order and the thread reads it at once.
    std::atomic<bool> returned{false};
    // Checks every 100 ms, 150 times, which makes 15 s from the construction of the fixture. A
    // prompt that keeps asking never gives control back to the test, so the only way to report it
    // is to end the process from here.
    std::thread watchdog{[this] {
        for (int tenth = 0; tenth < 150 && !returned; ++tenth)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!returned) {
            std::fputs("The prompt is still asking 15 s after the close.\n", stderr);
            std::_Exit(1);
        }
    }};

    void TearDown() override
    {
        // Set first so that the thread leaves its loop within about 100 ms, even if the test
        // failed early. The join is needed because destroying a running std::thread ends the
        // program.
        returned = true;
        watchdog.join();
        MainWindow::TearDown();
    }

    // Runs the command inside the application's own event loop (only that
    // loop can be quit) and closes the main window as the prompt opens; the
    // close itself waits 50 ms, so it comes inside the prompt.
    void closeinside(const std::function<void()> &command)
    {
        // Registered before the loop starts, so it is ready when the command opens its prompt. The
        // command is captured by reference below, which holds because exec() returns before this
        // function does.
        kestreltest::whenmodal([this](QWidget *) { form->close(); });
        QTimer::singleShot(0, [&] {
            command();
            // Reached only when the command has come back, which means the prompt has ended.
            returned = true;
        });
        QApplication::exec();
        EXPECT_TRUE(returned);
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(sim().run.simulationrunning);
    }
};

TEST_F(ClosingDuringAPrompt, InValuePromptEnds)
{
    open();
    sim().options.promptbeforein = true;
    startatstepbystep({0xDB, 0x20}); // IN 20H
    // A known value in the port cell, so the check at the end can show that the abandoned prompt
    // wrote nothing.
    sim().m.ioports[0x20] = 0x5A;
    closeinside([this] { item("menustep")->trigger(); });
    EXPECT_EQ(sim().m.ioports[0x20], 0x5A);
}

TEST_F(ClosingDuringAPrompt, IntrChoiceEnds)
{
    open();
    startatstepbystep({0x31, 0x00, 0x80, 0xFB, 0x00}); // LXI SP,8000H; EI; NOP
    // The two steps execute LXI and EI, which sets the stack pointer and enables interrupts before
    // the button is clicked.
    item("menustep")->trigger();
    item("menustep")->trigger();
    refreshed();
    closeinside([this] { QTest::mouseClick(child<QPushButton>("Command6"), Qt::LeftButton); });
    // An RST or CALL taken as the interrupt would have pushed the return address and left 7FFEH.
    EXPECT_EQ(state().regsp, 0x8000); // no entry was made
}

TEST_F(MainWindow, ClosingSavesThePositionAndEndsTheModules)
{
    const QString logfolder = folder.filePath("modulelog");
    QDir().mkpath(logfolder);
    // Set before open(), because the sample module is loaded from there and writes its log to this
    // folder.
    qputenv("KESTREL_SAMPLE_MODULE_LOG", logfolder.toUtf8());
    savesetting("External Module 2", "samplemodule.Answer");
    savesetting("Save Positions", "OFF"); // placed centred, saved all the same
    open(KESTREL_SAMPLE_MODULE_DIR);
    QWidget memoryeditor; // stands in for an open tool window
    registerwindow(2, &memoryeditor);
    memoryeditor.show();
    // Tool windows follow the main window when it is minimised and when it is restored.
    form->showMinimized();
    EXPECT_TRUE(memoryeditor.isMinimized());
    form->showNormal();
    EXPECT_FALSE(memoryeditor.isMinimized());

    form->move(300, 210);
    form->close();
    EXPECT_TRUE(form->isVisible()); // the close waits 50 ms
    ASSERT_TRUE(waituntil([this] { return !form->isVisible(); }));
    // The pixels are stored as twips, 15 to a pixel: 300 gives 4500 and 210 gives 3150.
    EXPECT_EQ(getsetting("Window1 Left", ""), "4500");
    EXPECT_EQ(getsetting("Window1 Top", ""), "3150");
    QFile log(logfolder + "/Answer.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The whole file is compared, so the module must be ended exactly once.
    EXPECT_EQ(log.readAll(), "objectterm\n");
    EXPECT_FALSE(memoryeditor.isVisible()); // closed with the main window
    EXPECT_EQ(getsetting("Auto Start Program", ""), "1"); // the open windows are remembered
    EXPECT_EQ(getsetting("Auto Start Watch", ""), "0");
    // The registry was given the address of a local widget, so the entry is removed before the
    // widget is destroyed.
    unregisterwindow(2);
    savesetting("External Module 2", "OFF");
}
