// The simulated 8085's registers, flags and pins.
#pragma once

#include <cstdint>
#include <string>

namespace kestrel {

// What the last-instruction text shows, kept as the instruction's bytes (or
// the event that took its place) so that the per-instruction path builds no
// text; text() makes it on demand.
class instructionrecord {
public:
    enum class kind : uint8_t { none, instruction, trap, rst75, rst65, rst55, intr, reset };

    constexpr instructionrecord() = default;
    static constexpr instructionrecord of(uint8_t opcode, uint8_t byte2, uint8_t byte3)
    {
        return instructionrecord(static_cast<uint32_t>(kind::instruction) | static_cast<uint32_t>(opcode) << 8 |
                                 static_cast<uint32_t>(byte2) << 16 | static_cast<uint32_t>(byte3) << 24);
    }
    static constexpr instructionrecord event(kind what) { return instructionrecord(static_cast<uint32_t>(what)); }

    constexpr kind what() const { return static_cast<kind>(packed & 0xFF); }
    constexpr uint8_t opcode() const { return static_cast<uint8_t>(packed >> 8); }
    constexpr uint8_t byte2() const { return static_cast<uint8_t>(packed >> 16); }
    constexpr uint8_t byte3() const { return static_cast<uint8_t>(packed >> 24); }

    // "" for none, instructiontext() of the bytes, or the event's name
    // ("TRAP", "RST 7.5", "RST 6.5", "RST 5.5", "INTR", "RESET").
    std::string text() const;

    bool operator==(const instructionrecord &) const = default;

private:
    constexpr explicit instructionrecord(uint32_t value) : packed(value) {}

    uint32_t packed = 0; // kind, opcode, byte 2, byte 3: one store per instruction
};

struct machinestate {
    instructionrecord lastinstruction; // the instruction just executed, or the last event
    bool shownextinstruction = false;  // the next-instruction text is shown (false after a CPU reset)
    uint16_t lastaddress = 0;          // address of lastinstruction (the log record's PC)

    // Counted since the last CPU reset; 64 bits wide so that long runs never overflow.
    uint64_t instructioncount = 0;
    uint64_t clockcycles = 0;
    uint8_t halted = 0;

    uint8_t rega = 0, regb = 0, regc = 0, regd = 0, rege = 0, regh = 0, regl = 0;
    uint8_t flagsign = 0, flagzero = 0, flagbit5 = 0, flagauxcarry = 0;
    uint8_t flagbit3 = 0, flagparity = 0, flagbit1 = 0, flagcarry = 0;
    uint16_t regsp = 0;
    uint16_t regpc = 0;

    uint8_t sid = 0;
    uint8_t sod = 0;
    uint8_t subtractflag = 0; // the last accumulator arithmetic was a subtraction (for DAA)
    uint8_t interruptenable = 0;
    uint8_t mask75 = 0, mask65 = 0, mask55 = 0; // 1 = masked
    uint8_t tstates = 0;                         // T-states of the instruction being executed

    // The flag byte S Z b5 AC b3 P b1 CY, built from the eight flag fields.
    constexpr uint8_t regf() const
    {
        return static_cast<uint8_t>(flagsign << 7 | flagzero << 6 | flagbit5 << 5 | flagauxcarry << 4 |
                                    flagbit3 << 3 | flagparity << 2 | flagbit1 << 1 | flagcarry);
    }
    // Sets all eight flag fields from a flag byte.
    constexpr void setregf(uint8_t f)
    {
        flagsign = f >> 7 & 1;
        flagzero = f >> 6 & 1;
        flagbit5 = f >> 5 & 1;
        flagauxcarry = f >> 4 & 1;
        flagbit3 = f >> 3 & 1;
        flagparity = f >> 2 & 1;
        flagbit1 = f >> 1 & 1;
        flagcarry = f & 1;
    }
    constexpr uint16_t hl() const { return static_cast<uint16_t>(regh << 8 | regl); }
};

} // namespace kestrel
