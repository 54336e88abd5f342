/*
 * Checks the arithmetic, logic, decimal adjust and stack routines of the 8085 simulator against
 * worked values. Most tests prepare a machinestate, run an operation on it, and compare the result
 * and the flags. The subtract flag links the groups: subtraction sets it, logic and compare leave
 * it alone, and decimaladjust reads it to choose its correction.
 */
#include "engine/cpu/alu.h"

#include <gtest/gtest.h>

using namespace kestrel;

namespace {

struct flags {
    int s, z, ac, p, cy;
};

// The values are matched by position, so they must stay in the field order of flags: S, Z, AC, P,
// CY.
flags flagsof(const machinestate &st) { return {st.flagsign, st.flagzero, st.flagauxcarry, st.flagparity, st.flagcarry}; }

void expectflags(const machinestate &st, flags want)
{
    const flags got = flagsof(st);
    EXPECT_EQ(got.s, want.s) << "S";
    EXPECT_EQ(got.z, want.z) << "Z";
    EXPECT_EQ(got.ac, want.ac) << "AC";
    EXPECT_EQ(got.p, want.p) << "P";
    EXPECT_EQ(got.cy, want.cy) << "CY";
}

machinestate withacarry(int a, int cy)
{
    machinestate st;
    st.rega = static_cast<uint8_t>(a);
    st.flagcarry = static_cast<uint8_t>(cy);
    return st;
}

} // namespace

TEST(Alu, AccumulatorArithmetic)
{
    struct {
        void (*operation)(machinestate &, int);
        int a, cy, operand, result;
        flags want;
        int subtract;
    } cases[] = {
        {addtoa, 0xFF, 0, 0x01, 0x00, {0, 1, 1, 1, 1}, 0},
        {addtoa, 0x19, 0, 0x28, 0x41, {0, 0, 1, 1, 0}, 0},
        {adctoa, 0xFF, 1, 0x00, 0x00, {0, 1, 1, 1, 1}, 0},
        {adctoa, 0x0E, 1, 0x01, 0x10, {0, 0, 1, 0, 0}, 0},
        {subfroma, 0x00, 0, 0x01, 0xFF, {1, 0, 1, 1, 1}, 1},
        {subfroma, 0x10, 0, 0x01, 0x0F, {0, 0, 1, 1, 0}, 1},
        {subfroma, 0x15, 0, 0x01, 0x14, {0, 0, 0, 1, 0}, 1},
        {sbbfroma, 0x00, 1, 0x00, 0xFF, {1, 0, 1, 1, 1}, 1},
        {sbbfroma, 0x05, 1, 0x04, 0x00, {0, 1, 0, 1, 0}, 1},
        {andwitha, 0xF0, 1, 0x0F, 0x00, {0, 1, 1, 1, 0}, 0},
        {xorwitha, 0xFF, 1, 0x0F, 0xF0, {1, 0, 0, 1, 0}, 0},
        {orwitha, 0x80, 1, 0x01, 0x81, {1, 0, 0, 1, 0}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "A=" << c.a << " operand=" << c.operand);
        machinestate st = withacarry(c.a, c.cy);
        c.operation(st, c.operand);
        EXPECT_EQ(st.rega, c.result);
        expectflags(st, c.want);
        EXPECT_EQ(st.subtractflag, c.subtract);
    }
}

TEST(Alu, LogicalOperationsLeaveTheSubtractFlag)
{
    machinestate st = withacarry(0x12, 0);
    st.subtractflag = 1;
    andwitha(st, 0xFF);
    xorwitha(st, 0x00);
    orwitha(st, 0x00);
    EXPECT_EQ(st.subtractflag, 1);
}

TEST(Alu, CompareKeepsAAndTheSubtractFlag)
{
    machinestate st = withacarry(0x05, 1);
    st.subtractflag = 0;
    // The carry is 1 on entry, yet equal values give zero, so compare does not subtract the old
    // carry as sbbfroma does.
    comparewitha(st, 0x05);
    EXPECT_EQ(st.rega, 0x05);
    expectflags(st, {0, 1, 0, 1, 0});
    EXPECT_EQ(st.subtractflag, 0);

    st = withacarry(0x02, 0);
    comparewitha(st, 0x03);
    expectflags(st, {1, 0, 1, 1, 1}); // difference FFH
}

