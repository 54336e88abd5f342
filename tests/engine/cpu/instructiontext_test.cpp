// Every opcode: its text, its length and its T-states, checked against the
// 8085 data sheet's figures and through the executor.
#include "engine/cpu/executor.h"
#include "engine/cpu/instructiontext.h"
#include "engine/cpu/opcodetable.h"

#include <gtest/gtest.h>

#include <string>

using namespace kestrel;

namespace {

// One row of expected figures. Where an opcode has no condition, both T-state fields hold the same
// number.
struct opcodecase {
    int opcode;
    const char *text; // with the operand bytes A5H, C3H
    int length;
    int taken;    // T-states (taken, for a conditional jump, call or return)
    int nottaken; // T-states when not taken
};

// The expected values are written out and not computed, so an error in opcodetable cannot hide in
// them. The operand bytes A5H, C3H form the word C3A5H, low byte first, and get a leading 0
// because the first digit is a letter. Access through M costs more than a register: MOV B,C takes
// 4 T-states, MOV B,M takes 7. Conditional rows have two costs, for instance 18 and 9 for CNZ.
const opcodecase opcodecases[256] = {
    {0x00, "NOP", 1, 4, 4},
    {0x01, "LXI B,0C3A5H", 3, 10, 10},
    {0x02, "STAX B", 1, 7, 7},
    {0x03, "INX B", 1, 6, 6},
    {0x04, "INR B", 1, 4, 4},
    {0x05, "DCR B", 1, 4, 4},
    {0x06, "MVI B,0A5H", 2, 7, 7},
    {0x07, "RLC", 1, 4, 4},
    {0x08, "UNRECOGNIZED", 1, 4, 4},
    {0x09, "DAD B", 1, 10, 10},
    {0x0A, "LDAX B", 1, 7, 7},
    {0x0B, "DCX B", 1, 6, 6},
    {0x0C, "INR C", 1, 4, 4},
    {0x0D, "DCR C", 1, 4, 4},
    {0x0E, "MVI C,0A5H", 2, 7, 7},
    {0x0F, "RRC", 1, 4, 4},
    {0x10, "UNRECOGNIZED", 1, 4, 4},
    {0x11, "LXI D,0C3A5H", 3, 10, 10},
    {0x12, "STAX D", 1, 7, 7},
    {0x13, "INX D", 1, 6, 6},
    {0x14, "INR D", 1, 4, 4},
    {0x15, "DCR D", 1, 4, 4},
    {0x16, "MVI D,0A5H", 2, 7, 7},
    {0x17, "RAL", 1, 4, 4},
    {0x18, "UNRECOGNIZED", 1, 4, 4},
    {0x19, "DAD D", 1, 10, 10},
    {0x1A, "LDAX D", 1, 7, 7},
    {0x1B, "DCX D", 1, 6, 6},
    {0x1C, "INR E", 1, 4, 4},
    {0x1D, "DCR E", 1, 4, 4},
    {0x1E, "MVI E,0A5H", 2, 7, 7},
    {0x1F, "RAR", 1, 4, 4},
    {0x20, "RIM", 1, 4, 4},
    {0x21, "LXI H,0C3A5H", 3, 10, 10},
    {0x22, "SHLD 0C3A5H", 3, 16, 16},
    {0x23, "INX H", 1, 6, 6},
    {0x24, "INR H", 1, 4, 4},
    {0x25, "DCR H", 1, 4, 4},
    {0x26, "MVI H,0A5H", 2, 7, 7},
    {0x27, "DAA", 1, 4, 4},
    {0x28, "UNRECOGNIZED", 1, 4, 4},
    {0x29, "DAD H", 1, 10, 10},
    {0x2A, "LHLD 0C3A5H", 3, 16, 16},
    {0x2B, "DCX H", 1, 6, 6},
    {0x2C, "INR L", 1, 4, 4},
    {0x2D, "DCR L", 1, 4, 4},
    {0x2E, "MVI L,0A5H", 2, 7, 7},
    {0x2F, "CMA", 1, 4, 4},
    {0x30, "SIM", 1, 4, 4},
    {0x31, "LXI SP,0C3A5H", 3, 10, 10},
    {0x32, "STA 0C3A5H", 3, 13, 13},
    {0x33, "INX SP", 1, 6, 6},
    {0x34, "INR M", 1, 10, 10},
    {0x35, "DCR M", 1, 10, 10},
    {0x36, "MVI M,0A5H", 2, 10, 10},
    {0x37, "STC", 1, 4, 4},
    {0x38, "UNRECOGNIZED", 1, 4, 4},
    {0x39, "DAD SP", 1, 10, 10},
    {0x3A, "LDA 0C3A5H", 3, 13, 13},
    {0x3B, "DCX SP", 1, 6, 6},
    {0x3C, "INR A", 1, 4, 4},
    {0x3D, "DCR A", 1, 4, 4},
    {0x3E, "MVI A,0A5H", 2, 7, 7},
    {0x3F, "CMC", 1, 4, 4},
    {0x40, "MOV B,B", 1, 4, 4},
    {0x41, "MOV B,C", 1, 4, 4},
    {0x42, "MOV B,D", 1, 4, 4},
    {0x43, "MOV B,E", 1, 4, 4},
    {0x44, "MOV B,H", 1, 4, 4},
    {0x45, "MOV B,L", 1, 4, 4},
    {0x46, "MOV B,M", 1, 7, 7},
    {0x47, "MOV B,A", 1, 4, 4},
    {0x48, "MOV C,B", 1, 4, 4},
    {0x49, "MOV C,C", 1, 4, 4},
    {0x4A, "MOV C,D", 1, 4, 4},
    {0x4B, "MOV C,E", 1, 4, 4},
    {0x4C, "MOV C,H", 1, 4, 4},
    {0x4D, "MOV C,L", 1, 4, 4},
    {0x4E, "MOV C,M", 1, 7, 7},
    {0x4F, "MOV C,A", 1, 4, 4},
    {0x50, "MOV D,B", 1, 4, 4},
    {0x51, "MOV D,C", 1, 4, 4},
    {0x52, "MOV D,D", 1, 4, 4},
    {0x53, "MOV D,E", 1, 4, 4},
    {0x54, "MOV D,H", 1, 4, 4},
    {0x55, "MOV D,L", 1, 4, 4},
    {0x56, "MOV D,M", 1, 7, 7},
    {0x57, "MOV D,A", 1, 4, 4},
    {0x58, "MOV E,B", 1, 4, 4},
    {0x59, "MOV E,C", 1, 4, 4},
    {0x5A, "MOV E,D", 1, 4, 4},
    {0x5B, "MOV E,E", 1, 4, 4},
    {0x5C, "MOV E,H", 1, 4, 4},
    {0x5D, "MOV E,L", 1, 4, 4},
    {0x5E, "MOV E,M", 1, 7, 7},
    {0x5F, "MOV E,A", 1, 4, 4},
    {0x60, "MOV H,B", 1, 4, 4},
    {0x61, "MOV H,C", 1, 4, 4},
    {0x62, "MOV H,D", 1, 4, 4},
    {0x63, "MOV H,E", 1, 4, 4},
    {0x64, "MOV H,H", 1, 4, 4},
    {0x65, "MOV H,L", 1, 4, 4},
    {0x66, "MOV H,M", 1, 7, 7},
    {0x67, "MOV H,A", 1, 4, 4},
    {0x68, "MOV L,B", 1, 4, 4},
    {0x69, "MOV L,C", 1, 4, 4},
    {0x6A, "MOV L,D", 1, 4, 4},
    {0x6B, "MOV L,E", 1, 4, 4},
    {0x6C, "MOV L,H", 1, 4, 4},
    {0x6D, "MOV L,L", 1, 4, 4},
    {0x6E, "MOV L,M", 1, 7, 7},
    {0x6F, "MOV L,A", 1, 4, 4},
    {0x70, "MOV M,B", 1, 7, 7},
    {0x71, "MOV M,C", 1, 7, 7},
    {0x72, "MOV M,D", 1, 7, 7},
    {0x73, "MOV M,E", 1, 7, 7},
    {0x74, "MOV M,H", 1, 7, 7},
    {0x75, "MOV M,L", 1, 7, 7},
    {0x76, "HLT", 1, 5, 5},
    {0x77, "MOV M,A", 1, 7, 7},
    {0x78, "MOV A,B", 1, 4, 4},
    {0x79, "MOV A,C", 1, 4, 4},
    {0x7A, "MOV A,D", 1, 4, 4},
    {0x7B, "MOV A,E", 1, 4, 4},
    {0x7C, "MOV A,H", 1, 4, 4},
    {0x7D, "MOV A,L", 1, 4, 4},
    {0x7E, "MOV A,M", 1, 7, 7},
    {0x7F, "MOV A,A", 1, 4, 4},
    {0x80, "ADD B", 1, 4, 4},
    {0x81, "ADD C", 1, 4, 4},
    {0x82, "ADD D", 1, 4, 4},
    {0x83, "ADD E", 1, 4, 4},
    {0x84, "ADD H", 1, 4, 4},
    {0x85, "ADD L", 1, 4, 4},
    {0x86, "ADD M", 1, 7, 7},
    {0x87, "ADD A", 1, 4, 4},
    {0x88, "ADC B", 1, 4, 4},
    {0x89, "ADC C", 1, 4, 4},
    {0x8A, "ADC D", 1, 4, 4},
    {0x8B, "ADC E", 1, 4, 4},
    {0x8C, "ADC H", 1, 4, 4},
    {0x8D, "ADC L", 1, 4, 4},
    {0x8E, "ADC M", 1, 7, 7},
    {0x8F, "ADC A", 1, 4, 4},
    {0x90, "SUB B", 1, 4, 4},
    {0x91, "SUB C", 1, 4, 4},
    {0x92, "SUB D", 1, 4, 4},
    {0x93, "SUB E", 1, 4, 4},
    {0x94, "SUB H", 1, 4, 4},
    {0x95, "SUB L", 1, 4, 4},
    {0x96, "SUB M", 1, 7, 7},
    {0x97, "SUB A", 1, 4, 4},
    {0x98, "SBB B", 1, 4, 4},
    {0x99, "SBB C", 1, 4, 4},
    {0x9A, "SBB D", 1, 4, 4},
    {0x9B, "SBB E", 1, 4, 4},
    {0x9C, "SBB H", 1, 4, 4},
    {0x9D, "SBB L", 1, 4, 4},
    {0x9E, "SBB M", 1, 7, 7},
    {0x9F, "SBB A", 1, 4, 4},
    {0xA0, "ANA B", 1, 4, 4},
    {0xA1, "ANA C", 1, 4, 4},
    {0xA2, "ANA D", 1, 4, 4},
    {0xA3, "ANA E", 1, 4, 4},
    {0xA4, "ANA H", 1, 4, 4},
    {0xA5, "ANA L", 1, 4, 4},
    {0xA6, "ANA M", 1, 7, 7},
    {0xA7, "ANA A", 1, 4, 4},
    {0xA8, "XRA B", 1, 4, 4},
    {0xA9, "XRA C", 1, 4, 4},
    {0xAA, "XRA D", 1, 4, 4},
    {0xAB, "XRA E", 1, 4, 4},
    {0xAC, "XRA H", 1, 4, 4},
    {0xAD, "XRA L", 1, 4, 4},
    {0xAE, "XRA M", 1, 7, 7},
    {0xAF, "XRA A", 1, 4, 4},
    {0xB0, "ORA B", 1, 4, 4},
    {0xB1, "ORA C", 1, 4, 4},
    {0xB2, "ORA D", 1, 4, 4},
    {0xB3, "ORA E", 1, 4, 4},
    {0xB4, "ORA H", 1, 4, 4},
    {0xB5, "ORA L", 1, 4, 4},
    {0xB6, "ORA M", 1, 7, 7},
    {0xB7, "ORA A", 1, 4, 4},
    {0xB8, "CMP B", 1, 4, 4},
    {0xB9, "CMP C", 1, 4, 4},
    {0xBA, "CMP D", 1, 4, 4},
    {0xBB, "CMP E", 1, 4, 4},
    {0xBC, "CMP H", 1, 4, 4},
    {0xBD, "CMP L", 1, 4, 4},
    {0xBE, "CMP M", 1, 7, 7},
    {0xBF, "CMP A", 1, 4, 4},
    {0xC0, "RNZ", 1, 12, 6},
    {0xC1, "POP B", 1, 10, 10},
    {0xC2, "JNZ 0C3A5H", 3, 10, 7},
    {0xC3, "JMP 0C3A5H", 3, 10, 10},
    {0xC4, "CNZ 0C3A5H", 3, 18, 9},
    {0xC5, "PUSH B", 1, 12, 12},
    {0xC6, "ADI 0A5H", 2, 7, 7},
    {0xC7, "RST 0", 1, 12, 12},
    {0xC8, "RZ", 1, 12, 6},
    {0xC9, "RET", 1, 10, 10},
    {0xCA, "JZ 0C3A5H", 3, 10, 7},
    {0xCB, "UNRECOGNIZED", 1, 4, 4},
    {0xCC, "CZ 0C3A5H", 3, 18, 9},
    {0xCD, "CALL 0C3A5H", 3, 18, 18},
    {0xCE, "ACI 0A5H", 2, 7, 7},
    {0xCF, "RST 1", 1, 12, 12},
    {0xD0, "RNC", 1, 12, 6},
    {0xD1, "POP D", 1, 10, 10},
    {0xD2, "JNC 0C3A5H", 3, 10, 7},
    {0xD3, "OUT 0A5H", 2, 10, 10},
    {0xD4, "CNC 0C3A5H", 3, 18, 9},
    {0xD5, "PUSH D", 1, 12, 12},
    {0xD6, "SUI 0A5H", 2, 7, 7},
    {0xD7, "RST 2", 1, 12, 12},
    {0xD8, "RC", 1, 12, 6},
    {0xD9, "UNRECOGNIZED", 1, 4, 4},
    {0xDA, "JC 0C3A5H", 3, 10, 7},
    {0xDB, "IN 0A5H", 2, 10, 10},
    {0xDC, "CC 0C3A5H", 3, 18, 9},
    {0xDD, "UNRECOGNIZED", 1, 4, 4},
    {0xDE, "SBI 0A5H", 2, 7, 7},
    {0xDF, "RST 3", 1, 12, 12},
    {0xE0, "RPO", 1, 12, 6},
    {0xE1, "POP H", 1, 10, 10},
    {0xE2, "JPO 0C3A5H", 3, 10, 7},
    {0xE3, "XTHL", 1, 16, 16},
    {0xE4, "CPO 0C3A5H", 3, 18, 9},
    {0xE5, "PUSH H", 1, 12, 12},
    {0xE6, "ANI 0A5H", 2, 7, 7},
    {0xE7, "RST 4", 1, 12, 12},
    {0xE8, "RPE", 1, 12, 6},
    {0xE9, "PCHL", 1, 6, 6},
    {0xEA, "JPE 0C3A5H", 3, 10, 7},
    {0xEB, "XCHG", 1, 4, 4},
    {0xEC, "CPE 0C3A5H", 3, 18, 9},
    {0xED, "UNRECOGNIZED", 1, 4, 4},
    {0xEE, "XRI 0A5H", 2, 7, 7},
    {0xEF, "RST 5", 1, 12, 12},
    {0xF0, "RP", 1, 12, 6},
    {0xF1, "POP PSW", 1, 10, 10},
    {0xF2, "JP 0C3A5H", 3, 10, 7},
    {0xF3, "DI", 1, 4, 4},
    {0xF4, "CP 0C3A5H", 3, 18, 9},
    {0xF5, "PUSH PSW", 1, 12, 12},
    {0xF6, "ORI 0A5H", 2, 7, 7},
    {0xF7, "RST 6", 1, 12, 12},
    {0xF8, "RM", 1, 12, 6},
    {0xF9, "SPHL", 1, 6, 6},
    {0xFA, "JM 0C3A5H", 3, 10, 7},
    {0xFB, "EI", 1, 4, 4},
    {0xFC, "CM 0C3A5H", 3, 18, 9},
    {0xFD, "UNRECOGNIZED", 1, 4, 4},
    {0xFE, "CPI 0A5H", 2, 7, 7},
    {0xFF, "RST 7", 1, 12, 12},
};

// The executor needs hooks for ports, halts and interrupt changes, but here only text, length and
// timing count. IN therefore reads 0 and the rest does nothing.
struct nohooks {
    uint8_t readport(uint8_t) { return 0; }
    void writeport(uint8_t, uint8_t) {}
    void halt() {}
    void interruptstatechanged() {}
    void afterinstruction() {}
};

// From C0H up the low three bits tell the kind: 0 is a conditional return, 2 a conditional jump
// and 4 a conditional call. CAH (JZ) ends in 2 and matches; CDH (CALL) ends in 5 and C9H (RET) in
// 1, so they do not.
bool conditional(int op) { return op >= 0xC0 && ((op & 7) == 0 || (op & 7) == 2 || (op & 7) == 4); }
// Opcodes after which PC need not be the address plus the length: the conditional ones, the
// restarts (low bits 7), JMP, CALL, RET, PCHL and HLT, which stays on itself.
bool movespc(int op)
{
    return conditional(op) || (op >= 0xC0 && (op & 7) == 7) || op == 0xC3 || op == 0xCD || op == 0xC9 ||
           op == 0xE9 || op == 0x76;
}

// Flags that make condition field cc true or false.
void setcondition(machinestate &s, int cc, bool value)
{
    // For cc 0 (NZ) and value true, 0 == true fails, so the flag is 0 and NZ holds. For cc 1 (Z)
    // and value true the flag is 1. With value false both come out the other way round.
    const uint8_t flag = (cc & 1) == value ? 1 : 0; // even fields test for a clear flag
    // All four are cleared first, so that only the flag under test can decide the outcome.
    s.flagzero = s.flagcarry = s.flagparity = s.flagsign = 0;
    // Two neighbouring fields share a flag: 0 and 1 test zero, 2 and 3 carry, 4 and 5 parity, 6
    // and 7 sign.
    switch (cc >> 1) {
    case 0: s.flagzero = flag; break;
    case 1: s.flagcarry = flag; break;
    case 2: s.flagparity = flag; break;
    default: s.flagsign = flag; break;
    }
}

// Executes a single opcode at 4000H on a freshly reset machine and returns its T-states. The
// machine keeps the outcome, so the caller can look at PC, the counters and the recorded text. A
// negative cc leaves the flags as the reset set them.
int runopcode(machine &m, int op, int cc = -1, bool taken = false)
{
    // Clears memory too, so nothing the previous opcode stored can affect this one.
    initializestate(m);
    resetcpu(m.state, {true, 0x4000});
    m.memory[0x4000] = static_cast<uint8_t>(op);
    m.memory[0x4001] = 0xA5;
    m.memory[0x4002] = 0xC3;
    // This has to follow resetcpu, which sets every flag bit to 1 and would undo the chosen
    // condition.
    if (cc >= 0)
        setcondition(m.state, cc, taken);
    nohooks hooks;
    executeinstruction(m, hooks);
    return m.state.tstates;
}

} // namespace

