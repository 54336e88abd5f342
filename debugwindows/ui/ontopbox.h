// The "Always On Top" box of a debugging window: a click makes the window
// topmost or releases it and saves "On Top N" at once; at opening, with
// "Save Always On Top" at 1, the saved state is restored and applied.
#pragma once

class QCheckBox;
class QWidget;

namespace kestrel {

// The box, a child of parent, for window number of the top-level window.
QCheckBox *makeontopbox(QWidget *window, int number, QWidget *parent);

// Sets the box from "On Top N" and applies it when "Save Always On Top" is 1.
void restoreontop(QCheckBox *box, QWidget *window, int number);

} // namespace kestrel
