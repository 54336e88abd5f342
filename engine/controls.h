// The run commands and interrupt-control buttons of the main window, as the
// engine enables them; the window shows them as they stand here.
#pragma once

#include <array>

namespace kestrel {

// The buttons of the "Interrupt Control" frame, numbered as the window has them.
enum commandbutton : int { resetbutton = 1, trapbutton = 2, rst75button = 3, rst65button = 4, rst55button = 5,
                           intrbutton = 6, sidbutton = 7 };

struct controlstate {
    bool startenabled = true;
    bool stepenabled = false; // also shows the top-level "STEP" item
    bool stopenabled = false;
    std::array<bool, 8> commandenabled{}; // indexed by commandbutton; all disabled while stopped

    bool enabled(commandbutton button) const { return commandenabled[button]; }
};

} // namespace kestrel
