// Arithmetic, logic, flag and stack operations of the executor. Each works on
// the machine state in place; bytes stay in 0..255 and words in 0..FFFFH.
#pragma once

#include "engine/cpu/machine.h"

#include <array>
#include <cstdint>

namespace kestrel {

namespace detail {
inline constexpr std::array<uint8_t, 256> evenparity = [] {
    std::array<uint8_t, 256> table{};
    for (int v = 0; v < 256; ++v) {
        int bits = 0;
        for (int b = v; b != 0; b >>= 1)
            bits += b & 1;
        table[static_cast<size_t>(v)] = (bits & 1) == 0 ? 1 : 0;
    }
    return table;
}();
} // namespace detail

// Flag setters: each changes one flag.
inline void setzeroflag(machinestate &s, int v) { s.flagzero = v == 0; }
inline void setsignflag(machinestate &s, int v) { s.flagsign = (v & 0x80) != 0; }
inline void setparityflag(machinestate &s, int v) { s.flagparity = detail::evenparity[v & 0xFF]; }
inline void setauxcarryadd(machinestate &s, int a, int b) { s.flagauxcarry = (a & 0xF) + (b & 0xF) > 15; }
inline void setauxcarryadc(machinestate &s, int a, int b) { s.flagauxcarry = (a & 0xF) + (b & 0xF) + s.flagcarry > 15; }
inline void setauxcarrysub(machinestate &s, int a, int b) { s.flagauxcarry = (a & 0xF) - (b & 0xF) < 0; }
inline void setauxcarrysbb(machinestate &s, int a, int b) { s.flagauxcarry = (a & 0xF) - (b & 0xF) - s.flagcarry < 0; }

// Z, S and P from a byte.
inline void setzsp(machinestate &s, int v)
{
    setzeroflag(s, v);
    setsignflag(s, v);
    setparityflag(s, v);
}

// Accumulator arithmetic and logic. AC is taken from the operands as they are
// on entry (the old CY included), then A and CY, then Z, S and P.
inline void addtoa(machinestate &s, int v)
{
    setauxcarryadd(s, s.rega, v);
    const int sum = s.rega + v;
    s.flagcarry = sum > 255;
    s.rega = static_cast<uint8_t>(sum);
    setzsp(s, s.rega);
    s.subtractflag = 0;
}

inline void adctoa(machinestate &s, int v)
{
    setauxcarryadc(s, s.rega, v);
    const int sum = s.rega + v + s.flagcarry;
    s.flagcarry = sum > 255;
    s.rega = static_cast<uint8_t>(sum);
    setzsp(s, s.rega);
    s.subtractflag = 0;
}

// AC after a subtraction is the borrow out of bit 3.
inline void subfroma(machinestate &s, int v)
{
    setauxcarrysub(s, s.rega, v);
    const int difference = s.rega - v;
    s.flagcarry = difference < 0;
    s.rega = static_cast<uint8_t>(difference);
    setzsp(s, s.rega);
    s.subtractflag = 1;
}

inline void sbbfroma(machinestate &s, int v)
{
    setauxcarrysbb(s, s.rega, v);
    const int difference = s.rega - v - s.flagcarry;
    s.flagcarry = difference < 0;
    s.rega = static_cast<uint8_t>(difference);
    setzsp(s, s.rega);
    s.subtractflag = 1;
}

inline void andwitha(machinestate &s, int v)
{
    s.flagauxcarry = 1;
    s.rega &= static_cast<uint8_t>(v);
    s.flagcarry = 0;
    setzsp(s, s.rega);
}

inline void xorwitha(machinestate &s, int v)
{
    s.flagauxcarry = 0;
    s.rega ^= static_cast<uint8_t>(v);
    s.flagcarry = 0;
    setzsp(s, s.rega);
}

inline void orwitha(machinestate &s, int v)
{
    s.flagauxcarry = 0;
    s.rega |= static_cast<uint8_t>(v);
    s.flagcarry = 0;
    setzsp(s, s.rega);
}

inline void comparewitha(machinestate &s, int v)
{
    setauxcarrysub(s, s.rega, v);
    s.flagcarry = s.rega < v;
    setzsp(s, (s.rega - v) & 0xFF);
}

// INR and DCR of a byte: the caller stores the result; CY is unchanged.
inline uint8_t incvalue(machinestate &s, int v)
{
    setauxcarryadd(s, v, 1);
    const auto result = static_cast<uint8_t>(v + 1);
    setzsp(s, result);
    return result;
}

inline uint8_t decvalue(machinestate &s, int v)
{
    setauxcarrysub(s, v, 1);
    const auto result = static_cast<uint8_t>(v - 1);
    setzsp(s, result);
    return result;
}

// DAD: HL := HL + w; only CY changes.
inline void dadtohl(machinestate &s, int w)
{
    const int sum = s.hl() + w;
    s.flagcarry = sum > 0xFFFF;
    s.regh = static_cast<uint8_t>(sum >> 8);
    s.regl = static_cast<uint8_t>(sum);
}

// Decimal adjust, from the subtraction flag: after an addition the usual
// correction by AC, CY and the nibbles; after a subtraction a fixed
// correction chosen by AC and CY, which stay as they are.
inline void decimaladjust(machinestate &s)
{
    int correction = 0;
    if (s.subtractflag == 0) {
        int high = s.rega >> 4;
        if ((s.rega & 0xF) > 9) {
            correction = 0x06;
            ++high;
            s.flagauxcarry = 1;
        } else if (s.flagauxcarry) {
            correction = 0x06;
        }
        if (high > 9) {
            correction += 0x60;
            s.flagcarry = 1;
        } else if (s.flagcarry) {
            correction += 0x60;
        }
    } else {
        static constexpr uint8_t subtractcorrection[2][2] = {{0x00, 0xA0}, {0xFA, 0x9A}}; // [AC][CY]
        correction = subtractcorrection[s.flagauxcarry][s.flagcarry];
    }
    s.rega = static_cast<uint8_t>(s.rega + correction);
    setzsp(s, s.rega);
}

// Stack: high byte at SP - 1, low byte at SP - 2; SP wraps around 64 KB.
inline void pushword(machine &m, uint16_t w)
{
    m.memory[--m.state.regsp] = static_cast<uint8_t>(w >> 8);
    m.memory[--m.state.regsp] = static_cast<uint8_t>(w);
}

inline uint16_t popword(machine &m)
{
    const uint8_t low = m.memory[m.state.regsp++];
    const uint8_t high = m.memory[m.state.regsp++];
    return static_cast<uint16_t>(high << 8 | low);
}

} // namespace kestrel
