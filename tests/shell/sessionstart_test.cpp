// The main window's start with real widgets: the auto start (program reload,
// remembered windows, an empty store) and the shortcuts panel (its height,
// its labels, and running commands from it during a run).
#include "common/settingsstore.h"
#include "common/ui/windowregistry.h"
#include "engine/automation.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"
#include "shell/autostart.h"
#include "shell/menucommands.h"
#include "shell/shortcutpanel.h"
#include "shell/tips.h"
#include "tests/shell/mainwindowfixture.h"
#include "tests/support/widgettest.h"

#include <QFile>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace kestrel;
using kestreltest::waituntil;

namespace {

// Starts and closes the real main window, often twice in one test, to see what one run leaves for
// the next. A test seeds the store, calls open(), and checks the simulator, the store or the
// widgets; closeform() then ends the run the way a user does, so that the exit saves happen. The
// store and the data folder survive between the two runs, while the session and the window are
// built anew. Other tests change the panel settings and rebuild the panel in place, or drive a run
// and the configuration window through real clicks.
class SessionStart : public kestreltest::mainwindowtest {
protected:
    // Closes the main window as the user does, and waits for its deferred close.
    void closeform()
    {
        form->close();
        ASSERT_TRUE(waituntil([this] { return !form->isVisible(); }));
        form.reset();
        simulation.reset();
    }

    // Reads with QSettings directly instead of getsetting(), so no fallback can stand in for a key
    // that was never written.
    static QVariant stored(const QString &name)
    {
        return QSettings(QSettings::IniFormat, QSettings::UserScope, "8085 Kestrel", "settings").value(name);
    }

    shortcutpanel *panel() { return form->findChild<shortcutpanel *>("shortframe"); }
    QWidget *surface() { return form->findChild<QWidget *>("mainsurface"); }
    void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }
};

// Stands in for a tool window that joins the auto start through its menu command.
struct standinwindow {
    int number;
    const char *menuitem;
    // Null until the menu command has opened the window, which is how the cleanup tells the opened
    // ones from the rest.
    std::unique_ptr<QWidget> window;
};

} // namespace

TEST_F(SessionStart, TheLastProgramIsReloadedAndAMissingOneForgotten)
{
    const QString path = folder.filePath("two.hex");
    QFile hex(path);
    ASSERT_TRUE(hex.open(QIODevice::WriteOnly));
    // The first record holds three bytes for address 0100H: C3, 00 and 01, with checksum 38H,
    // since 03 + 01 + C3 + 01 gives C8H and C8H + 38H ends in 00. The second record ends the file.
    hex.write(":03010000C3000138\r\n:00000001FF\r\n");
    hex.close();
    savesetting("Auto Start Hex File", path);
    open(); // "Auto Start Hex" defaults to "1"
    // 256 is 0100H, and 195, 0 and 1 are the three bytes of the record.
    EXPECT_EQ(simulation->server().getmem(256), 195);
    EXPECT_EQ(simulation->server().getmem(257), 0);
    EXPECT_EQ(simulation->server().getmem(258), 1);
    // The total counts from address 0 to the last byte, 256 + 3 = 259, not the three bytes read.
    // 259 / 1024 is 0.2529, shown cut off and not rounded.
    EXPECT_EQ(lastnotice(), "Operation completed.\nTotal 259 (.252K) bytes loaded.");
    EXPECT_EQ(form->programs().programfile, path);
    closeform();
    EXPECT_EQ(getsetting("Auto Start Hex File", "?"), path);

    QFile::remove(path);
    // The notice of the first start has to go, or the last check would find it instead of the
    // silence of the second start.
    closeinfobox();
    open();
    EXPECT_EQ(simulation->server().getmem(256), 0);
    EXPECT_EQ(getsetting("Auto Start Hex File", "?"), "");
    EXPECT_EQ(lastnotice(), "");
}

