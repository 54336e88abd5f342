// Instructions per second of a run at the Ultimate rate through the real main
// window (offscreen): a loop of EI and DI, each of which changes the
// interrupt buttons, against the same loop with NOPs in their place; and a
// loop that writes memory and a port with no debugging window open against
// the same loop with the three memory editors and the I/O ports editor open;
// and a short NOP loop at Ultimate and Extremely Fast with the breakpoints
// manager or the simulation log viewer open, which are marked per
// instruction (the manager at Ultimate at the end of a batch) and draw on
// their timers; a loop that changes twenty watched
// variables with the watch window closed and open; an endless loop logged
// to log.txt, with and without the log viewer; the long NOP loop with one
// breakpoint that it never reaches, and with the log viewer open past its
// 450,000 records; and 64 KB disassembled in the disassembler window against
// the same disassembly without a window.
#include "asm/disassembler.h"
#include "asm/ui/disasmwindow.h"
#include "bench/loopprogram.h"
#include "debugwindows/ui/breakpointswindow.h"
#include "debugwindows/ui/debugwindowset.h"
#include "debugwindows/ui/logviewerwindow.h"
#include "debugwindows/watchlist.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"
#include "shell/mainwindow.h"
#include "shell/session.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>

namespace {

using namespace kestrel;

QString datafolder;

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

enum class opened { none, editors, breakpointsmanager, logviewer, watch };

// A listing for the breakpoints manager, so that it opens without making one.
void writelisting(programfiles &programs, simulator &sim)
{
    QFile listing(datafolder + "loop.lst");
    listing.open(QIODevice::WriteOnly);
    listing.write("0001   0000 16 04         MVI D,04H\r\n0002   0002 01 FF FF OUTER: LXI B,0FFFFH\r\n");
    programs.lastpath = datafolder;
    programs.programfile = datafolder + "loop.obj";
    sim.m.programsize = 18;
}

// The main window on a session, with the chosen debugging window open.
struct mainwindowrun {
    session simulation{datafolder, datafolder};
    Form1 form{simulation};
    simulator &sim = form.simulation();
    debugwindowset windows{simulation.simulation(), simulation.dialogservice(), simulation.router().debugviews()};
    // The breakpoints manager or the log viewer, closed with the run: a
    // window left open would serve the next case's session in place of its own.
    std::unique_ptr<QWidget> toolwindow;

    explicit mainwindowrun(opened open)
    {
        if (open == opened::editors) {
            for (int editor = 0; editor < 3; ++editor)
                windows.showmemoryeditor(editor);
            windows.showioportseditor();
        } else if (open == opened::breakpointsmanager) {
            writelisting(simulation.programs(), sim);
            toolwindow.reset(showbreakpointswindow(
                {sim, simulation.programs(), simulation.dialogservice(), simulation.router().debugviews()}));
        } else if (open == opened::logviewer) {
            toolwindow.reset(showlogviewerwindow(
                {sim, simulation.programs(), simulation.dialogservice(), simulation.router().debugviews()}));
        } else if (open == opened::watch) {
            simulation.programs().programfile = datafolder + "loop.obj";
            bool written = false;
            for (int i = 0; i < 20; ++i)
                simulation.watches().addvariable("v" + QString::number(i), i % 2 ? "Short" : "Integer",
                                                 QString::number(0x100 + i % 2, 16), written);
            windows.showwatchvariables(simulation.watches());
        }
    }

