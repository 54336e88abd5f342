// The menu bars of every window that has one, drawn in every colour theme:
// their captions must stand out from the bar.
#include "common/settingsstore.h"
#include "common/ui/textviewer.h"
#include "common/ui/windowregistry.h"
#include "debugwindows/ui/debugwindowset.h"
#include "shell/applythemeall.h"
#include "shell/colortheme.h"
#include "shell/toolwindowcommands.h"
#include "shell/toolwindows.h"
#include "tests/shell/toolwindowsfixture.h"

#include <QAction>
#include <QMenuBar>

#include <map>

namespace {

using namespace kestrel;

class MenuBarThemes : public kestreltest::toolwindowstest {
protected:

    // The program's own start, then every window with a menu bar opened
    // the way the user opens it.
    void openwindowswithmenus()
    {
        createwithtoolwindows();
        startwindow();
        for (const char *item : {"menuassembler", "menucompiler", "menudisassembler", "menulogviewer", "menuwatch"})
            form->findChild<QAction *>(item)->trigger();
        QApplication::processEvents();
        QWidget *compiler = openwindow(12);
        ASSERT_TRUE(compiler);
        compiler->findChild<QAction *>("menuanothereditor")->trigger();
        showviewer("Viewer", "text");
        QApplication::processEvents();
    }

    static std::map<QString, QMenuBar *> menubars()
    {
        std::map<QString, QMenuBar *> bars;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible())
                for (QMenuBar *bar : window->findChildren<QMenuBar *>())
                    if (bar->window() == window)
                        bars[window->objectName()] = bar;
        return bars;
    }
};

TEST_F(MenuBarThemes, EveryMenuCaptionIsReadableInEveryTheme)
{
    // The windows open under a dark theme, then the theme changes through all of them.
    savesetting("Color Theme", "HaXb0x");
    openwindowswithmenus();
    const std::map<QString, QMenuBar *> bars = menubars();
    for (const char *window : {"Form1", "Form6", "Form9", "Form12", "Form16", "Form39", "Form63", "Form65"})
        EXPECT_TRUE(bars.count(window)) << window;
    // The items shown only at times (STEP, Go To Next Error) are shown too.
    for (const auto &[window, bar] : bars)
        for (QAction *action : bar->actions())
            action->setVisible(true);

    const auto expectreadable = [&](const char *theme) {
        for (const auto &[window, bar] : bars) {
            for (QAction *action : bar->actions()) {
                const kestreltest::shown caption = kestreltest::shownin(bar, bar->actionGeometry(action));
                EXPECT_GE(caption.contrast(), 4.5) << theme << ", " << window.toStdString() << ", "
                                                   << action->text().toStdString() << ": "
                                                   << caption.caption.name().toStdString() << " on "
                                                   << caption.background.name().toStdString();
            }
        }
    };
    expectreadable("HaXb0x as opened");
    for (const colortheme &theme : colorthemes()) {
        savesetting("Color Theme", theme.name);
        loadcolortheme();
        applythemeall();
        expectreadable(theme.name);
    }
}

} // namespace
