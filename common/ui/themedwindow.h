// A window that paints itself from the current colour theme.
#pragma once

namespace kestrel {

class themedwindow {
public:
    virtual ~themedwindow() = default;
    // Applies themepalette to the window's controls.
    virtual void settheme() = 0;
};

} // namespace kestrel
