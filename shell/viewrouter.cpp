/*
 * Forwards the engine's view calls to the window concerned: through main, through the table in
 * debug, or through the window registry for closewindow. Pointers are tested on each call, so
 * windows may come and go between calls. Without a target the call is dropped, and one with a
 * result returns false, 0, an empty string or a default savefilechoice.
 */
#include "shell/viewrouter.h"

#include "common/ui/windowregistry.h"

#include <QWidget>

namespace kestrel {

void viewrouter::memorijaprint(int window)
{
    // Turns a window number into an index: memoryeditor1 + 2 gives 2. Numbers below memoryeditor1
    // give a negative index and are refused before the table is read.
    const int editor = window - memoryeditor1;
    if (editor >= 0 && editor < static_cast<int>(debug.memoryeditors.size()) && debug.memoryeditors[editor])
        debug.memoryeditors[editor]->memorijaprint();
}

void viewrouter::ioprint()
{
    if (debug.ioportseditor)
        debug.ioportseditor->ioprint();
}

void viewrouter::drawlines()
{
    if (debug.breakpointsmanager)
        debug.breakpointsmanager->drawlines();
}

void viewrouter::refreshwatch()
{
    if (debug.watchvariables)
        debug.watchvariables->refreshwatch();
}

void viewrouter::logclean()
{
    if (debug.simulationlogviewer)
        debug.simulationlogviewer->logclean();
}

void viewrouter::logadd(QLatin1StringView record)
{
    if (debug.simulationlogviewer)
        debug.simulationlogviewer->logadd(record);
}

bool viewrouter::logaccepts() { return debug.simulationlogviewer && debug.simulationlogviewer->logaccepts(); }

void viewrouter::refreshdevice(int device)
{
    if (debug.peripheraldevices)
        debug.peripheraldevices->refreshdevice(device);
}

void viewrouter::closewindow(int window)
{
    if (QWidget *open = openwindow(window))
        open->close();
}

void viewrouter::resetwatchlist()
{
    if (debug.watchlist)
        debug.watchlist->resetwatchlist();
}

// Without a watch list, sort keeps the value the caller gave it.
void viewrouter::loadwatchlist(int32_t &sort)
{
    if (debug.watchlist)
        debug.watchlist->loadwatchlist(sort);
}

bool viewrouter::watchlistleftout() const { return debug.watchlist && debug.watchlist->watchlistleftout(); }

uint8_t viewrouter::invaluedialog(const QString &label1, const QString &label2, bool &steprequest)
{
    // Cleared first, so the caller reads a defined value even when there is no main window to
    // answer.
    steprequest = false;
    return main ? main->invaluedialog(label1, label2, steprequest) : 0;
}

void viewrouter::ekran()
{
    if (main)
        main->ekran();
}

void viewrouter::controlschanged()
{
    if (main)
        main->controlschanged();
}

void viewrouter::ratechanged()
{
    if (main)
        main->ratechanged();
}

void viewrouter::programfilechanged()
{
    if (main)
        main->programfilechanged();
}

QString viewrouter::openprogramdialog(const QString &folder) { return main ? main->openprogramdialog(folder) : QString(); }

savefilechoice viewrouter::saveprogramdialog(const QString &folder)
{
    return main ? main->saveprogramdialog(folder) : savefilechoice{};
}

} // namespace kestrel
