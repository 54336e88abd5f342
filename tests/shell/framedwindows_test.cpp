// Every window that keeps its place, in the real program under a window
// manager that draws frames: reopened by its own command, again and again,
// it comes back exactly where it was closed; and whatever its stored place
// and size hold, it opens whole on the available screen. The reopening
// tests skip without Xvfb and openbox; the garbage-settings table then runs
// on the offscreen platform.
#include "common/settingsstore.h"
#include "common/ui/windowplacement.h"
#include "common/ui/windowregistry.h"
#include "debugwindows/ui/breakpointswindow.h"
#include "debugwindows/ui/debugwindowset.h"
#include "debugwindows/ui/logviewerwindow.h"
#include "debugwindows/ui/valuedialogs.h"
#include "debugwindows/ui/watchdialogs.h"
#include "engine/simulator.h"
#include "basic/ui/basicwindow.h"
#include "shell/toolwindowcommands.h"
#include "shell/toolwindows.h"
#include "tests/shell/toolwindowsfixture.h"
#include "tests/support/framedtest.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QScreen>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace kestrel;

class framedprogram;

// A window and the command that shows it.
struct placedwindow {
    const char *name;
    int number;
    keeps what;
    std::function<void(framedprogram &)> open;
};

class framedprogram : public kestreltest::toolwindowstest, public ::testing::WithParamInterface<placedwindow> {
public:
    QPointer<Form40> addvariable;

    // The program's own start: the session, the main window, the tool
    // windows' commands, then the auto start.
    void start()
    {
        createwithtoolwindows();
        form->autostart();
        ASSERT_TRUE(kestreltest::waituntil([this] { return form->isVisible(); }));
        if (kestreltest::framedmissing().isEmpty()) {
            ASSERT_TRUE(kestreltest::waituntil([this] { return kestreltest::framed(*form); }));
        }
    }

    session &program() { return *simulation; }
    Form1 &mainform() { return *form; }

    void menu(const char *item) { form->findChild<QAction *>(item)->trigger(); }

    // The BASIC compiler window, with a source that compiles with a warning.
    Form12 &basicwithwarnings()
    {
        const QString source = folder.filePath("warn.bas");
        QFile file(source);
        file.open(QIODevice::WriteOnly);
        file.write("Dim x As Integer\r\nEnd\r\n");
        file.close();
        savesetting(settings::autostartbasfile, source);
        menu("menucompiler");
        auto *basic = qobject_cast<Form12 *>(openwindow(basiccompilerwindow));
        basic->autostartload();
        return *basic;
    }

    QWidget *window(int number) const
    {
        if (number == mainwindow)
            return form.get();
        if (number == addvariabledialog)
            return addvariable;
        if (number == changevaluedialog)
            return openchangedialog();
        return openwindow(number);
    }

    static Form41 *openchangedialog()
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<Form41 *>(top); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }

protected:
    void SetUp() override
    {
        mainwindowtest::SetUp();
        savesetting(settings::savepositions, "ON");
    }

    void TearDown() override
    {
        delete addvariable;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (qobject_cast<Form41 *>(top))
                delete top;
        toolwindowstest::TearDown();
    }

    // Opens the window through its command and waits until it is shown and
    // (under the window manager) framed and still.
    QWidget *show()
    {
        GetParam().open(*this);
        QWidget *shown = nullptr;
        // A loaded machine may take its time.
        kestreltest::waituntil(
            [&] {
                shown = window(GetParam().number);
                return shown && shown->isVisible() &&
                       (!kestreltest::framedmissing().isEmpty() || kestreltest::framed(*shown));
            },
            15000);
        const bool open = shown && shown->isVisible();
        EXPECT_TRUE(open) << GetParam().name << " did not open";
        if (open)
            kestreltest::settle(*shown);
        return open ? shown : nullptr;
    }

    // The four stored values of the window, "" for one it has not.
    std::string stored() const
    {
        std::string values;
        for (const char *part : {" Left", " Top", " Width", " Height"})
            values += kestreltest::stored(("Window" + std::to_string(GetParam().number) + part).c_str())
                          .toStdString() + ' ';
        return values;
    }
};

