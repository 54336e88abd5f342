// What the main window does to all open tool windows at once: close them
// when it closes, and minimise and restore them with itself.
#pragma once

namespace kestrel {

// Closes every open tracked window, in table order; each saves its own
// position and settings as it closes.
void closetoolwindows();

// Minimises every open tracked window when the main window is minimised,
// and sets each to normal when the main window is normal again.
void followmainwindowstate(bool minimised, bool normal);

} // namespace kestrel
