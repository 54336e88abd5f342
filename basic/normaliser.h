// The normaliser of BASIC source lines: one raw line becomes the canonical
// form that the compiler's passes split into words.
//
// - Keywords outside quoted texts, comments and the body of an "ASM:" line
//   get the capitals of the keyword list; nothing else changes case.
// - Operators and relations stand as words of their own; a "-" that follows
//   nothing, "=", a relation, an operator, "(", "," or a keyword is a sign
//   and stays attached to what follows it.
// - "(" attaches to the name before it and to the token after it, ")" to
//   the token before it; a comma or a leading label's colon attaches to the
//   text before it and is followed by one blank.
// - Quoted texts and comments are kept verbatim; an "ASM:" line keeps its
//   body as typed.
#pragma once

#include <QString>

namespace kestrel {

// The mode arguments are those the compiler always passes (2 and 0).
QString pb_cleanline_mode1(const QString &line, int mode = 2, int flags = 0);

} // namespace kestrel
