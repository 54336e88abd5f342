// Keeping a window above all others.
#pragma once

class QWidget;

namespace kestrel {

// Makes the window topmost, without moving, sizing or activating anything.
void setalwaysontop(QWidget *window);

// Makes the window not topmost, then puts back on top every open tool window
// whose "Always On Top" box is checked.
void releasealwaysontop(QWidget *window);

} // namespace kestrel
