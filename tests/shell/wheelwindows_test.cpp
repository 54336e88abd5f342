// The mouse wheel in every window that has wheel rules, in the real program:
// each window is opened through its command from the main window and from
// another tool window, the activation goes back and forth between windows,
// and each time a notch over each area that the window names (sent to the
// child under the pointer, as the window system sends it) moves the view by
// the window's own step.
#include "asm/assembler.h"
#include "basic/ui/basicwindow.h"
#include "debugwindows/ui/memoryeditor.h"
#include "common/editor/edittextboxpro.h"
#include "common/ui/windowregistry.h"
#include "debugwindows/ui/debugwindowset.h"
#include "debugwindows/ui/logviewerwindow.h"
#include "debugwindows/watchlist.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"
#include "shell/menucommands.h"
#include "shell/toolwindowcommands.h"
#include "shell/toolwindows.h"
#include "tests/shell/toolwindowsfixture.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using namespace kestrel;
using kestreltest::waituntil;

constexpr int towards = -120; // one notch towards the user: the view moves down
constexpr int away = 120;

// The widget that a turn over the named child reaches first: a scroll
// area's turns land on its viewport.
QWidget *landing(QWidget *child)
{
    if (auto *area = qobject_cast<QAbstractScrollArea *>(child))
        return area->viewport();
    return child;
}

// One notch over the middle of the child, delivered as the window system
// delivers it: to the widget under the pointer, from where Qt passes it on
// to the parents while no widget takes it.
void turnwheel(QWidget *child, int rotation)
{
    static quint64 timestamp = 1;
    QWidget *window = child->window();
    const QPoint global = child->mapToGlobal(child->rect().center());
    QWidget *under = window->childAt(window->mapFromGlobal(global));
    ASSERT_TRUE(under) << child->objectName().toStdString();
    const QPointF local = under->mapFromGlobal(global);
    QWheelEvent event(local, global, QPoint(), QPoint(0, rotation), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    event.setTimestamp(++timestamp);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(under, &event);
}

int scrollvalue(QWidget *window, const char *bar) { return window->findChild<QScrollBar *>(bar)->value(); }

// The shown rows of the help viewer's grid above its top row.
int shownrowsabove(QWidget *viewer)
{
    auto *grid = viewer->findChild<QTableWidget *>("Grid1");
    int shown = 0;
    for (int row = 0; row < grid->rowAt(0); ++row)
        shown += grid->isRowHidden(row) ? 0 : 1;
    return shown;
}

QList<edittextboxpro *> editors(QWidget *window) { return window->findChildren<edittextboxpro *>(); }

int firstline(edittextboxpro *editor)
{
    return qobject_cast<QAbstractScrollArea *>(editor->windowhandle())->verticalScrollBar()->value();
}

// 300 lines, read from a file so that closing asks nothing.
void filleditor(edittextboxpro *editor)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath("lines.txt");
    QFile file(path);
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        for (int line = 1; line <= 300; ++line)
            file.write(QByteArray("; line ") + QByteArray::number(line) + "\r\n");
    file.close();
    ASSERT_TRUE(editor->loadfile(path));
}

// A window with wheel rules: the command that opens it, the children the
// wheel is turned over, where its view stands and how far one notch moves it.
struct wheelwindow {
    const char *name;
    const char *command;
    std::function<QWidget *(QWidget *window)> areas[4]; // empty ones are skipped
    std::function<int(QWidget *window)> position;
    int step; // per notch towards the user
    std::function<void(QWidget *window)> fill = {};
};

std::function<QWidget *(QWidget *)> named(const char *name)
{
    return [name](QWidget *window) { return window->findChild<QWidget *>(name); };
}

std::function<int(QWidget *)> barvalue(const char *bar)
{
    return [bar](QWidget *window) { return scrollvalue(window, bar); };
}

std::function<QWidget *(QWidget *)> pane(int index)
{
    return [index](QWidget *window) { return editors(window).value(index)->windowhandle(); };
}

