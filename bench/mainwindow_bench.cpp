// Instructions per second of a run at the Ultimate rate through the real main
// window (offscreen): a loop of EI and DI, each of which changes the
// interrupt buttons, against the same loop with NOPs in their place; and a
// loop that writes memory and a port with no debugging window open against
// the same loop with the three memory editors and the I/O ports editor open.
#include "debugwindows/ui/debugwindowset.h"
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

// 16 times 65535 passes of the inner loop, seven instructions each.
constexpr std::array<uint8_t, 22> storeandoutprogram = {
    0x16, 0x10,       // MVI D,10H
    0x01, 0xFF, 0xFF, // outer: LXI B,0FFFFH
    0x79,             // inner: MOV A,C
    0x32, 0x00, 0x01, // STA 0100H
    0xD3, 0x40,       // OUT 40H
    0x0B,             // DCX B
    0x78, 0xB1,       // MOV A,B; ORA C
    0xC2, 0x05, 0x00, // JNZ inner
    0x15,             // DCR D
    0xC2, 0x02, 0x00, // JNZ outer
    0x76};            // HLT

template <size_t size>
void runprogram(benchmark::State &state, const std::array<uint8_t, size> &program, bool debugwindowsopen = false)
{
    session simulation(datafolder, datafolder);
    Form1 form(simulation);
    debugwindowset windows(simulation.simulation(), simulation.dialogservice(), simulation.router().debugviews());
    if (debugwindowsopen) {
        for (int editor = 0; editor < 3; ++editor)
            windows.showmemoryeditor(editor);
        windows.showioportseditor();
    }
    simulator &sim = form.simulation();
    uint64_t instructions = 0;
    for (auto _ : state) {
        std::copy(program.begin(), program.end(), sim.m.memory.begin());
        sim.menuspeed(ultimate);
        sim.menustart();
        while (sim.run.simulationrunning)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        instructions += sim.m.state.instructioncount;
    }
    state.counters["instructions/s"] = benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
}

void runloop(benchmark::State &state, uint8_t first, uint8_t second) { runprogram(state, loopprogram(first, second)); }

void BM_MainWindowEiDiLoop(benchmark::State &state) { runloop(state, 0xFB, 0xF3); }
void BM_MainWindowNopLoop(benchmark::State &state) { runloop(state, 0x00, 0x00); }
BENCHMARK(BM_MainWindowEiDiLoop)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_MainWindowNopLoop)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_StoreAndOutNoDebugWindow(benchmark::State &state) { runprogram(state, storeandoutprogram); }
void BM_StoreAndOutMemoryAndPortEditorsOpen(benchmark::State &state) { runprogram(state, storeandoutprogram, true); }
BENCHMARK(BM_StoreAndOutNoDebugWindow)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_StoreAndOutMemoryAndPortEditorsOpen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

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
