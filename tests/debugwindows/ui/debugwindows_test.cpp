// The memory editors, the I/O ports editor, the peripheral devices window
// and the value dialogs with real widgets on the offscreen platform, wired
// to the engine through the session's view router as in the program.
#include "common/settingsstore.h"
#include "common/ui/infobox.h"
#include "common/ui/themecolors.h"
#include "common/ui/windowregistry.h"
#include "debugwindows/ui/debugwindowset.h"
#include "debugwindows/ui/hexgridview.h"
#include "debugwindows/ui/ioportseditor.h"
#include "debugwindows/ui/memoryeditor.h"
#include "debugwindows/ui/peripheraldeviceswindow.h"
#include "debugwindows/ui/valuedialogs.h"
#include "engine/automation.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"
#include "shell/colortheme.h"
#include "shell/session.h"
#include "tests/support/widgettest.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrel;
using kestreltest::waituntil;
using kestreltest::whenmodal;

namespace {

// Drives the memory editors, ports editor, devices window and value dialogs through mouse and key
// events, then compares what the widgets show with the simulator's memory, ports and device state.
// SetUp builds a session on a temporary folder and a window set that works on that session's
// simulator, dialogs and view table, so the session must outlive the windows. run() loads a small
// program and blocks until the engine stops. gridparts turns cells into pixels and back, and modal
// dialogs are answered by callbacks armed before the click that opens them.
class DebugWindows : public ::testing::Test {
protected:
    QTemporaryDir folder;
    std::unique_ptr<session> simulation;
    std::unique_ptr<debugwindowset> windows;

    void SetUp() override
    {
        // Done before the session and the windows are built, so that whatever they read from the
        // settings during construction comes after the clearing.
        kestreltest::clearsettings();
        simulation = std::make_unique<session>(folder.path() + '/', folder.path());
        // The window set takes the session's simulator, dialog service and view table, so the
        // session has to exist first.
        windows = std::make_unique<debugwindowset>(sim(), simulation->dialogservice(), simulation->router().debugviews());
    }

    void TearDown() override
    {
        // A test may leave an info box open. Ticking it by hand until it reports itself unloaded
        // ends it here instead of leaving it to run on into the next test.
        if (Form03 *box = openinfobox())
            while (!box->unloaded())
                box->tick();
        // The windows go before the session because they were built on its objects.
        windows.reset();
        simulation.reset();
        // Handles what the destroyed windows left in the event queue while this test is still the
        // current one.
        QApplication::processEvents();
    }

    simulator &sim() { return simulation->simulation(); }

    // Runs a program from 0000H at the Ultimate rate until its HLT.
    void run(std::initializer_list<int> program)
    {
        // Loading starts at 0000H and overwrites just the bytes given. On a second run in the same
        // test, the tail of a longer earlier program stays in memory behind the new HLT.
        uint16_t address = 0;
        for (int byte : program)
            sim().m.memory[address++] = static_cast<uint8_t>(byte);
        sim().menuspeed(ultimate);
        sim().menustart();
        // A failed ASSERT here returns from run() alone; the calling test records the failure and
        // goes on with its next line.
        ASSERT_TRUE(waituntil([this] { return !sim().run.simulationrunning; }));
        // View updates may still be queued when the engine stops; they are handled here so that
        // callers can read the widgets at once.
        QApplication::processEvents();
    }
};

// The grid's parts and the place of a cell in its table.
struct gridparts {
    hexgridview *view;
    celltable *tabla;
    QLineEdit *box;

    // The table comes from the view and the edit box is found by its object name. All three
    // pointers are borrowed, so a gridparts must not be used after its window is gone.
    explicit gridparts(hexgridview *grid)
        : view(grid), tabla(grid->table()), box(grid->findChild<QLineEdit *>("unosbox"))
    {
    }

    // Row 0 is the top row in view, not address 0000H; after scrolling to row 100 it starts at
    // 0640H.
    QStringList rows() const { return tabla->text().split("\r\n"); }

    QPoint cell(int row, int column) const
    {
        const qreal w = tabla->characterwidth();
        // A row begins with six characters of address, then three per cell. One more character
        // width lands between the cell's two digits: column 15 gives 6 + 45 + 1 = 52 widths from
        // the margin. Vertically the point is the middle of the line.
        return {tabla->margin() + qRound((6 + 3 * column) * w + w), tabla->margin() + row * tabla->lineheight() + tabla->lineheight() / 2};
    }

