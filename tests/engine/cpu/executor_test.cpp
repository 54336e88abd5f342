/*
 * Runs short 8085 machine code sequences through executeinstruction and checks registers, flags,
 * memory, T-states and hook calls afterwards. The fixture shares one static machine, put back to a
 * known state before each test, and gets fresh counting hooks each time. A test usually calls
 * load, which writes the bytes and sets PC, and then run, which executes a given number of
 * instructions with those hooks. The last two tests do without the fixture: one checks what a
 * reset changes and what it keeps, the other drives the breakpoint map through a series of tables.
 */
#include "engine/cpu/executor.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

using namespace kestrel;

namespace {

// Stands in for the machine's surroundings: it counts the calls and returns a fixed input byte. It
// is an aggregate with the reference first, which is why the fixture can build it as {m(), {}}.
// Port and value are kept as ints, so a pair compares directly with std::make_pair(0xA5, 0x3A).
struct recordinghooks {
    machine &m;
    std::vector<std::pair<int, int>> outs;
    uint8_t inputvalue = 0x3A;
    int inputs = 0;
    int halts = 0;
    int interruptchanges = 0;
    int afters = 0;

    uint8_t readport(uint8_t) { ++inputs; return inputvalue; }
    void writeport(uint8_t port, uint8_t value) { outs.emplace_back(port, value); }
    void halt() { ++halts; }
    void interruptstatechanged() { ++interruptchanges; }
    void afterinstruction() { ++afters; }
};

class Executor : public ::testing::Test {
protected:
    static machine &m()
    {
        static machine instance;
        return instance;
    }

    // The order matters. resetcpu leaves fields such as the interrupt enable and the masks alone,
    // so a default state is assigned first; otherwise these would leak from one test into the next
    // through the shared machine.
    void SetUp() override
    {
        initializestate(m());
        m().state = machinestate{};
        resetcpu(m().state, {true, 0x0100});
    }

    // Puts bytes at an address and points PC there.
    void load(uint16_t address, std::initializer_list<int> bytes)
    {
        // The 16-bit address wraps, so bytes loaded past FFFFH continue at 0000H.
        uint16_t at = address;
        for (int b : bytes)
            m().memory[at++] = static_cast<uint8_t>(b);
        m().state.regpc = address;
    }

    // Executes exactly count instructions; a halt does not end the loop.
    void run(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            executeinstruction(m(), hooks);
    }

    machinestate &s() { return m().state; }
    recordinghooks hooks{m(), {}};
};

} // namespace

TEST_F(Executor, OperandsWrapPastTheEndOfMemory)
{
    // Only two bytes are loaded; the high operand byte is placed at 0000H by hand. PC goes from
    // FFFEH by 3 to 10001H, which wraps to 0001H.
    load(0xFFFE, {0x3A, 0x34}); // LDA 1234H with its last byte at 0000H
    m().memory[0x0000] = 0x12;
    m().memory[0x1234] = 0x77;
    run();
    EXPECT_EQ(s().rega, 0x77);
    EXPECT_EQ(s().regpc, 0x0001);
    EXPECT_EQ(s().lastinstruction.text(), "LDA 1234H");

    // The low byte comes first: CDH from 0000H goes to C and ABH from 0001H to B.
    load(0xFFFF, {0x01}); // LXI B with both operand bytes at 0000H and 0001H
    m().memory[0x0000] = 0xCD;
    m().memory[0x0001] = 0xAB;
    run();
    EXPECT_EQ(s().regb, 0xAB);
    EXPECT_EQ(s().regc, 0xCD);
    EXPECT_EQ(s().regpc, 0x0002);
}

TEST_F(Executor, OneByteInstructionAtTheTopWrapsPC)
{
    // The second load moves PC to the NOP at FFFFH, while the MVI stays at 0000H. Once PC has
    // wrapped, nextinstruction must decode that MVI.
    load(0x0000, {0x3E, 0x42, 0x00});
    load(0xFFFF, {0x00});
    run();
    EXPECT_EQ(s().regpc, 0x0000);
    EXPECT_EQ(m().nextinstruction().text(), "MVI A,42H");
}

