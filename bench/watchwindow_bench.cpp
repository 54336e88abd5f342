// Instructions per second of a NOP loop through the real main window
// (offscreen) with the watch window closed, and open over twenty watched
// variables that the loop changes: at the Ultimate rate, and at Extremely
// Fast, which shows every instruction.
#include "debugwindows/ui/watchwindow.h"
#include "debugwindows/watchlist.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"
#include "shell/mainwindow.h"
#include "shell/session.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

namespace {

using namespace kestrel;

QString datafolder;

// outer times inner passes of the inner loop, six instructions each; the
// inner loop's counter in BC is stored at 0100H, where the variables lie.
std::array<uint8_t, 21> loopprogram(uint8_t outer, uint16_t inner)
{
    return {0x16, outer,                                                                // MVI D,outer
            0x01, static_cast<uint8_t>(inner & 0xFF), static_cast<uint8_t>(inner >> 8), // outer: LXI B,inner
            0x0B,                   // inner: DCX B
            0x60, 0x69,             // MOV H,B; MOV L,C
            0x22, 0x00, 0x01,       // SHLD 0100H
            0x78, 0xB1,             // MOV A,B; ORA C
            0xC2, 0x05, 0x00,       // JNZ inner
            0x15,                   // DCR D
            0xC2, 0x02, 0x00,       // JNZ outer
            0x76};                  // HLT
}

void runloop(benchmark::State &state, int rate, uint8_t outer, uint16_t inner, bool watching)
{
    session simulation(datafolder, datafolder);
    Form1 form(simulation);
    simulator &sim = form.simulation();
    Form39 *window = nullptr;
    if (watching) {
        simulation.programs().programfile = datafolder + "loop.obj";
        bool written = false;
        for (int i = 0; i < 20; ++i)
            simulation.watches().addvariable("v" + QString::number(i), i % 2 ? "Short" : "Integer",
                                             QString::number(0x100 + i % 2, 16), written);
        window = showwatchwindow({sim, simulation.watches(), simulation.dialogservice(), simulation.router().debugviews()});
    }
    uint64_t instructions = 0;
    for (auto _ : state) {
        const auto program = loopprogram(outer, inner);
        std::copy(program.begin(), program.end(), sim.m.memory.begin());
        sim.menuspeed(rate);
        sim.menustart();
        while (sim.run.simulationrunning)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        instructions += sim.m.state.instructioncount;
    }
    state.counters["instructions/s"] = benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
    if (window)
        window->close();
    QApplication::processEvents();
}

void BM_UltimateWatchClosed(benchmark::State &state) { runloop(state, ultimate, 8, 0xFFFF, false); }
void BM_UltimateWatchOpen(benchmark::State &state) { runloop(state, ultimate, 8, 0xFFFF, true); }
void BM_ExtremelyFastWatchClosed(benchmark::State &state) { runloop(state, extremelyfast, 1, 2000, false); }
void BM_ExtremelyFastWatchOpen(benchmark::State &state) { runloop(state, extremelyfast, 1, 2000, true); }
BENCHMARK(BM_UltimateWatchClosed)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_UltimateWatchOpen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ExtremelyFastWatchClosed)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ExtremelyFastWatchOpen)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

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