const placedwindow windows[] = {
    {"MemoryEditor", 2, keeps::position, [](framedprogram &p) { p.menu("menueditor"); }},
    {"MemoryEditor2", 3, keeps::position, [](framedprogram &p) { p.menu("menueditor2"); }},
    {"MemoryEditor3", 4, keeps::position, [](framedprogram &p) { p.menu("menueditor3"); }},
    {"PeripheralDevices", 5, keeps::position, [](framedprogram &p) { p.menu("menuperipheral"); }},
    {"Assembler", 6, keeps::positionandsize, [](framedprogram &p) { p.menu("menuassembler"); }},
    {"BreakpointsManager", 8, keeps::positionandwidth,
     [](framedprogram &p) {
         p.program().simulation().m.programsize = 3; // it wants a program
         p.menu("menubreak");
     }},
    {"Disassembler", 9, keeps::positionandsize, [](framedprogram &p) { p.menu("menudisassembler"); }},
    {"BasicCompiler", 12, keeps::positionandsize, [](framedprogram &p) { p.menu("menucompiler"); }},
    {"LogViewer", 16, keeps::position, [](framedprogram &p) { p.menu("menulogviewer"); }},
    {"InteractiveAssembler", 17, keeps::position, [](framedprogram &p) { p.menu("menuinteractive"); }},
    {"IOPortsEditor", 20, keeps::position, [](framedprogram &p) { p.menu("menuio"); }},
    {"ExternalModules", 21, keeps::position, [](framedprogram &p) { p.menu("menuexternal"); }},
    {"WatchVariables", 39, keeps::positionandsize, [](framedprogram &p) { p.menu("menuwatch"); }},
    {"AddNewVariable", 40, keeps::position,
     [](framedprogram &p) {
         p.addvariable = new Form40(p.program().watches(), p.program().dialogservice(), &p.mainform());
         p.addvariable->show();
     }},
    {"ChangeVariableValue", 41, keeps::position,
     [](framedprogram &p) { showchangevaluedialog(p.program().watches(), p.program().dialogservice()); }},
    {"Viewer", 63, keeps::positionandsize,
     [](framedprogram &p) { p.program().dialogservice().showtext("Viewer", "a line\r\nanother line"); }},
    {"SecondBasicEditor", 65, keeps::positionandsize,
     [](framedprogram &p) {
         p.menu("menucompiler");
         qobject_cast<Form12 *>(openwindow(basiccompilerwindow))->menuanothereditor();
     }},
    {"CompilerWarnings", 66, keeps::positionandsize, [](framedprogram &p) { p.basicwithwarnings().menucompile(); }},
    {"HelpViewer", 67, keeps::positionandsize, [](framedprogram &p) { p.menu("menuhelptopics"); }},
};

using ReopenedWindow = framedprogram;

// Opened by its command and closed five times, the window stores the same
// place and size each time, and its frame lies where the place says.
TEST_P(ReopenedWindow, ComesBackWhereItWasClosed)
{
    if (!kestreltest::framedmissing().isEmpty())
        GTEST_SKIP() << kestreltest::framedmissing().toStdString();
    const int number = GetParam().number;
    savesetting(settings::windowleft(number), "4500");
    savesetting(settings::windowtop(number), "2700");
    start();
    std::string first;
    for (int round = 1; round <= 5; ++round) {
        QWidget *shown = show();
        ASSERT_TRUE(shown);
        EXPECT_TRUE(kestreltest::framed(*shown)) << "round " << round;
        EXPECT_EQ(shown->frameGeometry().topLeft(), QPoint(300, 180)) << "round " << round;
        shown->close();
        ASSERT_TRUE(kestreltest::waituntil([&] { return !window(number) || !window(number)->isVisible(); }));
        QApplication::processEvents();
        if (round == 1)
            first = stored();
        EXPECT_EQ(stored(), first) << "round " << round;
    }
    EXPECT_EQ(first.substr(0, 10), "4500 2700 ");
}

