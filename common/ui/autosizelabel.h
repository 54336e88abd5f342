// The height that a word-wrapped label takes for its text at its width.
#pragma once

class QLabel;

namespace kestrel {

// At least one line, also for an empty text.
int autosizeheight(const QLabel *label);

} // namespace kestrel
