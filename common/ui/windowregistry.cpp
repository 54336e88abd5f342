/*
 * Maps each window number to its open window and optional check box, in one map that lasts for the
 * whole run. Registering a number again replaces its entry, and looking up an absent one gives
 * nullptr.
 */
#include "common/ui/windowregistry.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <map>

namespace kestrel {

namespace {

struct openentry {
    // Turns null when the widget is destroyed, so an entry still registered then reads as no open
    // window.
    QPointer<QWidget> window;
    QPointer<QAbstractButton> alwaysontop;
};

std::map<int, openentry> &openwindows()
{
    static std::map<int, openentry> windows;
    return windows;
}

} // namespace

void registerwindow(int number, QWidget *window, QAbstractButton *alwaysontop)
{
    openwindows()[number] = {window, alwaysontop};
}

void unregisterwindow(int number) { openwindows().erase(number); }

QWidget *openwindow(int number)
{
    const auto found = openwindows().find(number);
    return found == openwindows().end() ? nullptr : found->second.window.data();
}

QWidget *raiseopenwindow(int number)
{
    QWidget *window = openwindow(number);
    if (!window)
        return nullptr;
    // Only a minimised window is set to normal, so a maximised one stays maximised.
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QAbstractButton *alwaysontopbox(int number)
{
    const auto found = openwindows().find(number);
    if (found == openwindows().end() || !found->second.window)
        return nullptr;
    return found->second.alwaysontop.data();
}

} // namespace kestrel
