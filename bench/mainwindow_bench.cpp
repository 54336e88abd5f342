// Instructions per second of a run at the Ultimate rate through the real main
// window (offscreen): a loop of EI and DI, each of which changes the
// interrupt buttons, against the same loop with NOPs in their place.
#include "engine/simulator.h"
#include "shell/mainwindow.h"
#include "shell/session.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>

namespace {

using namespace kestrel;

QString datafolder;

// 32 times 65535 passes of the inner loop, six instructions each.
std::array<uint8_t, 18> loopprogram(uint8_t first, uint8_t second)
{
    return {0x16, 0x20,       // MVI D,20H
            0x01, 0xFF, 0xFF, // outer: LXI B,0FFFFH
            first, second,    // inner: EI / DI, or two NOPs
            0x0B,             // DCX B
            0x78, 0xB1,       // MOV A,B; ORA C
            0xC2, 0x05, 0x00, // JNZ inner
            0x15,             // DCR D
            0xC2, 0x02, 0x00, // JNZ outer
            0x76};            // HLT
}

void runloop(benchmark::State &state, uint8_t first, uint8_t second)
{
    session simulation(datafolder, datafolder);
    Form1 form(simulation);
    simulator &sim = form.simulation();
    uint64_t instructions = 0;
    for (auto _ : state) {
        const auto program = loopprogram(first, second);
        std::copy(program.begin(), program.end(), sim.m.memory.begin());
        sim.menuspeed(ultimate);
        sim.menustart();
        while (sim.run.simulationrunning)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        instructions += sim.m.state.instructioncount;
    }
    state.counters["instructions/s"] = benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
}

void BM_MainWindowEiDiLoop(benchmark::State &state) { runloop(state, 0xFB, 0xF3); }
void BM_MainWindowNopLoop(benchmark::State &state) { runloop(state, 0x00, 0x00); }
BENCHMARK(BM_MainWindowEiDiLoop)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_MainWindowNopLoop)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    datafolder = home.path() + '/';
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
