/*
 * A repeating timer counts ticks and, once enough have passed, shows the lowest-numbered tip whose
 * setting is still 0. showtip picks the tip; show stops the timer, asks, runs the command on Yes,
 * stores the tip as seen and starts the count again. When no unseen tip is left, showtip stops the
 * timer for good.
 */
#include "shell/tips.h"

#include "common/dialogs.h"
#include "common/settingsstore.h"

#include <QApplication>

namespace kestrel {

namespace {

constexpr int tipinterval = 5000;
constexpr int ticksbeforetip = 4;

} // namespace

QString tiptext(int tip)
{
    const QString once = "\r\n\r\n(This message will appear only once...)\r\n";
    switch (tip) {
    case 1:
        return "Tip 1/3\r\n\r\nThe easiest way to explore the features of the application is "
               "to follow the 'Getting Started' presentation available from "
               "the application program group. Please be sure to take a look at least." + once;
    case 2:
        return "Tip 2/3\r\n\r\nBy using the Change Color Theme command from the Options menu, "
               "a dialog with the rich list of available fancy color themes will be opened, "
               "and you will be able to customize the visual appearance of the application.\r\n\r\n"
               "Would you like to take a look?" + once;
    default:
        return "Tip 3/3\r\n\r\nBy using the Shortcuts Panel Configuration command from the Options menu, "
               "an interface for turning on and customizing the fancy-looking shortcuts panel "
               "on the main IDE window will be opened, for an easy access to the most "
               "frequently used menu commands.\r\n"
               "The panel can contain up to three lines of menu item shortcuts. "
               "All main IDE window menu items are available to be placed on the panel.\r\n\r\n"
               "Would you like to take a look now?\r\n"
               "If not, please be sure to remember this feature because it is very useful..." + once;
    }
}

tips::tips(dialogs &dialogservice, std::function<void()> colorscommand, std::function<void()> shortcutscommand,
           QObject *parent)
    : QObject(parent), dialog(dialogservice), colors(std::move(colorscommand)), shortcuts(std::move(shortcutscommand))
{
    tipstimer.setInterval(tipinterval);
    tipstimer.callOnTimeout(this, &tips::showtip);
    tipstimer.start();
}

void tips::showtip()
{
    // Counted before the popup check, so ticks under an open menu are not lost: if a menu is open
    // from tick 3 to tick 6, the tip comes at tick 7, not four ticks after the menu closes.
    ++tipticks;
    if (QApplication::activePopupWidget())
        return; // a box opened under an open menu would not get the keyboard: the tip waits for the menu to close
    for (int tip = 1; tip <= settings::tipcount; ++tip)
        if (getsettingnum(settings::tip(tip)) == 0 && tipticks >= ticksbeforetip) {
            show(tip);
            return;
        }
    // With four ticks counted, this point is reached only when the loop found no unseen tip.
    if (tipticks >= ticksbeforetip) {
        tipstimer.stop();
        tipticks = 0;
    }
}

// Shows the tip, runs its command on Yes, and marks it seen.
void tips::show(int tip)
{
    // With the timer stopped, no tick can open a second box while this one or the command is
    // serving events.
    tipstimer.stop();
    tipticks = 0;
    const int32_t answer = dialog.mymsgbox(tiptext(tip), tip == 1 ? msgok : msgyesno);
    // Tip 1 selects shortcuts here as well, but the test for tip > 1 keeps it from running.
    const std::function<void()> &command = tip == 2 ? colors : shortcuts;
    if (tip > 1 && answer == resultyes && command)
        command();
    // Stored whatever the answer was, so a tip declined with No does not come back.
    savesettingnum(settings::tip(tip), 1);
    tipticks = 0;
    tipstimer.start(tipinterval);
}

} // namespace kestrel
