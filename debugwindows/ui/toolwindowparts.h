// Pieces that the debugging windows share: the "Always On Top" box, whose
// click makes the window topmost or releases it and saves "On Top N" at
// once, and which is restored at opening while "Save Always On Top" is 1;
// and the wheel's three steps on a scroll bar.
#pragma once

#include <cstdint>

class QCheckBox;
class QEvent;
class QScrollBar;
class QWidget;

namespace kestrel {

// The box, a child of parent, for window number of the top-level window.
QCheckBox *makeontopbox(QWidget *window, int number, QWidget *parent);

// Sets the box from "On Top N" and applies it when "Save Always On Top" is 1.
void restoreontop(QCheckBox *box, QWidget *window, int number);

// Three steps down for a rotation towards the user (below 0), else three up,
// within the bar's range.
void wheelscroll(QScrollBar *bar, int32_t rotation);

} // namespace kestrel
