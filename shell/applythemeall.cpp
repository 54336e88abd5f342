/*
 * Goes through window numbers, the main window first, calling settheme() on each themed one.
 */
#include "shell/applythemeall.h"

#include "common/dialogs.h"
#include "common/ui/themedwindow.h"
#include "common/ui/windowregistry.h"

#include <QWidget>

namespace kestrel {

namespace {

void applytheme(int number)
{
    // The cast gives null for a null or unthemed window, which is then skipped.
    if (auto *window = dynamic_cast<themedwindow *>(openwindow(number)))
        window->settheme();
}

} // namespace

void applythemeall()
{
    applytheme(mainwindow);
    for (const int number : trackedwindows)
        applytheme(number);
}

} // namespace kestrel
