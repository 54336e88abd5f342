// The open windows by window number: each window registers itself when it
// loads and unregisters when it closes, so a window is open exactly while it
// is registered. Window 1 is the main window.
#pragma once

#include <QObject>

#include <array>
#include <utility>

class QAbstractButton;
class QWidget;

namespace kestrel {

// The tracked tool windows, in the order in which the shell visits them.
constexpr std::array<int, 17> trackedwindows = {2, 3, 4, 5, 6, 8, 9, 12, 16, 17, 20, 21, 39, 63, 65, 66, 67};

// alwaysontop is the window's "Always On Top" check box, where it has one.
void registerwindow(int number, QWidget *window, QAbstractButton *alwaysontop = nullptr);
void unregisterwindow(int number);

// The open window of that number, or nullptr.
QWidget *openwindow(int number);
// The open window of that number shown normal, raised and activated, or
// nullptr when none is open (the caller then creates it).
QWidget *raiseopenwindow(int number);
// The open window of that number, raised as above, or else a new one made
// from the arguments: the one way a window that is open at most once opens.
template <typename window, typename... arguments>
window *raiseorcreate(int number, arguments &&...args)
{
    if (auto *open = qobject_cast<window *>(raiseopenwindow(number)))
        return open;
    return new window(std::forward<arguments>(args)...);
}
// Its "Always On Top" check box, or nullptr.
QAbstractButton *alwaysontopbox(int number);

} // namespace kestrel