// Checks each row twice: first against instructiontext and opcodetable, then by executing the
// opcode. A table that is right but an executor that ignores it, or the reverse, would thus show
// up.
TEST(OpcodeTable, TextLengthAndTStatesOfEveryOpcode)
{
    static machine m;
    for (const auto &c : opcodecases) {
        // Adds the opcode in hex to each failure inside the loop, since the line number alone
        // would not tell which row failed.
        SCOPED_TRACE(testing::Message() << "opcode " << std::hex << c.opcode);
        const auto op = static_cast<uint8_t>(c.opcode);
        EXPECT_EQ(instructiontext(op, 0xA5, 0xC3), c.text);
        EXPECT_EQ(opcodetable[op].length, c.length);
        EXPECT_EQ(opcodetable[op].tstates, c.taken);
        EXPECT_EQ(opcodetable[op].tstatesnottaken, c.nottaken);

        if (conditional(c.opcode)) {
            // Bits 5 to 3 hold the condition; the shift binds tighter than the mask. E8H (RPE) is
            // 11 101 000, so cc is 5: parity, tested for 1.
            const int cc = c.opcode >> 3 & 7;
            // The untaken case must cost the lower figure and step over the whole instruction,
            // operands included: an untaken JZ ends at 4003H.
            EXPECT_EQ(runopcode(m, c.opcode, cc, false), c.nottaken);
            EXPECT_EQ(m.state.regpc, 0x4000 + c.length);
            // The taken case comes last, so the checks after the if see this run.
            EXPECT_EQ(runopcode(m, c.opcode, cc, true), c.taken);
        } else {
            EXPECT_EQ(runopcode(m, c.opcode), c.taken);
            // Where PC may jump, only the time is compared; for the rest it must have moved on by
            // the length.
            if (!movespc(c.opcode)) {
                EXPECT_EQ(m.state.regpc, 0x4000 + c.length);
            }
        }
        EXPECT_EQ(m.state.lastinstruction.text(), c.text);
        // runopcode resets the counters each time, so the totals must equal this single
        // instruction: its own T-states and a count of 1.
        EXPECT_EQ(m.state.clockcycles, static_cast<uint64_t>(m.state.tstates));
        EXPECT_EQ(m.state.instructioncount, 1u);
    }
}

