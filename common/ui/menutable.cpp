#include "common/ui/menutable.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace kestrel {

QMenu *addmenu(QMainWindow *window, const char *name, const char *caption, const std::vector<menuitem> &items)
{
    QMenu *menu = window->menuBar()->addMenu(caption);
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
        QObject::connect(action, &QAction::triggered, window, entry.command);
    }
    return menu;
}

} // namespace kestrel
