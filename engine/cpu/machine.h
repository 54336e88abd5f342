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

// The addresses of a breakpoint table as a map of one flag per address, so
// that a run tests PC with one load instead of ten compares (a byte per
// address costs fewer instructions per test than a bit). follow brings the
// map in step with the table; it touches only the flags of the slots.
class breakpointmap {
public:
    void follow(const std::array<int32_t, breakpointslots> &table)
    {
        if (table == followed)
            return;
        for (int32_t address : followed)
            if (address >= 0 && address <= 0xFFFF)
                flags[static_cast<size_t>(address)] = 0;
        held = 0;
        for (int32_t address : table) {
            if (address >= 0 && address <= 0xFFFF) {
                flags[static_cast<size_t>(address)] = 1;
                ++held;
            }
        }
        followed = table;
    }
    bool holds(uint16_t address) const { return flags[address] != 0; }
    bool empty() const { return held == 0; }

private:
    std::array<uint8_t, 65536> flags{};
    int held = 0; // slots with an address
    std::array<int32_t, breakpointslots> followed{}; // the table the flags were set from (clearing an unset flag is harmless)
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