// Numbers are hex with a fixed width, two digits for a byte and four for a word, and end in H. A 0
// goes in front only when the first digit is a letter: 9FH stays as it is, A5H becomes 0A5H.
TEST(InstructionText, OperandForms)
{
    EXPECT_EQ(instructiontext(0x3E, 0x05, 0), "MVI A,05H");
    EXPECT_EQ(instructiontext(0x3E, 0xFF, 0), "MVI A,0FFH");
    EXPECT_EQ(instructiontext(0xD3, 0xA5, 0), "OUT 0A5H");
    EXPECT_EQ(instructiontext(0xDB, 0x9F, 0), "IN 9FH");
    // The first operand byte is the low one, so 34H, 12H reads as 1234H.
    EXPECT_EQ(instructiontext(0x01, 0x34, 0x12), "LXI B,1234H");
    EXPECT_EQ(instructiontext(0xC3, 0x00, 0x00), "JMP 0000H");
    EXPECT_EQ(instructiontext(0xCD, 0x00, 0xA0), "CALL 0A000H");
    EXPECT_EQ(instructiontext(0xCC, 0xFF, 0xFF), "CZ 0FFFFH");
    EXPECT_EQ(instructiontext(0xC4, 0xFF, 0xFF), "CNZ 0FFFFH");
    EXPECT_EQ(instructiontext(0x31, 0xFF, 0xFF), "LXI SP,0FFFFH");
    // Operand bytes handed to a one-byte instruction must not appear in its text.
    EXPECT_EQ(instructiontext(0x00, 0xC3, 0x21), "NOP");
    EXPECT_EQ(instructiontext(0xDD, 0x12, 0x34), "UNRECOGNIZED");
}

// A record can also stand for an interrupt or a reset, which has no opcode; its text is then a
// fixed name. A default record gives an empty text, so nothing is shown before the first
// instruction.
TEST(InstructionText, EventsAndEmptyRecord)
{
    using kind = instructionrecord::kind;
    EXPECT_EQ(instructionrecord{}.text(), "");
    EXPECT_EQ(instructionrecord::event(kind::trap).text(), "TRAP");
    EXPECT_EQ(instructionrecord::event(kind::rst75).text(), "RST 7.5");
    EXPECT_EQ(instructionrecord::event(kind::rst65).text(), "RST 6.5");
    EXPECT_EQ(instructionrecord::event(kind::rst55).text(), "RST 5.5");
    EXPECT_EQ(instructionrecord::event(kind::intr).text(), "INTR");
    EXPECT_EQ(instructionrecord::event(kind::reset).text(), "RESET");
}
