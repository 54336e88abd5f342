// The menu tree of the main window: the six top menus, their items with
// captions and shortcut keys, and the top-level "STEP" item.
#pragma once

#include <QString>

#include <array>
#include <map>

class QAction;
class QMenu;
class QMenuBar;

namespace kestrel {

struct mainmenuitem {
    int menu;            // 0 File .. 5 Help
    const char *name;    // the item's control name, "menustart"
    const char *caption; // "&" marks the access key
    int shortcut;        // a key combination, 0 for none
    bool checkable;      // option switches and rates carry a check mark
};

// Every item, in menu order; the shortcuts panel numbers them 1 to 49 in this order.
const std::array<mainmenuitem, 49> &mainmenuitems();

struct mainmenus {
    std::array<QMenu *, 6> menu{}; // menu1 .. menu6
    QAction *menustep2 = nullptr;  // the top-level "STEP"
    std::map<QString, QAction *> items;

    QAction *item(const QString &name) const { return items.at(name); }
};

// Fills the menu bar; every action's object name is its control name.
mainmenus buildmainmenus(QMenuBar *bar);

} // namespace kestrel
