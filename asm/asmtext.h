// Text helpers of the assembler. A source line is held as a string of
// character codes (std::u32string): a code below 256 is the character of
// that code in Latin-1, the system's single-byte code page, so a character
// literal's value is simply its code.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace kestrel {

using asmstring = std::u32string;
using asmview = std::u32string_view;

// ASCII and Latin-1 letters upper-cased; every other character unchanged,
// so the text keeps its length.
asmstring uppercase(asmview text);

// Without leading and trailing blanks (only the blank, code 32).
asmview trimblanks(asmview text);
asmview trimleadingblanks(asmview text);

// The ASCII text of a text that holds only ASCII characters; any other
// character becomes 0x7F, which no number, register or pattern contains.
std::string narrow(asmview text);

asmstring widen(std::string_view ascii);
QString toqstring(asmview text);

// The line without its comment: cut at the first ";" outside double
// quotes (single quotes do not protect a ";"), every TAB made a blank,
// trailing blanks removed.
asmstring stripcomment(asmview line);

} // namespace kestrel
