// The shortcuts panel without its window: the 49 commands that may sit on
// it (the main window's menu items, in menu order), and the layout of up to
// three lines of nine slots kept in the settings ("Shortcut Frame Lines",
// "Shortcut Frame Line1 0" .. "Shortcut Frame Line3 8").
#pragma once

#include "common/settingscatalogue.h"

#include <QString>

#include <array>
#include <cstdint>

namespace kestrel {

// Item 0 is the empty item "   "; items 1..49 are "Menu - Item" texts.
inline constexpr int shortcutitemcount = 49;
inline const QString emptyshortcut = QStringLiteral("   ");

// The full text of item 0..49 ("Simulation - Start"), and its short
// caption, the part after the first " - " ("Start").
QString shortcutitem(int item);
QString shortcutcaption(int item);
// The control name of the main window's menu item that item 1..49 runs.
const char *shortcutmenuitem(int item);

struct shortcutlayout {
    int32_t lines = 0; // 0 (panel off) to 3
    std::array<std::array<int32_t, settings::shortcutslots>, settings::shortcutlines> line{}; // 0 empty

    bool lineempty(int index) const;
    friend bool operator==(const shortcutlayout &, const shortcutlayout &) = default;
};

// Reads the 28 values, replaces an out-of-range item or line count by 0,
// then saves, so that the store is left clean and packed.
shortcutlayout loadshortcutlayout();
// Packs each line, then writes the 28 values.
void saveshortcutlayout(shortcutlayout &layout);
// Moves the items of each line to its left end, keeping their order.
void packshortcutlines(shortcutlayout &layout);
// Moves filled lines up over empty ones and lowers the line count past
// empty lines at the end.
void packshortcutrows(shortcutlayout &layout);

} // namespace kestrel
