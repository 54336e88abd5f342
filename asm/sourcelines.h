// The lines of a source file as the code editor shows them.
#pragma once

#include "asm/asmtext.h"

#include <QByteArray>

#include <vector>

namespace kestrel {

struct sourceline {
    QByteArray bytes; // the line exactly as stored, without its line end
    asmstring text;   // its characters
};

// Lines end at CR LF, LF or a lone CR; an empty text after the last line
// end is no line. The bytes are read as UTF-8 when the whole source is
// valid UTF-8 (a leading byte-order mark then belongs to no line's text),
// else as Latin-1.
std::vector<sourceline> splitsourcelines(const QByteArray &source);

} // namespace kestrel