const std::vector<wheelwindow> &wheelwindows()
{
    static const std::vector<wheelwindow> windows = {
        {"Memory Editor", "menueditor", {named("tabla"), named("Text1"), named("VScroll1")}, barvalue("VScroll1"), 3},
        {"Memory Editor 2", "menueditor2", {named("tabla"), named("VScroll1")}, barvalue("VScroll1"), 3},
        {"Memory Editor 3", "menueditor3", {named("tabla"), named("VScroll1")}, barvalue("VScroll1"), 3},
        {"Breakpoints Manager",
         "menubreak",
         {named("linija5"), named("prekidlabela2"), named("Check2"), named("vscrollbar1")},
         barvalue("vscrollbar1"),
         3},
        {"Simulation Log Viewer",
         "menulogviewer",
         {named("lin1_3"), named("lin4_7"), named("pozicijav")},
         barvalue("pozicijav"),
         3,
         [](QWidget *window) {
             for (int i = 1; i <= 40; ++i)
                 static_cast<Form16 *>(window)->logadd(QString("%1").arg(i, -7) + QString(57, 'x'));
             ASSERT_TRUE(waituntil([window] { return window->findChild<QScrollBar *>("pozicijav")->maximum() > 1; }));
         }},
        {"Watch Variables", "menuwatch", {named("Text1"), named("VScroll1")}, barvalue("VScroll1"), 3},
        {"Interactive Assembler Editor",
         "menuinteractive",
         {named("adr4"), named("inst12"), named("pozicijav")},
         barvalue("pozicijav"),
         3},
        {"Help Topics", "menuhelptopics", {named("Grid1")}, shownrowsabove, 3,
         [](QWidget *window) { window->findChild<QWidget *>("Grid1")->setFocus(); }},
        {"Assembler", "menuassembler", {pane(0), pane(1)},
         [](QWidget *window) { return firstline(editors(window)[0]); }, 10,
         [](QWidget *window) {
             for (edittextboxpro *editor : editors(window))
                 filleditor(editor);
             editors(window)[0]->windowhandle()->setFocus(); // the source pane scrolls, wherever the wheel turns
         }},
        {"BASIC Compiler", "menucompiler", {pane(0)}, [](QWidget *window) { return firstline(editors(window)[0]); }, 5,
         [](QWidget *window) {
             filleditor(editors(window)[0]);
             editors(window)[0]->windowhandle()->setFocus();
         }},
    };
    return windows;
}

const wheelwindow shortcutsconfiguration{"Shortcuts Panel Configuration", "menushortcuts",
                                          {named("lab_sel"), named("skrol_sel")}, barvalue("skrol_sel"), 2};
const wheelwindow &entryof(const char *name)
{
    const auto &windows = wheelwindows();
    return *std::find_if(windows.begin(), windows.end(),
                         [name](const wheelwindow &entry) { return QLatin1String(entry.name) == name; });
}

class WheelInEveryWindow : public kestreltest::toolwindowstest {
protected:

    void SetUp() override
    {
        mainwindowtest::SetUp();
        // The help viewer reads the manuals from the data folder.
        const QDir shipped(QStringLiteral(KESTREL_DATA_DIR));
        for (const QString &manual : shipped.entryList({"*.txt"}, QDir::Files))
            QFile::copy(shipped.filePath(manual), folder.filePath(manual));
        createwithtoolwindows();
        form->autostart();
        ASSERT_TRUE(activate(form.get()));
        loadprogram();
        for (int i = 0; i < 30; ++i) {
            bool written = true;
            simulation->watches().addvariable(QString("v%1").arg(i), "Short", "0100", written);
        }
    }

    // A program of 60 listed lines, for the breakpoints manager.
    void loadprogram()
    {
        programfiles &programs = simulation->programs();
        programs.lastpath = folder.path() + '/';
        QFile source(folder.filePath("prog.asm"));
        ASSERT_TRUE(source.open(QIODevice::WriteOnly));
        for (int line = 0; line < 60; ++line)
            source.write("        NOP\r\n");
        source.close();
        assembler translator;
        ASSERT_EQ(translator.assemblefile(folder.filePath("prog.asm"), assemblymode::silent), 0);
        ASSERT_TRUE(programs.loadprogramfile("prog.obj"));
    }

    static bool activate(QWidget *window)
    {
        window->activateWindow();
        return waituntil([window] { return window->isActiveWindow(); });
    }

    // Opens the window through its command, from whichever window is active.
    QWidget *open(const wheelwindow &entry)
    {
        const std::function<void()> command = findmenucommand(entry.command);
        EXPECT_TRUE(command) << entry.command;
        if (!command)
            return nullptr;
        command();
        QWidget *window = nullptr;
        EXPECT_TRUE(waituntil([&] {
            window = QApplication::activeWindow();
            return window && window != form.get() &&
                   (window->windowTitle() == entry.name || window->windowTitle().startsWith(QString(entry.name) + " - "));
        })) << entry.name;
        return window;
    }

    // A notch towards the user and one back over each area.
    static void checkwheel(QWidget *window, const wheelwindow &entry, const char *when)
    {
        ASSERT_TRUE(window->isActiveWindow()) << entry.name << ' ' << when;
        for (const auto &area : entry.areas) {
            if (!area)
                continue;
            QWidget *child = area(window);
            ASSERT_TRUE(child) << entry.name;
            const std::string where = std::string(entry.name) + ", " + when + ", over " +
                                      child->objectName().toStdString() + child->metaObject()->className();
            const int before = entry.position(window);
            turnwheel(landing(child), towards);
            EXPECT_EQ(entry.position(window), before + entry.step) << where;
            turnwheel(landing(child), away);
            EXPECT_EQ(entry.position(window), before) << where;
        }
    }
};