TEST_F(Executor, WordAccessWraps)
{
    s().regh = 0x12;
    s().regl = 0x34;
    // L is stored at FFFFH and H at the following address, which wraps to 0000H.
    load(0x0100, {0x22, 0xFF, 0xFF}); // SHLD FFFFH
    run();
    EXPECT_EQ(m().memory[0xFFFF], 0x34);
    EXPECT_EQ(m().memory[0x0000], 0x12);

    // HL is cleared first, so 1234H can only come from the two cells SHLD wrote.
    s().regh = s().regl = 0;
    load(0x0100, {0x2A, 0xFF, 0xFF}); // LHLD FFFFH
    run();
    EXPECT_EQ(s().hl(), 0x1234);

    // XTHL swaps L with the cell at SP and H with the cell at SP+1, here 0000H. HL becomes 7856H
    // and the old 1234H lands in memory.
    s().regsp = 0xFFFF;
    m().memory[0xFFFF] = 0x56;
    m().memory[0x0000] = 0x78;
    load(0x0100, {0xE3}); // XTHL
    run();
    EXPECT_EQ(s().hl(), 0x7856);
    EXPECT_EQ(m().memory[0xFFFF], 0x34);
    EXPECT_EQ(m().memory[0x0000], 0x12);
}

TEST_F(Executor, CallsAndRestartsPushTheWrappedReturnAddress)
{
    s().regsp = 0x8000;
    // The CALL fills FFFDH to FFFFH, so its return address is 10000H, wrapped to 0000H. The high
    // byte goes to 7FFFH and the low byte to 7FFEH.
    load(0xFFFD, {0xCD, 0x00, 0x20}); // CALL 2000H
    run();
    EXPECT_EQ(s().regpc, 0x2000);
    EXPECT_EQ(m().memory[0x7FFF], 0x00);
    EXPECT_EQ(m().memory[0x7FFE], 0x00);

    s().regsp = 0x8000;
    // RST n jumps to n times 8, so RST 7 goes to 38H. The pushed address is again FFFFH + 1 =
    // 0000H.
    load(0xFFFF, {0xFF}); // RST 7
    run();
    EXPECT_EQ(s().regpc, 0x0038);
    EXPECT_EQ(m().memory[0x7FFF], 0x00);
    EXPECT_EQ(m().memory[0x7FFE], 0x00);

    // The return pops what the RST pushed, which brings PC to 0000H and SP back to 8000H.
    load(0x0038, {0xC9}); // RET
    run();
    EXPECT_EQ(s().regpc, 0x0000);
    EXPECT_EQ(s().regsp, 0x8000);
}

TEST_F(Executor, ConditionalReturnsOnParity)
{
    s().regsp = 0x8000;
    m().memory[0x8000] = 0x00;
    m().memory[0x8001] = 0x30;
    // With parity clear RPE fails and RPO succeeds. The untaken return leaves SP at 8000H, so RPO
    // still finds 3000H there. Its 12 T-states are its own cost, not added to the 6 before.
    s().flagparity = 0;
    load(0x0100, {0xE8}); // RPE, not taken
    run();
    EXPECT_EQ(s().tstates, 6);
    EXPECT_EQ(s().regpc, 0x0101);
    load(0x0100, {0xE0}); // RPO, taken
    run();
    EXPECT_EQ(s().tstates, 12);
    EXPECT_EQ(s().regpc, 0x3000);
}

TEST_F(Executor, RecordedTextUsesTheBytesBeforeTheEffect)
{
    // The zero flag makes the call taken, so PC is at F000H afterwards while lastaddress still
    // names the CZ itself.
    s().flagzero = 1;
    s().regsp = 0x8000;
    load(0x0100, {0xCC, 0x00, 0xF0}); // CZ F000H
    run();
    EXPECT_EQ(s().lastinstruction.text(), "CZ 0F000H");
    EXPECT_EQ(s().lastaddress, 0x0100);

    s().rega = 0x99;
    // The low operand byte lies at 0201H, the very cell the store changes to 99H. Text built after
    // the store would read 0299H.
    load(0x0200, {0x32, 0x01, 0x02}); // STA 0201H overwrites its own operand
    run();
    EXPECT_EQ(s().lastinstruction.text(), "STA 0201H");
    EXPECT_EQ(m().memory[0x0201], 0x99);
}

