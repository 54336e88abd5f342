// The log record written from tables into a reused buffer against the
// record made by printf-style formatting, over many random machine states.
#include "engine/logrecord.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace {

using namespace kestrel;

// The reference the fast writer is measured against. The count is padded to 7 characters but never
// cut, so 10000000 moves all that follows one place to the right. The instruction is padded or cut
// to exactly 16. With a count of 20 digits the record has 77 characters, well within the array.
QString formattedrecord(const machinestate &s, uint16_t address)
{
    const std::string instruction = s.lastinstruction.text();
    char line[128];
    std::snprintf(line, sizeof line, "%-7llu%04X  %-16.16s%02X %d%d%d%d%d%d%d%d  %02X %02X %02X %02X %02X %02X %04X",
                  static_cast<unsigned long long>(s.instructioncount), address, instruction.c_str(), s.rega,
                  s.flagsign, s.flagzero, s.flagbit5, s.flagauxcarry, s.flagbit3, s.flagparity, s.flagbit1,
                  s.flagcarry, s.regb, s.regc, s.regd, s.rege, s.regh, s.regl, s.regsp);
    return QString::fromLatin1(line);
}

// Counts of every width, with the edges where the count field widens.
uint64_t randomcount(std::mt19937_64 &random)
{
    // 9999999 just fills the 7 places and 10000000 is the first to go beyond them. UINT64_MAX has
    // the full 20 digits.
    constexpr uint64_t edges[] = {0, 1, 9, 10, 9999999, 10000000, 99999999, 4294967295ULL, UINT64_MAX};
    switch (random() % 4) {
    case 0: return edges[random() % std::size(edges)];
    case 1: return random() % 10000000;
    // A shift by 0 to 63 bits spreads the counts over all sizes, where plain random values would
    // nearly all be very long.
    case 2: return random() >> (random() % 64);
    default: return random();
    }
}

machinestate randomstate(std::mt19937_64 &random)
{
    machinestate s;
    s.instructioncount = randomcount(random);
    const auto byte = [&random] { return static_cast<uint8_t>(random()); };
    // Flags are kept to 0 or 1 because each one takes a single digit in the record.
    const auto bit = [&random] { return static_cast<uint8_t>(random() & 1); };
    // About one state in eight holds an event, such as an interrupt entry, in place of an opcode
    // with its operands.
    if (random() % 8 == 0)
        s.lastinstruction = instructionrecord::event(static_cast<instructionrecord::kind>(random() % 8));
    else
        s.lastinstruction = instructionrecord::of(byte(), byte(), byte());
    s.rega = byte(), s.regb = byte(), s.regc = byte(), s.regd = byte();
    s.rege = byte(), s.regh = byte(), s.regl = byte();
    s.flagsign = bit(), s.flagzero = bit(), s.flagbit5 = bit(), s.flagauxcarry = bit();
    s.flagbit3 = bit(), s.flagparity = bit(), s.flagbit1 = bit(), s.flagcarry = bit();
    s.regsp = static_cast<uint16_t>(random());
    return s;
}

TEST(LogRecordBuffer, MatchesTheFormattedRecordOverRandomStates)
{
    // The fixed seed makes every run go through the same sequence, so the state number in a
    // failure can be found again.
    std::mt19937_64 random(8085);
    // One buffer serves all states, so characters left over from a longer record would show up in
    // a shorter one after it.
    logrecordbuffer buffer;
    for (int i = 0; i < 300000; ++i) {
        const machinestate s = randomstate(random);
        const auto address = static_cast<uint16_t>(random());
        const QString expected = formattedrecord(s, address);
        const QLatin1StringView record = buffer.write(s, address);
        ASSERT_EQ(QString(record), expected) << "state " << i;
        // line() has to give the record just written with its line end, so it is checked before
        // the next write.
        ASSERT_EQ(buffer.line(), expected.toLatin1() + "\r\n") << "state " << i;
        ASSERT_EQ(logrecord(s, address), expected) << "state " << i;
    }
}

TEST(LogRecordBuffer, EveryOpcodeWithEdgeOperands)
{
    logrecordbuffer buffer;
    machinestate s;
    for (int op = 0; op < 256; ++op) {
        // 9FH and A0H lie on both sides of the point where a hex number needs a leading 0, and 0AH
        // with 09H gives small values that need padding.
        for (const auto &[byte2, byte3] : {std::pair{0x00, 0x00}, {0x9F, 0xA0}, {0xFF, 0xFF}, {0x0A, 0x09}}) {
            s.lastinstruction =
                instructionrecord::of(static_cast<uint8_t>(op), static_cast<uint8_t>(byte2), static_cast<uint8_t>(byte3));
            ASSERT_EQ(QString(buffer.write(s, 0x0100)), formattedrecord(s, 0x0100))
                << s.lastinstruction.text() << " opcode " << op;
        }
    }
}

} // namespace
