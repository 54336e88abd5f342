/*
 * Converts numbers to fixed-width hexadecimal text and back, and reads and rounds loosely typed
 * numbers. The hexadecimal writers all build on lowdigits, and the strict parsers on parsehex,
 * whose -1 passes through their casts unchanged. leadingnumber shares only the digit lookup with
 * them and gives 0 instead of refusing.
 */
#include "common/numbertext.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace kestrel {

namespace {

constexpr char hexdigits[] = "0123456789ABCDEF";

std::string lowdigits(uint32_t value, int width)
{
    // Fills from the right and drops higher digits: 0x1A5 at width 2 gives "A5".
    std::string text(static_cast<size_t>(width), '0');
    for (int i = width - 1; i >= 0; --i, value >>= 4)
        text[static_cast<size_t>(i)] = hexdigits[value & 0xF];
    return text;
}

std::string withleadingdigit(std::string text)
{
    // In ASCII the digits come before the letters, so one comparison is enough; the text must not
    // be empty.
    if (text.front() >= 'A')
        text.insert(text.begin(), '0');
    return text;
}

int hexdigitvalue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Value of exactly `width` upper-case hex digits, or -1.
int64_t parsehex(std::string_view text, size_t width)
{
    if (text.size() != width)
        return -1;
    // 64 bits, because eight digits reach 4294967295, beyond int32_t.
    int64_t value = 0;
    for (char c : text) {
        const int digit = hexdigitvalue(c);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

std::string hex2(int32_t value) { return lowdigits(static_cast<uint32_t>(value), 2); }
std::string hex4(int32_t value) { return lowdigits(static_cast<uint32_t>(value), 4); }
std::string asmhex2(int32_t value) { return withleadingdigit(hex2(value)); }
std::string asmhex4(int32_t value) { return withleadingdigit(hex4(value)); }

std::string hex8(double value)
{
    // Split in halves because the whole value may not fit int32_t: 74565 gives high 1 and low
    // 9029, so "00012345".
    const double high = std::floor(value / 65536.0);
    const double low = std::floor(value - high * 65536.0);
    return hex4(static_cast<int32_t>(high)) + hex4(static_cast<int32_t>(low));
}

int32_t parsehex2(std::string_view text) { return static_cast<int32_t>(parsehex(text, 2)); }
int32_t parsehex4(std::string_view text) { return static_cast<int32_t>(parsehex(text, 4)); }
double parsehex8(std::string_view text) { return static_cast<double>(parsehex(text, 8)); }

int32_t parsebinary16(std::string_view text)
{
    if (text.size() != 16)
        return -1;
    int32_t value = 0;
    for (size_t i = 0; i < 16; ++i) {
        if (text[i] != '0' && text[i] != '1')
            return -1;
        if (text[i] == '1')
            value += powerof2(static_cast<int>(15 - i));
    }
    return value;
}

int32_t powerof2(int n)
{
    static constexpr auto powers = [] {
        std::array<int32_t, 24> table{};
        for (int i = 0; i < 24; ++i)
            table[static_cast<size_t>(i)] = int32_t{1} << i;
        return table;
    }();
    // at() throws for n outside 0 to 23; a negative n becomes a huge index and throws too.
    return powers.at(static_cast<size_t>(n));
}

int countsubstring(std::string_view text, std::string_view find)
{
    // An empty find would match without moving on, and the loop below would never end.
    if (find.empty())
        return 0;
    int count = 0;
    for (size_t at = text.find(find); at != std::string_view::npos; at = text.find(find, at + find.size()))
        ++count;
    return count;
}

double leadingnumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    double sign = 1.0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            sign = -1.0;
        ++i;
    }
    if (i + 1 < text.size() && text[i] == '&' && (text[i + 1] == 'H' || text[i + 1] == 'h')) {
        double value = 0.0;
        for (i += 2; i < text.size(); ++i) {
            // Raised to upper case because hexdigitvalue refuses small letters: "-&h1F" gives -31,
            // and "&H" alone gives 0.
            const char c = text[i] >= 'a' && text[i] <= 'f' ? static_cast<char>(text[i] - 'a' + 'A') : text[i];
            const int digit = hexdigitvalue(c);
            if (digit < 0)
                break;
            value = value * 16.0 + digit;
        }
        return sign * value;
    }
    // The scan fixes the end before from_chars sees the text: "12.5.3" gives 12.5, and "1e5" gives
    // 1 because the exponent is cut off.
    const size_t first = i;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] == '.' && !point)
            point = true;
        else if (text[i] < '0' || text[i] > '9')
            break;
    }
    double value = 0.0;
    std::from_chars(text.data() + first, text.data() + i, value); // "" and "." leave 0
    return sign * value;
}

int32_t roundhalfeven(double value)
{
    // Must come first: every comparison with NaN below is false, and the final cast would then be
    // undefined.
    if (std::isnan(value))
        return 0;
    const double rounded = std::nearbyint(value); // default rounding mode: to nearest, ties to even
    // Clamped before the cast, since converting a double outside the int32_t range is undefined;
    // infinities end here too.
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

} // namespace kestrel
