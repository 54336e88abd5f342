// Every window and dialog of the program, opened as a user opens it from
// the main window: none shows a one-line caption cut.
#include "basic/ui/secondeditor.h"
#include "basic/ui/warningswindow.h"
#include "common/ui/infobox.h"
#include "common/ui/inputbox.h"
#include "common/ui/messagebox.h"
#include "common/ui/windowregistry.h"
#include "debugwindows/ui/breakpointswindow.h"
#include "debugwindows/ui/debugwindowset.h"
#include "debugwindows/ui/valuedialogs.h"
#include "debugwindows/ui/watchdialogs.h"
#include "engine/simulator.h"
#include "help/ui/bugreportwindow.h"
#include "help/ui/developerwindow.h"
#include "shell/menucommands.h"
#include "shell/toolwindowcommands.h"
#include "shell/toolwindows.h"
#include "tests/shell/toolwindowsfixture.h"
#include "tests/support/fakesourcedialogs.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QMenu>
#include <QSet>

namespace {

using namespace kestrel;

// Checks captions by running a command while a timer watches for the windows it opens. The main
// window and tool windows must exist first, so a test calls start() before its first cutin().
class Captions : public kestreltest::toolwindowstest {
protected:

    void start()
    {
        createwithtoolwindows();
        startwindow();
    }

    void TearDown() override
    {
        for (const QString &item : outsideitems)
            setmenucommand(item, {});
        toolwindowstest::TearDown();
    }

    // Menus and tooltips are top-level widgets in Qt too, so they are left out; otherwise a
    // passing tooltip would count as a window that the command opened.
    static QSet<QWidget *> shownwindows()
    {
        QSet<QWidget *> shown;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible() && !qobject_cast<QMenu *>(window) && window->windowType() != Qt::ToolTip)
                shown.insert(window);
        return shown;
    }

    // Runs the command, waits for the windows it opens (modal or not),
    // and returns the cut captions of each, named by its title; the new
    // windows are closed again.
    QStringList cutin(const std::function<void()> &command)
    {
        // Taken before the command runs, so that the main window and whatever else is already open
        // are neither checked nor closed.
        const QSet<QWidget *> before = shownwindows();
        // The results are shared pointers because the timer's lambda captures by value and can run
        // after this function has returned, when plain locals would be gone.
        auto found = std::make_shared<QStringList>();
        auto done = std::make_shared<bool>(false);
        auto seen = std::make_shared<int>(0);
        auto *poll = new QTimer;
        // The poll has to be set up before the command runs. A command that opens a modal dialog
        // does not return until the dialog ends, and the timer still fires inside the dialog's own
        // event loop.
        QObject::connect(poll, &QTimer::timeout, [=] {
            const QSet<QWidget *> opened = shownwindows() - before;
            // The counter is raised just on turns that find a new window, because the left side of
            // the || is tested first. With a 10 ms interval, the fifth such turn comes about 40 ms
            // after the window is first seen.
            if (opened.isEmpty() || ++*seen < 5) // a few turns, so that the windows are laid out and painted
                return;
            // Stopped before the windows are closed, so that no further turn examines them again
            // if closing one lets events run.
            poll->stop();
            for (QWidget *window : opened) {
                for (const QString &cut : kestreltest::cutcaptions(window))
                    *found << window->windowTitle() + ": " + cut;
                for (const QString &small : smallcaptions(window))
                    *found << window->windowTitle() + ": " + small + " (made too small to read)";
                // done(0) ends a running exec() with the rejected result, which lets command()
                // return. A plain window has no such loop and is just closed.
                if (auto *dialog = qobject_cast<QDialog *>(window))
                    dialog->done(0);
                else
                    window->close();
            }
            *done = true;
            // The lambda is still running as the timer's own slot here, so the timer is deleted
            // later from the event loop and not at once.
            poll->deleteLater();
        });
        poll->start(10);
        // For a modal dialog the check is already over when this returns. For other windows it
        // returns straight away, and the wait below runs the event loop in which the timer fires.
        command();
        EXPECT_TRUE(kestreltest::waituntil([done] { return *done; })) << "no window opened";
        QApplication::processEvents();
        return *found;
    }