TEST_F(SessionStart, AnEmptyStoreOpensNothingAndCreatesTheThirteenFlags)
{
    int opened = 0;
    // Each auto start entry gets a counting command in place of its window. The commands refer to
    // a local variable, so the loop at the end takes them out again.
    for (const autostartwindow &entry : autostartwindows)
        setmenucommand(entry.menuitem, [&opened] { ++opened; });
    open();
    EXPECT_EQ(opened, 0);
    const std::pair<const char *, const char *> defaults[] = {
        {"Auto Start Program", "0"},   {"Auto Start Devices", "0"},   {"Auto Start Ports", "0"},
        {"Auto Start Program 2", "0"}, {"Auto Start Program 3", "0"}, {"Auto Start Assembler", "0"},
        {"Auto Start Compiler", "0"},  {"Auto Start Inter", "0"},     {"Auto Start Watch", "0"},
        {"Auto Start Hex", "1"},       {"Auto Start Bas", "1"},       {"Auto Start Asm", "1"},
        {"Auto Start Remember", "1"}};
    // Nothing was seeded for these names, so finding the values in the store shows that the start
    // itself wrote them.
    for (const auto &[name, value] : defaults)
        EXPECT_EQ(stored(name).toString(), value) << name;
    EXPECT_EQ(stored("Auto Start Hex File").toString(), "");
    EXPECT_EQ(simulation->simulation().m.programsize, 0);
    for (const autostartwindow &entry : autostartwindows)
        setmenucommand(entry.menuitem, {});
}

TEST_F(SessionStart, TheWindowsOpenAtExitReopenAtTheNextStart)
{
    std::vector<std::string> order;
    std::vector<standinwindow> windows;
    // The vector is filled completely before the next loop takes references to its elements;
    // growing it afterwards would leave the commands with dangling references.
    for (const autostartwindow &entry : autostartwindows)
        windows.push_back({entry.window, entry.menuitem, nullptr});
    for (standinwindow &standin : windows)
        setmenucommand(standin.menuitem, [&order, &standin] {
            order.push_back(standin.menuitem);
            standin.window = std::make_unique<QWidget>();
            registerwindow(standin.number, standin.window.get());
            standin.window->show();
        });
    savesetting("Auto Start Remember", "2"); // any whole number but 0 remembers
    open();
    EXPECT_TRUE(order.empty());
    // Watch is opened before the editor on purpose: the reopening order checked later is the other
    // way round.
    form->findChild<QAction *>("menuwatch")->trigger();
    form->findChild<QAction *>("menueditor")->trigger();
    closeform();
    for (standinwindow &standin : windows)
        if (standin.window) {
            unregisterwindow(standin.number);
            standin.window.reset();
        }
    // The flag names differ from the menu names: menueditor belongs to "Auto Start Program" and
    // menuwatch to "Auto Start Watch".
    EXPECT_EQ(getsetting("Auto Start Program", "?"), "1");
    EXPECT_EQ(getsetting("Auto Start Watch", "?"), "1");
    for (const char *name : {"Auto Start Devices", "Auto Start Ports", "Auto Start Program 2", "Auto Start Program 3",
                             "Auto Start Assembler", "Auto Start Compiler", "Auto Start Inter"})
        EXPECT_EQ(getsetting(name, "?"), "0") << name;

    order.clear();
    savesetting("Auto Start Remember", "0"); // kept as the dialog set it
    savesetting("Auto Start Devices", "2");  // only exactly 1 opens
    open();
    // The windows come back in the order of the auto start, not in the order they were opened.
    // Devices is absent because its flag is 2.
    EXPECT_EQ(order, (std::vector<std::string>{"menueditor", "menuwatch"}));
    closeform();
    // The devices window was closed at exit, so a remembering exit would have written 0 here. The
    // surviving 2 shows that the flags were left alone.
    EXPECT_EQ(getsetting("Auto Start Devices", "?"), "2");
    // The commands refer to order and windows, which end with this test, so they are removed
    // together with the registrations.
    for (standinwindow &standin : windows) {
        unregisterwindow(standin.number);
        setmenucommand(standin.menuitem, {});
    }
}

