// The loop that the Ultimate-rate benchmarks run, bare and through the main
// window: outer times 65535 passes of an inner loop of six instructions, two
// of which are EI and DI (each changes the interrupt buttons) or two NOPs;
// an outer count of 0 makes 256.
#pragma once

#include <array>
#include <cstdint>

namespace kestrel::bench {

inline std::array<uint8_t, 18> loopprogram(uint8_t first, uint8_t second, uint8_t outer)
{
    return {0x16, outer,      // MVI D,outer
            0x01, 0xFF, 0xFF, // outer: LXI B,0FFFFH
            first, second,    // inner: EI / DI, or two NOPs
            0x0B,             // DCX B
            0x78, 0xB1,       // MOV A,B; ORA C
            0xC2, 0x05, 0x00, // JNZ inner
            0x15,             // DCR D
            0xC2, 0x02, 0x00, // JNZ outer
            0x76};            // HLT
}

} // namespace kestrel::bench
