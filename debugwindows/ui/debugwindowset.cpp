/*
 * Builds each tool window at its first request, keeps it in a unique_ptr and passes later requests
 * to the same object, whose showwindow reloads or raises it. The destructor closes the windows
 * before the pointers delete them.
 */
#include "debugwindows/ui/debugwindowset.h"

#include "debugwindows/ui/ioportseditor.h"
#include "debugwindows/ui/memoryeditor.h"
#include "debugwindows/ui/peripheraldeviceswindow.h"
#include "debugwindows/ui/watchwindow.h"

namespace kestrel {

debugwindowset::debugwindowset(simulator &simulation, dialogs &dialogservice, debugviewtable &views)
    : sim(simulation), dialog(dialogservice), table(views)
{
}

debugwindowset::~debugwindowset()
{
    // Open windows still run their closing steps (flags, slots, settings).
    for (auto &editor : memoryeditors)
        if (editor)
            editor->close();
    if (ioports)
        ioports->close();
    if (devices)
        devices->close();
    if (watchwindow)
        watchwindow->close();
}

memoryeditorwindow &debugwindowset::showmemoryeditor(int editor)
{
    // at() throws std::out_of_range for an editor number outside 0..2.
    auto &window = memoryeditors.at(static_cast<size_t>(editor));
    if (!window)
        window = std::make_unique<memoryeditorwindow>(sim, table, editor);
    window->showwindow();
    return *window;
}

Form20 &debugwindowset::showioportseditor()
{
    if (!ioports)
        ioports = std::make_unique<Form20>(sim, table);
    ioports->showwindow();
    return *ioports;
}

Form5 &debugwindowset::showperipheraldevices()
{
    if (!devices)
        devices = std::make_unique<Form5>(sim, dialog, table);
    devices->showwindow();
    return *devices;
}

// watches reaches the window only when it is first built; later calls show that same window and
// ignore the argument.
Form39 &debugwindowset::showwatchvariables(watchlistmodel &watches)
{
    if (!watchwindow)
        watchwindow = std::make_unique<Form39>(watchwindowlinks{sim, watches, dialog, table});
    watchwindow->showwindow();
    return *watchwindow;
}

} // namespace kestrel
