/*
 * Turns the numbers of menu commands into texts, captions and control names, and keeps a layout of
 * such numbers in the settings. Loading checks the stored numbers and writes them straight back
 * through the save routine, which packs the lines, so the loaded layout and the stored one agree.
 * Raising filled lines over empty ones is a separate step that changes the layout in memory until
 * the caller saves it.
 */
#include "shell/shortcutlayout.h"

#include "common/settingsstore.h"
#include "shell/mainmenus.h"

#include <algorithm>

namespace kestrel {

namespace {

// In the order of the main window's menu items (mainmenuitems()).
const char *const itemtexts[shortcutitemcount] = {
    "File - Clear Memory",
    "File - Load Program",
    "File - Save Memory",
    "Simulation - Start",
    "Simulation - Step",
    "Simulation - Stop",
    "Rate - Step By Step",
    "Rate - Slow",
    "Rate - Normal",
    "Rate - Fast",
    "Rate - Extremely Fast",
    "Rate - Ultimate",
    "Tools - Memory Editor",
    "Tools - Disassembler",
    "Tools - Peripheral Devices",
    "Tools - I/O Ports Editor",
    "Tools - Memory Editor 2",
    "Tools - Memory Editor 3",
    "Tools - Assembler",
    "Tools - Breakpoints Manager",
    "Tools - BASIC Compiler",
    "Tools - Simulation Log Viewer",
    "Tools - Interactive Assembler Editor",
    "Tools - Watch Variables",
    "Tools - External Modules",
    "Options - Enable Logging",
    "Options - Shortcuts Panel Configuration",
    "Options - HLT Stops Simulation",
    "Options - FF Power On Defaults",
    "Options - Refresh Memory Editor",
    "Options - Refresh Breakpoints Manager",
    "Options - Save Positions",
    "Options - Save Always On Top",
    "Options - Auto Start Options",
    "Options - Change Clock Frequency",
    "Options - Change Starting Address",
    "Options - Change Offset Address For OBJ Files Loading",
    "Options - Prompt For Value Before IN Instruction",
    "Options - Enable IN/OUT Instructions Logging",
    "Options - Show Confirmation Boxes",
    "Options - Change Ultimate Rate Refresh Interval",
    "Options - Editor Setup",
    "Options - Change Color Theme",
    "Help - Help Topics",
    "Help - BASIC Compiler Reference Manual",
    "Help - External Modules Manual",
    "Help - Check For Updates",
    "Help - Bug Report Interface",
    "Help - About 8085 Kestrel",
};

bool validitem(int item) { return item >= 1 && item <= shortcutitemcount; }

} // namespace

QString shortcutitem(int item) { return validitem(item) ? QString(itemtexts[item - 1]) : emptyshortcut; }

QString shortcutcaption(int item)
{
    // For "File - Load Program" the dash is found at 4 and the text from 7 on is "Load Program".
    // The empty item has no dash and comes back whole, so callers can compare it with
    // emptyshortcut.
    const QString text = shortcutitem(item);
    const qsizetype dash = text.indexOf(" - ");
    return dash < 0 ? text : text.mid(dash + 3);
}

// Relies on mainmenuitems() having the same order as itemtexts. Callers must expect null for item
// 0 or a number out of range.
const char *shortcutmenuitem(int item) { return validitem(item) ? mainmenuitems()[item - 1].name : nullptr; }

bool shortcutlayout::lineempty(int index) const
{
    return std::ranges::all_of(line[index], [](int32_t item) { return item == 0; });
}

shortcutlayout loadshortcutlayout()
{
    shortcutlayout layout;
    for (int slot = 0; slot < settings::shortcutslots; ++slot)
        for (int index = 0; index < settings::shortcutlines; ++index) {
            // The setting's name counts lines from 1, the array from 0; slots count from 0 in
            // both.
            const int32_t item = getsettingnum(settings::shortcutframeslot(index + 1, slot));
            layout.line[index][slot] = item >= 0 && item <= shortcutitemcount ? item : 0;
        }
    const int32_t lines = getsettingnum(settings::shortcutframelines);
    layout.lines = lines >= 0 && lines <= settings::shortcutlines ? lines : 0;
    saveshortcutlayout(layout);
    return layout;
}

void saveshortcutlayout(shortcutlayout &layout)
{
    packshortcutlines(layout);
    savesettingnum(settings::shortcutframelines, layout.lines);
    for (int index = 0; index < settings::shortcutlines; ++index)
        for (int slot = 0; slot < settings::shortcutslots; ++slot)
            savesettingnum(settings::shortcutframeslot(index + 1, slot), layout.line[index][slot]);
}

void packshortcutlines(shortcutlayout &layout)
{
    // The partition must be the stable one to keep the order: 0, 7, 0, 3 becomes 7, 3, 0, 0.
    for (auto &line : layout.line)
        std::ranges::stable_partition(line, [](int32_t item) { return item != 0; });
}

void packshortcutrows(shortcutlayout &layout)
{
    auto &line = layout.line;
    // The second line is refilled before the first is tested, so a lone third line climbs two
    // places: to the second here and to the first below.
    if (layout.lineempty(1)) {
        line[1] = line[2];
        line[2] = {};
    }
    if (layout.lineempty(0)) {
        line[0] = line[1];
        line[1] = line[2];
        line[2] = {};
    }
    // Tested from 3 down, so one pass can lower the count by several: three empty lines take it
    // from 3 to 2, 1 and then 0.
    if (layout.lineempty(2) && layout.lines == 3)
        layout.lines = 2;
    if (layout.lineempty(1) && layout.lines == 2)
        layout.lines = 1;
    if (layout.lineempty(0) && layout.lines == 1)
        layout.lines = 0;
}

} // namespace kestrel
