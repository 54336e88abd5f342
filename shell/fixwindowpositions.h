// Repairs the saved window positions before any window opens.
#pragma once

namespace kestrel {

// For the main window and every tracked tool window: creates a missing
// "WindowN Left" / "WindowN Top" with its default and rewrites a negative
// one with it (2000 and 1230 twips for the main window, 3000 and 1850 for
// the others). Positions past the screen's edges are left as they are.
void fixwindowpositions();

} // namespace kestrel