TEST(Alu, IncrementAndDecrementKeepTheCarry)
{
    machinestate st;
    st.flagcarry = 0;
    EXPECT_EQ(incvalue(st, 0x0F), 0x10);
    EXPECT_EQ(st.flagauxcarry, 1);
    EXPECT_EQ(incvalue(st, 0xFF), 0x00);
    // FFH wraps to 00H, but the carry stays 0; the decrements below keep their 1 in the same way.
    expectflags(st, {0, 1, 1, 1, 0});

    st.flagcarry = 1;
    EXPECT_EQ(decvalue(st, 0x00), 0xFF);
    expectflags(st, {1, 0, 1, 1, 1});
    EXPECT_EQ(decvalue(st, 0x01), 0x00);
    expectflags(st, {0, 1, 0, 1, 1});
    EXPECT_EQ(decvalue(st, 0x10), 0x0F);
    EXPECT_EQ(st.flagauxcarry, 1);
}

TEST(Alu, DoubleAddChangesOnlyTheCarry)
{
    machinestate st;
    st.regh = 0xFF;
    st.regl = 0xFF;
    st.flagzero = 0;
    dadtohl(st, 0x0001);
    EXPECT_EQ(st.hl(), 0x0000);
    EXPECT_EQ(st.flagcarry, 1);
    // The sum is 0000H, and still the zero flag stays clear.
    EXPECT_EQ(st.flagzero, 0);
    dadtohl(st, 0x1234);
    EXPECT_EQ(st.hl(), 0x1234);
    EXPECT_EQ(st.flagcarry, 0);
}

TEST(Alu, DecimalAdjust)
{
    struct {
        int a, ac, cy, subtract, result, newac, newcy, z;
    } cases[] = {
        {0x41, 1, 0, 0, 0x47, 1, 0, 0}, // 19H + 28H
        {0x9A, 0, 0, 0, 0x00, 1, 1, 1}, // 99H + 01H
        {0x19, 1, 0, 1, 0x13, 1, 0, 0}, // 41H - 28H: adds FAH
        {0x12, 0, 0, 1, 0x12, 0, 0, 0},
        {0x12, 0, 1, 1, 0xB2, 0, 1, 0}, // adds A0H
        {0x12, 1, 1, 1, 0xAC, 1, 1, 0}, // adds 9AH
        {0x0F, 0, 1, 0, 0x75, 1, 1, 0}, // low nibble and the old carry
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "A=" << c.a);
        machinestate st = withacarry(c.a, c.cy);
        st.flagauxcarry = static_cast<uint8_t>(c.ac);
        st.subtractflag = static_cast<uint8_t>(c.subtract);
        decimaladjust(st);
        EXPECT_EQ(st.rega, c.result);
        EXPECT_EQ(st.flagauxcarry, c.newac);
        EXPECT_EQ(st.flagcarry, c.newcy);
        EXPECT_EQ(st.flagzero, c.z);
    }
}

TEST(Alu, StackWrapsAroundMemory)
{
    static machine m;
    m.state.regsp = 0x0000;
    // The high byte goes to FFFFH and the low byte to FFFEH, so the stack pointer wraps downwards
    // from 0000H.
    pushword(m, 0x1234);
    EXPECT_EQ(m.state.regsp, 0xFFFE);
    EXPECT_EQ(m.memory[0xFFFF], 0x12);
    EXPECT_EQ(m.memory[0xFFFE], 0x34);
    EXPECT_EQ(popword(m), 0x1234);
    EXPECT_EQ(m.state.regsp, 0x0000);

    // Here the word itself straddles the end of memory, with its low byte at FFFFH and its high
    // byte at 0000H.
    m.state.regsp = 0xFFFF;
    m.memory[0xFFFF] = 0xCD;
    m.memory[0x0000] = 0xAB;
    EXPECT_EQ(popword(m), 0xABCD);
    EXPECT_EQ(m.state.regsp, 0x0001);
}
