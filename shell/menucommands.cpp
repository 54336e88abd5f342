/*
 * Keeps a table of commands by menu item name and the one listener told when a command is set.
 */
#include "shell/menucommands.h"

#include <map>

namespace kestrel {

namespace {

// Built at first use, so it is ready even for a caller that runs during static initialization.
std::map<QString, menucommand> &commands()
{
    static std::map<QString, menucommand> table;
    return table;
}

std::function<void(const QString &)> &listener()
{
    static std::function<void(const QString &)> current;
    return current;
}

} // namespace

void setmenucommand(const QString &item, menucommand command)
{
    // Stored first, because the listener looks the command up again.
    commands()[item] = std::move(command);
    if (listener())
        listener()(item);
}

menucommand findmenucommand(const QString &item)
{
    const auto found = commands().find(item);
    return found == commands().end() ? menucommand{} : found->second;
}

void setmenucommandlistener(std::function<void(const QString &)> newlistener) { listener() = std::move(newlistener); }

} // namespace kestrel
