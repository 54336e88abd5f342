// Length and T-states of every 8085 opcode.
#pragma once

#include <array>
#include <cstdint>

namespace kestrel {

struct opcodeinfo {
    uint8_t length;          // 1, 2 or 3 bytes
    uint8_t tstates;         // T-states (a conditional jump, call or return: taken)
    uint8_t tstatesnottaken; // a conditional jump, call or return not taken; else = tstates
};

constexpr bool isundocumented(uint8_t op)
{
    switch (op) {
    case 0x08: case 0x10: case 0x18: case 0x28: case 0x38:
    case 0xCB: case 0xD9: case 0xDD: case 0xED: case 0xFD:
        return true;
    default:
        return false;
    }
}

namespace detail {

constexpr opcodeinfo describe(uint8_t op)
{
    const int low3 = op & 7;
    const bool memoperand = low3 == 6;
    if (isundocumented(op))
        return {1, 4, 4};
    if (op == 0x76)
        return {1, 5, 5}; // HLT
    if (op >= 0x40 && op < 0x80)
        return memoperand || (op & 0xF8) == 0x70 ? opcodeinfo{1, 7, 7} : opcodeinfo{1, 4, 4};
    if (op >= 0x80 && op < 0xC0)
        return memoperand ? opcodeinfo{1, 7, 7} : opcodeinfo{1, 4, 4};
    if (op < 0x40) {
        switch (op & 0x0F) {
        case 0x01: return {3, 10, 10};                  // LXI
        case 0x09: return {1, 10, 10};                  // DAD
        case 0x03: case 0x0B: return {1, 6, 6};         // INX, DCX
        case 0x07: case 0x0F: case 0x00: return {1, 4, 4}; // rotates, DAA, CMA, STC, CMC, NOP, RIM, SIM
        case 0x02: case 0x0A:                           // STAX, LDAX / SHLD, LHLD / STA, LDA
            if (op < 0x20)
                return {1, 7, 7};
            return op < 0x30 ? opcodeinfo{3, 16, 16} : opcodeinfo{3, 13, 13};
        default: break;
        }
        switch (low3) {
        case 4: case 5: return op == 0x34 || op == 0x35 ? opcodeinfo{1, 10, 10} : opcodeinfo{1, 4, 4}; // INR, DCR
        case 6: return op == 0x36 ? opcodeinfo{2, 10, 10} : opcodeinfo{2, 7, 7}; // MVI
        default: break;
        }
    }
    switch (op) {
    case 0xC3: return {3, 10, 10};                         // JMP
    case 0xCD: return {3, 18, 18};                         // CALL
    case 0xC9: return {1, 10, 10};                         // RET
    case 0xD3: case 0xDB: return {2, 10, 10};              // OUT, IN
    case 0xE3: return {1, 16, 16};                         // XTHL
    case 0xE9: case 0xF9: return {1, 6, 6};                // PCHL, SPHL
    case 0xEB: case 0xF3: case 0xFB: return {1, 4, 4};     // XCHG, DI, EI
    default: break;
    }
    switch (low3) {
    case 0: return {1, 12, 6};                             // Rcc
    case 1: return {1, 10, 10};                            // POP
    case 2: return {3, 10, 7};                             // Jcc
    case 4: return {3, 18, 9};                             // Ccc
    case 5: return {1, 12, 12};                            // PUSH
    case 6: return {2, 7, 7};                              // immediate arithmetic and logic
    default: return {1, 12, 12};                           // RST
    }
}

} // namespace detail

inline constexpr std::array<opcodeinfo, 256> opcodetable = [] {
    std::array<opcodeinfo, 256> table{};
    for (int op = 0; op < 256; ++op)
        table[static_cast<size_t>(op)] = detail::describe(static_cast<uint8_t>(op));
    return table;
}();

} // namespace kestrel
