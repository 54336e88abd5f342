// The listing and the output image of an assembled source.
#pragma once

#include "asm/asmtables.h"
#include "engine/intelhex.h"

#include <QByteArray>

#include <vector>

namespace kestrel {

struct listingresult {
    QByteArray text;                 // CR LF line ends
    std::vector<asmerror> errorlist; // one entry per line with an error, in source order
};

// Per source line: its number (last four digits), its address, up to four
// object bytes and the line as stored; a continuation line for each further
// four bytes; the "Error: " line of a line with an error. Then
// "Number of errors = " and the total.
listingresult buildlisting(const std::vector<asmline> &lines, int32_t errortotal);

// Writes every line's bytes into the zeroed image at the line's address, a
// later line over an earlier one; returns the highest address written, -1
// when no line produced a byte.
int32_t fillobjimage(const std::vector<asmline> &lines, memoryimage &image);

} // namespace kestrel
