// The auto start: at start-up, reopening the tool windows and reloading the
// program of the last session as the "Auto Start ..." settings say; at exit,
// remembering which of those windows were open.
#pragma once

#include <QString>

#include <functional>

namespace kestrel {

// Opens, in this order, the windows whose flag is exactly 1 (BASIC compiler,
// assembler, then the program reload through autostartload, then the three
// memory editors, the peripheral devices, the I/O ports editor, the
// interactive assembler editor and the watch window), yielding to the event
// queue after reading the flags and after each step. A window is opened
// through its Tools menu command; one that has none yet is skipped.
void autostart(const std::function<void()> &autostartload);

// With "Auto Start Remember" on (any whole number but 0), sets the nine
// window flags from the windows open now and saves the current program
// file as "Auto Start Hex File".
void rememberopenwindows(const QString &programfile);

} // namespace kestrel
