/*
 * Goes through the numbers in trackedwindows and looks each window up afresh, passing over those
 * that are not open.
 */
#include "shell/toolwindows.h"

#include "common/ui/windowregistry.h"

#include <QWidget>

namespace kestrel {

void closetoolwindows()
{
    for (const int number : trackedwindows)
        if (QWidget *window = openwindow(number))
            window->close();
}

void followmainwindowstate(bool minimised, bool normal)
{
    // A state that is neither, such as maximised, leaves the tool windows alone; if both flags are
    // set, minimised wins.
    if (!minimised && !normal)
        return;
    for (const int number : trackedwindows) {
        QWidget *window = openwindow(number);
        if (!window)
            continue;
        if (minimised)
            window->showMinimized();
        else
            window->showNormal();
    }
}

} // namespace kestrel
