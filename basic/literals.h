// The numeric and character literals of the BASIC dialect: decimal,
// hexadecimal, binary and character notations, each read to 0..65535.
#pragma once

#include <QString>

#include <cstdint>

namespace kestrel {

// Marks a text that is no valid literal; every valid one lies in 0..65535.
constexpr int32_t invalidliteral = 100000;

// One literal in any notation: 0..65535, or invalidliteral. A character
// literal has its Latin-1 code; a character outside Latin-1 is invalid.
int32_t parseliteral(const QString &text);

// A literal with an optional leading "-": -65535..65535, or invalidliteral.
int32_t parsesignedliteral(const QString &text);

} // namespace kestrel
