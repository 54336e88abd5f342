// Every window and dialog of the program, opened as a user opens it from
// the main window: none shows a one-line caption cut.
#include "common/ui/windowregistry.h"
#include "debugwindows/ui/debugwindowset.h"
#include "shell/menucommands.h"
#include "shell/toolwindowcommands.h"
#include "shell/toolwindows.h"
#include "tests/shell/mainwindowfixture.h"

#include <QAction>
#include <QMenu>
#include <QSet>

namespace {

using namespace kestrel;

class Captions : public kestreltest::mainwindowtest {
protected:
    std::unique_ptr<debugwindowset> debug;

    void start()
    {
        createwindow();
        debug = std::make_unique<debugwindowset>(simulation->simulation(), simulation->dialogservice(),
                                                 simulation->router().debugviews());
        registertoolwindows(*simulation, *form, *debug);
        startwindow();
    }

    void TearDown() override
    {
        closetoolwindows();
        QApplication::processEvents();
        for (const QString &item : outsideitems)
            setmenucommand(item, {});
        debug.reset();
        mainwindowtest::TearDown();
    }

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
        const QSet<QWidget *> before = shownwindows();
        auto found = std::make_shared<QStringList>();
        auto done = std::make_shared<bool>(false);
        auto seen = std::make_shared<int>(0);
        auto *poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [=] {
            const QSet<QWidget *> opened = shownwindows() - before;
            if (opened.isEmpty() || ++*seen < 5) // a few turns, so that the windows are laid out and painted
                return;
            poll->stop();
            for (QWidget *window : opened) {
                for (const QString &cut : kestreltest::cutcaptions(window))
                    *found << window->windowTitle() + ": " + cut;
                if (auto *dialog = qobject_cast<QDialog *>(window))
                    dialog->done(0);
                else
                    window->close();
            }
            *done = true;
            poll->deleteLater();
        });
        poll->start(10);
        command();
        EXPECT_TRUE(kestreltest::waituntil([done] { return *done; })) << "no window opened";
        QApplication::processEvents();
        return *found;
    }

    QStringList outsideitems;
};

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
        QAction *action = form->findChild<QAction *>(item);
        cut << cutin([action] { action->trigger(); });
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
}

} // namespace
