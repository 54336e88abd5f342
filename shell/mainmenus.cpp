/*
 * Keeps the menu contents in a constant table and turns it into Qt objects in one pass.
 * buildmainmenus() makes the six top menus first, because each table row names its parent by
 * index, then appends the rows in table order and files each action in the returned map under its
 * name. No action is connected to anything here; callers reach one through that map or by its
 * object name.
 */
#include "shell/mainmenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace kestrel {

namespace {

// Packs Ctrl and the key into one int, which a constexpr table can hold; buildmainmenus() unpacks
// it with fromCombined().
constexpr int ctrl(Qt::Key key) { return (Qt::CTRL | key).toCombined(); }
// The same packing for a key without modifiers, so that F1 and Ctrl+F1 stay different values in
// the shortcut field.
constexpr int plain(Qt::Key key) { return QKeyCombination(key).toCombined(); }

// The position here is the number in a row's menu field, so reordering these captions moves the
// items to other menus.
constexpr const char *topcaptions[] = {"&File", "&Simulation", "&Rate", "&Tools", "&Options", "&Help"};

// The About item's caption is completed with the application title at load.
constexpr std::array<mainmenuitem, 49> items = {{
    {0, "menuclear", "&Clear Memory", ctrl(Qt::Key_C), false},
    {0, "menuload", "&Load Program", ctrl(Qt::Key_L), false},
    {0, "menusave", "&Save Memory", ctrl(Qt::Key_S), false},
    {1, "menustart", "&1 Start", plain(Qt::Key_F1), false},
    {1, "menustep", "&2 Step", plain(Qt::Key_F2), false},
    {1, "menustop", "&3 Stop", plain(Qt::Key_F3), false},
    {2, "menuspeed1", "&1 Step By Step", ctrl(Qt::Key_F1), true},
    {2, "menuspeed2", "&2 Slow", ctrl(Qt::Key_F2), true},
    {2, "menuspeed3", "&3 Normal", ctrl(Qt::Key_F3), true},
    {2, "menuspeed4", "&4 Fast", ctrl(Qt::Key_F4), true},
    {2, "menuspeed5", "&5 Extremely Fast", ctrl(Qt::Key_F5), true},
    {2, "menuspeed6", "&6 Ultimate", ctrl(Qt::Key_F6), true},
    {3, "menueditor", "&Memory Editor", ctrl(Qt::Key_M), false},
    {3, "menudisassembler", "&Disassembler", ctrl(Qt::Key_D), false},
    {3, "menuperipheral", "&Peripheral Devices", ctrl(Qt::Key_P), false},
    {3, "menuio", "&I/O Ports Editor", ctrl(Qt::Key_I), false},
    {3, "menueditor2", "Memory Editor 2", 0, false},
    {3, "menueditor3", "Memory Editor 3", 0, false},
    {3, "menuassembler", "&Assembler", ctrl(Qt::Key_A), false},
    {3, "menubreak", "&Breakpoints Manager", ctrl(Qt::Key_B), false},
    {3, "menucompiler", "BASIC Compile&r", ctrl(Qt::Key_R), false},
    {3, "menulogviewer", "Simulation Log &Viewer", ctrl(Qt::Key_V), false},
    {3, "menuinteractive", "Interactive Assembler &Editor", ctrl(Qt::Key_E), false},
    {3, "menuwatch", "Watch Variables", 0, false},
    {3, "menuexternal", "E&xternal Modules", ctrl(Qt::Key_X), false},
    {4, "menuenablelogging", "Enable Logging", 0, true},
    {4, "menushortcuts", "Shortcuts Panel Configuration", 0, false},
    {4, "menuhaltstopssimulation", "HLT Stops Simulation", 0, true},
    {4, "menuffpowerondefaults", "FF Power On Defaults", 0, true},
    {4, "menurefreshmemoryeditor", "Refresh Memory Editor", 0, true},
    {4, "menurefreshbreakpointsmanager", "Refresh Breakpoints Manager", 0, true},
    {4, "menusavepositions", "Save Positions", 0, true},
    {4, "menuontop", "Save Always On Top", 0, true},
    {4, "menuautostart", "Auto Start Options", 0, false},
    {4, "menuclock", "Change Clock Frequency", 0, false},
    {4, "menuaddress", "Change Starting Address", 0, false},
    {4, "menuoffset", "Change Offset Address For OBJ Files Loading", 0, false},
    {4, "menuinprompt", "Prompt For Value Before IN Instruction", 0, true},
    {4, "menuinlog", "Enable IN/OUT Instructions Logging", 0, true},
    {4, "menuconfirm", "Show Confirmation Boxes", 0, true},
    {4, "menuultimaterefresh", "Change Ultimate Rate Refresh Interval", 0, false},
    {4, "menueditorsetup", "Editor Setup", 0, false},
    {4, "menucolors", "Change Color Theme", 0, false},
    {5, "menuhelptopics", "Help Topics", 0, false},
    {5, "menubasiccompilerreferencemanual", "BASIC Compiler Reference Manual", 0, false},
    {5, "menuexternalmodulesmanual", "External Modules Manual", 0, false},
    {5, "menuupdates", "Check For Updates", 0, false},
    {5, "menubugreport", "Bug Report Interface", 0, false},
    {5, "menuabout", "About ", 0, false},
}};

} // namespace

const std::array<mainmenuitem, 49> &mainmenuitems() { return items; }

// The menus and actions belong to the bar and its menus; the returned struct holds bare pointers
// that are valid no longer than those objects.
mainmenus buildmainmenus(QMenuBar *bar)
{
    mainmenus menus;
    for (int index = 0; index < 6; ++index) {
        menus.menu[index] = bar->addMenu(topcaptions[index]);
        // Object names count from 1: index 0, the File menu, becomes "menu1". The menu and the
        // action that stands for it in the bar share the name.
        menus.menu[index]->setObjectName(QString("menu%1").arg(index + 1));
        menus.menu[index]->menuAction()->setObjectName(QString("menu%1").arg(index + 1));
    }
    for (const mainmenuitem &entry : items) {
        QAction *action = menus.menu[entry.menu]->addAction(entry.caption);
        action->setObjectName(entry.name);
        action->setCheckable(entry.checkable);
        if (entry.shortcut)
            action->setShortcut(QKeySequence(QKeyCombination::fromCombined(entry.shortcut)));
        // Names must be unique in the table, or a later action would replace an earlier one in the
        // map. Looking up a name that is not there throws, since item() uses at().
        menus.items[entry.name] = action;
    }
    // Sits directly in the bar, hidden at first. It is not entered in the items map, so it is
    // reached through the menustep2 field.
    menus.menustep2 = bar->addAction("STEP");
    menus.menustep2->setObjectName("menustep2");
    menus.menustep2->setVisible(false);
    return menus;
}

} // namespace kestrel
