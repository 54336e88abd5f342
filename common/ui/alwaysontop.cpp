#include "common/ui/alwaysontop.h"

#include "common/ui/windowregistry.h"

#include <QAbstractButton>
#include <QWidget>
#include <QWindow>

#include <array>

namespace kestrel {

namespace {

// The tool windows that carry an "Always On Top" box.
constexpr std::array<int, 10> ontopwindows = {2, 3, 4, 5, 8, 16, 17, 20, 39, 67};

// Changes the stacking hint on the native window directly: setting the
// widget's window flags would hide the window and map it again.
void setontop(QWidget *window, bool ontop)
{
    if (!window)
        return;
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, ontop);
    window->overrideWindowFlags(flags);
    if (QWindow *handle = window->windowHandle())
        handle->setFlags(flags);
}

} // namespace

void setalwaysontop(QWidget *window) { setontop(window, true); }

void releasealwaysontop(QWidget *window)
{
    setontop(window, false);
    for (const int number : ontopwindows) {
        const QAbstractButton *box = alwaysontopbox(number);
        if (box && box->isChecked())
            setalwaysontop(openwindow(number));
    }
}

} // namespace kestrel
