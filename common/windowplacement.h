// Placing windows on the screen.
#pragma once

class QWidget;

namespace kestrel {

// Moves the window to the middle of its screen.
void centreonscreen(QWidget *window);

} // namespace kestrel
