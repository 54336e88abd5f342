/*
 * Provides the character-level helpers with which the assembler upper-cases, trims, converts and
 * cleans source text. The trimming functions return views into the caller's text, which must
 * outlive them, while the others return new strings.
 */
#include "asm/asmtext.h"

#include <algorithm>

namespace kestrel {

namespace {

char32_t uppercharacter(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) // Latin-1 small letters, not the division sign
        return c - 32;
    // Code FFH also ends here, since its capital lies outside Latin-1.
    return c;
}

} // namespace

asmstring uppercase(asmview text)
{
    // The equal length matters to callers that find a position in the upper-cased text and cut the
    // original there.
    asmstring result(text);
    std::transform(result.begin(), result.end(), result.begin(), uppercharacter);
    return result;
}

asmview trimleadingblanks(asmview text)
{
    const size_t first = text.find_first_not_of(U' ');
    return first == asmview::npos ? asmview{} : text.substr(first);
}

asmview trimblanks(asmview text)
{
    text = trimleadingblanks(text);
    const size_t last = text.find_last_not_of(U' ');
    return last == asmview::npos ? asmview{} : text.substr(0, last + 1);
}

std::string narrow(asmview text)
{
    std::string result(text.size(), '\x7F');
    std::transform(text.begin(), text.end(), result.begin(),
                   [](char32_t c) { return c < 0x7F ? static_cast<char>(c) : '\x7F'; });
    return result;
}

// Only for ASCII: where char is signed, a higher code would widen to a huge value.
asmstring widen(std::string_view ascii) { return asmstring(ascii.begin(), ascii.end()); }

QString toqstring(asmview text) { return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())); }

asmstring stripcomment(asmview line)
{
    // An unclosed quote protects every ";" up to the end of the line. MVI A,";" keeps its operand.
    bool quoted = false;
    size_t end = 0;
    for (; end < line.size(); ++end) {
        if (line[end] == U';' && !quoted)
            break;
        if (line[end] == U'"')
            quoted = !quoted;
    }
    asmstring result(line.substr(0, end));
    std::replace(result.begin(), result.end(), U'\t', U' ');
    const size_t last = result.find_last_not_of(U' ');
    // A line of blanks or of a comment alone becomes empty.
    result.erase(last == asmstring::npos ? 0 : last + 1);
    return result;
}

} // namespace kestrel
