// A window's menu built from a table of items.
#pragma once

#include <QKeyCombination>

#include <functional>
#include <vector>

class QMenu;
class QMenuBar;

namespace kestrel {

// One menu item: its object name, caption, shortcut (none when empty) and
// command. An item without a name is a separator.
struct menuitem {
    const char *name;
    const char *caption;
    QKeyCombination key;
    std::function<void()> command;
};

// Adds the menu, under its object name and caption, to the menu bar, with
// the items in their order; the commands run while the bar lives.
QMenu *addmenu(QMenuBar *bar, const char *name, const char *caption, const std::vector<menuitem> &items);

} // namespace kestrel