TEST_F(WheelInEveryWindow, EachNotchMovesTheViewByTheWindowsStepWhereverTheWindowWasOpenedFrom)
{
    for (const wheelwindow &entry : wheelwindows()) {
        // The other tool window, itself hooked while it is active.
        const wheelwindow &other = wheelwindows()[&entry == &wheelwindows()[0] ? 1 : 0];
        QWidget *otherwindow = nullptr;

        // From the main window.
        ASSERT_TRUE(activate(form.get()));
        QPointer<QWidget> window = open(entry);
        ASSERT_TRUE(window);
        if (entry.fill)
            entry.fill(window);
        checkwheel(window, entry, "opened from the main window");

        // To and fro between it, another tool window and the main window.
        otherwindow = open(other);
        ASSERT_TRUE(otherwindow);
        for (QWidget *before : {otherwindow, static_cast<QWidget *>(form.get()), otherwindow, otherwindow}) {
            ASSERT_TRUE(activate(before));
            ASSERT_TRUE(activate(window));
            checkwheel(window, entry, "activated again");
        }
        ASSERT_TRUE(activate(otherwindow));
        checkwheel(otherwindow, other, "the other window");

        // From the other tool window.
        window->close();
        ASSERT_TRUE(waituntil([&] { return window.isNull() || !window->isVisible(); }));
        ASSERT_TRUE(activate(otherwindow));
        window = open(entry);
        ASSERT_TRUE(window);
        if (entry.fill)
            entry.fill(window);
        checkwheel(window, entry, "opened from another tool window");
        window->close();
        otherwindow->close();
        QApplication::processEvents();
    }
}

// The modal configuration window, from the main window's menu and while
// another tool window is active.
TEST_F(WheelInEveryWindow, ThePickerOfTheShortcutsConfigurationMovesTwoRowsANotch)
{
    QPointer<QWidget> other = open(entryof("Memory Editor"));
    ASSERT_TRUE(other);
    for (QWidget *from : {static_cast<QWidget *>(form.get()), other.data()}) {
        ASSERT_TRUE(activate(from));
        bool checked = false;
        kestreltest::whenmodal([&checked](QWidget *dialog) {
            ASSERT_TRUE(waituntil([dialog] { return dialog->isActiveWindow(); }));
            checkwheel(dialog, shortcutsconfiguration, "opened as a modal window");
            checked = true;
            dialog->close();
        });
        form->findChild<QAction *>("menushortcuts")->trigger();
        EXPECT_TRUE(checked);
    }
}

// F1 in the BASIC window opens the reference manual at the keyword; the
// Another Editor command opens the second editor. Both are reached from a
// window that is hooked itself.
TEST_F(WheelInEveryWindow, TheWindowsOpenedFromTheBasicWindowTakeTheWheel)
{
    QPointer<QWidget> basic = open(entryof("BASIC Compiler"));
    ASSERT_TRUE(basic);
    QWidget *editor = editors(basic).value(0)->windowhandle();
    editor->setFocus();
    QTest::keyClicks(editor, "While x");
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_F1);
    QWidget *viewer = nullptr;
    ASSERT_TRUE(waituntil([&] {
        viewer = QApplication::activeWindow();
        return viewer && viewer->windowTitle() == "BASIC Compiler Reference Manual";
    }));
    const wheelwindow manual{"BASIC Compiler Reference Manual", "", {named("Grid1")}, shownrowsabove, 3};
    checkwheel(viewer, manual, "reached by F1");
    ASSERT_TRUE(activate(basic));
    ASSERT_TRUE(activate(viewer));
    checkwheel(viewer, manual, "activated again");

    ASSERT_TRUE(activate(basic));
    static_cast<Form12 *>(basic.data())->menuanothereditor();
    QWidget *second = nullptr;
    ASSERT_TRUE(waituntil([&] {
        second = QApplication::activeWindow();
        return second && second != basic && second->inherits("kestrel::Form65");
    }));
    filleditor(editors(second).value(0));
    const wheelwindow secondeditor{"second BASIC editor", "", {pane(0)},
                                   [](QWidget *window) { return firstline(editors(window)[0]); }, 5};
    checkwheel(second, secondeditor, "opened from the BASIC window");
    ASSERT_TRUE(activate(basic));
    ASSERT_TRUE(activate(second));
    checkwheel(second, secondeditor, "activated again");
    filleditor(editors(basic).value(0)); // unchanged text: closing asks nothing
}

// A turn over the table or over the scroll bar closes the edit box, so that
// the next byte typed does not land at the address the box was over.
TEST_F(WheelInEveryWindow, TheMemoryEditorsWheelClosesTheEditBoxOverTheTableAndTheScrollBar)
{
    auto *window = static_cast<memoryeditorwindow *>(open(entryof("Memory Editor")));
    ASSERT_TRUE(window);
    QWidget *table = window->findChild<QWidget *>("tabla");
    QWidget *box = window->findChild<QWidget *>("unosbox");
    for (QWidget *area : {table, static_cast<QWidget *>(window->scrollbar())}) {
        window->scrollbar()->setValue(4);
        QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(table->width() / 2, table->height() / 4));
        ASSERT_TRUE(box->isVisible());
        turnwheel(area, towards);
        EXPECT_FALSE(box->isVisible()) << area->objectName().toStdString();
        EXPECT_EQ(window->scrollbar()->value(), 7);
        const std::vector<uint8_t> before(simulation->simulation().m.memory.begin(),
                                          simulation->simulation().m.memory.end());
        QTest::keyClicks(window, "5A");
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), simulation->simulation().m.memory.begin()));
    }
}

} // namespace
