// Every documented opcode: its instruction text assembles back into the
// same bytes.
#include "engine/cpu/instructiontext.h"
#include "engine/cpu/opcodetable.h"
#include "tests/asm/asmtesting.h"

#include <gtest/gtest.h>

using namespace kestrel;
using namespace kestrel::testing;

// Turns each documented opcode into instruction text, assembles that text and expects the same
// bytes back, while a second test expects the names of the undocumented opcodes to be refused.
TEST(InstructionTable, EveryDocumentedOpcodeRoundTrips)
{
    constexpr uint8_t byte2 = 0xA5, byte3 = 0xC3;
    int documented = 0;
    for (int op = 0; op < 256; ++op) {
        const auto opcode = static_cast<uint8_t>(op);
        if (isundocumented(opcode))
            continue;
        ++documented;
        const std::string text = instructiontext(opcode, byte2, byte3);
        const std::vector<uint8_t> all{opcode, byte2, byte3};
        // The text is made with both operand bytes at hand, but the comparison stops at the
        // opcode's own length, so NOP is checked against one byte.
        const std::vector<uint8_t> expected(all.begin(), all.begin() + opcodetable[opcode].length);
        const assembled a({"      " + text});
        EXPECT_EQ(a.error(1), "") << text;
        EXPECT_EQ(a.bytes(1), bytestext(expected)) << text;
    }
    // 256 opcodes less the ten undocumented ones; a loop that skipped too many would fail here.
    EXPECT_EQ(documented, 246);
}

TEST(InstructionTable, TheUndocumentedOpcodesHaveNoPattern)
{
    // The names under which these opcodes are commonly documented.
    for (const char *text : {"DSUB", "ARHL", "RDEL", "LDHI 5", "LDSI 5", "RSTV", "SHLX", "JNK 0", "LHLX", "JK 0"})
        EXPECT_EQ(assembled({"      " + std::string(text)}).error(1), "Unrecognized instruction.") << text;
}
