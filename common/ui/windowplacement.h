// Placing windows on the screen, and keeping their places in the settings
// ("WindowN Left", "Top", "Width", "Height", in twips) while "Save
// Positions" is on.
#pragma once

class QWidget;

namespace kestrel {

// Moves the window to the middle of its screen.
void centreonscreen(QWidget *window);

// What a window keeps: its place, its place and width, or its place and size.
enum class keeps { position, positionandwidth, positionandsize };

// With "Save Positions" off, centres the window, unless the catalogue says
// it is always placed as stored; otherwise moves (and sizes) it as stored, a
// missing value being created with the present one (with the catalogue's
// default for a window whose place is not created at start).
//
// Whatever the settings hold, the window, frame included, ends up on the
// available area of a screen: a size too large for it is cut to fit, a size
// below one pixel keeps the present one, and a place that would put part of
// the window off the screen is moved as little as needed. The window may be
// hidden or already shown, framed by the window manager or not yet.
void restoreplacement(QWidget *window, int number, keeps what);
// The same whatever "Save Positions" says, for the few windows that always
// come back where they were.
void restorestoredplacement(QWidget *window, int number, keeps what);

// Brings a minimised or maximised window back to normal and stores its
// place (and size).
void saveplacement(QWidget *window, int number, keeps what);

} // namespace kestrel
