// Hands the wheel turns over the active window to that window's MouseWheel.
// A window installs the hook when it is activated and removes it when it is
// deactivated; only one window is hooked at a time.
#pragma once

#include <cstdint>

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
// grid). Does nothing while "Mouse Wheel Enabled" is 0. The widgets keep
// their own wheel handling.
void hookmousewheel(QWidget *window, QWidget *handle2 = nullptr, QWidget *handle3 = nullptr,
                    QWidget *handle4 = nullptr);

// Removes the hook, if one is installed.
void unhookmousewheel();

} // namespace kestrel