    template <size_t size>
    void start(const std::array<uint8_t, size> &program, int rate)
    {
        std::copy(program.begin(), program.end(), sim.m.memory.begin());
        sim.menuspeed(rate);
        sim.menustart();
    }
    void waitforstop()
    {
        while (sim.run.simulationrunning)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

template <size_t size>
void runprogram(benchmark::State &state, const std::array<uint8_t, size> &program, opened open = opened::none,
                int rate = ultimate, int32_t breakpoint = emptybreakpoint)
{
    mainwindowrun run(open);
    run.sim.m.breakpointtable[0] = breakpoint;
    uint64_t instructions = 0;
    for (auto _ : state) {
        run.start(program, rate);
        run.waitforstop();
        instructions += run.sim.m.state.instructioncount;
    }
    state.counters["instructions/s"] = benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
}

// 256 outer passes: long enough for the steady rate, like the bare loops.
void runloop(benchmark::State &state, uint8_t first, uint8_t second)
{
    runprogram(state, bench::loopprogram(first, second, 0x00));
}

void BM_MainWindowEiDiLoop(benchmark::State &state) { runloop(state, 0xFB, 0xF3); }
void BM_MainWindowNopLoop(benchmark::State &state) { runloop(state, 0x00, 0x00); }
BENCHMARK(BM_MainWindowEiDiLoop)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_MainWindowNopLoop)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The NOP loop above (about 100 M instructions) with one breakpoint on an
// address past its end, and with the log viewer open and log.txt off: the
// viewer keeps the first 450,000 records of the run.
void BM_UltimateOneBreakpoint(benchmark::State &state)
{
    runprogram(state, bench::loopprogram(0x00, 0x00, 0x00), opened::none, ultimate, 0x0100);
}
void BM_UltimateLogViewerPastCap(benchmark::State &state)
{
    runprogram(state, bench::loopprogram(0x00, 0x00, 0x00), opened::logviewer);
}
BENCHMARK(BM_UltimateOneBreakpoint)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_UltimateLogViewerPastCap)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_StoreAndOutNoDebugWindow(benchmark::State &state) { runprogram(state, storeandoutprogram); }
void BM_StoreAndOutMemoryAndPortEditorsOpen(benchmark::State &state)
{
    runprogram(state, storeandoutprogram, opened::editors);
}
BENCHMARK(BM_StoreAndOutNoDebugWindow)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_StoreAndOutMemoryAndPortEditorsOpen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

const auto shortloop = bench::loopprogram(0x00, 0x00, 0x04);

void BM_UltimateNoDebugWindow(benchmark::State &state) { runprogram(state, shortloop); }
void BM_UltimateBreakpointsManager(benchmark::State &state) { runprogram(state, shortloop, opened::breakpointsmanager); }
void BM_UltimateLogViewer(benchmark::State &state) { runprogram(state, shortloop, opened::logviewer); }
void BM_ExtremelyFastNoDebugWindow(benchmark::State &state)
{
    runprogram(state, shortloop, opened::none, extremelyfast);
}
void BM_ExtremelyFastBreakpointsManager(benchmark::State &state)
{
    runprogram(state, shortloop, opened::breakpointsmanager, extremelyfast);
}
void BM_ExtremelyFastLogViewer(benchmark::State &state)
{
    runprogram(state, shortloop, opened::logviewer, extremelyfast);
}
BENCHMARK(BM_UltimateNoDebugWindow)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_UltimateBreakpointsManager)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_UltimateLogViewer)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_ExtremelyFastNoDebugWindow)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ExtremelyFastBreakpointsManager)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ExtremelyFastLogViewer)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// outer times inner passes of the inner loop, six instructions each; the
// inner loop's counter in BC is stored at 0100H, where the variables lie.
constexpr std::array<uint8_t, 21> storingloop(uint8_t outer, uint16_t inner)
{
    return {0x16, outer,                                                                // MVI D,outer
            0x01, static_cast<uint8_t>(inner & 0xFF), static_cast<uint8_t>(inner >> 8), // outer: LXI B,inner
            0x0B,                                                                       // inner: DCX B
            0x60, 0x69,                                                                 // MOV H,B; MOV L,C
            0x22, 0x00, 0x01,                                                           // SHLD 0100H
            0x78, 0xB1,                                                                 // MOV A,B; ORA C
            0xC2, 0x05, 0x00,                                                           // JNZ inner
            0x15,                                                                       // DCR D
            0xC2, 0x02, 0x00,                                                           // JNZ outer
            0x76};                                                                      // HLT
}

