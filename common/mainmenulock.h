// The menu locking of the main window, which the tool windows call around
// their long operations (an assemble and load, a compile and load).
#pragma once

namespace kestrel {

class mainmenulock {
public:
    // Grey out and restore the six top menus of the main window.
    virtual void disablemainmenus() = 0;
    virtual void enablemainmenus() = 0;

protected:
    ~mainmenulock() = default;
};

} // namespace kestrel
