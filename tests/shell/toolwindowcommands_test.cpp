// The tool windows reached from the main window: every outside menu item
// gets its window, and the auto start opens the real windows through them.
#include "shell/toolwindowcommands.h"

#include "common/settingsstore.h"
#include "common/ui/windowregistry.h"
#include "debugwindows/ui/debugwindowset.h"
#include "shell/mainwindow.h"
#include "shell/menucommands.h"
#include "shell/session.h"
#include "shell/toolwindows.h"
#include "tests/shell/mainwindowfixture.h"

#include <QAction>

namespace {

using namespace kestrel;

class ToolWindowCommands : public kestreltest::mainwindowtest {
protected:
    std::unique_ptr<debugwindowset> debug;

    // The program's own start: the session, the main window, the tool
    // windows' commands, then the auto start.
    void start()
    {
        createwindow();
        debug = std::make_unique<debugwindowset>(simulation->simulation(), simulation->dialogservice(),
                                                 simulation->router().debugviews());
        registertoolwindows(*simulation, *form, *debug);
        form->autostart();
    }

    void TearDown() override
    {
        closetoolwindows();
        QApplication::processEvents();
        for (const char *item : items)
            setmenucommand(item, {});
        debug.reset();
        mainwindowtest::TearDown();
    }

    static constexpr const char *items[] = {
        "menueditor",      "menudisassembler", "menuperipheral",  "menuio",
        "menueditor2",     "menueditor3",      "menuassembler",   "menubreak",
        "menucompiler",    "menulogviewer",    "menuinteractive", "menuwatch",
        "menuhelptopics",  "menubasiccompilerreferencemanual",    "menuexternalmodulesmanual",
        "menuupdates",     "menubugreport",    "menuabout"};
};

TEST_F(ToolWindowCommands, EveryOutsideItemHasItsWindow)
{
    start();
    for (const char *item : items) {
        EXPECT_TRUE(findmenucommand(item)) << item;
        EXPECT_TRUE(form->findChild<QAction *>(item)->isEnabled()) << item;
    }
}

TEST_F(ToolWindowCommands, TheAutoStartOpensTheRealWindows)
{
    savesetting(settings::autostartremember, "0");
    const struct {
        const textsetting &flag;
        int window;
    } flagged[] = {{settings::autostartprogram, 2},  {settings::autostartprogram3, 4},
                   {settings::autostartports, 20},   {settings::autostartdevices, 5},
                   {settings::autostartassembler, 6}, {settings::autostartcompiler, 12},
                   {settings::autostartinter, 17},   {settings::autostartwatch, 39}};
    for (const auto &entry : flagged)
        savesetting(entry.flag, "1");
    start();
    for (const auto &entry : flagged) {
        QWidget *window = openwindow(entry.window);
        ASSERT_TRUE(window) << entry.window;
        EXPECT_TRUE(window->isVisible()) << entry.window;
    }
    EXPECT_FALSE(openwindow(3)); // "Auto Start Program 2" was left off
}

} // namespace
