// The memory editors, the I/O ports editor, the peripheral devices window
// and the watch window of the process. The set makes each window the first time it is
// asked for (the shell hands these calls to the main window's menu items,
// and so to the auto start) and keeps it until the set ends: closing a
// window only hides it.
#pragma once

#include <array>
#include <memory>

namespace kestrel {

class dialogs;
class simulator;
class memoryeditorwindow;
class Form20;
class Form5;
class Form39;
class watchlistmodel;
struct debugviewtable;

class debugwindowset {
public:
    debugwindowset(simulator &sim, dialogs &dialog, debugviewtable &table);
    ~debugwindowset();
    debugwindowset(const debugwindowset &) = delete;
    debugwindowset &operator=(const debugwindowset &) = delete;

    // Each opens its window, or brings the open one to the front.
    memoryeditorwindow &showmemoryeditor(int editor); // 0, 1 or 2
    Form20 &showioportseditor();
    Form5 &showperipheraldevices();
    Form39 &showwatchvariables(watchlistmodel &watches);

private:
    simulator &sim;
    dialogs &dialog;
    debugviewtable &table;
    std::array<std::unique_ptr<memoryeditorwindow>, 3> memoryeditors;
    std::unique_ptr<Form20> ioports;
    std::unique_ptr<Form5> devices;
    std::unique_ptr<Form39> watchwindow;
};

} // namespace kestrel
