// Runs CP/M .COM test programs on the bare executor with the smallest
// console they need: "OUT 01H / RET" at 0005H serves the system calls
// C = 2 (print E) and C = 9 (print DE up to "$"), "OUT 00H" at 0000H ends
// the program, and every input port reads 0.
#pragma once

#include "engine/cpu/machine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestrel::testing {

struct cpmresult {
    std::string output;
    uint64_t instructions = 0;
    uint64_t cycles = 0;
    double seconds = 0.0;
};

// Puts the console at 0000H..0007H and the image at `address`, with PC there.
void loadcpm(machine &m, const std::vector<uint8_t> &image, uint16_t address = 0x0100);

// Runs until the program jumps to 0000H or executes HLT.
cpmresult runcpm(machine &m);

std::vector<uint8_t> readbinaryfile(const std::string &path);

} // namespace kestrel::testing
