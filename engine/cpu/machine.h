// The one simulated machine: CPU state, 64 KB of memory, 256 port cells,
// the breakpoint table, the peripheral devices and the external-module slots.
#pragma once

#include "engine/cpu/machinestate.h"

#include <array>
#include <cstdint>
#include <string>

namespace kestrel {

constexpr int32_t emptybreakpoint = 100000000; // larger than any address
constexpr int breakpointslots = 10;

// Devices 1..4 are 8-LED panels, device 5 is the character terminal;
// index 0 of each array is device 1. Switches are -1 (on) / 0 (off).
struct peripheraldevices {
    std::array<int16_t, 5> deviceon{};
    std::array<int16_t, 4> deviceinput{}; // -1 IN mode (switches), 0 OUT mode (LEDs)
    std::array<int32_t, 5> deviceport{};
    std::array<int32_t, 4> devicevalue{};
    std::array<int32_t, 4> oneshotin{-1, -1, -1, -1}; // -1 = none
    std::string terminaltext;

    // Panel 0..3 is switched on, in IN mode (inputmode) or OUT mode, and set to the port.
    bool listens(int panel, bool inputmode, int port) const
    {
        return deviceon[panel] && (deviceinput[panel] != 0) == inputmode && deviceport[panel] == port;
    }
};

constexpr int externalmoduleslots = 5;

struct machine {
    machinestate state;
    std::array<uint8_t, 65536> memory{};
    std::array<uint8_t, 256> ioports{};
    std::array<int32_t, breakpointslots> breakpointtable{};
    peripheraldevices devices;
    std::array<std::string, externalmoduleslots> externalmoduleprogid; // "OFF" = empty slot
    int32_t programsize = 0;
    int32_t programstart = 0; // where the program's bytes begin: the OBJ offset, or the lowest HEX address

    uint8_t memathl() const { return memory[state.hl()]; }

    // The instruction at PC and the two bytes after it; none after a CPU
    // reset until a Start, a RESET or an instruction shows it.
    instructionrecord nextinstruction() const
    {
        if (!state.shownextinstruction)
            return {};
        const uint16_t pc = state.regpc;
        return instructionrecord::of(memory[pc], memory[static_cast<uint16_t>(pc + 1)], memory[static_cast<uint16_t>(pc + 2)]);
    }
};

// The addresses of a breakpoint table as a map of 65,536 bits, so that a
// run can test PC with one bit instead of ten slots. follow brings the map
// in step with the table; it touches only the bits of the slots that changed.
class breakpointmap {
public:
    void follow(const std::array<int32_t, breakpointslots> &table)
    {
        if (table == followed)
            return;
        for (int32_t address : followed)
            if (address >= 0 && address <= 0xFFFF)
                bits[static_cast<size_t>(address) >> 6] &= ~(uint64_t{1} << (address & 63));
        for (int32_t address : table)
            if (address >= 0 && address <= 0xFFFF)
                bits[static_cast<size_t>(address) >> 6] |= uint64_t{1} << (address & 63);
        followed = table;
    }
    bool holds(uint16_t address) const { return (bits[address >> 6] >> (address & 63)) & 1; }

private:
    std::array<uint64_t, 65536 / 64> bits{};
    std::array<int32_t, breakpointslots> followed{}; // the table the bits were set from (clearing an unset bit is harmless)
};

// How a CPU reset sets the registers.
struct resetoptions {
    bool ffpowerondefaults = true; // registers and flags FFH, SP FFFFH; else all 0
    uint16_t startingaddress = 0;
};

// Power-on clear of memory, ports, breakpoints, devices and module slots
// (the CPU state is left alone).
void initializestate(machine &m);
void clearbreakpoints(machine &m);

// The CPU reset: texts, counters, registers, flags, SP, PC, SID and SOD.
// Interrupt enable, masks, subtractflag and tstates are kept.
void resetcpu(machinestate &s, const resetoptions &options);

} // namespace kestrel
