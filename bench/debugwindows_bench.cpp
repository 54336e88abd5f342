// Instructions per second of a run at the Ultimate and Extremely Fast rates
// through the real main window (offscreen), with the breakpoints
// manager or the simulation log viewer open, against the same run with
// neither: the windows mark themselves per instruction and draw on their
// timers, so they should cost little beyond the log records themselves.
#include "debugwindows/ui/breakpointswindow.h"
#include "debugwindows/ui/logviewerwindow.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"
#include "shell/mainwindow.h"
#include "shell/session.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

namespace {

using namespace kestrel;

QString datafolder;

// 4 times 65535 passes of a six-instruction loop.
constexpr std::array<uint8_t, 18> loopprogram = {0x16, 0x04,       // MVI D,04H
                                                 0x01, 0xFF, 0xFF, // outer: LXI B,0FFFFH
                                                 0x00, 0x00,       // inner: NOP; NOP
                                                 0x0B,             // DCX B
                                                 0x78, 0xB1,       // MOV A,B; ORA C
                                                 0xC2, 0x05, 0x00, // JNZ inner
                                                 0x15,             // DCR D
                                                 0xC2, 0x02, 0x00, // JNZ outer
                                                 0x76};            // HLT

enum class opened { none, breakpoints, logviewer };

void runloop(benchmark::State &state, opened window, int rate)
{
    session simulation(datafolder, datafolder);
    Form1 form(simulation);
    simulator &sim = form.simulation();
    programfiles &programs = simulation.programs();
    QFile listing(datafolder + "loop.lst");
    listing.open(QIODevice::WriteOnly);
    listing.write("0001   0000 16 04         MVI D,04H\r\n0002   0002 01 FF FF OUTER: LXI B,0FFFFH\r\n");
    listing.close();
    programs.lastpath = datafolder;
    programs.programfile = datafolder + "loop.obj";
    sim.m.programsize = static_cast<int32_t>(loopprogram.size());
    if (window == opened::breakpoints)
        showbreakpointswindow({sim, programs, simulation.dialogservice(), simulation.router().debugviews()});
    else if (window == opened::logviewer)
        showlogviewerwindow({sim, programs, simulation.dialogservice(), simulation.router().debugviews()});

    uint64_t instructions = 0;
    for (auto _ : state) {
        std::copy(loopprogram.begin(), loopprogram.end(), sim.m.memory.begin());
        sim.menuspeed(rate);
        sim.menustart();
        while (sim.run.simulationrunning)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        instructions += sim.m.state.instructioncount;
    }
    state.counters["instructions/s"] = benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
}

void BM_UltimateNoDebugWindow(benchmark::State &state) { runloop(state, opened::none, ultimate); }
void BM_UltimateBreakpointsManager(benchmark::State &state) { runloop(state, opened::breakpoints, ultimate); }
void BM_UltimateLogViewer(benchmark::State &state) { runloop(state, opened::logviewer, ultimate); }
void BM_ExtremelyFastNoDebugWindow(benchmark::State &state) { runloop(state, opened::none, extremelyfast); }
void BM_ExtremelyFastBreakpointsManager(benchmark::State &state) { runloop(state, opened::breakpoints, extremelyfast); }
void BM_ExtremelyFastLogViewer(benchmark::State &state) { runloop(state, opened::logviewer, extremelyfast); }
BENCHMARK(BM_UltimateNoDebugWindow)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_UltimateBreakpointsManager)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_UltimateLogViewer)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_ExtremelyFastNoDebugWindow)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ExtremelyFastBreakpointsManager)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ExtremelyFastLogViewer)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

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
