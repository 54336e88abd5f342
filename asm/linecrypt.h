// Protected lines of generated assembler source: ";protected:" followed by
// the line's characters, each shifted by the next entry of a cyclic table of
// offsets, so that the line reads as a comment to every tool except this
// assembler, which restores it before parsing.
//
// Writer and reader share one running table index: a protected region comes
// back exactly when its lines are restored in the order in which they were
// protected, each in full, both sides having called resetlinecrypt first.
//
// Every character is shifted upwards, so printable text never becomes a line
// end or another control character; a protected line can therefore hold
// characters above code 255 and is stored as UTF-8 like any other source.
#pragma once

#include "asm/asmtext.h"

#include <functional>
#include <vector>

namespace kestrel {

inline constexpr asmview protectedprefix = U";protected:";
inline constexpr asmview cryptstartmarker = U";crypt_start";
inline constexpr asmview cryptstopmarker = U";crypt_stop";

// Back to the first offset of the table.
void resetlinecrypt();

// The protected form of the line; the line unchanged while the developer
// switch disablelinecrypt is 1 (the index then does not move).
asmstring cryptline(asmview line);

// The plain form of a line that begins with ";protected:" (compared with
// case); any other line unchanged, without moving the index.
asmstring decryptline(asmview line);

// Append a marker line through the compiler's line emitter.
using lineemitter = std::function<void(asmview)>;
void emitcryptstart(const lineemitter &emitline);
void emitcryptstop(const lineemitter &emitline);

// The compiler's generated lines joined into the source text: every line
// between a ";crypt_start" line and the next ";crypt_stop" line is replaced
// by cryptline of it, the marker lines stay plain, the lines are joined with
// CR LF (none after the last), and an empty region (a start line directly
// followed by a stop line that has a line after it) is left out.
asmstring joingeneratedlines(const std::vector<asmstring> &lines);

} // namespace kestrel
