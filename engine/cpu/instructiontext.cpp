/*
 * Builds assembler text from an instruction's three bytes by testing the opcode against whole
 * values, ranges and bit fields that index the mnemonic arrays. Exceptions are tested before the
 * patterns they would otherwise fall into, so the order of the tests matters. A record's text()
 * sends stored instruction bytes down this path and gives its other kinds fixed names.
 */
#include "engine/cpu/instructiontext.h"

#include "common/numbertext.h"
#include "engine/cpu/machinestate.h"
#include "engine/cpu/mnemonics.h"
#include "engine/cpu/opcodetable.h"

#include <array>
#include <string_view>

namespace kestrel {

namespace {

using namespace std::string_view_literals;

using namespace mnemonics;

// Two string_views cannot be joined with +, so the first is copied into a string.
std::string join(std::string_view a, std::string_view b) { return std::string(a).append(b); }

std::string describe(uint8_t op, uint8_t byte2, uint8_t byte3)
{
    // Opcode 41H has 0 in bits 5-3 and 1 in bits 2-0, giving B and C for "MOV B,C".
    const auto d = registers[op >> 3 & 7];
    const auto r = registers[op & 7];
    const auto rp = pairs[op >> 4 & 3];
    const auto cc = conditions[op >> 3 & 7];
    const std::string data = asmhex2(byte2) + "H";
    // The low byte comes first: 00H then 01H is address 0100H.
    const std::string word = asmhex4(byte2 | byte3 << 8) + "H";

    if (isundocumented(op))
        return "UNRECOGNIZED";
    // Must precede the MOV range, where 76H would read "MOV M,M".
    if (op == 0x76)
        return "HLT";
    if (op >= 0x40 && op < 0x80)
        return join("MOV ", d) + "," + std::string(r);
    if (op >= 0x80 && op < 0xC0)
        return join(aluregister[op >> 3 & 7], " ") + std::string(r);

    if (op < 0x40) {
        // These have low bits 0 or 2, which would fall through to the accumulator group: 22H would
        // read "DAA".
        switch (op) {
        case 0x00: return "NOP";
        case 0x20: return "RIM";
        case 0x30: return "SIM";
        case 0x02: return "STAX B";
        case 0x12: return "STAX D";
        case 0x0A: return "LDAX B";
        case 0x1A: return "LDAX D";
        case 0x22: return "SHLD " + word;
        case 0x2A: return "LHLD " + word;
        case 0x32: return "STA " + word;
        case 0x3A: return "LDA " + word;
        default: break;
        }
        // Bit 3 is part of the operation here, so the pair comes from bits 5-4 alone.
        switch (op & 0x0F) {
        case 0x01: return join("LXI ", rp) + "," + word;
        case 0x03: return join("INX ", rp);
        case 0x09: return join("DAD ", rp);
        case 0x0B: return join("DCX ", rp);
        default: break;
        }
        switch (op & 7) {
        case 4: return join("INR ", d);
        case 5: return join("DCR ", d);
        case 6: return join("MVI ", d) + "," + data;
        default: return std::string(accumulatorgroup[op >> 3 & 7]); // low3 == 7
        }
    }

    // Taken out before the low-bits switch, where C9H would read "POP B".
    switch (op) {
    case 0xC3: return "JMP " + word;
    case 0xCD: return "CALL " + word;
    case 0xC9: return "RET";
    case 0xD3: return "OUT " + data;
    case 0xDB: return "IN " + data;
    case 0xE3: return "XTHL";
    case 0xE9: return "PCHL";
    case 0xEB: return "XCHG";
    case 0xF3: return "DI";
    case 0xF9: return "SPHL";
    case 0xFB: return "EI";
    default: break;
    }
    switch (op & 7) {
    case 0: return join("R", cc);
    case 1: return join("POP ", stackpairs[op >> 4 & 3]);
    case 2: return join("J", cc) + " " + word;
    case 4: return join("C", cc) + " " + word;
    case 5: return join("PUSH ", stackpairs[op >> 4 & 3]);
    case 6: return join(aluimmediate[op >> 3 & 7], " ") + data;
    // Only low bits 7 are left: FFH gives "RST 7".
    default: return "RST " + std::to_string(op >> 3 & 7);
    }
}

} // namespace

std::string instructiontext(uint8_t opcode, uint8_t byte2, uint8_t byte3) { return describe(opcode, byte2, byte3); }

std::string instructionrecord::text() const
{
    switch (what()) {
    case kind::none: return {};
    case kind::instruction: return instructiontext(opcode(), byte2(), byte3());
    case kind::trap: return "TRAP";
    case kind::rst75: return "RST 7.5";
    case kind::rst65: return "RST 6.5";
    case kind::rst55: return "RST 5.5";
    case kind::intr: return "INTR";
    case kind::reset: return "RESET";
    }
    // Reached only if the kind byte matches no enumerator.
    return {};
}

} // namespace kestrel
