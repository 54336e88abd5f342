// The assembler's table of patterns. A line is reduced to a pattern text in
// which register operands stay spelled out and every other operand becomes
// "*" ("MVI A,*", "JMP *", "RST 7", "DB *"); the pattern alone decides the
// line's size and opcode.
#pragma once

#include "asm/asmtext.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel {

enum class directive : uint8_t { none, org, equ, db, dw, ds, end };

// The value operand of an instruction and the range it accepts.
enum class operandkind : uint8_t {
    none,
    byte,    // -128 to 255, a negative value taken + 256
    word,    // -32768 to 65535, a negative value taken + 65536, low byte first
    address, // 0 to 65535, low byte first
};

struct patterninfo {
    directive what = directive::none; // none: an instruction
    uint8_t opcode = 0;
    operandkind operand = operandkind::none;

    // Bytes of an instruction: the opcode and its operand.
    int32_t size() const
    {
        return operand == operandkind::none ? 1 : operand == operandkind::byte ? 2 : 3;
    }
};

// The entry of a pattern text, nullptr when the pattern is not in the table
// (18 directive patterns and the 246 documented instructions).
const patterninfo *findpattern(std::string_view pattern);

struct formedpattern {
    std::string pattern; // ASCII; a character outside ASCII is kept as 0x7F
    asmstring operand1;  // the value operand that did not go into the pattern
    asmstring operand2;
};

// The pattern rule: the mnemonic (upper case), then a blank and operand a
// as itself when it is a register name or follows "RST", else "*"; then ","
// and operand b likewise. A lone second value operand moves to operand1.
formedpattern formpattern(asmview mnemonic, asmview a, asmview b);

// The mnemonics whose operand text is a list of DB or DW items.
bool isdbmnemonic(asmview mnemonic);
bool isdwmnemonic(asmview mnemonic);

// Items of a DB or DW list: the commas plus one; 0 when there are more
// than `limit` (16 for DB, 8 for DW).
int32_t countitems(asmview list, int32_t limit);
inline constexpr int32_t dbitemlimit = 16;
inline constexpr int32_t dwitemlimit = 8;

} // namespace kestrel