INSTANTIATE_TEST_SUITE_P(Every, ReopenedWindow, ::testing::ValuesIn(windows),
                         [](const auto &info) { return std::string(info.param.name); });

// Values no window stores, but a settings file may hold.
const char *const garbage[] = {"2147483647", "-2147483648", "99999999999999999999", "-99999999999999999999",
                               "&HFFFFFFFF", "1E+308", "0", "nonsense"};

using GarbagePlace = framedprogram;

// Each garbage value in the place, in the size, and in both: the window
// and its frame lie on the available screen.
TEST_P(GarbagePlace, OpensWholeOnTheScreen)
{
    const int number = GetParam().number;
    start();
    const QRect area = form->screen()->availableGeometry();
    for (const char *value : garbage) {
        for (const int spoilt : {0b0011, 0b1100, 0b1111}) { // bits: left, top, width, height
            int bit = 1;
            for (const auto &setting :
                 {settings::windowleft(number).name, settings::windowtop(number).name,
                  settings::windowwidth(number).name, settings::windowheight(number).name}) {
                savesetting(textsettingname{setting}, (spoilt & bit) ? value : (bit < 4 ? "3000" : "4000"));
                bit <<= 1;
            }
            QWidget *shown = show();
            ASSERT_TRUE(shown) << value;
            // The window manager may answer a correction a moment later.
            EXPECT_TRUE(kestreltest::waituntil([&] { return area.contains(shown->frameGeometry()); }, 2000))
                << value << " in " << spoilt << ": " << shown->frameGeometry().x() << ',' << shown->frameGeometry().y()
                << ' ' << shown->frameGeometry().width() << 'x' << shown->frameGeometry().height();
            EXPECT_GT(shown->width(), 20) << value << " in " << spoilt;
            EXPECT_GT(shown->height(), 20) << value << " in " << spoilt;
            shown->close();
            ASSERT_TRUE(kestreltest::waituntil([&] { return !window(number) || !window(number)->isVisible(); }));
            QApplication::processEvents();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Every, GarbagePlace, ::testing::ValuesIn(windows),
                         [](const auto &info) { return std::string(info.param.name); });

// The main window, reopened by a new start of the program.
using MainWindowPlace = framedprogram;

TEST_F(MainWindowPlace, ComesBackWhereItWasClosedStartAfterStart)
{
    if (!kestreltest::framedmissing().isEmpty())
        GTEST_SKIP() << kestreltest::framedmissing().toStdString();
    savesetting(settings::windowleft(mainwindow), "4500");
    savesetting(settings::windowtop(mainwindow), "2700");
    for (int round = 1; round <= 3; ++round) {
        start();
        kestreltest::settle(*form);
        EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(300, 180)) << "start " << round;
        form->close();
        ASSERT_TRUE(kestreltest::waituntil([this] { return !form->isVisible(); }));
        EXPECT_EQ(kestreltest::stored("Window1 Left") + ' ' + kestreltest::stored("Window1 Top"), "4500 2700")
            << "start " << round;
        debug.reset();
        form.reset();
        simulation.reset();
    }
}

TEST_F(MainWindowPlace, OpensWholeOnTheScreen)
{
    for (const char *value : garbage) {
        savesetting(settings::windowleft(mainwindow), value);
        savesetting(settings::windowtop(mainwindow), value);
        start();
        kestreltest::settle(*form);
        EXPECT_TRUE(form->screen()->availableGeometry().contains(form->frameGeometry())) << value;
        form->close();
        ASSERT_TRUE(kestreltest::waituntil([this] { return !form->isVisible(); }));
        debug.reset();
        form.reset();
        simulation.reset();
    }
}

// A window property as xprop shows it, "" when it cannot be read.
QString xproperty(const QWidget &window, const char *name)
{
    QProcess xprop;
    xprop.start("xprop", {"-id", QString::number(window.winId()), name});
    return xprop.waitForFinished(5000) ? QString::fromUtf8(xprop.readAllStandardOutput()) : QString();
}

// The title-bar buttons a window declares to the window manager (its Motif
// functions: minimise, maximise, close), as "min max close" in that order.
QString declaredbuttons(const QWidget &window)
{
    const QString hints = xproperty(window, "_MOTIF_WM_HINTS").section('=', 1);
    const QStringList fields = hints.split(',', Qt::SkipEmptyParts);
    if (fields.size() < 2)
        return "?";
    bool read = false;
    const uint flags = fields[0].trimmed().toUInt(&read, 16);
    const uint functions = fields[1].trimmed().toUInt(&read, 16);
    if (!(flags & 1) || (functions & 1)) // no functions given, or all of them
        return "min max close";
    QStringList buttons;
    for (const auto &[bit, name] : {std::pair{0x8u, "min"}, {0x10u, "max"}, {0x20u, "close"}})
        if (functions & bit)
            buttons << name;
    return buttons.join(' ');
}

struct titlebar {
    const char *name;
    std::function<QWidget *(framedprogram &)> open;
    const char *buttons; // as the window's design gives them
    bool fixedsize;      // so that no window manager offers to maximise it
};

using TitleBar = framedprogram;

// Dialogs and fixed-size windows declare only the buttons of their design,
// and the window manager offers no maximising where the design has no
// maximise button and the size is fixed. (openbox itself keeps the minimise
// and close buttons of every window, and a maximise button on every window
// whose size can change, whatever the window declares.)
TEST_F(TitleBar, DialogsAndFixedWindowsGetOnlyTheirButtons)
{
    if (!kestreltest::framedmissing().isEmpty())
        GTEST_SKIP() << kestreltest::framedmissing().toStdString();
    if (QStandardPaths::findExecutable("xprop").isEmpty())
        GTEST_SKIP() << "xprop is not installed";
    start();
    bool steprequest = false;
    const titlebar windows[] = {
        {"IN value dialog",
         [&steprequest](framedprogram &p) -> QWidget * {
             return new Form10(p.program().dialogservice(), steprequest, &p.mainform());
         },
         "", true},
        {"HEX value dialog", [](framedprogram &p) -> QWidget * { return new Form19(&p.mainform()); }, "", true},
        {"ASCII key dialog", [](framedprogram &p) -> QWidget * { return new Form18(&p.mainform()); }, "", true},
        {"Breakpoints Manager",
         [](framedprogram &p) -> QWidget * {
             p.program().simulation().m.programsize = 3;
             p.menu("menubreak");
             return openwindow(breakpointsmanagerwindow);
         },
         "min close", false},
        {"Simulation Log Viewer",
         [](framedprogram &p) -> QWidget * {
             p.menu("menulogviewer");
             return openwindow(logviewerwindow);
         },
         "min close", true},
    };
    for (const titlebar &entry : windows) {
        QPointer<QWidget> window = entry.open(*this);
        ASSERT_TRUE(window) << entry.name;
        window->show();
        // Framed by the window manager: on a loaded machine Qt may learn of the
        // frame late, the window's own property says it at once.
        ASSERT_TRUE(kestreltest::waituntil(
            [&] { return kestreltest::framed(*window) || xproperty(*window, "_NET_FRAME_EXTENTS").contains('='); }, 15000))
            << entry.name;
        kestreltest::settle(*window);
        EXPECT_EQ(declaredbuttons(*window), entry.buttons) << entry.name;
        if (entry.fixedsize) {
            EXPECT_FALSE(xproperty(*window, "_NET_WM_ALLOWED_ACTIONS").contains("MAXIMIZE")) << entry.name;
        }
        window->close();
        if (window && qobject_cast<QDialog *>(window.data()))
            delete window;
    }
}

} // namespace
