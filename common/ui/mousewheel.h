// Hands the wheel turns over the active window to that window's MouseWheel.
// A window installs the hook when it is activated and removes it when it is
// deactivated; only one window is hooked at a time.
//
// Qt reports the activation of the new window before the deactivation of the
// old one, or the other way round, as the window system orders them; so a
// window removes only the hook it installed itself, never the one that the
// window activated just before its own deactivation has put in place.
#pragma once

#include <cstdint>

class QEvent;
class QWidget;

namespace kestrel {

// Implemented by every window that reacts to the wheel. mousekeys holds the
// pressed buttons and keys (1 left, 2 right, 4 Shift, 8 Ctrl, 16 middle,
// 32 and 64 the side buttons); rotation is +120 per notch away from the
// user, -120 towards; xpos, ypos are the pointer's screen position.
class mousewheelreceiver {
public:
    virtual ~mousewheelreceiver() = default;
    virtual void MouseWheel(int32_t mousekeys, int32_t rotation, int32_t xpos, int32_t ypos) = 0;
};

// Hooks the window and up to three further widgets of it (a code editor, a
// grid), replacing any earlier hook. Does nothing while "Mouse Wheel
// Enabled" is 0. The widgets keep their own wheel handling.
void hookmousewheel(QWidget *window, QWidget *handle2 = nullptr, QWidget *handle3 = nullptr,
                    QWidget *handle4 = nullptr);

// Removes the hook when the window installed it; does nothing when no hook
// is installed or another window's is.
void unhookmousewheel(const QWidget *window);

// From the window's changeEvent: on its activation hooks the window with the
// further widgets, on its deactivation removes its own hook. Other events
// are left alone.
void followactivation(QWidget *window, const QEvent *event, QWidget *handle2 = nullptr,
                      QWidget *handle3 = nullptr, QWidget *handle4 = nullptr);

// The widget (a scroll bar that the window's MouseWheel moves) leaves wheel
// turns to its window: it does not scroll itself, and the turn goes on to
// the parents, so a turn over it takes the window's wheel step as a turn
// over the rest of the window does.
void passwheeltowindow(QWidget *widget);

} // namespace kestrel