TEST_F(SessionStart, ASeededPanelLineMakesTheWindowTallerAndItsLabelStarts)
{
    open();
    // Height and surface position without a panel serve as the base for the comparisons after the
    // second start.
    const int designheight = form->height();
    const QPoint designsurface = surface()->pos();
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(getsettingnum("Shortcut Frame Line3 8", -1), 0); // the layout values are created at start-up
    closeform();

    // The numbers choose the commands of the first row: 4 is Start, 6 Stop, 7 Step By Step and 5
    // Step. They are written after the first window is closed, so that the next start reads them.
    savesettingnum("Shortcut Frame Lines", 1);
    savesettingnum("Shortcut Frame Line1 0", 4);
    savesettingnum("Shortcut Frame Line1 1", 6);
    savesettingnum("Shortcut Frame Line1 2", 7);
    savesettingnum("Shortcut Frame Line1 3", 5);
    open();
    EXPECT_EQ(form->height(), designheight + 21); // 315 twips
    EXPECT_EQ(surface()->pos(), designsurface + QPoint(0, 21));
    EXPECT_TRUE(panel()->isVisible());
    QLabel *start = panel()->label(0, 0);
    EXPECT_TRUE(start->isVisible());
    EXPECT_EQ(start->text(), "Start");
    EXPECT_EQ(start->toolTip(), "Simulation - Start");
    EXPECT_FALSE(panel()->label(0, 4)->isVisible()); // empty slots are hidden on the main window
    EXPECT_FALSE(panel()->label(1, 0)->isVisible());

    // A run started from the panel leaves the panel's own clicks working.
    simulator &sim = simulation->simulation();
    // The two bytes after it are 0 in the new session, so the instruction jumps to itself and the
    // run never ends by itself.
    sim.m.memory[0] = 0xC3; // JMP 0000H
    sim.menuspeed(fast);
    click(start);
    EXPECT_TRUE(sim.run.simulationrunning);
    // Waiting for more than five further instructions proves that the run goes on, not merely that
    // its flag is set.
    const uint64_t executed = sim.m.state.instructioncount;
    ASSERT_TRUE(waituntil([&] { return sim.m.state.instructioncount > executed + 5; }));
    click(start); // Start is disabled while it runs
    EXPECT_TRUE(sim.run.simulationrunning);
    click(panel()->label(0, 2)); // "Step By Step"
    EXPECT_EQ(sim.run.simulationrate, stepbystep);
    ASSERT_TRUE(waituntil([this] { return form->findChild<QAction *>("menustep")->isEnabled(); }));
    QTest::qWait(50); // the pass under way ends at its next 5 ms slice
    // The count is taken after the run has settled. A pass still under way would add instructions
    // of its own and spoil the check for exactly one step.
    const uint64_t waiting = sim.m.state.instructioncount;
    click(panel()->label(0, 3)); // "Step"
    ASSERT_TRUE(waituntil([&] { return sim.m.state.instructioncount == waiting + 1; }));
    click(panel()->label(0, 1)); // "Stop"
    EXPECT_FALSE(sim.run.simulationrunning);
    // Clears any notice left from the run, so that one caused by the second Stop would be noticed.
    closeinfobox();
    click(panel()->label(0, 1)); // Stop while idle does nothing
    EXPECT_EQ(lastnotice(), "");
}

