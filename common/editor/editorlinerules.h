// How the code editor reads one line of its text: which parts are code,
// words, quoted texts and comments in each language mode, and how it formats
// a line. The rules follow the translators: in assembler a ";" outside double
// quotes starts a comment; in BASIC a "'" outside double quotes does, double
// quotes enclose texts, and a line whose first word begins with "ASM:"
// carries assembler. Lines are UTF-8 bytes; every rule looks at ASCII only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// The editor's language modes, as its mode property takes them.
inline constexpr int32_t basicmode = 1;
inline constexpr int32_t assemblermode = 2;

enum class linepart : uint8_t {
    code,    // operators, blanks, anything else
    word,    // letters, digits and "_"
    text,    // a quoted text, its quotes included (to the line end when unclosed)
    comment, // from the comment sign to the line end
    inlineasm, // the assembler part of a BASIC "ASM:" line
};

struct linesegment {
    std::size_t begin;
    std::size_t end;
    linepart part;
};

// The parts of the line, in order, covering it without gaps.
std::vector<linesegment> scanline(std::string_view line, int32_t mode);

// Keyword spellings keyed by their ASCII lower-case form.
using keywordspellings = std::map<std::string, std::string>;

std::string asciilower(std::string_view text);

struct formatrules {
    int32_t mode = assemblermode;
    bool fixcase = true;      // words that are keywords take the keyword's spelling
    int32_t commentspace = 2; // BASIC: blanks between code and a comment after it
};

// The line with blanks and tabs at its end removed (unless they belong to an
// unclosed quoted text), keywords in their spelling and, in BASIC mode, the
// blanks before a comment that follows code set to commentspace.
std::string formatline(std::string_view line, const keywordspellings &keywords, const formatrules &rules);

} // namespace kestrel
