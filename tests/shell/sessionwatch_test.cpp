// The session's watch list: a program load through the session fills it,
// and the view router hands the engine's refresh to the open watch window.
#include "debugwindows/ui/debugwindowset.h"
#include "debugwindows/ui/watchwindow.h"
#include "debugwindows/watchlist.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"
#include "shell/session.h"
#include "tests/support/widgettest.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrel;

namespace {

// ASSERT_TRUE leaves only this helper, so after a failed open the calling test runs on with a
// failure recorded and no file written.
void writefile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(SessionWatch, LoadFillsTheListAndTheRouterRefreshesTheWindow)
{
    kestreltest::clearsettings();
    QTemporaryDir folder;
    const QString base = folder.path() + "/prog";
    writefile(base + ".bas", "dim x as integer\r\n");
    writefile(base + ".asm", "\tHLT\r\n");
    // The one byte 76H is the 8085's HLT, the same program as the .asm source.
    writefile(base + ".obj", QByteArray(1, '\x76'));
    // Of the four files this listing alone tells where x lives, so the watch depends on it. FEFEH
    // and -2 are one address: 65536 - 2 = 65278 = FEFEH.
    writefile(base + ".lst", "0000           ; Compiled with: 8085 Kestrel v3.36\r\n"
                             "0000           ;       The address of 'x' (integer) (global) is FEFEH (-2)\r\n");

    session simulation(folder.path() + '/', folder.path());
    simulation.programs().lastpath = folder.path() + '/';
    simulation.programs().clearmemory();
    ASSERT_TRUE(simulation.programs().loadprogramfile("prog.obj"));
    ASSERT_EQ(simulation.watches().watchcount(), 1);

    debugwindowset windows(simulation.simulation(), simulation.dialogservice(), simulation.router().debugviews());
    Form39 *window = &windows.showwatchvariables(simulation.watches());
    EXPECT_TRUE(simulation.simulation().formopen[watchvariables]);
    auto *list = window->findChild<QPlainTextEdit *>("Text1");
    EXPECT_EQ(list->toPlainText(), "x (FEFE) = \t0\n");
    // Writing the cell directly does not touch the window; refreshregisters starts the refresh.
    // The text is polled because it need not have changed by the time that call returns.
    simulation.simulation().m.memory[0xFEFE] = 7;
    simulation.simulation().refreshregisters();
    EXPECT_TRUE(kestreltest::waituntil([list] { return list->toPlainText() == "x (FEFE) = \t7\n"; }));

    // Clearing memory also empties the watch list, and the open window has to follow without being
    // reopened.
    simulation.programs().clearmemory();
    EXPECT_TRUE(kestreltest::waituntil([list] { return list->toPlainText().isEmpty(); }));
    // Closing resets both the engine's open flag and the router's pointer, so no refresh is routed
    // to a closed window. The window object itself survives, as the same address comes back below.
    window->close();
    EXPECT_FALSE(simulation.simulation().formopen[watchvariables]);
    EXPECT_EQ(simulation.router().debugviews().watchvariables, nullptr);

    // Opened again, the same window loads again.
    simulation.simulation().m.memory[0xFEFE] = 0;
    // The list was emptied by clearmemory, so it has to be filled again before the window has
    // anything to show.
    ASSERT_TRUE(simulation.programs().loadprogramfile("prog.obj"));
    EXPECT_EQ(&windows.showwatchvariables(simulation.watches()), window);
    EXPECT_EQ(simulation.router().debugviews().watchvariables, window);
    EXPECT_EQ(list->toPlainText(), "x (FEFE) = \t0\n");
}