TEST_F(Executor, DecimalAdjustFollowsTheLastArithmetic)
{
    // 19H + 28H = 41H with a carry out of the low digit, so DAA adds 6 and gives 47H, the decimal
    // sum of 19 and 28.
    load(0x0100, {0x3E, 0x19, 0xC6, 0x28, 0x27}); // MVI A,19H; ADI 28H; DAA
    run(3);
    EXPECT_EQ(s().rega, 0x47);

    // The sum is 9AH. Both digits need correcting: 9AH + 66H = 100H, which leaves 00H with carry
    // and zero set.
    load(0x0100, {0x3E, 0x99, 0xC6, 0x01, 0x27}); // 99H + 01H
    run(3);
    EXPECT_EQ(s().rega, 0x00);
    EXPECT_EQ(s().flagcarry, 1);
    EXPECT_EQ(s().flagzero, 1);

    // The difference is 19H with a borrow from the low digit, so DAA has to take off 6 to give
    // 13H. This works only if the executor remembers that the last arithmetic was a subtraction.
    load(0x0100, {0x3E, 0x41, 0xD6, 0x28, 0x27}); // 41H - 28H
    run(3);
    EXPECT_EQ(s().rega, 0x13);
    EXPECT_EQ(s().flagauxcarry, 1);
    EXPECT_EQ(s().flagcarry, 0);

    load(0x0100, {0x3E, 0x00, 0x2F, 0x27}); // MVI A,00H; CMA; DAA uses the subtraction table
    // The run stops before DAA so that the two flags can be set by hand. FFH + FAH = 1F9H, of
    // which A keeps F9H.
    run(2);
    s().flagauxcarry = 1;
    s().flagcarry = 0;
    run();
    EXPECT_EQ(s().rega, 0xF9); // FFH + FAH
}

TEST_F(Executor, IncrementAndDecrementOfASetTheSubtractFlag)
{
    // DCR A sets the flag and INR A clears it. DCR B must leave it at 0, because only work on the
    // accumulator matters to a later DAA.
    load(0x0100, {0x3D, 0x3C, 0x05}); // DCR A; INR A; DCR B
    run();
    EXPECT_EQ(s().subtractflag, 1);
    run();
    EXPECT_EQ(s().subtractflag, 0);
    run();
    EXPECT_EQ(s().subtractflag, 0);
}

TEST_F(Executor, RimAndSim)
{
    // RIM puts SID in bit 7, the interrupt enable in bit 3 and the masks for 7.5, 6.5 and 5.5 in
    // bits 2 to 0: 80H + 08H + 04H = 8CH.
    s().sid = 1;
    s().interruptenable = 1;
    s().mask75 = 1;
    s().mask65 = s().mask55 = 0;
    load(0x0100, {0x20}); // RIM
    run();
    EXPECT_EQ(s().rega, 0x8C);

    // 4BH is 0100 1011. Bit 6 lets bit 7, a 0, through to SOD, and bit 3 lets the low bits 011
    // through to the masks. SOD starts at 1 so that the change shows.
    s().sod = 1;
    load(0x0100, {0x3E, 0x4B, 0x30}); // SIM with 4BH
    run(2);
    EXPECT_EQ(s().sod, 0);
    EXPECT_EQ(s().mask75, 0);
    EXPECT_EQ(s().mask65, 1);
    EXPECT_EQ(s().mask55, 1);
    EXPECT_EQ(hooks.interruptchanges, 1);

    // 0CH is 0000 1100: bit 6 is clear, so SOD is left as it was, and bit 3 loads the masks from
    // 100.
    load(0x0100, {0x3E, 0x0C, 0x30}); // SIM with 0CH: masks only
    run(2);
    EXPECT_EQ(s().sod, 0);
    EXPECT_EQ(s().mask75, 1);
    EXPECT_EQ(s().mask65, 0);
    EXPECT_EQ(s().mask55, 0);

    load(0x0100, {0xFB, 0xF3}); // EI; DI
    run();
    EXPECT_EQ(s().interruptenable, 1);
    run();
    EXPECT_EQ(s().interruptenable, 0);
    // Two SIMs, one EI and one DI make four calls; RIM makes none.
    EXPECT_EQ(hooks.interruptchanges, 4);
}

TEST_F(Executor, PopPswSetsAllEightFlagBits)
{
    s().regsp = 0x8000;
    // 2AH is 0010 1010, just bits 5, 3 and 1, which are not the five standard flags. F lies at the
    // lower address and A above it.
    m().memory[0x8000] = 0x2A;
    m().memory[0x8001] = 0x55;
    load(0x0100, {0xF1, 0xF5}); // POP PSW; PUSH PSW
    run();
    EXPECT_EQ(s().rega, 0x55);
    EXPECT_EQ(s().regf(), 0x2A);
    EXPECT_EQ(s().flagbit5 + s().flagbit3 + s().flagbit1, 3);
    EXPECT_EQ(s().flagsign + s().flagzero + s().flagauxcarry + s().flagparity + s().flagcarry, 0);
    // The cells are cleared so that the values found there afterwards must come from the PUSH,
    // which writes to the same place because POP moved SP up by two.
    m().memory[0x8000] = m().memory[0x8001] = 0;
    run();
    EXPECT_EQ(m().memory[0x8000], 0x2A);
    EXPECT_EQ(m().memory[0x8001], 0x55);
}

