// The height that a word-wrapped label takes for its text at its width, and
// the font in which a one-line caption shows its text whole.
#pragma once

class QLabel;
class QPlainTextEdit;
class QWidget;

namespace kestrel {

// At least one line, also for an empty text.
int autosizeheight(const QLabel *label);

// Shows the caption of a label, check box or option button whole, each of
// its lines on one line (a label that wraps its words is left alone):
// in its own font, or in a smaller one when the caption is wider than the
// control (the fonts that stand in for the named ones may run wider). A
// caption made smaller before starts again from the font it had then, so
// that a shorter text gets the full size back.
void fittowidth(QWidget *widget);

// Shows the few fixed lines of a read-only text box whole, without scroll
// bars: in its parent's font, or in a smaller one where the lines would
// run wider or taller than the box.
void fitlines(QPlainTextEdit *box);

// Fits every caption of every window of the application as it is
// shown and whenever it is painted, so that a caption set later (a status
// text, a count, a result) is fitted too. The program's start calls it once.
void keepcaptionswhole();

} // namespace kestrel
