// The auto start: at start-up, reopening the tool windows and reloading the
// program of the last session as the "Auto Start ..." settings say; at exit,
// remembering which of those windows were open.
#pragma once

#include "common/settingscatalogue.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace kestrel {

// The thirteen flags, in the order of the Auto Start Options dialog: the nine
// windows, the three files, and "Remember Last Session".
inline constexpr int autostartflagcount = 13;
inline constexpr std::array<textsetting, autostartflagcount> autostartsettings = {
    settings::autostartprogram,   settings::autostartdevices,  settings::autostartports,
    settings::autostartprogram2,  settings::autostartprogram3, settings::autostartassembler,
    settings::autostartcompiler,  settings::autostartinter,    settings::autostartwatch,
    settings::autostarthex,       settings::autostartbas,      settings::autostartasm,
    settings::autostartremember,
};
using autostartflags = std::array<int32_t, autostartflagcount>;

// Each flag as the whole number its text begins with (a missing one is
// created with its default).
autostartflags loadautostart();
// Each flag as decimal text.
void saveautostart(const autostartflags &flags);

// One window that the auto start reopens: its flag, its window number, and
// the main window's menu item whose command opens it (shell/menucommands.h).
// A window joins the auto start by setting that command; until then its
// entry is skipped.
struct autostartwindow {
    textsetting flag;
    int window;
    const char *menuitem;
    bool yieldafter; // the last window of its step
};

// In the order of the reopening; the program reload comes after the first
// reloadafter entries.
inline constexpr int reloadafter = 2;
inline constexpr std::array<autostartwindow, 9> autostartwindows = {{
    {settings::autostartcompiler, 12, "menucompiler", true},    // BASIC compiler window
    {settings::autostartassembler, 6, "menuassembler", true},   // assembler window
    {settings::autostartprogram, 2, "menueditor", false},       // "Memory Editor"
    {settings::autostartprogram2, 3, "menueditor2", false},     // "Memory Editor 2"
    {settings::autostartprogram3, 4, "menueditor3", false},     // "Memory Editor 3"
    {settings::autostartdevices, 5, "menuperipheral", false},   // "Peripheral Devices"
    {settings::autostartports, 20, "menuio", true},             // "I/O Ports Editor"
    {settings::autostartinter, 17, "menuinteractive", true},    // "Interactive Assembler Editor"
    {settings::autostartwatch, 39, "menuwatch", true},          // "Watch Variables"
}};

// Opens, in the order above, the windows whose flag is exactly 1, with the
// program reload through autostartload (when "Auto Start Hex" is exactly 1)
// after the assembler window; yields to the event queue after reading the
// flags and after each step.
void autostart(const std::function<void()> &autostartload);

// With "Auto Start Remember" on (any whole number but 0), sets the nine
// window flags from the windows open now and saves the current program
// file as "Auto Start Hex File".
void rememberopenwindows(const QString &programfile);

} // namespace kestrel
