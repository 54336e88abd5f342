#include "shell/autostart.h"

#include "common/numbertext.h"
#include "common/settingsstore.h"
#include "common/ui/windowregistry.h"
#include "shell/menucommands.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace kestrel {

namespace {

struct autostartwindow {
    textsetting flag;
    int window;
    const char *menuitem;
};

// The order of the reopening; the program reload comes after the first two.
// The windows of one step open one after the other, with a yield after the step.
constexpr int windowsbeforeprogram = 2;
constexpr int laststepwindows[] = {0, 1, 6, 7, 8}; // the last window of each step
const autostartwindow windows[] = {
    {settings::autostartcompiler, 12, "menucompiler"},   {settings::autostartassembler, 6, "menuassembler"},
    {settings::autostartprogram, 2, "menueditor"},       {settings::autostartprogram2, 3, "menueditor2"},
    {settings::autostartprogram3, 4, "menueditor3"},     {settings::autostartdevices, 5, "menuperipheral"},
    {settings::autostartports, 20, "menuio"},            {settings::autostartinter, 17, "menuinteractive"},
    {settings::autostartwatch, 39, "menuwatch"},
};

int32_t flag(const textsetting &setting) { return roundhalfeven(leadingnumber(getsetting(setting).toStdString())); }

void openwindowof(const autostartwindow &entry)
{
    if (flag(entry.flag) != 1)
        return;
    if (const menucommand command = findmenucommand(entry.menuitem))
        command();
}

} // namespace

void autostart(const std::function<void()> &autostartload)
{
    // Every flag is read first, so that each is created with its default.
    for (const textsetting &setting : {settings::autostarthex, settings::autostartbas, settings::autostartasm,
                                       settings::autostartremember})
        flag(setting);
    for (const autostartwindow &entry : windows)
        flag(entry.flag);

    QCoreApplication::processEvents();

    for (int index = 0; index < static_cast<int>(std::size(windows)); ++index) {
        if (index == windowsbeforeprogram) {
            if (flag(settings::autostarthex) == 1)
                autostartload();
            QCoreApplication::processEvents();
        }
        openwindowof(windows[index]);
        if (std::ranges::find(laststepwindows, index) != std::end(laststepwindows))
            QCoreApplication::processEvents();
    }
}

void rememberopenwindows(const QString &programfile)
{
    if (flag(settings::autostartremember) == 0)
        return;
    for (const autostartwindow &entry : windows)
        savesetting(entry.flag, openwindow(entry.window) ? "1" : "0");
    savesetting(settings::autostarthexfile, programfile);
}

} // namespace kestrel
