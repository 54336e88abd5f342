// The number forms of assembler operands.
#pragma once

#include "asm/asmtext.h"

#include <cstdint>

namespace kestrel {

// What every evaluation gives when it has no valid value.
inline constexpr int32_t invalidvalue = 100000;

// The value of one literal, with one optional leading "+" or "-":
// a character between two double or two single quotes ('A' is 65, its code;
// a character beyond the 8-bit code page has no value), hexadecimal digits
// ending in "H" that begin with a decimal digit (at most four significant
// ones), binary digits ending in "B" (at most sixteen significant ones), or
// a decimal number in its plain form ("12", "0", "1.5", ".5"), rounded to
// the nearest integer with halves to the even one and below 65536.
// invalidvalue for anything else.
int32_t parsenumber(asmview text);

} // namespace kestrel
