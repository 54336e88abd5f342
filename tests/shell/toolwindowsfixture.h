// The fixture of the tests that start the real program with its tool
// windows: the main window's fixture, and the commands of the tool windows
// registered as the program's start registers them.
#pragma once

#include "debugwindows/ui/debugwindowset.h"
#include "shell/toolwindows.h"
#include "tests/shell/mainwindowfixture.h"

#include <QApplication>

#include <memory>

namespace kestreltest {

class toolwindowstest : public mainwindowtest {
protected:
    std::unique_ptr<kestrel::debugwindowset> debug;

    // The session, the main window and the tool windows' commands, not
    // started yet (the main window's autostart or startwindow() follows).
    void createwithtoolwindows(const QString &programfolder = {})
    {
        createwindow(programfolder);
        debug = std::make_unique<kestrel::debugwindowset>(simulation->simulation(), simulation->dialogservice(),
                                                          simulation->router().debugviews());
        kestrel::registertoolwindows(*simulation, *form, *debug);
    }

    // The tool windows close before the debugging windows they use go.
    void TearDown() override
    {
        kestrel::closetoolwindows();
        QApplication::processEvents();
        debug.reset();
        mainwindowtest::TearDown();
    }
};

} // namespace kestreltest
