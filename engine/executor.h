// The instruction executor: one 8085 instruction at PC, then the counting
// that follows every instruction and the caller's after-instruction work.
//
// The executor is a template over the caller's hooks so that the simulator's
// per-instruction path has no indirect calls:
//   uint8_t readport(uint8_t port)         IN
//   void writeport(uint8_t port, uint8_t)  OUT
//   void halt()                            HLT executed
//   void interruptstatechanged()           EI, DI or SIM changed the interrupt state
//   void afterinstruction()                the rest of the after-instruction sequence
#pragma once

#include "engine/alu.h"
#include "engine/machine.h"
#include "engine/opcodetable.h"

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

} // namespace detail

// Executes the instruction at PC, counts it, notes the next instruction's
// bytes and hands over to hooks.afterinstruction(). Addresses wrap modulo
// 65536: the byte after FFFFH is the byte at 0000H.
template <class Hooks>
inline void executeinstruction(machine &m, Hooks &hooks)
{
    machinestate &s = m.state;
    const uint16_t pc = s.regpc;
    const uint8_t op = m.memory[pc];
    const uint8_t b1 = m.memory[static_cast<uint16_t>(pc + 1)];
    const uint8_t b2 = m.memory[static_cast<uint16_t>(pc + 2)];
    s.lastaddress = pc;
    s.lastinstruction = instructionrecord::of(op, b1, b2);

    switch (op) {
#define KESTREL_OP1(n) case (n): detail::execute<(n)>(m, hooks, b1, b2); break;
#define KESTREL_OP4(n) KESTREL_OP1(n) KESTREL_OP1((n) + 1) KESTREL_OP1((n) + 2) KESTREL_OP1((n) + 3)
#define KESTREL_OP16(n) KESTREL_OP4(n) KESTREL_OP4((n) + 4) KESTREL_OP4((n) + 8) KESTREL_OP4((n) + 12)
#define KESTREL_OP64(n) KESTREL_OP16(n) KESTREL_OP16((n) + 16) KESTREL_OP16((n) + 32) KESTREL_OP16((n) + 48)
        KESTREL_OP64(0x00) KESTREL_OP64(0x40) KESTREL_OP64(0x80) KESTREL_OP64(0xC0)
#undef KESTREL_OP64
#undef KESTREL_OP16
#undef KESTREL_OP4
#undef KESTREL_OP1
    }

    ++s.instructioncount;
    s.clockcycles += s.tstates;
    s.halted = op == 0x76;
    const uint16_t next = s.regpc;
    s.nextinstruction = instructionrecord::of(m.memory[next], m.memory[static_cast<uint16_t>(next + 1)],
                                              m.memory[static_cast<uint16_t>(next + 2)]);
    hooks.afterinstruction();
}

} // namespace kestrel
