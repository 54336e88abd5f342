// Number-to-text and text-to-number helpers shared by every part of the
// program. Hexadecimal text is always upper case and of a fixed width; a
// parser refuses, with -1, any text that is not exactly of its form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel {

// Two or four lowest hexadecimal digits of the value, zero-filled
// (a negative value counts as its 32-bit two's complement).
std::string hex2(int32_t value);
std::string hex4(int32_t value);

// hex2 / hex4 with a "0" in front when the first digit is a letter, so that
// an assembler number ending in "H" always begins with a digit ("0A5").
std::string asmhex2(int32_t value);
std::string asmhex4(int32_t value);

// Eight digits: hex4 of floor(value / 65536) followed by hex4 of the rest.
std::string hex8(double value);

// Exactly 2, 4 or 8 characters "0"-"9" / "A"-"F"; -1 for anything else.
int32_t parsehex2(std::string_view text);
int32_t parsehex4(std::string_view text);
double parsehex8(std::string_view text);

// Exactly sixteen "0"/"1" characters, the first one bit 15; else -1.
int32_t parsebinary16(std::string_view text);

// 2 to the power n for n = 0..23.
int32_t powerof2(int n);

// Non-overlapping, case-sensitive occurrences of find in text.
int countsubstring(std::string_view text, std::string_view find);

// The leading-number rule for numbers typed by the user or stored as text:
// leading blanks skipped, an optional sign, then digits with at most one
// decimal point, or "&H" and hexadecimal digits, up to the first other
// character. A text without a number gives 0.
double leadingnumber(std::string_view text);

// Rounds to the nearest whole number, halves to the even neighbour
// (2.5 gives 2, 3.5 gives 4, -2.5 gives -2). Values beyond the 32-bit range
// are clamped to it.
int32_t roundhalfeven(double value);

} // namespace kestrel
