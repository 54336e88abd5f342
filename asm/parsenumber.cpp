/*
 * Reads one number text into an integer: a single sign is taken off, the quotes or the last letter
 * pick the character, hexadecimal, binary or decimal form, and the sign is applied at the end. The
 * helpers report a text without a value as nullopt, which parsenumber turns into invalidvalue. The
 * narrower range of a byte operand is not tested here.
 */
#include "asm/parsenumber.h"

#include "common/numbertext.h"

#include <algorithm>
#include <optional>

namespace kestrel {

namespace {

bool isquote(char32_t c) { return c == U'"' || c == U'\''; }
bool isdigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool alldigits(asmview text) { return std::all_of(text.begin(), text.end(), isdigit); }

// Leading "0"s removed while more than one character is left.
asmview withoutleadingzeros(asmview digits)
{
    while (digits.size() > 1 && digits.front() == U'0')
        digits.remove_prefix(1);
    return digits;
}

std::optional<int32_t> fromparser(int32_t parsed)
{
    return parsed < 0 ? std::nullopt : std::optional<int32_t>(parsed);
}

// Digits before "H" or "B", padded to the parser's width; an empty or too
// long digit text has no value.
std::optional<int32_t> fixedwidth(asmview digits, size_t width, int32_t (*parser)(std::string_view))
{
    // "0FFH" arrives as "0FF", is cut to "FF" and padded to "00FF"; extra zeros in front never
    // count towards the width.
    digits = withoutleadingzeros(digits);
    if (digits.empty() || digits.size() > width)
        return std::nullopt;
    return fromparser(parser(std::string(width - digits.size(), '0') + narrow(digits)));
}

std::optional<int32_t> hexadecimal(asmview digits)
{
    // Tested before the zeros go, because "0FF" would then look like "FF": "0FFH" is a number,
    // "FFH" is not.
    if (!digits.empty() && digits.front() >= U'A' && digits.front() <= U'F')
        return std::nullopt;
    return fixedwidth(digits, 4, parsehex4);
}

std::optional<int32_t> binary(asmview digits) { return fixedwidth(digits, 16, parsebinary16); }

// The plain decimal form: integer digits without leading zeros, optionally
// a point and fraction digits without a trailing zero.
std::optional<int32_t> decimal(asmview text)
{
    text = withoutleadingzeros(text);
    const size_t point = text.find(U'.');
    const asmview integer = text.substr(0, point);
    const asmview fraction = point == asmview::npos ? asmview{} : text.substr(point + 1);
    // At most five digits keep value within 99999, well inside int32_t.
    if (!alldigits(integer) || !alldigits(fraction) || integer.size() > 5)
        return std::nullopt;
    const bool nodigits = point == asmview::npos && integer.empty();
    const bool badfraction = point != asmview::npos && (fraction.empty() || fraction.back() == U'0');
    if (nodigits || badfraction)
        return std::nullopt;
    int32_t value = 0;
    for (const char32_t c : integer)
        value = value * 10 + static_cast<int32_t>(c - U'0');
    if (!fraction.empty()) {
        const char32_t first = fraction.front();
        // An exact half goes to the even neighbour: 1.5 and 2.5 both give 2, while 2.51 gives 3. A
        // lone "5" is the only spelling of a half, since trailing zeros were refused above.
        const bool half = first == U'5' && fraction.size() == 1;
        if (first > U'5' || (first == U'5' && !half) || (half && value % 2 == 1))
            ++value;
    }
    // Tested after rounding, so 65535.6 becomes 65536 and is refused.
    if (value >= 65536)
        return std::nullopt;
    return value;
}

} // namespace

int32_t parsenumber(asmview text)
{
    const bool negative = text.starts_with(U'-');
    if (text.starts_with(U'-') || text.starts_with(U'+'))
        text.remove_prefix(1);
    const asmstring u = uppercase(text);
    std::optional<int32_t> value;
    // The character is read from text, not from the upper-case copy, so that 'a' gives 97 and not
    // 65.
    if (u.size() == 3 && isquote(u.front()) && u.back() == u.front())
        value = text[1] < 256 ? std::optional<int32_t>(static_cast<int32_t>(text[1])) : std::nullopt;
    else if (u.ends_with(U'H'))
        value = hexadecimal(asmview(u).substr(0, u.size() - 1));
    else if (u.ends_with(U'B'))
        value = binary(asmview(u).substr(0, u.size() - 1));
    else
        value = decimal(u);
    if (!value)
        return invalidvalue;
    return negative ? -*value : *value;
}

} // namespace kestrel
