/*
 * Reads and writes the flags as settings text and, at start-up, walks autostartwindows in order,
 * running the menu command of each entry whose flag is 1. Flags are read from the settings again
 * at each use, so the array from loadautostart() is not what decides here. rememberopenwindows()
 * writes the same flags that the next autostart() reads.
 */
#include "shell/autostart.h"

#include "common/numbertext.h"
#include "common/settingsstore.h"
#include "common/ui/windowregistry.h"
#include "shell/menucommands.h"

#include <QCoreApplication>

namespace kestrel {

namespace {

int32_t flag(const textsetting &setting) { return roundhalfeven(leadingnumber(getsetting(setting).toStdString())); }

void openwindowof(const autostartwindow &entry)
{
    if (flag(entry.flag) != 1)
        return;
    if (const menucommand command = findmenucommand(entry.menuitem))
        command();
}

} // namespace

autostartflags loadautostart()
{
    autostartflags flags{};
    for (int index = 0; index < autostartflagcount; ++index)
        flags[index] = flag(autostartsettings[index]);
    return flags;
}

void saveautostart(const autostartflags &flags)
{
    for (int index = 0; index < autostartflagcount; ++index)
        savesetting(autostartsettings[index], QString::number(flags[index]));
}

void autostart(const std::function<void()> &autostartload)
{
    loadautostart(); // every flag is read first, so that each is created with its default
    QCoreApplication::processEvents();

    for (int index = 0; index < static_cast<int>(autostartwindows.size()); ++index) {
        // Tested before the entry is opened: with reloadafter 2, entries 0 and 1 are open and
        // entry 2 is not.
        if (index == reloadafter) {
            if (flag(settings::autostarthex) == 1)
                autostartload();
            QCoreApplication::processEvents();
        }
        openwindowof(autostartwindows[index]);
        if (autostartwindows[index].yieldafter)
            QCoreApplication::processEvents();
    }
}

void rememberopenwindows(const QString &programfile)
{
    // At 0 nothing is written, so flags chosen by hand in the dialog stay as they are.
    if (flag(settings::autostartremember) == 0)
        return;
    for (const autostartwindow &entry : autostartwindows)
        savesetting(entry.flag, openwindow(entry.window) ? "1" : "0");
    savesetting(settings::autostarthexfile, programfile);
}

} // namespace kestrel
