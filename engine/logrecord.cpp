#include "engine/logrecord.h"

#include "engine/cpu/instructiontext.h"

#include <QDateTime>
#include <QLocale>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace kestrel {

namespace {

constexpr int countwidth = 7;
constexpr size_t instructionwidth = 16;

constexpr char hexdigits[] = "0123456789ABCDEF";

char *puthex2(char *out, uint8_t value)
{
    out[0] = hexdigits[value >> 4];
    out[1] = hexdigits[value & 15];
    return out + 2;
}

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

// The fixed part of each opcode's text and the hex digits of the operand
// that follows it (0 for none, 2 for a byte, 4 for a word).
struct instructionpattern {
    std::array<char, instructionwidth> text{};
    uint8_t size = 0;
    uint8_t operanddigits = 0;
};

instructionpattern patternof(uint8_t op)
{
    std::string text = instructiontext(op, 0, 0);
    instructionpattern pattern;
    const bool operand = text != instructiontext(op, 0x12, 0x34);
    if (operand) {
        pattern.operanddigits = text.ends_with("0000H") ? 4 : 2;
        text.resize(text.size() - pattern.operanddigits - 1);
    }
    pattern.size = static_cast<uint8_t>(std::min(text.size(), instructionwidth));
    std::memcpy(pattern.text.data(), text.data(), pattern.size);
    return pattern;
}

const std::array<instructionpattern, 256> &instructionpatterns()
{
    static const std::array<instructionpattern, 256> patterns = [] {
        std::array<instructionpattern, 256> table;
        for (int op = 0; op < 256; ++op)
            table[static_cast<size_t>(op)] = patternof(static_cast<uint8_t>(op));
        return table;
    }();
    return patterns;
}

constexpr std::string_view eventnames[] = {"", "", "TRAP", "RST 7.5", "RST 6.5", "RST 5.5", "INTR", "RESET"};

// The instruction column: the text padded with blanks to 16 characters.
char *putinstruction(char *out, instructionrecord instruction)
{
    char *const end = out + instructionwidth;
    std::memset(out, ' ', instructionwidth);
    if (instruction.what() != instructionrecord::kind::instruction) {
        const std::string_view name = eventnames[static_cast<size_t>(instruction.what())];
        std::memcpy(out, name.data(), name.size());
        return end;
    }
    const instructionpattern &pattern = instructionpatterns()[instruction.opcode()];
    std::memcpy(out, pattern.text.data(), pattern.size);
    if (pattern.operanddigits != 0) {
        char operand[6];
        const uint16_t value = static_cast<uint16_t>(instruction.byte2() | instruction.byte3() << 8);
        const char *const operandend = putoperand(operand, value, pattern.operanddigits);
        const size_t room = instructionwidth - pattern.size;
        std::memcpy(out + pattern.size, operand, std::min(room, static_cast<size_t>(operandend - operand)));
    }
    return end;
}

// The count left-justified in its seven columns, or wider when it needs more.
char *putcount(char *out, uint64_t count)
{
    std::memset(out, ' ', countwidth);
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
    for (uint8_t flag : {s.flagsign, s.flagzero, s.flagbit5, s.flagauxcarry, s.flagbit3, s.flagparity, s.flagbit1,
                         s.flagcarry})
        *out++ = static_cast<char>('0' + flag);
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
    const std::string instruction = s.lastinstruction.text();
    char line[128];
    std::snprintf(line, sizeof line, "%-7llu%04X  %-16.16s%02X %d%d%d%d%d%d%d%d  %02X %02X %02X %02X %02X %02X %04X",
                  static_cast<unsigned long long>(s.instructioncount), address, instruction.c_str(), s.rega,
                  s.flagsign, s.flagzero, s.flagbit5, s.flagauxcarry, s.flagbit3, s.flagparity, s.flagbit1,
                  s.flagcarry, s.regb, s.regc, s.regd, s.rege, s.regh, s.regl, s.regsp);
    return QString::fromLatin1(line);
}

QString datetimetext()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    return locale.toString(now.date(), QLocale::ShortFormat) + ' ' + locale.toString(now.time(), QLocale::LongFormat);
}

} // namespace kestrel
