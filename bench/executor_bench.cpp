// Instructions per second of the bare executor.
#include "bench/loopprogram.h"
#include "engine/cpu/executor.h"
#include "tests/tools/cpmrunner.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace kestrel;

namespace {

// Stops after a given number of instructions.
struct counthooks {
    int left = 0;
    uint8_t readport(uint8_t) { return 0; }
    void writeport(uint8_t, uint8_t) {}
    void halt() {}
    void interruptstatechanged() {}
    bool afterinstruction() { return --left > 0; }
};

machine &sharedmachine()
{
    static machine m;
    return m;
}

// A short loop of loads, arithmetic, memory access and a conditional jump.
void BM_ShortLoop(benchmark::State &state)
{
    machine &m = sharedmachine();
    initializestate(m);
    resetcpu(m.state, {true, 0x0100});
    static constexpr uint8_t loop[] = {
        0x21, 0x00, 0x80, // LXI H,8000H
        0x06, 0x00,       // MVI B,00H
        0x7E,             // again: MOV A,M
        0x80,             // ADD B
        0x77,             // MOV M,A
        0x23,             // INX H
        0x05,             // DCR B
        0xC2, 0x05, 0x01, // JNZ again
        0xC3, 0x00, 0x01, // JMP 0100H
    };
    std::copy(std::begin(loop), std::end(loop), m.memory.begin() + 0x0100);
    counthooks hooks;
    for (auto _ : state) {
        hooks.left = 1000;
        runinstructions(m, hooks);
    }
    state.counters["instructions/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1000, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ShortLoop);

// The main window benchmark's loops, bare: to HLT, with nothing after each
// instruction but the test for HLT.
struct untilhalt {
    bool halted = false;
    uint8_t readport(uint8_t) { return 0; }
    void writeport(uint8_t, uint8_t) {}
    void halt() { halted = true; }
    void interruptstatechanged() {}
    bool afterinstruction() { return !halted; }
};

void runloop(benchmark::State &state, uint8_t first, uint8_t second)
{
    machine &m = sharedmachine();
    uint64_t instructions = 0;
    for (auto _ : state) {
        initializestate(m);
        resetcpu(m.state, {true, 0x0000});
        const auto program = bench::loopprogram(first, second, 0x00);
        std::copy(program.begin(), program.end(), m.memory.begin());
        untilhalt hooks;
        runinstructions(m, hooks);
        instructions += m.state.instructioncount;
    }
    state.counters["instructions/s"] = benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
}

void BM_EiDiLoop(benchmark::State &state) { runloop(state, 0xFB, 0xF3); }
void BM_NopLoop(benchmark::State &state) { runloop(state, 0x00, 0x00); }
BENCHMARK(BM_EiDiLoop)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_NopLoop)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The whole documented-behaviour exerciser (about 2.9 G instructions).
void BM_Exerciser(benchmark::State &state)
{
    const auto path = std::filesystem::path(KESTREL_TESTDATA_DIR) / "cpu" / "8085EXER-INDEP.COM";
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("8085EXER-INDEP.COM is absent");
        return;
    }
    const auto image = testing::readbinaryfile(path.string());
    uint64_t instructions = 0;
    for (auto _ : state) {
        testing::loadcpm(sharedmachine(), image);
        instructions += testing::runcpm(sharedmachine()).instructions;
    }
    state.counters["instructions/s"] = benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Exerciser)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