TEST_F(Executor, UndocumentedOpcodesAreOneByteNoOps)
{
    for (int op : {0x08, 0x10, 0x18, 0x28, 0x38, 0xCB, 0xD9, 0xDD, 0xED, 0xFD}) {
        // Calls the fixture's reset by hand, so that each opcode starts from the same state. The
        // bytes 12H and 34H behind it must not be taken as operands, hence PC at 0101H.
        SetUp();
        const machinestate before = s();
        load(0x0100, {op, 0x12, 0x34});
        run();
        EXPECT_EQ(s().regpc, 0x0101);
        EXPECT_EQ(s().tstates, 4);
        EXPECT_EQ(s().lastinstruction.text(), "UNRECOGNIZED");
        EXPECT_EQ(s().regf(), before.regf());
        EXPECT_EQ(s().rega, before.rega);
        EXPECT_EQ(s().regsp, before.regsp);
        EXPECT_EQ(s().hl(), before.hl());
    }
}

TEST_F(Executor, HaltStaysOnItself)
{
    load(0x0100, {0x76, 0x00});
    // HLT leaves PC where it is, so it is executed again on each run: 3 instructions of 5 T-states
    // make 15 cycles and 3 halt calls.
    run(3);
    EXPECT_EQ(s().regpc, 0x0100);
    EXPECT_EQ(s().instructioncount, 3u);
    EXPECT_EQ(s().clockcycles, 15u);
    EXPECT_EQ(s().halted, 1);
    EXPECT_EQ(hooks.halts, 3);
    // PC is moved by hand to the NOP; executing another instruction clears the halted state.
    s().regpc = 0x0101;
    run();
    EXPECT_EQ(s().halted, 0);
}

TEST_F(Executor, InAndOutGoThroughThePortServices)
{
    load(0x0100, {0xDB, 0x05, 0xD3, 0xA5});
    run();
    EXPECT_EQ(s().rega, 0x3A);
    EXPECT_EQ(hooks.inputs, 1);
    run();
    // ASSERT ends the test here if nothing was recorded, before outs[0] is read.
    ASSERT_EQ(hooks.outs.size(), 1u);
    EXPECT_EQ(hooks.outs[0], std::make_pair(0xA5, 0x3A));
    EXPECT_EQ(hooks.afters, 2);
}

TEST_F(Executor, RotatesChangeOnlyTheCarry)
{
    // Each row gives opcode, A and carry before, then A and carry after. RLC and RRC move a bit
    // round within A: 81H becomes 03H or C0H. RAL and RAR pass through the carry: RAR of 02H with
    // carry 1 gives 81H and carry 0.
    struct { int op, a, cy, result, newcy; } cases[] = {
        {0x07, 0x81, 0, 0x03, 1}, {0x0F, 0x81, 0, 0xC0, 1}, {0x17, 0x80, 0, 0x00, 1},
        {0x17, 0x01, 1, 0x03, 0}, {0x1F, 0x01, 0, 0x00, 1}, {0x1F, 0x02, 1, 0x81, 0},
    };
    for (const auto &c : cases) {
        s().rega = static_cast<uint8_t>(c.a);
        s().flagcarry = static_cast<uint8_t>(c.cy);
        // Set even though most results are not zero, so a rotate that updated the zero flag would
        // be caught.
        s().flagzero = 1;
        load(0x0100, {c.op});
        run();
        EXPECT_EQ(s().rega, c.result) << std::hex << c.op;
        EXPECT_EQ(s().flagcarry, c.newcy) << std::hex << c.op;
        EXPECT_EQ(s().flagzero, 1);
    }
}

