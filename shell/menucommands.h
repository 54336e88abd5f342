// Commands that windows built apart from the main window hand to its menu
// items. An item whose window does not exist yet stays disabled until its
// window's code sets its command here (for example the assembler window:
// setmenucommand("menuassembler", showassemblerwindow)); the item is enabled
// from then on, also when the main window is already open.
#pragma once

#include <QString>

#include <functional>

namespace kestrel {

using menucommand = std::function<void()>;

void setmenucommand(const QString &item, menucommand command);

// The command set for the item, or an empty function.
menucommand findmenucommand(const QString &item);

// Called with the item's name whenever a command is set (the main window
// enables the item); one listener at a time, an empty one removes it.
void setmenucommandlistener(std::function<void(const QString &)> listener);

} // namespace kestrel
