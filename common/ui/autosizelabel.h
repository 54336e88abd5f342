// The height that a word-wrapped label takes for its text at its width, and
// the font in which a one-line label shows its text whole.
#pragma once

class QLabel;
class QWidget;

namespace kestrel {

// At least one line, also for an empty text.
int autosizeheight(const QLabel *label);

// Shows the caption of a one-line label, check box or option button whole:
// in its parent's font, or in a smaller one when the caption is wider than
// the control (the fonts that stand in for the named ones may run wider).
void fittowidth(QWidget *widget);

} // namespace kestrel
