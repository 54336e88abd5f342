#include "engine/logrecord.h"

#include "engine/cpu/instructiontext.h"

#include <QDateTime>
#include <QLocale>

#include <charconv>
#include <cstring>
#include <string_view>

namespace kestrel {

namespace {

constexpr int countwidth = 7;
constexpr size_t instructionwidth = 16;

using hexpair = std::array<char, 2>;
using flagbits = std::array<char, 8>;
using instructioncolumn = std::array<char, instructionwidth>;

constexpr char hexdigits[] = "0123456789ABCDEF";

constexpr std::array<hexpair, 256> hexpairs = [] {
    std::array<hexpair, 256> table{};
    for (size_t value = 0; value < 256; ++value)
        table[value] = {hexdigits[value >> 4], hexdigits[value & 15]};
    return table;
}();

// The flag byte S Z b5 AC b3 P b1 CY as eight "0"/"1" characters.
constexpr std::array<flagbits, 256> flagtexts = [] {
    std::array<flagbits, 256> table{};
    for (size_t value = 0; value < 256; ++value)
        for (size_t bit = 0; bit < 8; ++bit)
            table[value][bit] = static_cast<char>('0' + (value >> (7 - bit) & 1));
    return table;
}();

template <size_t size>
char *put(char *out, const std::array<char, size> &text)
{
    std::memcpy(out, text.data(), size);
    return out + size;
}

char *puthex2(char *out, uint8_t value) { return put(out, hexpairs[value]); }
char *puthex4(char *out, uint16_t value) { return puthex2(puthex2(out, static_cast<uint8_t>(value >> 8)), value & 0xFF); }

// An operand as the instruction text writes it: hex digits with a "0" in
// front of a leading letter, then "H".
char *putoperand(char *out, uint16_t value, int digits)
{
    if (hexdigits[value >> (4 * digits - 4) & 15] > '9')
        *out++ = '0';
    out = digits == 2 ? puthex2(out, static_cast<uint8_t>(value)) : puthex4(out, value);
    *out++ = 'H';
    return out;
}

instructioncolumn columnof(std::string_view text)
{
    instructioncolumn column;
    column.fill(' ');
    std::memcpy(column.data(), text.data(), std::min(text.size(), instructionwidth));
    return column;
}

// Each opcode's column with the fixed part of its text, the column where its
// operand goes and the hex digits of the operand (0 for none, 2 for a byte,
// 4 for a word).
struct instructionpattern {
    instructioncolumn column{};
    uint8_t operandat = 0;
    uint8_t operanddigits = 0;
};

instructionpattern patternof(uint8_t op)
{
    std::string text = instructiontext(op, 0, 0);
    instructionpattern pattern;
    if (text != instructiontext(op, 0x12, 0x34)) {
        pattern.operanddigits = text.ends_with("0000H") ? 4 : 2;
        text.resize(text.size() - pattern.operanddigits - 1);
        pattern.operandat = static_cast<uint8_t>(text.size());
    }
    pattern.column = columnof(text);
    return pattern;
}

const std::array<instructionpattern, 256> instructionpatterns = [] {
    std::array<instructionpattern, 256> table;
    for (size_t op = 0; op < 256; ++op)
        table[op] = patternof(static_cast<uint8_t>(op));
    return table;
}();

// By instructionrecord::kind; the instruction kind takes its opcode's pattern.
const std::array<instructioncolumn, 8> eventcolumns = {
    columnof(""), columnof(""), columnof("TRAP"), columnof("RST 7.5"), columnof("RST 6.5"), columnof("RST 5.5"),
    columnof("INTR"), columnof("RESET")};

// The instruction column: the text padded with blanks to 16 characters. An
// operand that ran past them would be overwritten by the columns after it.
char *putinstruction(char *out, instructionrecord instruction)
{
    if (instruction.what() != instructionrecord::kind::instruction)
        return put(out, eventcolumns[static_cast<size_t>(instruction.what())]);
    const instructionpattern &pattern = instructionpatterns[instruction.opcode()];
    put(out, pattern.column);
    if (pattern.operanddigits != 0) {
        const auto value = static_cast<uint16_t>(instruction.byte2() | instruction.byte3() << 8);
        putoperand(out + pattern.operandat, value, pattern.operanddigits);
    }
    return out + instructionwidth;
}

// The count left-justified in its seven columns, or wider when it needs more.
char *putcount(char *out, uint64_t count)
{
    put(out, std::array<char, 8>{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '});
    char *const digitsend = std::to_chars(out, out + 20, count).ptr;
    return std::max(digitsend, out + countwidth);
}

} // namespace

QLatin1StringView logrecordbuffer::write(const machinestate &s, uint16_t address)
{
    char *out = putcount(bytes.data(), s.instructioncount);
    out = puthex4(out, address);
    *out++ = ' ';
    *out++ = ' ';
    out = putinstruction(out, s.lastinstruction);
    out = puthex2(out, s.rega);
    *out++ = ' ';
    out = put(out, flagtexts[s.regf()]);
    *out++ = ' ';
    for (uint8_t value : {s.regb, s.regc, s.regd, s.rege, s.regh, s.regl}) {
        *out++ = ' ';
        out = puthex2(out, value);
    }
    *out++ = ' ';
    out = puthex4(out, s.regsp);
    size = static_cast<size_t>(out - bytes.data());
    out[0] = '\r';
    out[1] = '\n';
    return record();
}

QString logrecord(const machinestate &s, uint16_t address)
{
    logrecordbuffer buffer;
    return QString(buffer.write(s, address));
}

QString datetimetext()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    return locale.toString(now.date(), QLocale::ShortFormat) + ' ' + locale.toString(now.time(), QLocale::LongFormat);
}

} // namespace kestrel
