/*
 * Builds one menu in a single pass over the table, turning named entries into actions and nameless
 * ones into separators.
 */
#include "common/ui/menutable.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace kestrel {

QMenu *addmenu(QMenuBar *bar, const char *name, const char *caption, const std::vector<menuitem> &items)
{
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(name);
    for (const menuitem &entry : items) {
        if (!entry.name) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(entry.caption);
        action->setObjectName(entry.name);
        if (entry.key != QKeyCombination())
            action->setShortcut(QKeySequence(entry.key));
        // The connection holds its own copy of the command, so the table may go away afterwards;
        // with bar as context, Qt drops it when the bar is destroyed.
        QObject::connect(action, &QAction::triggered, bar, entry.command);
    }
    return menu;
}

} // namespace kestrel
