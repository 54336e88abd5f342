// The instruction executor: one 8085 instruction at PC, then the counting
// that follows every instruction and the caller's after-instruction work.
//
// The executor is a template over the caller's hooks so that the simulator's
// per-instruction path has no indirect calls:
//   uint8_t readport(uint8_t port)         IN
//   void writeport(uint8_t port, uint8_t)  OUT
//   void halt()                            HLT executed
//   void interruptstatechanged()           EI, DI or SIM changed the interrupt state
//   bool afterinstruction()                the rest of the after-instruction sequence;
//                                          false ends a run of instructions
#pragma once

#include "engine/cpu/alu.h"
#include "engine/cpu/machine.h"
#include "engine/cpu/opcodetable.h"

#include <cstdint>
#include <utility>

namespace kestrel {

namespace detail {

// Register field: B C D E H L M A.
template <int r>
inline uint8_t getregister(machine &m)
{
    machinestate &s = m.state;
    if constexpr (r == 0) return s.regb;
    else if constexpr (r == 1) return s.regc;
    else if constexpr (r == 2) return s.regd;
    else if constexpr (r == 3) return s.rege;
    else if constexpr (r == 4) return s.regh;
    else if constexpr (r == 5) return s.regl;
    else if constexpr (r == 6) return m.memory[s.hl()];
    else return s.rega;
}

template <int r>
inline void setregister(machine &m, uint8_t v)
{
    machinestate &s = m.state;
    if constexpr (r == 0) s.regb = v;
    else if constexpr (r == 1) s.regc = v;
    else if constexpr (r == 2) s.regd = v;
    else if constexpr (r == 3) s.rege = v;
    else if constexpr (r == 4) s.regh = v;
    else if constexpr (r == 5) s.regl = v;
    else if constexpr (r == 6) m.memory[s.hl()] = v;
    else s.rega = v;
}

// Register-pair field: BC DE HL SP.
template <int rp>
inline uint16_t getpair(const machinestate &s)
{
    if constexpr (rp == 0) return static_cast<uint16_t>(s.regb << 8 | s.regc);
    else if constexpr (rp == 1) return static_cast<uint16_t>(s.regd << 8 | s.rege);
    else if constexpr (rp == 2) return s.hl();
    else return s.regsp;
}

template <int rp>
inline void setpair(machinestate &s, uint16_t w)
{
    const auto high = static_cast<uint8_t>(w >> 8);
    const auto low = static_cast<uint8_t>(w);
    if constexpr (rp == 0) { s.regb = high; s.regc = low; }
    else if constexpr (rp == 1) { s.regd = high; s.rege = low; }
    else if constexpr (rp == 2) { s.regh = high; s.regl = low; }
    else s.regsp = w;
}

// Condition field: NZ Z NC C PO PE P M.
template <int cc>
inline bool condition(const machinestate &s)
{
    if constexpr (cc == 0) return !s.flagzero;
    else if constexpr (cc == 1) return s.flagzero;
    else if constexpr (cc == 2) return !s.flagcarry;
    else if constexpr (cc == 3) return s.flagcarry;
    else if constexpr (cc == 4) return !s.flagparity;
    else if constexpr (cc == 5) return s.flagparity;
    else if constexpr (cc == 6) return !s.flagsign;
    else return s.flagsign;
}

// ADD ADC SUB SBB ANA XRA ORA CMP by the operation field.
template <int operation>
inline void accumulatoroperation(machinestate &s, uint8_t v)
{
    if constexpr (operation == 0) addtoa(s, v);
    else if constexpr (operation == 1) adctoa(s, v);
    else if constexpr (operation == 2) subfroma(s, v);
    else if constexpr (operation == 3) sbbfroma(s, v);
    else if constexpr (operation == 4) andwitha(s, v);
    else if constexpr (operation == 5) xorwitha(s, v);
    else if constexpr (operation == 6) orwitha(s, v);
    else comparewitha(s, v);
}

// Carries out opcode `op` with its operand bytes; sets tstates and PC.
template <unsigned op, class Hooks>
inline void execute(machine &m, Hooks &hooks, uint8_t b1, uint8_t b2)
{
    machinestate &s = m.state;
    constexpr opcodeinfo info = opcodetable[op];
    constexpr int d = op >> 3 & 7;  // destination register, operation, condition or RST number
    constexpr int r = op & 7;       // source register
    constexpr int rp = op >> 4 & 3; // register pair
    const auto word = static_cast<uint16_t>(b2 << 8 | b1);
    const auto after = static_cast<uint16_t>(s.regpc + info.length);
    uint16_t next = after;
    s.tstates = info.tstates;

    if constexpr (isundocumented(op) || op == 0x00) {
        // no effect
    } else if constexpr (op == 0x76) { // HLT stays on itself
        next = s.regpc;
        hooks.halt();
    } else if constexpr (op >= 0x40 && op < 0x80) {
        setregister<d>(m, getregister<r>(m));
    } else if constexpr (op >= 0x80 && op < 0xC0) {
        accumulatoroperation<d>(s, getregister<r>(m));
    } else if constexpr (op < 0x40 && (op & 0x0F) == 0x01) {
        setpair<rp>(s, word);
    } else if constexpr (op == 0x02 || op == 0x12) {
        m.memory[getpair<rp>(s)] = s.rega;
    } else if constexpr (op == 0x0A || op == 0x1A) {
        s.rega = m.memory[getpair<rp>(s)];
    } else if constexpr (op == 0x22) {
        m.memory[word] = s.regl;
        m.memory[static_cast<uint16_t>(word + 1)] = s.regh;
    } else if constexpr (op == 0x2A) {
        s.regl = m.memory[word];
        s.regh = m.memory[static_cast<uint16_t>(word + 1)];
    } else if constexpr (op == 0x32) {
        m.memory[word] = s.rega;
    } else if constexpr (op == 0x3A) {
        s.rega = m.memory[word];
    } else if constexpr (op < 0x40 && (op & 0x0F) == 0x03) {
        setpair<rp>(s, static_cast<uint16_t>(getpair<rp>(s) + 1));
    } else if constexpr (op < 0x40 && (op & 0x0F) == 0x0B) {
        setpair<rp>(s, static_cast<uint16_t>(getpair<rp>(s) - 1));
    } else if constexpr (op < 0x40 && (op & 0x0F) == 0x09) {
        dadtohl(s, getpair<rp>(s));
    } else if constexpr (op < 0x40 && r == 4) {
        setregister<d>(m, incvalue(s, getregister<d>(m)));
        if constexpr (d == 7)
            s.subtractflag = 0;
    } else if constexpr (op < 0x40 && r == 5) {
        setregister<d>(m, decvalue(s, getregister<d>(m)));
        if constexpr (d == 7)
            s.subtractflag = 1;
    } else if constexpr (op < 0x40 && r == 6) {
        setregister<d>(m, b1);
    } else if constexpr (op == 0x07) { // RLC
        s.flagcarry = s.rega >> 7;
        s.rega = static_cast<uint8_t>(s.rega << 1 | s.flagcarry);
    } else if constexpr (op == 0x0F) { // RRC
        s.flagcarry = s.rega & 1;
        s.rega = static_cast<uint8_t>(s.rega >> 1 | s.flagcarry << 7);
    } else if constexpr (op == 0x17) { // RAL
        const uint8_t oldcarry = s.flagcarry;
        s.flagcarry = s.rega >> 7;
        s.rega = static_cast<uint8_t>(s.rega << 1 | oldcarry);
    } else if constexpr (op == 0x1F) { // RAR
        const uint8_t oldcarry = s.flagcarry;
        s.flagcarry = s.rega & 1;
        s.rega = static_cast<uint8_t>(s.rega >> 1 | oldcarry << 7);
    } else if constexpr (op == 0x27) {
        decimaladjust(s);
    } else if constexpr (op == 0x2F) { // CMA
        s.rega = static_cast<uint8_t>(~s.rega);
        s.subtractflag = 1;
    } else if constexpr (op == 0x37) { // STC
        s.flagcarry = 1;
    } else if constexpr (op == 0x3F) { // CMC
        s.flagcarry ^= 1;
    } else if constexpr (op == 0x20) { // RIM: no interrupt is ever pending
        s.rega = static_cast<uint8_t>(s.sid << 7 | s.interruptenable << 3 | s.mask75 << 2 | s.mask65 << 1 | s.mask55);
    } else if constexpr (op == 0x30) { // SIM
        if (s.rega & 0x40)
            s.sod = s.rega >> 7;
        if (s.rega & 0x08) {
            s.mask75 = s.rega >> 2 & 1;
            s.mask65 = s.rega >> 1 & 1;
            s.mask55 = s.rega & 1;
        }
        hooks.interruptstatechanged();
    } else if constexpr (op == 0xC3) {
        next = word;
    } else if constexpr (op == 0xCD) {
        pushword(m, after);
        next = word;
    } else if constexpr (op == 0xC9) {
        next = popword(m);
    } else if constexpr (op == 0xD3) {
        hooks.writeport(b1, s.rega);
    } else if constexpr (op == 0xDB) {
        s.rega = hooks.readport(b1);
    } else if constexpr (op == 0xE3) { // XTHL
        const auto high = static_cast<uint16_t>(s.regsp + 1);
        const uint8_t l = s.regl;
        const uint8_t h = s.regh;
        s.regl = m.memory[s.regsp];
        s.regh = m.memory[high];
        m.memory[s.regsp] = l;
        m.memory[high] = h;
    } else if constexpr (op == 0xE9) {
        next = s.hl();
    } else if constexpr (op == 0xEB) {
        std::swap(s.regd, s.regh);
        std::swap(s.rege, s.regl);
    } else if constexpr (op == 0xF3) {
        s.interruptenable = 0;
        hooks.interruptstatechanged();
    } else if constexpr (op == 0xF9) {
        s.regsp = s.hl();
    } else if constexpr (op == 0xFB) {
        s.interruptenable = 1;
        hooks.interruptstatechanged();
    } else if constexpr (op == 0xF5) { // PUSH PSW
        pushword(m, static_cast<uint16_t>(s.rega << 8 | s.regf()));
    } else if constexpr (op == 0xF1) { // POP PSW
        const uint16_t w = popword(m);
        s.rega = static_cast<uint8_t>(w >> 8);
        s.setregf(static_cast<uint8_t>(w));
    } else if constexpr (r == 5) { // PUSH B, D, H
        pushword(m, getpair<rp>(s));
    } else if constexpr (r == 1) { // POP B, D, H
        setpair<rp>(s, popword(m));
    } else if constexpr (r == 0 || r == 2 || r == 4) { // Rcc, Jcc, Ccc
        if (!condition<d>(s)) {
            s.tstates = info.tstatesnottaken; // not taken: past itself
        } else if constexpr (r == 0) {
            next = popword(m);
        } else {
            if constexpr (r == 4)
                pushword(m, after);
            next = word;
        }
    } else if constexpr (r == 6) { // immediate arithmetic and logic
        accumulatoroperation<d>(s, b1);
    } else { // RST n
        pushword(m, after);
        next = static_cast<uint16_t>(d * 8);
    }
    s.regpc = next;
}

// The counting that follows every instruction: count and T-states, the
// halted state; the next instruction is the one at PC from now on.
template <unsigned op>
inline void countinstruction(machine &m)
{
    machinestate &s = m.state;
    ++s.instructioncount;
    s.clockcycles += s.tstates;
    s.halted = op == 0x76;
}

} // namespace detail

// Every opcode, for the dispatch table.
#define KESTREL_FOR_EACH_OPCODE(X) \
    X(0x00) X(0x01) X(0x02) X(0x03) X(0x04) X(0x05) X(0x06) X(0x07) X(0x08) X(0x09) X(0x0A) X(0x0B) X(0x0C) X(0x0D) X(0x0E) X(0x0F) \
    X(0x10) X(0x11) X(0x12) X(0x13) X(0x14) X(0x15) X(0x16) X(0x17) X(0x18) X(0x19) X(0x1A) X(0x1B) X(0x1C) X(0x1D) X(0x1E) X(0x1F) \
    X(0x20) X(0x21) X(0x22) X(0x23) X(0x24) X(0x25) X(0x26) X(0x27) X(0x28) X(0x29) X(0x2A) X(0x2B) X(0x2C) X(0x2D) X(0x2E) X(0x2F) \
    X(0x30) X(0x31) X(0x32) X(0x33) X(0x34) X(0x35) X(0x36) X(0x37) X(0x38) X(0x39) X(0x3A) X(0x3B) X(0x3C) X(0x3D) X(0x3E) X(0x3F) \
    X(0x40) X(0x41) X(0x42) X(0x43) X(0x44) X(0x45) X(0x46) X(0x47) X(0x48) X(0x49) X(0x4A) X(0x4B) X(0x4C) X(0x4D) X(0x4E) X(0x4F) \
    X(0x50) X(0x51) X(0x52) X(0x53) X(0x54) X(0x55) X(0x56) X(0x57) X(0x58) X(0x59) X(0x5A) X(0x5B) X(0x5C) X(0x5D) X(0x5E) X(0x5F) \
    X(0x60) X(0x61) X(0x62) X(0x63) X(0x64) X(0x65) X(0x66) X(0x67) X(0x68) X(0x69) X(0x6A) X(0x6B) X(0x6C) X(0x6D) X(0x6E) X(0x6F) \
    X(0x70) X(0x71) X(0x72) X(0x73) X(0x74) X(0x75) X(0x76) X(0x77) X(0x78) X(0x79) X(0x7A) X(0x7B) X(0x7C) X(0x7D) X(0x7E) X(0x7F) \
    X(0x80) X(0x81) X(0x82) X(0x83) X(0x84) X(0x85) X(0x86) X(0x87) X(0x88) X(0x89) X(0x8A) X(0x8B) X(0x8C) X(0x8D) X(0x8E) X(0x8F) \
    X(0x90) X(0x91) X(0x92) X(0x93) X(0x94) X(0x95) X(0x96) X(0x97) X(0x98) X(0x99) X(0x9A) X(0x9B) X(0x9C) X(0x9D) X(0x9E) X(0x9F) \
    X(0xA0) X(0xA1) X(0xA2) X(0xA3) X(0xA4) X(0xA5) X(0xA6) X(0xA7) X(0xA8) X(0xA9) X(0xAA) X(0xAB) X(0xAC) X(0xAD) X(0xAE) X(0xAF) \
    X(0xB0) X(0xB1) X(0xB2) X(0xB3) X(0xB4) X(0xB5) X(0xB6) X(0xB7) X(0xB8) X(0xB9) X(0xBA) X(0xBB) X(0xBC) X(0xBD) X(0xBE) X(0xBF) \
    X(0xC0) X(0xC1) X(0xC2) X(0xC3) X(0xC4) X(0xC5) X(0xC6) X(0xC7) X(0xC8) X(0xC9) X(0xCA) X(0xCB) X(0xCC) X(0xCD) X(0xCE) X(0xCF) \
    X(0xD0) X(0xD1) X(0xD2) X(0xD3) X(0xD4) X(0xD5) X(0xD6) X(0xD7) X(0xD8) X(0xD9) X(0xDA) X(0xDB) X(0xDC) X(0xDD) X(0xDE) X(0xDF) \
    X(0xE0) X(0xE1) X(0xE2) X(0xE3) X(0xE4) X(0xE5) X(0xE6) X(0xE7) X(0xE8) X(0xE9) X(0xEA) X(0xEB) X(0xEC) X(0xED) X(0xEE) X(0xEF) \
    X(0xF0) X(0xF1) X(0xF2) X(0xF3) X(0xF4) X(0xF5) X(0xF6) X(0xF7) X(0xF8) X(0xF9) X(0xFA) X(0xFB) X(0xFC) X(0xFD) X(0xFE) X(0xFF)

// Runs instructions from PC until hooks.afterinstruction() returns false.
// Each instruction is fetched, executed and counted, and then the hooks'
// after-instruction work runs. Addresses wrap
// modulo 65536: the byte after FFFFH is the byte at 0000H.
//
// Dispatch jumps through a table of label addresses (a GNU extension that
// GCC and Clang share), so that every opcode ends in a jump of its own to the
// next one: far better predicted than one shared switch.
template <class Hooks>
inline void runinstructions(machine &m, Hooks &hooks)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
    machinestate &s = m.state;
    uint8_t b1 = 0;
    uint8_t b2 = 0;
#define KESTREL_LABEL(n) &&opcode##n,
    static void *const dispatch[256] = {KESTREL_FOR_EACH_OPCODE(KESTREL_LABEL)};
#undef KESTREL_LABEL

#define KESTREL_FETCH_AND_GO                                                                                  \
    {                                                                                                         \
        const uint16_t pc = s.regpc;                                                                          \
        const uint8_t op = m.memory[pc];                                                                      \
        b1 = m.memory[static_cast<uint16_t>(pc + 1)];                                                         \
        b2 = m.memory[static_cast<uint16_t>(pc + 2)];                                                         \
        s.lastaddress = pc;                                                                                   \
        s.lastinstruction = instructionrecord::of(op, b1, b2);                                                \
        s.shownextinstruction = true;                                                                         \
        goto *dispatch[op];                                                                                   \
    }
#define KESTREL_OPCODE(n)                                                                                     \
    opcode##n : detail::execute<n>(m, hooks, b1, b2);                                                         \
    detail::countinstruction<n>(m);                                                                           \
    if (!hooks.afterinstruction())                                                                            \
        return;                                                                                               \
    KESTREL_FETCH_AND_GO

    KESTREL_FETCH_AND_GO
    KESTREL_FOR_EACH_OPCODE(KESTREL_OPCODE)
#undef KESTREL_OPCODE
#undef KESTREL_FETCH_AND_GO
#pragma GCC diagnostic pop
}

// Executes the one instruction at PC with its after-instruction work.
template <class Hooks>
inline void executeinstruction(machine &m, Hooks &hooks)
{
    struct once {
        Hooks &hooks;
        uint8_t readport(uint8_t port) { return hooks.readport(port); }
        void writeport(uint8_t port, uint8_t value) { hooks.writeport(port, value); }
        void halt() { hooks.halt(); }
        void interruptstatechanged() { hooks.interruptstatechanged(); }
        bool afterinstruction()
        {
            hooks.afterinstruction();
            return false;
        }
    } single{hooks};
    runinstructions(m, single);
}

} // namespace kestrel