    // The captions that were made smaller than a readable size (6 points,
    // 8 pixels) to fit.
    static QStringList smallcaptions(const QWidget *window)
    {
        QStringList small;
        // isVisibleTo leaves out controls that are hidden inside the window. A size of exactly 6
        // points still passes.
        for (const QWidget *control : window->findChildren<QWidget *>())
            if (control->isVisibleTo(window) && control->font().pointSizeF() < 6
                && (qobject_cast<const QLabel *>(control) || qobject_cast<const QAbstractButton *>(control)))
                small << (qobject_cast<const QLabel *>(control) ? static_cast<const QLabel *>(control)->text()
                                                                : static_cast<const QAbstractButton *>(control)->text());
        return small;
    }

    QStringList outsideitems;
};

// The findings of the whole list are gathered and compared once at the end, so one run reports the
// cut captions of many windows together.
TEST_F(Captions, EveryWindowAndDialogOfTheMenusShowsItsCaptionsWhole)
{
    start();
    QStringList cut;
    for (const char *item : {"menueditor", "menudisassembler", "menuperipheral", "menuio", "menueditor2", "menueditor3",
                             "menuassembler", "menucompiler", "menulogviewer", "menuinteractive", "menuwatch",
                             "menuexternal", "menushortcuts", "menuautostart", "menuclock", "menuaddress", "menuoffset",
                             "menuultimaterefresh", "menueditorsetup", "menucolors", "menuhelptopics",
                             "menubasiccompilerreferencemanual", "menuexternalmodulesmanual", "menuupdates",
                             "menubugreport", "menuabout"}) {
        // The strings are the object names of the main window's actions; triggering one runs the
        // same handler as choosing the menu item.
        QAction *action = form->findChild<QAction *>(item);
        cut << cutin([action] { action->trigger(); });
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
}

// The dialogs and windows that the tool windows and the run open, each as
// it is opened there, with the texts the program gives it.
TEST_F(Captions, EveryDialogOfTheToolWindowsAndTheRunShowsItsCaptionsWhole)
{
    start();
    dialogs &dialog = simulation->dialogservice();
    simulator &sim = simulation->simulation();
    QStringList cut;
    // Capturing locals by reference is fine in these commands, since cutin() calls the command
    // itself and keeps no copy of it for later.
    cut << cutin([&] {
        bool steprequest = false;
        askinvalue(dialog, "0000H: IN 00H", "Enter data received on port 00H [00-FF].", steprequest);
    });
    cut << cutin([&] { askbytevalue(0, form.get()); });
    cut << cutin([&] { askasciikey(form.get()); });
    cut << cutin([&] { Form40(simulation->watches(), dialog, form.get()).exec(); });
    cut << cutin([&] { showchangevaluedialog(simulation->watches(), dialog); });
    // The breakpoints window wants a program to be present, so the size is set before the window
    // is opened.
    sim.m.programsize = 3;
    cut << cutin([&] { showbreakpointswindow({sim, simulation->programs(), dialog, simulation->router().debugviews()}); });
    cut << cutin([&] { showsecondeditor(basicwindowlinks{sim, simulation->programs(), dialog, nullptr, nullptr, {}, {}, {}, {}}); });
    kestreltest::fakesourcedialogs<> files;
    bool warningsopen = false;
    cut << cutin([&] {
        showcompilerwarnings("Warning: Variable 'count' is declared but never used. (line 1)\r\n", true, warningsopen,
                             files, {});
    });
    cut << cutin([] { mymsgbox("Please load program file first.", msginfo); });
    cut << cutin([] { myinputbox("Enter new Source Explorer Font Size [7-10].", "Source Explorer", "8"); });
    cut << cutin([this] { showmessage(form.get(), "Total number of executed instructions is 22834506041."); });
    closeinfobox();
    QWidget qb;
    cut << cutin([&] { (new Form09(dialog, folder.path() + '/', &qb))->show(); }); // closing deletes it
    // Opened outside cutin(), so the report window belongs to the earlier windows: the click below
    // checks and closes just what its button opens, and the report has to be closed by hand.
    Form61 *report = showbugreportwindow();
    cut << cutin([report] { QTest::mouseClick(report->findChild<QPushButton *>("Command2"), Qt::LeftButton); });
    report->close();
    EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
}

} // namespace