TEST(MachineReset, PowerOnDefaultsAndClear)
{
    static machine m;
    // These values differ from a default state, to show what resetcpu keeps (interrupt enable and
    // mask) and what it clears (last instruction and count).
    m.state.interruptenable = 1;
    m.state.mask55 = 1;
    m.state.lastinstruction = instructionrecord::of(0x76, 0, 0);
    m.state.instructioncount = 9;
    // With true the registers, flags and SP are filled with one bits; with false, further down,
    // with zeros. PC takes the given address in both cases.
    resetcpu(m.state, {true, 0x0100});
    EXPECT_EQ(m.state.rega, 0xFF);
    EXPECT_EQ(m.state.regl, 0xFF);
    EXPECT_EQ(m.state.regf(), 0xFF);
    EXPECT_EQ(m.state.regsp, 0xFFFF);
    EXPECT_EQ(m.state.regpc, 0x0100);
    EXPECT_EQ(m.state.instructioncount, 0u);
    EXPECT_EQ(m.state.lastinstruction.text(), "");
    EXPECT_EQ(m.state.interruptenable, 1);
    EXPECT_EQ(m.state.mask55, 1);
    // HL is FFFFH after the reset, so memathl must read this top cell.
    m.memory[0xFFFF] = 0x42;
    EXPECT_EQ(m.memathl(), 0x42);

    resetcpu(m.state, {false, 0x2000});
    EXPECT_EQ(m.state.rega, 0x00);
    EXPECT_EQ(m.state.regf(), 0x00);
    EXPECT_EQ(m.state.regsp, 0x0000);
    EXPECT_EQ(m.state.regpc, 0x2000);

    // A device value and a breakpoint are set, and memory still holds 42H at the top, so
    // initializestate has something to clear.
    m.devices.devicevalue[2] = 7;
    m.breakpointtable[3] = 0x100;
    initializestate(m);
    for (int32_t slot : m.breakpointtable)
        EXPECT_EQ(slot, emptybreakpoint);
    for (int32_t oneshot : m.devices.oneshotin)
        EXPECT_EQ(oneshot, -1);
    EXPECT_EQ(m.devices.devicevalue[2], 0);
    EXPECT_EQ(m.memory[0xFFFF], 0);
}

// The map holds exactly the addresses of the table it last followed (set,
// moved, doubled and removed slots, the first and last address, no bit for
// the empty mark) and is empty exactly when the table holds none.
TEST(BreakpointMap, HoldsExactlyTheAddressesOfTheTable)
{
    // Asks the map about all 65536 addresses. The counter is 32 bits wide, since a 16-bit one
    // would wrap and never pass FFFFH. The result is ascending and free of doubles, so the
    // expected lists are too.
    const auto heldaddresses = [](const breakpointmap &map) {
        std::vector<int32_t> held;
        for (int32_t address = 0; address <= 0xFFFF; ++address)
            if (map.holds(static_cast<uint16_t>(address)))
                held.push_back(address);
        return held;
    };
    std::array<int32_t, breakpointslots> table;
    table.fill(emptybreakpoint);
    breakpointmap map;
    map.follow(table);
    EXPECT_TRUE(heldaddresses(map).empty());
    EXPECT_TRUE(map.empty());

    // The steps run in order on the same map, so each must also drop the addresses of the table
    // before. In the second 0040H stands twice; the third removes one of the two and the address
    // must stay held. The last goes back to an empty table.
    const struct {
        std::array<int32_t, breakpointslots> table;
        std::vector<int32_t> held;
    } steps[] = {
        {{0x0000, 0x0040, 0xFFFF, emptybreakpoint, emptybreakpoint, emptybreakpoint, emptybreakpoint,
          emptybreakpoint, emptybreakpoint, emptybreakpoint},
         {0x0000, 0x0040, 0xFFFF}},
        {{0x0041, 0x0040, 0x0040, emptybreakpoint, emptybreakpoint, emptybreakpoint, emptybreakpoint,
          emptybreakpoint, emptybreakpoint, emptybreakpoint},
         {0x0040, 0x0041}},
        {{0x0041, emptybreakpoint, 0x0040, emptybreakpoint, emptybreakpoint, emptybreakpoint, emptybreakpoint,
          emptybreakpoint, emptybreakpoint, emptybreakpoint},
         {0x0040, 0x0041}},
        {{emptybreakpoint, emptybreakpoint, emptybreakpoint, emptybreakpoint, emptybreakpoint, emptybreakpoint,
          emptybreakpoint, emptybreakpoint, emptybreakpoint, 0x1234},
         {0x1234}},
        {table, {}},
    };
    for (const auto &step : steps) {
        map.follow(step.table);
        EXPECT_EQ(heldaddresses(map), step.held);
        EXPECT_EQ(map.empty(), step.held.empty());
    }
}