TEST_F(SessionStart, ThePanelGrowsAndShrinksTheWindowAndSizesItsLabels)
{
    open();
    const int designheight = form->height();
    const QPoint designsurface = surface()->pos();
    savesettingnum("Shortcut Frame Lines", 3);
    savesettingnum("Shortcut Frame Line1 0", 7);
    savesettingnum("Shortcut Frame Line1 1", 8);
    // The second row stays empty, yet it takes up its space: the height counts rows, not filled
    // ones.
    savesettingnum("Shortcut Frame Line3 0", 12);
    form->buildshortcutpanel();
    // Each row adds 16 pixels to a fixed 5: one row gives 21, two give 37 and three give 53.
    EXPECT_EQ(form->height(), designheight + 53); // 795 twips
    EXPECT_EQ(surface()->pos(), designsurface + QPoint(0, 53));
    QLabel *first = panel()->label(0, 0);
    QLabel *slow = panel()->label(0, 1);
    EXPECT_EQ(slow->text(), "Slow");
    // The width is the text, the frame on both sides and 21 pixels of padding. Neighbours overlap
    // by one pixel, as the next check shows.
    EXPECT_EQ(slow->width(), slow->fontMetrics().horizontalAdvance("Slow") + 2 * slow->frameWidth() + 21);
    EXPECT_EQ(slow->x(), first->x() + first->width() - 1);
    EXPECT_EQ(first->geometry().topLeft(), QPoint(1, 2));
    // The first row starts at 2 and rows are 16 apart, so the third is at 2 + 2 * 16 = 34.
    EXPECT_EQ(panel()->label(2, 0)->y(), 34);
    EXPECT_TRUE(panel()->label(2, 0)->isVisible());

    // The third row keeps its setting but is hidden, because the line count decides. The height is
    // worked out from the design height again, not from the previous 53.
    savesettingnum("Shortcut Frame Lines", 1);
    form->buildshortcutpanel();
    EXPECT_EQ(form->height(), designheight + 21);
    EXPECT_EQ(surface()->pos(), designsurface + QPoint(0, 21));
    EXPECT_FALSE(panel()->label(2, 0)->isVisible());

    savesettingnum("Shortcut Frame Lines", 2);
    savesettingnum("Shortcut Frame Line1 0", 0);
    savesettingnum("Shortcut Frame Line1 1", 0);
    savesettingnum("Shortcut Frame Line2 0", 9);
    form->buildshortcutpanel(); // rows are packed only by the configuration window
    EXPECT_EQ(form->height(), designheight + 37);
    EXPECT_FALSE(panel()->label(0, 0)->isVisible());
    EXPECT_EQ(panel()->label(1, 0)->text(), "Normal");

    // With no lines the window must return exactly to its design size, whatever heights it went
    // through before.
    savesettingnum("Shortcut Frame Lines", 0);
    form->buildshortcutpanel();
    EXPECT_EQ(form->height(), designheight);
    EXPECT_EQ(surface()->pos(), designsurface);
    EXPECT_FALSE(panel()->isVisible());
}

TEST_F(SessionStart, TheThirdTipsYesAndThePanelFrameOpenTheConfigurationWindow)
{
    // SetUp() marks the tips as seen, so the third is set back to 0 to be shown. The panel line is
    // needed for the click on the frame further down.
    savesettingnum("Tip 3", 0);
    savesettingnum("Shortcut Frame Lines", 1);
    savesettingnum("Shortcut Frame Line1 0", 4);
    open();
    int configurations = 0;
    const auto closeconfiguration = [&configurations](QWidget *window) {
        EXPECT_EQ(window->objectName(), "Form99");
        ++configurations;
        window->close();
    };
    // The handler for the configuration window is set before Return is pressed, because that key
    // opens it and a modal window holds up the test until something closes it.
    kestreltest::whenmodal([&](QWidget *box) {
        kestreltest::whenmodal(closeconfiguration);
        QTest::keyClick(box, Qt::Key_Return); // Yes
    });
    tips *tipsbox = form->findChild<tips *>();
    ASSERT_NE(tipsbox, nullptr);
    // The tip has to come up within these four calls, and once: a second showing would raise the
    // count above 1.
    for (int tick = 0; tick < 4; ++tick)
        tipsbox->showtip();
    EXPECT_EQ(configurations, 1);
    EXPECT_EQ(getsettingnum("Tip 3", -1), 1);

    kestreltest::whenmodal(closeconfiguration);
    // Three pixels from the right edge there is no label, since the row holds a single one at the
    // left, so the click lands on the panel itself.
    QTest::mouseClick(panel(), Qt::LeftButton, {}, QPoint(panel()->width() - 3, 10));
    EXPECT_EQ(configurations, 2);
    kestreltest::whenmodal(closeconfiguration);
    form->findChild<QAction *>("menushortcuts")->trigger();
    EXPECT_EQ(configurations, 3);
}
