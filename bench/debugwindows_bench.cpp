// Instructions per second of a long loop at the Ultimate rate through the
// real main window (offscreen), with no debugging window open against all
// three memory editors and the I/O ports editor open (the loop writes to
// memory and to a port, so every window has something to show).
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

namespace {

using namespace kestrel;

QString datafolder;

// 16 times 65535 passes of the inner loop, seven instructions each.
constexpr std::array<uint8_t, 23> loopprogram = {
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
    0x76,             // HLT
    0x00};

void runloop(benchmark::State &state, bool windowsopen)
{
    session simulation(datafolder, datafolder);
    Form1 form(simulation);
    debugwindowset windows(simulation.simulation(), simulation.dialogservice(), simulation.router().debugviews());
    if (windowsopen) {
        for (int editor = 0; editor < 3; ++editor)
            windows.showmemoryeditor(editor);
        windows.showioportseditor();
    }
    simulator &sim = form.simulation();
    uint64_t instructions = 0;
    for (auto _ : state) {
        std::copy(loopprogram.begin(), loopprogram.end(), sim.m.memory.begin());
        sim.menuspeed(ultimate);
        sim.menustart();
        while (sim.run.simulationrunning)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        instructions += sim.m.state.instructioncount;
    }
    state.counters["instructions/s"] = benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
}

void BM_UltimateNoDebugWindow(benchmark::State &state) { runloop(state, false); }
void BM_UltimateThreeMemoryEditorsAndPorts(benchmark::State &state) { runloop(state, true); }
BENCHMARK(BM_UltimateNoDebugWindow)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_UltimateThreeMemoryEditorsAndPorts)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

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