void BM_UltimateWatchClosed(benchmark::State &state) { runprogram(state, storingloop(8, 0xFFFF)); }
void BM_UltimateWatchOpen(benchmark::State &state) { runprogram(state, storingloop(8, 0xFFFF), opened::watch); }
void BM_ExtremelyFastWatchClosed(benchmark::State &state)
{
    runprogram(state, storingloop(1, 2000), opened::none, extremelyfast);
}
void BM_ExtremelyFastWatchOpen(benchmark::State &state)
{
    runprogram(state, storingloop(1, 2000), opened::watch, extremelyfast);
}
BENCHMARK(BM_UltimateWatchClosed)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_UltimateWatchOpen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ExtremelyFastWatchClosed)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ExtremelyFastWatchOpen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// An endless NOP loop at Ultimate with "Enable Logging" on, alone or with the
// log viewer open, stopped after half a second; the rate counts the
// instructions up to the stop request. log.txt is removed before the stop, so
// that Stop does not load hundreds of megabytes into the text viewer.
constexpr std::array<uint8_t, 5> endlessloop = {0x00, 0x00, 0xC3, 0x00, 0x00}; // NOP; NOP; JMP 0000H

void runlogged(benchmark::State &state, opened open)
{
    mainwindowrun run(open);
    run.sim.options.enablelogging = true;
    uint64_t instructions = 0;
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        QTimer::singleShot(500, [&] {
            const double iteration = static_cast<double>(clock.nsecsElapsed()) / 1e9;
            state.SetIterationTime(iteration);
            seconds += iteration;
            instructions += run.sim.m.state.instructioncount;
            QFile::remove(datafolder + "log.txt");
            run.sim.menustop();
        });
        clock.start();
        run.start(endlessloop, ultimate);
        run.waitforstop();
    }
    state.counters["instructions/s"] = static_cast<double>(instructions) / seconds;
}

void BM_UltimateLogFile(benchmark::State &state) { runlogged(state, opened::none); }
void BM_UltimateLogFileAndLogViewer(benchmark::State &state) { runlogged(state, opened::logviewer); }
BENCHMARK(BM_UltimateLogFile)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_UltimateLogFileAndLogViewer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// 64 KB of varied bytes (jumps and calls among them, so labels too), as an
// OBJ file for the disassembler window and as the engine's buffer.
QString writeprogram64k(disasmprogram &program)
{
    uint32_t seed = 12345;
    QByteArray bytes(65536, 0);
    for (char &byte : bytes) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<char>(seed >> 16);
    }
    const QString path = datafolder + "program64k.obj";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.close();
    loaddisasmobj(path, program);
    return path;
}

class openonefile : public disasmfiledialogs {
public:
    QString path;
    choice openprogram(QWidget *, const QString &) override { return {path, false}; }
    QString savelisting(QWidget *, const QString &, bool) override { return {}; }
    void print(QWidget *, const QString &, const QString &) override {}
};

void BM_Disassemble64KNoWindow(benchmark::State &state)
{
    auto program = std::make_unique<disasmprogram>();
    writeprogram64k(*program);
    for (auto _ : state) {
        QByteArray result;
        QBuffer out(&result);
        out.open(QIODevice::WriteOnly);
        disassembler engine;
        engine.disassemble(*program, disasmmode::listing, out);
        benchmark::DoNotOptimize(result.size());
    }
}
void BM_Disassemble64KWindow(benchmark::State &state)
{
    session simulation{datafolder, datafolder};
    auto program = std::make_unique<disasmprogram>();
    openonefile files;
    files.path = writeprogram64k(*program);
    Form9 *window = showdisasmwindow({simulation.simulation(), simulation.programs(), simulation.dialogservice(), &files});
    window->menuopen();
    for (auto _ : state) {
        window->menudisassemble();
        benchmark::DoNotOptimize(window->viewertext().size());
    }
    delete window;
}
BENCHMARK(BM_Disassemble64KNoWindow)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Disassemble64KWindow)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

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