    void click(int row, int column) const { QTest::mouseClick(tabla, Qt::LeftButton, {}, cell(row, column)); }

    void type(const QString &text) const
    {
        // The keys go straight to the box, so a cell must have been clicked before. With an empty
        // text just the Return is sent.
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // The box's cell, from its place.
    std::pair<int, int> boxcell() const
    {
        // The inverse of cell(): the box's centre is moved into the table's text area and divided
        // by the line height and character width. A centre at 52 widths gives (52 - 6) / 3 = 15.3,
        // cut to column 15. The subtraction works because box and table positions are measured in
        // the same parent.
        const QPoint centre = box->geometry().center() - tabla->pos() - QPoint(tabla->margin(), tabla->margin());
        return {centre.y() / tabla->lineheight(), static_cast<int>((centre.x() / tabla->characterwidth() - 6) / 3)};
    }
};

QLabel *label(QWidget *window, const QString &name) { return window->findChild<QLabel *>(name); }

// The lit LEDs of a panel as a byte.
int ledbyte(QWidget *window, int panel)
{
    // Panels are numbered from 1 in the lamp names, while the engine's device arrays count from 0.
    // Bit 0 is the lowest bit, so lamps 0 and 6 lit give 41H.
    int value = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (window->findChild<ledlamp *>(QString("dev%1bit%2").arg(panel).arg(bit))->lit())
            value |= 1 << bit;
    return value;
}

void answerinputbox(const QString &answer)
{
    // Must be armed before the click that opens the prompt, as that click does not return until
    // the prompt closes. The answer is captured by value because the callback runs after this
    // function has returned.
    whenmodal([answer](QWidget *box) {
        auto *input = box->findChild<QLineEdit *>("txt_input");
        input->setText(answer);
        QTest::keyClick(input, Qt::Key_Return);
    });
}

} // namespace

// --- memory editors ---

TEST_F(DebugWindows, MemoryEditorShowsMemoryAndWritesTypedBytes)
{
    // The expected rows of zeros below depend on this.
    simulation->programs().clearmemory();
    memoryeditorwindow &editor = windows->showmemoryeditor(0);
    EXPECT_EQ(editor.windowTitle(), "Memory Editor");
    // Index 2 belongs to the first memory editor, here as in openwindow(2) and the "Window2"
    // settings.
    EXPECT_TRUE(sim().formopen[2]);
    // 171 is ABH. The write comes from outside the editor, so the row is awaited instead of read
    // at once.
    simulation->server().setmem(0, 171);
    gridparts grid(editor.gridview());
    ASSERT_TRUE(waituntil([&] { return grid.rows()[0].startsWith("0000: AB"); }));
    // A space follows the last cell too, hence the single blank after the fifteen zero cells.
    EXPECT_EQ(grid.rows()[0], "0000: AB" + QString(" 00").repeated(15) + " ");
    EXPECT_EQ(grid.rows().size(), 16);

    grid.click(0, 15);
    ASSERT_TRUE(grid.box->isVisible());
    EXPECT_EQ(grid.boxcell(), std::make_pair(0, 15));
    // One digit is enough: "7" is stored as 07H. Return then moves the box to the next address,
    // which from column 15 is column 0 of the row below.
    grid.type("7");
    EXPECT_EQ(sim().m.memory[0x000F], 0x07);
    EXPECT_EQ(grid.boxcell(), std::make_pair(1, 0)); // 0010H
    EXPECT_TRUE(grid.rows()[0].endsWith(" 07 "));
    // An empty entry moves the box on just as a typed byte does, and 0010H still reads 00.
    grid.type("");
    EXPECT_EQ(sim().m.memory[0x0010], 0x00);
    EXPECT_EQ(grid.boxcell(), std::make_pair(1, 1));

    // An entry that is no hex byte closes the box and leaves 0022H (row 2, column 2) alone. The
    // cell is clicked again in each pass because the box is hidden after the refusal.
    for (const char *invalid : {"G1", "-5"}) {
        grid.click(2, 2);
        grid.type(invalid);
        EXPECT_FALSE(grid.box->isVisible()) << invalid;
        EXPECT_EQ(sim().m.memory[0x0022], 0) << invalid;
    }
    // The address column and below the 16th row open nothing.
    QTest::mouseClick(grid.tabla, Qt::LeftButton, {}, QPoint(grid.tabla->margin() + 3, 5));
    EXPECT_FALSE(grid.box->isVisible());
    // One line height below row 15 is where a 17th row would be.
    QTest::mouseClick(grid.tabla, Qt::LeftButton, {}, grid.cell(15, 3) + QPoint(0, grid.tabla->lineheight()));
    EXPECT_FALSE(grid.box->isVisible());
    grid.click(2, 2);
    // Escape drops the typed digit instead of writing it.
    QTest::keyClicks(grid.box, "5");
    QTest::keyClick(grid.box, Qt::Key_Escape);
    EXPECT_FALSE(grid.box->isVisible());
    EXPECT_EQ(sim().m.memory[0x0022], 0);
}

// The three memory editors and the ports editor: the header and every row
// fit whole in the table's own font, and each header digit stands over its
// column's cells (the fixed-pitch font advances in fractions of a pixel).
TEST_F(DebugWindows, HexGridsShowTheirHeaderAndRowsWholeOverTheirColumns)
{
    simulation->programs().clearmemory();
    std::vector<hexgridview *> grids;
    for (int editor = 0; editor < 3; ++editor)
        grids.push_back(windows->showmemoryeditor(editor).gridview());
    grids.push_back(windows->showioportseditor().gridview());
    for (hexgridview *view : grids) {
        gridparts grid(view);
        // Lets pending layout and paint events run before positions and widths are measured.
        QApplication::processEvents();
        auto *header = view->findChild<QLabel *>("Text1");
        const QFontMetricsF table(grid.tabla->font());
        EXPECT_EQ(header->font(), grid.tabla->font()) << "the header was made smaller to fit";
        // Compares the text's width with the room inside the label, so a header cut off at the
        // right fails.
        EXPECT_LE(QFontMetricsF(header->font()).horizontalAdvance(header->text()), header->contentsRect().width());
        ASSERT_TRUE(waituntil([&] { return grid.rows().size() == 16; }));
        for (const QString &row : grid.rows())
            EXPECT_LE(grid.tabla->margin() + table.horizontalAdvance(row), grid.tabla->width()) << row.toStdString();
        // Trimming removes the blank after the last cell; taking two more characters off then
        // leaves the text in front of cell 15, whose width is that cell's left edge. The margin
        // and the table's own position bring it into the view's coordinates.
        const QString last = grid.rows()[0].trimmed();
        const qreal lastcell = table.horizontalAdvance(last.left(last.size() - 2)) + grid.tabla->margin() + grid.tabla->x();
        // The same measure for the header: the width of everything before its last digit gives the
        // place where that digit starts.
        const qreal headerf = header->x() + QFontMetricsF(header->font()).horizontalAdvance(header->text().left(header->text().size() - 1));
        // Half a digit's width is allowed, since the header and the table start from different
        // offsets and positions are rounded to pixels.
        EXPECT_NEAR(headerf, lastcell, table.horizontalAdvance(QLatin1Char('0')) / 2);
    }
}

TEST_F(DebugWindows, MemoryEditorEnterAtFFFFGoesToFF00WithoutScrolling)
{
    memoryeditorwindow &editor = windows->showmemoryeditor(2);
    EXPECT_EQ(editor.windowTitle(), "Memory Editor 3");
    gridparts grid(editor.gridview());
    // The scroll value is the number of the top row. Memory has 65536 / 16 = 4096 rows and 16 are
    // in view, so the last value is 4080, which shows FF00H at the top.
    editor.scrollbar()->setValue(editor.scrollbar()->maximum());
    EXPECT_EQ(editor.scrollbar()->maximum(), 4080);
    EXPECT_TRUE(grid.rows()[0].startsWith("FF00: "));
    grid.click(15, 15);
    // Lower-case hex digits are taken as well. There is no row below FFFFH to scroll to, so the
    // box jumps to the first cell of the same view, FF00H.
    grid.type("5c");
    EXPECT_EQ(sim().m.memory[0xFFFF], 0x5C);
    EXPECT_EQ(editor.scrollbar()->value(), 4080);
    EXPECT_EQ(grid.boxcell(), std::make_pair(0, 0));
    EXPECT_TRUE(grid.rows()[15].endsWith(" 5C "));

    // Row 15, column 15 of any other view scrolls by one row.
    editor.scrollbar()->setValue(100);
    grid.click(15, 15);
    grid.type("1");
    // Row 100 + 15 and column 15 make 115 * 16 + 15 = 1855, that is 073FH.
    EXPECT_EQ(sim().m.memory[(100 + 15) * 16 + 15], 1);
    // The view moves up one row, so the box stays on the bottom line and now stands on 0740H.
    EXPECT_EQ(editor.scrollbar()->value(), 101);
    EXPECT_EQ(grid.boxcell(), std::make_pair(15, 0));
}

TEST_F(DebugWindows, MemoryEditorWheelAndArrowsStopAtTheEnds)
{
    memoryeditorwindow &editor = windows->showmemoryeditor(1);
    // The key presses below need an active window to land in the box.
    ASSERT_TRUE(waituntil([&] { return editor.isActiveWindow(); }));
    gridparts grid(editor.gridview());
    // The event is built by hand and sent to the window itself. A delta of 120 is one notch away
    // from the user, towards lower addresses.
    const auto turn = [&](int delta) {
        QWheelEvent wheel(QPointF(20, 20), editor.mapToGlobal(QPointF(20, 20)), {}, {0, delta}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&editor, &wheel); // a sent turn is not passed on to the parents
    };
    // Two rows short of the end, so a single notch would overshoot and has to be held at 4080. The
    // same is tried at the other end from row 2.
    editor.scrollbar()->setValue(4078);
    grid.click(3, 3);
    turn(-120);
    EXPECT_EQ(editor.scrollbar()->value(), 4080);
    // Turning the wheel closes an open box, which would otherwise stand over a different address.
    EXPECT_FALSE(grid.box->isVisible());
    editor.scrollbar()->setValue(2);
    turn(120);
    EXPECT_EQ(editor.scrollbar()->value(), 0);
    EXPECT_TRUE(grid.rows()[0].startsWith("0000: "));

    // At 0000H neither Up nor Left has anywhere to go; view and box both stay.
    grid.click(0, 0);
    QTest::keyClick(grid.box, Qt::Key_Up);
    QTest::keyClick(grid.box, Qt::Key_Left);
    EXPECT_EQ(editor.scrollbar()->value(), 0);
    EXPECT_EQ(grid.boxcell(), std::make_pair(0, 0));
    QTest::keyClick(grid.box, Qt::Key_Down);
    EXPECT_EQ(grid.boxcell(), std::make_pair(1, 0));

    editor.scrollbar()->setValue(4080);
    grid.click(15, 15);
    QTest::keyClick(grid.box, Qt::Key_Down);
    QTest::keyClick(grid.box, Qt::Key_Right);
    EXPECT_EQ(editor.scrollbar()->value(), 4080);
    EXPECT_EQ(grid.boxcell(), std::make_pair(15, 15));
    // Proves that after the two ignored moves the box still writes to FFFFH.
    grid.type("99");
    EXPECT_EQ(sim().m.memory[0xFFFF], 0x99);

    // At the top row of another view, Up scrolls.
    editor.scrollbar()->setValue(50);
    // The view scrolls under the box: it keeps its place on the top line while its address falls
    // from 0324H to 0314H.
    grid.click(0, 4);
    QTest::keyClick(grid.box, Qt::Key_Up);
    EXPECT_EQ(editor.scrollbar()->value(), 49);
    EXPECT_EQ(grid.boxcell(), std::make_pair(0, 4));
}

TEST_F(DebugWindows, AnOpenedMemoryEditorTakesItsKeysAtTheScrollBar)
{
    memoryeditorwindow &editor = windows->showmemoryeditor(0);
    ASSERT_TRUE(waituntil([&] { return editor.isActiveWindow(); }));
    // With the focus on the scroll bar the paging keys work right after opening, without a click
    // first.
    EXPECT_EQ(QApplication::focusWidget(), editor.scrollbar());
    QWidget *focused = QApplication::focusWidget();
    ASSERT_TRUE(focused);
    // A page is the 16 rows in view, or 256 bytes.
    QTest::keyClick(focused, Qt::Key_PageDown);
    EXPECT_EQ(editor.scrollbar()->value(), 16);
    QTest::keyClick(focused, Qt::Key_End);
    EXPECT_EQ(editor.scrollbar()->value(), 4080);
    EXPECT_TRUE(gridparts(editor.gridview()).rows()[0].startsWith("FF00: "));
    // Space would toggle a focused check box, so an unchanged Check1 shows that the key did not
    // reach it.
    QTest::keyClick(focused, Qt::Key_Space);
    EXPECT_FALSE(editor.findChild<QCheckBox *>("Check1")->isChecked());
}

TEST_F(DebugWindows, MemoryEditorFollowsARunAndItsTimerWithTheRefreshOptionOff)
{
    memoryeditorwindow &editor = windows->showmemoryeditor(0);
    gridparts grid(editor.gridview());
    run({0x3E, 0x42, 0x32, 0x10, 0x00, 0x76}); // MVI A,42H; STA 0010H; HLT
    EXPECT_TRUE(grid.rows()[0].startsWith("0000: 3E 42 32 10 00 76 ")) << grid.rows()[0].toStdString();
    EXPECT_TRUE(grid.rows()[1].startsWith("0010: 42 ")) << grid.rows()[1].toStdString();

    // With the option off, the editor has to pick up the new byte at 0020H by itself within the
    // time limit.
    sim().options.refreshmemoryeditor = false;
    simulation->server().setmem(0x20, 0x66);
    ASSERT_TRUE(waituntil([&] { return grid.rows()[2].startsWith("0020: 66"); }, 2000));
}

TEST_F(DebugWindows, ClosingHidesTheWindowAndClearsItsFlagAndSlot)
{
    // Switched on before the close, because the position is written when the window closes.
    savesetting("Save Positions", "ON");
    memoryeditorwindow &editor = windows->showmemoryeditor(0);
    debugviewtable &table = simulation->router().debugviews();
    // The router reaches an open editor through this slot, so closing must empty it.
    EXPECT_EQ(table.memoryeditors[0], &editor);
    EXPECT_EQ(openwindow(2), &editor);
    editor.move(200, 150);
    editor.close();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_FALSE(sim().formopen[2]);
    EXPECT_EQ(table.memoryeditors[0], nullptr);
    EXPECT_EQ(openwindow(2), nullptr);
    // Positions are stored as pixels times 15: an x of 200 is saved as 3000.
    EXPECT_EQ(getsetting("Window2 Left", ""), QString::number(editor.x() * 15));
    // The engine's refresh reaches no closed window.
    simulation->router().memorijaprint(2);
    // The same object comes back, since closing hides an editor and does not delete it. References
    // held from the first call therefore stay valid.
    EXPECT_EQ(&windows->showmemoryeditor(0), &editor);
    EXPECT_TRUE(sim().formopen[2]);
}

// --- I/O ports editor ---

TEST_F(DebugWindows, PortsEditorRowsAndAnEditThatReachesAnInModePanel)
{
    // The panels take up these settings when the window is shown, so they are saved first. Port 16
    // is 10H, the first cell of grid row 1.
    savesetting("Device 1", "ON");
    savesetting("Device 1 Port Number", "16"); // OUT mode on the same port
    savesetting("Device 2", "ON");
    savesetting("Device 2 Input", "ON");
    savesetting("Device 2 Port Number", "16");
    Form5 &devices = windows->showperipheraldevices();
    // A marker value: the edit of port 10H below must not overwrite it.
    sim().m.devices.devicevalue[0] = 0x11;
    Form20 &ports = windows->showioportseditor();
    EXPECT_EQ(ports.windowTitle(), "I/O Ports Editor");
    gridparts grid(ports.gridview());
    // The prefix is again six characters wide, "00h:  ", so gridparts finds the cells here with
    // the same arithmetic as in the memory editors.
    EXPECT_EQ(grid.rows()[0], "00h:  " + QString("00 ").repeated(16));
    EXPECT_TRUE(grid.rows()[15].startsWith("F0h:  "));

    grid.click(1, 0);
    grid.type("7F");
    EXPECT_EQ(sim().m.ioports[0x10], 0x7F);
    EXPECT_EQ(grid.boxcell(), std::make_pair(1, 1));
    EXPECT_TRUE(grid.rows()[1].startsWith("10h:  7F "));
    QApplication::processEvents();
    EXPECT_EQ(label(&devices, "Label2")->text(), "7FH");
    EXPECT_EQ(ledbyte(&devices, 2), 0x7F);
    EXPECT_EQ(sim().m.devices.devicevalue[0], 0x11); // the OUT-mode panel keeps its value

    // All 256 ports fit in the 16 rows, so Return on port FFH goes round to port 00H instead of
    // scrolling.
    grid.click(15, 15);
    grid.type("");
    EXPECT_EQ(grid.boxcell(), std::make_pair(0, 0));
    // The arrow key does not wrap as Return does: Up on the first port stays there.
    QTest::keyClick(grid.box, Qt::Key_Up);
    EXPECT_EQ(grid.boxcell(), std::make_pair(0, 0));
}

// --- peripheral devices ---

TEST_F(DebugWindows, DevicesSwitchOnThroughThePortPrompt)
{
    Form5 &devices = windows->showperipheraldevices();
    auto *button = devices.findChild<QPushButton *>("Command1");
    auto *frame = devices.findChild<QGroupBox *>("Frame1");
    EXPECT_EQ(button->toolTip(), "Click to turn On/Off");

    // "1G" is no hex number, so the device stays off and an info box says so. That box does not
    // block, which is why the test can go on while it is open.
    answerinputbox("1G");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(sim().m.devices.deviceon[0]);
    ASSERT_NE(openinfobox(), nullptr);
    EXPECT_EQ(openinfobox()->findChild<QLabel *>("Text1")->text(), "Wrong entry.");

    // An empty answer leaves the device off as well.
    answerinputbox("");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(sim().m.devices.deviceon[0]);
    EXPECT_EQ(button->text(), "OFF");

    answerinputbox("5");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(sim().m.devices.deviceon[0]);
    EXPECT_EQ(sim().m.devices.deviceport[0], 5);
    EXPECT_EQ(button->text(), "ON");
    EXPECT_EQ(frame->title(), "I/O port 05H");
    EXPECT_TRUE(frame->isEnabled());

    // Switching off asks for nothing, so no answer is armed here.
    QTest::mouseClick(button, Qt::LeftButton); // off again
    EXPECT_FALSE(sim().m.devices.deviceon[0]);
    EXPECT_EQ(frame->title(), "I/O port");
    EXPECT_FALSE(frame->isEnabled());
}

TEST_F(DebugWindows, LedPanelsSwitchesAndTerminalTakePartInInAndOut)
{
    // Port 3 gets a panel in OUT mode, port 4 one in IN mode, and port 2 the terminal.
    savesetting("Device 1", "ON");
    savesetting("Device 1 Port Number", "3");
    savesetting("Device 3", "ON");
    savesetting("Device 3 Input", "ON");
    savesetting("Device 3 Port Number", "4");
    savesetting("Device 5", "ON");
    savesetting("Device 5 Port Number", "2");
    Form5 &devices = windows->showperipheraldevices();
    // The IN further down is meant to read the panel's switches without asking for a value.
    sim().options.promptbeforein = false;

    // OUT 55H lights the OUT-mode panel; getio answers with its value.
    run({0x3E, 0x55, 0xD3, 0x03, 0x76}); // MVI A,55H; OUT 03H; HLT
    EXPECT_EQ(label(&devices, "Label1")->text(), "55H");
    EXPECT_EQ(ledbyte(&devices, 1), 0x55);
    // What is sent to an OUT-mode panel is held as the device's value, and the port cell stays 0.
    // An IN-mode panel works the other way round, through the port cell, as seen below.
    EXPECT_EQ(sim().m.ioports[3], 0);
    EXPECT_EQ(simulation->server().getio(3), 0x55);

    // Switches 7 and 0 of the IN-mode panel, read by IN.
    auto *frame = devices.findChild<QGroupBox *>("Frame3");
    // Places in the frame are given in units of 15 to a pixel: x 1700 is pixel 113, on the
    // leftmost lamp (bit 7), and 3600 is pixel 240, on the rightmost (bit 0). Together they give
    // 81H.
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(1700 / 15, 300 / 15));
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(3600 / 15, 300 / 15));
    QApplication::processEvents();
    EXPECT_EQ(label(&devices, "Label3")->text(), "81H");
    EXPECT_EQ(sim().m.ioports[4], 0x81);
    // The value comes from the port cell that the clicks filled, so this run has to follow them.
    run({0xDB, 0x04, 0x76}); // IN 04H; HLT
    EXPECT_EQ(sim().m.state.rega, 0x81);

    // A click outside the LEDs or on an OUT-mode panel changes nothing.
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(1600 / 15, 300 / 15));
    QTest::mouseClick(devices.findChild<QGroupBox *>("Frame1"), Qt::LeftButton, {}, QPoint(1700 / 15, 300 / 15));
    EXPECT_EQ(sim().m.devices.devicevalue[2], 0x81);
    EXPECT_EQ(sim().m.devices.devicevalue[0], 0x55);

    // The terminal shows what is written to its port.
    run({0x3E, 'H', 0xD3, 0x02, 0x3E, 'i', 0xD3, 0x02, 0x76});
    auto *terminal = devices.findChild<QPlainTextEdit *>("RichTextBox1");
    EXPECT_EQ(terminal->toPlainText(), "Hi");
    // This button empties the terminal.
    QTest::mouseClick(devices.findChild<QPushButton *>("Command6"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(terminal->toPlainText(), "");
}

TEST_F(DebugWindows, DevicesKeepTheirStateAcrossClosingAndReopening)
{
    savesetting("Device 4", "ON");
    savesetting("Device 4 Input", "ON");
    savesetting("Device 4 Port Number", "9");
    Form5 &devices = windows->showperipheraldevices();
    auto *oneshot = label(&devices, "Text4");
    EXPECT_EQ(oneshot->text(), "Set\none-shot\nIN value");
    // Armed before the click on the label, which returns after the dialog has closed.
    whenmodal([](QWidget *dialog) {
        auto *input = dialog->findChild<QLineEdit *>("Text1");
        QTest::keyClicks(input, "3");
        QTest::keyClick(input, Qt::Key_Return);
    });
    QTest::mouseClick(oneshot, Qt::LeftButton);
    EXPECT_EQ(oneshot->text(), "One-shot\nIN value:\n03H");
    devices.close();
    // Closing writes the panel's port and mode back to the settings, from which reopening restores
    // them.
    EXPECT_EQ(getsetting("Device 4 Port Number", ""), "9");
    EXPECT_EQ(getsetting("Device 4 Input", ""), "ON");
    // -1 stands for no one-shot value waiting. The 3 entered above is dropped by closing and does
    // not come back on reopening.
    EXPECT_EQ(sim().m.devices.oneshotin[3], -1);

    sim().m.ioports[9] = 0x0F; // IN-mode values come back from the port cells
    windows->showperipheraldevices();
    EXPECT_EQ(label(&devices, "Label4")->text(), "0FH");
    EXPECT_TRUE(devices.findChild<QRadioButton *>("Option4in")->isChecked());
    EXPECT_EQ(oneshot->text(), "Set\none-shot\nIN value");
}

TEST_F(DebugWindows, TheModeButtonsTakeTheFrameColoursOfEveryTheme)
{
    savesetting("Device 2", "ON");
    savesetting("Device 2 Port Number", "7");
    Form5 &devices = windows->showperipheraldevices();
    const QList<QRadioButton *> buttons = devices.findChildren<QRadioButton *>();
    // Without the count, an empty list would let the loops below pass without checking a button.
    ASSERT_EQ(buttons.size(), 8);
    for (const colortheme &theme : colorthemes()) {
        // The theme is changed as a stored setting, loaded, and then applied to the window that is
        // already open.
        savesetting("Color Theme", theme.name);
        loadcolortheme();
        devices.settheme();
        const QColor back = colorofvalue(theme.colors.frameback);
        const QColor text = colorofvalue(theme.colors.frametext);
        for (QRadioButton *button : buttons) {
            // Both states: Device 2 is on, the others are off. The caption's
            // strokes come near its colour (a glyph's edges blend it with the background).
            EXPECT_EQ(kestreltest::shownin(button, button->rect()).background.name().toStdString(), back.name().toStdString())
                << theme.name << ", " << button->objectName().toStdString();
            EXPECT_LE(kestreltest::nearestshown(button, text), 40) << theme.name << ", " << button->objectName().toStdString();
        }
    }
}

// --- value dialogs ---

TEST_F(DebugWindows, ValueLabelAsksTheByteValueDialogInInModeOnly)
{
    savesetting("Device 2", "ON");
    savesetting("Device 2 Port Number", "7");
    Form5 &devices = windows->showperipheraldevices();
    QLabel *value = label(&devices, "Label2");
    // No callback is armed for this click, so a dialog opening here would block the test.
    QTest::mouseClick(value, Qt::LeftButton); // OUT mode: nothing
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Changes the mode on the open window; the same label now asks for a value.
    QTest::mouseClick(devices.findChild<QRadioButton *>("Option2in"), Qt::LeftButton);
    // Types a value into the dialog and returns the dialog's title. The callback may hold the
    // local caption by reference because the click below does not return before the dialog is
    // closed.
    const auto answer = [&](const QString &typed) {
        QString caption;
        whenmodal([typed, &caption](QWidget *dialog) {
            caption = dialog->windowTitle();
            auto *input = dialog->findChild<QLineEdit *>("Text1");
            QTest::keyClicks(input, typed);
            QTest::keyClick(input, Qt::Key_Return);
        });
        QTest::mouseClick(value, Qt::LeftButton);
        QApplication::processEvents();
        return caption;
    };
    EXPECT_EQ(answer("5"), "HEX Value Entry Dialog");
    EXPECT_EQ(value->text(), "05H");
    EXPECT_EQ(sim().m.ioports[7], 5);
    // Nothing, three digits and a non-hex letter are all refused, and the earlier 05H stays.
    for (const char *invalid : {"", "123", "G"}) {
        answer(invalid);
        EXPECT_EQ(value->text(), "05H") << invalid;
    }
}

TEST_F(DebugWindows, KeyboardHandsItsKeyToTheByteValueDialog)
{
    // Answers two nested dialogs. The outer callback works in the value dialog, arms the inner one
    // and then clicks Command2, which opens the keyboard. Once a key has been picked, Return
    // accepts the value dialog and askbytevalue returns.
    const auto keyboard = [](const QString &face, bool small) {
        int32_t result = -2;
        whenmodal([&, face, small](QWidget *dialog) {
            whenmodal([face, small](QWidget *keys) {
                auto *smallletters = keys->findChild<QCheckBox *>("Check1");
                // The small-letters choice is kept from one call to the next, so the box is
                // clicked just when its state differs from the one wanted.
                if (smallletters->isChecked() != small)
                    QTest::mouseClick(smallletters, Qt::LeftButton);
                // The keys share one object name and are told apart by their caption.
                for (auto *key : keys->findChildren<QPushButton *>("key"))
                    if (key->text() == face) {
                        QTest::mouseClick(key, Qt::LeftButton);
                        return;
                    }
                // Reached when no key has the wanted caption, as with "(none)". It closes the
                // keyboard, which would otherwise keep the test waiting.
                QTest::keyClick(keys, Qt::Key_Escape);
            });
            QTest::mouseClick(dialog->findChild<QPushButton *>("Command2"), Qt::LeftButton);
            QTest::keyClick(dialog->findChild<QLineEdit *>("Text1"), Qt::Key_Return);
        });
        result = askbytevalue(-1);
        return result;
    };
    EXPECT_EQ(keyboard("A", false), 0x41);
    EXPECT_EQ(keyboard("a", true), 0x61);
    EXPECT_EQ(getsetting("Keyboard Small Letters", ""), "1"); // kept at once
    // In a Qt button caption a single "&" marks a shortcut letter, so the key for 26H carries it
    // doubled.
    EXPECT_EQ(keyboard("&&", false), 0x26);
    EXPECT_EQ(keyboard("(enter)", false), 0x0D);
    EXPECT_EQ(keyboard("(none)", false), -1); // Cancel: the box stays empty
}
