// Start, Step, Stop, the rates, the run loop, the simulation log and the
// statistics at Stop.
#include "common/settingsstore.h"
#include "engine/clocktext.h"
#include "engine/logrecord.h"
#include "tests/engine/simulatorfixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace kestrel;
using namespace kestrel::testing;

namespace {

// MVI A,01H; INR A; LXI B,1234H; HLT: cycles 7, 4, 10, 5.
constexpr std::initializer_list<int> shortprogram = {0x3E, 0x01, 0x3C, 0x01, 0x34, 0x12, 0x76};
// An endless loop: JMP 0000H.
constexpr std::initializer_list<int> endless = {0xC3, 0x00, 0x00};

} // namespace

TEST_F(SimulatorTest, StartAtStepByStepWaitsAndEachStepRunsOneInstruction)
{
    load(0, shortprogram);
    sim->menuspeed(stepbystep);
    sim->menustart();
    EXPECT_TRUE(sim->run.simulationrunning);
    EXPECT_EQ(state().instructioncount, 0u);
    EXPECT_TRUE(sim->controls.stepenabled);
    EXPECT_FALSE(sim->controls.startenabled);
    EXPECT_TRUE(sim->controls.stopenabled);
    EXPECT_TRUE(sim->controls.enabled(resetbutton));
    EXPECT_TRUE(sim->controls.enabled(trapbutton));
    EXPECT_TRUE(sim->controls.enabled(sidbutton));
    EXPECT_FALSE(sim->controls.enabled(rst75button));
    EXPECT_FALSE(sim->controls.enabled(intrbutton));
    EXPECT_EQ(sim->m.nextinstruction().text(), "MVI A,01H");

    sim->menustep();
    EXPECT_EQ(state().instructioncount, 1u);
    EXPECT_EQ(state().rega, 0x01);
    sim->menustep();
    sim->menustep();
    EXPECT_EQ(state().instructioncount, 3u);
    EXPECT_TRUE(sim->controls.stepenabled);

    sim->menustop(); // at Step By Step the stop is final at once
    EXPECT_FALSE(sim->run.simulationrunning);
    EXPECT_TRUE(sim->controls.startenabled);
    EXPECT_FALSE(sim->controls.stepenabled);
    for (bool enabled : sim->controls.commandenabled)
        EXPECT_FALSE(enabled);
    sim->menustep(); // Step outside a run does nothing
    EXPECT_EQ(state().instructioncount, 3u);
}

TEST_F(SimulatorTest, StatisticsMessageAtStop)
{
    load(0, shortprogram);
    sim->clockfrequency = 2.0f;
    sim->menuspeed(stepbystep);
    sim->menustart();
    sim->menustep();
    sim->menustep();
    sim->menustep();
    sim->menustop();
    ASSERT_EQ(dialogs.notes.size(), 1);
    const QStringList lines = dialogs.notes[0].split("\r\n");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "Total number of executed instructions is 3.");
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d\\d seconds elapsed\\.$").match(lines[1]).hasMatch()) << lines[1].toStdString();
    EXPECT_EQ(lines[2], QString("Real-time duration of the simulation is 21 clock cycles or 10.50") + QChar(0xB5) +
                            "s at 2.0MHz.");

    sim->options.showconfirmations = true;
    sim->menustart();
    sim->menustop();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].second, msgok);
}

TEST_F(SimulatorTest, HaltStopsTheRunAtEveryRate)
{
    for (int rate = stepbystep; rate <= ultimate; ++rate) {
        SCOPED_TRACE(rate);
        load(0, shortprogram);
        sim->menuspeed(rate);
        sim->menustart();
        if (rate == stepbystep)
            for (int i = 0; i < 4; ++i)
                sim->menustep();
        ASSERT_TRUE(waitstopped());
        EXPECT_EQ(state().instructioncount, 4u);
        EXPECT_EQ(state().halted, 1);
        EXPECT_FALSE(sim->looprunning());
    }
}

TEST_F(SimulatorTest, HaltWithoutStoppingRepeatsUntilStopped)
{
    sim->options.haltstopssimulation = false;
    load(0, {0x76});
    sim->menuspeed(extremelyfast);
    sim->menustart();
    ASSERT_TRUE(waitfor([this] { return state().instructioncount >= 3; }));
    EXPECT_EQ(state().regpc, 0x0000);
    sim->menustop(); // first stage: only the request
    EXPECT_TRUE(sim->run.simulationrunning);
    ASSERT_TRUE(waitstopped());
    EXPECT_EQ(state().clockcycles, 5 * state().instructioncount);
}

TEST_F(SimulatorTest, RateChangesDuringARun)
{
    load(0, endless);
    sim->menuspeed(fast);
    sim->menustart();
    ASSERT_TRUE(waitfor([this] { return state().instructioncount >= 2; }));
    sim->menuspeed(stepbystep);
    ASSERT_TRUE(waitfor([this] { return !sim->looprunning(); }));
    EXPECT_TRUE(sim->controls.stepenabled);
    const uint64_t stopped = state().instructioncount;
    QTest::qWait(60);
    EXPECT_EQ(state().instructioncount, stopped);

    sim->menuspeed(slow); // from the wait at Step By Step, the loop runs again
    EXPECT_FALSE(sim->controls.stepenabled);
    EXPECT_TRUE(sim->looprunning());
    EXPECT_EQ(state().instructioncount, stopped + 1);
    sim->menuspeed(extremelyfast); // the running loop takes the new rate
    ASSERT_TRUE(waitfor([&] { return state().instructioncount > stopped + 100; }));
    sim->menustop();
    ASSERT_TRUE(waitstopped());
    EXPECT_EQ(getsetting("Simulation Rate", ""), "5");
}

// Step By Step chosen during a Fast run enables Step at once, while the
// pass under way still waits; a Step given then follows that pass.
TEST_F(SimulatorTest, StepDuringTheLastPassOfARunIsCarriedOutAfterIt)
{
    load(0, endless);
    sim->menuspeed(fast);
    sim->menustart();
    ASSERT_TRUE(waitfor([this] { return state().instructioncount >= 2; }));
    sim->menuspeed(stepbystep);
    ASSERT_TRUE(sim->looprunning());
    ASSERT_TRUE(sim->controls.stepenabled);
    const uint64_t lastofrun = state().instructioncount;
    sim->menustep();
    sim->menustep(); // one pending step, however often it is given
    ASSERT_TRUE(waitfor([this] { return !sim->looprunning(); }));
    EXPECT_EQ(state().instructioncount, lastofrun + 1);
    QTest::qWait(30);
    EXPECT_EQ(state().instructioncount, lastofrun + 1);
    EXPECT_TRUE(sim->controls.stepenabled);
    sim->menustep(); // and Step goes on one instruction at a time
    EXPECT_EQ(state().instructioncount, lastofrun + 2);
    sim->menustop();
}

// A pending step belongs to the Step By Step wait it was given for: a
// rate that runs again, or a Stop, drops it.
TEST_F(SimulatorTest, PendingStepIsDroppedByARunningRateOrAStop)
{
    load(0, endless);
    sim->menuspeed(fast);
    sim->menustart();
    ASSERT_TRUE(waitfor([this] { return state().instructioncount >= 2; }));
    sim->menuspeed(stepbystep);
    sim->menustep();
    sim->menuspeed(fast); // the loop was still running: it goes on
    ASSERT_TRUE(waitfor([this] { return state().instructioncount >= 4; }));
    sim->menuspeed(stepbystep);
    const uint64_t lastofrun = state().instructioncount;
    ASSERT_TRUE(waitfor([this] { return !sim->looprunning(); }));
    EXPECT_EQ(state().instructioncount, lastofrun);

    sim->menuspeed(fast);
    ASSERT_TRUE(waitfor([&] { return state().instructioncount >= lastofrun + 2; }));
    sim->menuspeed(stepbystep);
    sim->menustep();
    sim->menustop(); // final at Step By Step, while the last pass still waits
    sim->menustart(); // a new run waiting for Step
    ASSERT_TRUE(sim->looprunning());
    ASSERT_TRUE(waitfor([this] { return !sim->looprunning(); }));
    EXPECT_EQ(state().instructioncount, 0u);
    sim->menustop();
}

TEST_F(SimulatorTest, RateChangeWhileStoppedOnlySavesIt)
{
    sim->menuspeed(normal);
    EXPECT_EQ(getsetting("Simulation Rate", ""), "3");
    EXPECT_FALSE(sim->looprunning());
    EXPECT_FALSE(sim->controls.stepenabled);
    EXPECT_EQ(views.count("ratechanged"), 1);
}

TEST_F(SimulatorTest, StopAtSlowEndsAtTheNextSlice)
{
    load(0, endless);
    sim->menuspeed(slow);
    sim->menustart();
    EXPECT_EQ(state().instructioncount, 1u);
    sim->menustop();
    EXPECT_TRUE(sim->run.simulationrunning);
    EXPECT_TRUE(sim->run.stoprequest);
    ASSERT_TRUE(waitstopped());
    EXPECT_EQ(state().instructioncount, 1u); // the pending stop ended the wait: no second instruction
    sim->menustop(); // a second Stop after the final one does nothing
    EXPECT_EQ(dialogs.notes.size(), 1);
}

TEST_F(SimulatorTest, BreakpointSwitchesToStepByStepBeforeTheInstruction)
{
    load(0, {0x00, 0x00, 0x00, 0x3C, 0xC3, 0x00, 0x00}); // NOP NOP NOP INR A JMP 0
    sim->m.breakpointtable[0] = 0x0003;
    sim->m.breakpointtable[1] = 0x0003; // the same address twice switches once
    sim->menuspeed(ultimate);
    sim->menustart();
    ASSERT_TRUE(waitfor([this] { return !sim->looprunning(); }));
    EXPECT_EQ(sim->run.simulationrate, stepbystep);
    EXPECT_EQ(state().regpc, 0x0003);
    EXPECT_EQ(state().instructioncount, 3u);
    EXPECT_EQ(views.count("ratechanged"), 2);
    sim->menustep(); // the instruction at the breakpoint is the next one that Step executes
    EXPECT_EQ(state().rega, static_cast<uint8_t>(0xFF + 1));
    sim->menustop();
}

// MVI D,10H; outer: LXI B,0FFFFH; inner: DCX B; MOV A,B; ORA C; JNZ inner;
// DCR D; JNZ outer; NOP; JMP 0000H: about four million instructions, many
// Ultimate batches, before the NOP at 000FH.
constexpr std::initializer_list<int> longloop = {0x16, 0x10, 0x01, 0xFF, 0xFF, 0x0B, 0x78, 0xB1, 0xC2, 0x05,
                                                 0x00, 0x15, 0xC2, 0x02, 0x00, 0x00, 0xC3, 0x00, 0x00};
constexpr uint64_t longloopcount = 1 + 16 * (1 + 65535 * 4 + 2); // up to the NOP at 000FH

TEST_F(SimulatorTest, UltimateStopsAtABreakpointAfterManyQuietBatches)
{
    load(0, longloop);
    sim->m.breakpointtable[4] = 0x000F; // the NOP
    sim->menuspeed(ultimate);
    sim->menustart();
    ASSERT_TRUE(waitfor([this] { return !sim->looprunning(); }, 20000));
    EXPECT_EQ(sim->run.simulationrate, stepbystep);
    EXPECT_EQ(state().regpc, 0x000F);
    EXPECT_EQ(state().instructioncount, longloopcount);
    EXPECT_EQ(views.count("ratechanged"), 2);
    sim->menustop();
}

// The breakpoints that the table holds when a batch begins count, also when
// they are set or removed while the run goes on.
TEST_F(SimulatorTest, UltimateFollowsBreakpointsChangedDuringTheRun)
{
    load(0, {0x00, 0x00, 0xC3, 0x00, 0x00}); // NOP; NOP; JMP 0000H
    sim->m.breakpointtable[0] = 0x0100;      // never reached
    sim->menuspeed(ultimate);
    sim->menustart();
    QTest::qWait(50);
    EXPECT_EQ(sim->run.simulationrate, ultimate);
    EXPECT_GT(state().instructioncount, 1000u);
    sim->m.breakpointtable[0] = 0x0001;
    ASSERT_TRUE(waitfor([this] { return !sim->looprunning(); }));
    EXPECT_EQ(sim->run.simulationrate, stepbystep);
    EXPECT_EQ(state().regpc, 0x0001);

    sim->m.breakpointtable[0] = emptybreakpoint;
    sim->m.breakpointtable[1] = 0x0002;
    sim->menuspeed(ultimate);
    ASSERT_TRUE(waitfor([this] { return !sim->looprunning(); }));
    EXPECT_EQ(state().regpc, 0x0002);
    const uint64_t count = state().instructioncount;

    sim->m.breakpointtable[1] = emptybreakpoint;
    sim->menuspeed(ultimate);
    QTest::qWait(50);
    EXPECT_TRUE(sim->looprunning()) << "a removed breakpoint no longer stops the run";
    EXPECT_GT(state().instructioncount, count + 1000);
    sim->menustop();
    ASSERT_TRUE(waitstopped());
}

// At Ultimate the breakpoints manager and the I/O ports editor are asked to
// redraw at the end of a batch, after its last instruction, not after each
// instruction or each OUT; and once more at the end of the run when the
// last batch left its refresh out.
TEST_F(SimulatorTest, UltimateRedrawsTheBreakpointsManagerAndThePortsAtTheEndOfBatches)
{
    load(0, {0xD3, 0x40, 0xC3, 0x00, 0x00}); // OUT 40H; JMP 0000H
    sim->formopen[breakpointsmanager] = true;
    sim->formopen[ioportseditor] = true;
    sim->menuspeed(ultimate);
    sim->menustart();
    QTest::qWait(300);
    sim->menustop();
    ASSERT_TRUE(waitstopped());
    for (const char *call : {"drawlines", "ioprint"}) {
        const auto count = static_cast<uint64_t>(views.count(call));
        EXPECT_GT(count, 2u) << call;
        EXPECT_LT(count, state().instructioncount / 100) << call;
    }

    load(0, {0xD3, 0x40, 0x76}); // OUT 40H; HLT: one batch each run
    for (int start = 0; start < 3; ++start) {
        const int before = views.count("ioprint");
        sim->menustart();
        ASSERT_TRUE(waitstopped());
        EXPECT_EQ(views.count("ioprint"), before + 2) << "the CPU reset of Start, and the end of the batch or of the run";
    }
}

// A log viewer that holds all the records it keeps is given no more, and the
// run goes on; log.txt still gets every record.
TEST_F(SimulatorTest, AFullLogViewerGetsNoMoreRecords)
{
    for (const bool logging : {false, true}) {
        SCOPED_TRACE(logging ? "with log.txt" : "without log.txt");
        views.logrecords.clear();
        views.acceptedlogrecords = 1000;
        sim->options.enablelogging = logging;
        sim->formopen[simulationlogviewer] = true;
        // LXI B,0800H; loop: DCX B; MOV A,B; ORA C; JNZ loop; HLT
        load(0, {0x01, 0x00, 0x08, 0x0B, 0x78, 0xB1, 0xC2, 0x03, 0x00, 0x76});
        sim->menuspeed(ultimate);
        sim->menustart();
        ASSERT_TRUE(waitstopped());
        const uint64_t count = state().instructioncount;
        EXPECT_EQ(count, 1u + 0x800 * 4 + 1);
        ASSERT_EQ(views.logrecords.size(), 1000);
        EXPECT_TRUE(views.logrecords.first().startsWith("1      0000  LXI B,0800H"));
        EXPECT_TRUE(views.logrecords.last().startsWith("1000   "));
        if (logging) {
            QFile file(sim->datafolder + "log.txt");
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
            ASSERT_EQ(lines.size(), static_cast<qsizetype>(3 + count + 3 + 1));
            EXPECT_TRUE(lines[static_cast<qsizetype>(2 + count)].startsWith(QString::number(count)));
        }
    }
}

TEST_F(SimulatorTest, UltimateRefreshesTheRegistersOnlyOnTheTimer)
{
    savesetting("Ultimate Timer", "50");
    load(0, endless);
    sim->formopen[memoryeditor1] = true;
    sim->menuspeed(ultimate);
    sim->menustart();
    QTest::qWait(300);
    sim->menustop();
    ASSERT_TRUE(waitstopped());
    const int ekran = views.count("ekran");
    EXPECT_GT(state().instructioncount, 100000u);
    EXPECT_LT(ekran, 40); // a few per timer tick, not one per instruction
    // The memory editor is refreshed at the end of each batch, not per instruction.
    const auto memorijaprint = static_cast<uint64_t>(views.count("memorijaprint2"));
    EXPECT_GT(memorijaprint, 1u);
    EXPECT_LT(memorijaprint, state().instructioncount / 100);
}

TEST_F(SimulatorTest, RefreshesFollowTheOptionsAndOpenWindows)
{
    load(0, shortprogram);
    sim->formopen[breakpointsmanager] = true;
    sim->formopen[memoryeditor3] = true;
    sim->formopen[watchvariables] = true;
    sim->options.refreshmemoryeditor = false;
    sim->menuspeed(stepbystep);
    sim->menustart(); // Start's CPU reset refreshes the watch window whatever the options
    EXPECT_EQ(views.count("refreshwatch"), 1);
    EXPECT_EQ(views.count("drawlines"), 1);
    EXPECT_EQ(views.count("memorijaprint4"), 0);
    sim->menustep();
    EXPECT_EQ(views.count("drawlines"), 2);
    EXPECT_EQ(views.count("memorijaprint4"), 0);
    EXPECT_EQ(views.count("refreshwatch"), 3); // after the instruction and at the end of the loop
    sim->menustop();
}

TEST_F(SimulatorTest, SimulationLogFile)
{
    sim->options.enablelogging = true;
    sim->formopen[simulationlogviewer] = true;
    load(0x0100, {0x3E, 0xFF, 0x76});
    sim->startingaddress = 0x0100;
    sim->menuspeed(fast);
    sim->menustart();
    ASSERT_TRUE(waitstopped());

    QFile file(sim->datafolder + "log.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
    ASSERT_EQ(lines.size(), 9); // three opening lines, two records, three closing lines, and the last line end
    EXPECT_TRUE(lines[0].startsWith("Simulation started at "));
    EXPECT_TRUE(lines[0].endsWith("."));
    EXPECT_EQ(lines[1], logheader);
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "1      0100  MVI A,0FFH      FF 11111111  FF FF FF FF FF FF FFFF");
    EXPECT_EQ(lines[3].size(), 64);
    EXPECT_EQ(lines[4].left(29), "2      0102  HLT             ");
    EXPECT_TRUE(lines[5].startsWith("Simulation stopped at "));
    EXPECT_TRUE(lines[6].endsWith(" seconds elapsed."));
    EXPECT_EQ(lines[7], QString("Real-time duration of the simulation is 12 clock cycles or 3.00") + QChar(0xB5) +
                            "s at 4.0MHz.");
    EXPECT_EQ(views.logrecords, (QStringList{lines[3], lines[4]}));
    EXPECT_EQ(views.count("logclean"), 1);
    ASSERT_EQ(dialogs.texts.size(), 1u);
    EXPECT_EQ(dialogs.texts[0].first, sim->datafolder + "log.txt");
}

TEST_F(SimulatorTest, WithoutLoggingAnOldLogStaysAsItWas)
{
    QFile old(sim->datafolder + "log.txt");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    load(0, shortprogram);
    sim->menustart();
    ASSERT_TRUE(waitstopped());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    EXPECT_TRUE(dialogs.texts.empty());
}

// A run paused at a breakpoint, a TRAP at Step By Step and Stop each leave
// log.txt complete on disk, also when the records fill many write chunks.
TEST_F(SimulatorTest, LogFileIsCompleteWhenTheRunPauses)
{
    sim->options.enablelogging = true;
    // LXI B,0800H; loop: DCX B; MOV A,B; ORA C; JNZ loop; NOP (the breakpoint); JMP 0
    load(0, {0x01, 0x00, 0x08, 0x0B, 0x78, 0xB1, 0xC2, 0x03, 0x00, 0x00, 0xC3, 0x00, 0x00});
    sim->m.breakpointtable[0] = 0x0009;
    sim->menuspeed(ultimate);
    sim->menustart();
    ASSERT_TRUE(waitfor([this] { return !sim->looprunning(); }));
    const auto loglines = [this] {
        QFile file(sim->datafolder + "log.txt");
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split("\r\n") : QStringList{};
    };
    const uint64_t count = state().instructioncount;
    ASSERT_EQ(count, 1u + 0x800 * 4);
    QStringList lines = loglines();
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(3 + count + 1));
    EXPECT_EQ(lines[static_cast<qsizetype>(2 + count)], logrecord(state(), 0x0006));

    sim->interruptclick(interruptkind::trap);
    lines = loglines();
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(3 + count + 2));
    EXPECT_TRUE(lines[static_cast<qsizetype>(3 + count)].mid(7).startsWith("0024  TRAP"));

    sim->menustop();
    lines = loglines();
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(3 + count + 5));
    EXPECT_TRUE(lines[static_cast<qsizetype>(4 + count)].startsWith("Simulation stopped at "));
}

TEST_F(SimulatorTest, UnwritableLogStopsTheRunWithAMessage)
{
    sim->options.enablelogging = true;
    sim->datafolder = folder.path() + "/missing/";
    load(0, endless);
    sim->menustart();
    EXPECT_FALSE(sim->run.simulationrunning);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_TRUE(dialogs.boxes[0].first.contains("could not be written")) << dialogs.boxes[0].first.toStdString();
    EXPECT_EQ(dialogs.boxes[0].second, msgerror);
}

TEST(LogRecord, CountFieldAndLayout)
{
    machinestate s;
    s.instructioncount = 123;
    s.lastinstruction = instructionrecord::of(0x00, 0, 0);
    s.regsp = 0x1234;
    const QString record = logrecord(s, 0xABCD);
    EXPECT_EQ(record, "123    ABCD  NOP             00 00000000  00 00 00 00 00 00 1234");
    s.instructioncount = 12345678; // from eight digits on the count widens the record
    EXPECT_EQ(logrecord(s, 0).size(), 65);
}

TEST(ClockText, FrequencyAndCycles)
{
    EXPECT_EQ(getclockfrequency(4.0f), "4.0MHz");
    EXPECT_EQ(getclockfrequency(0.5f), "0.5MHz");
    EXPECT_EQ(getclockfrequency(3.579545f), "3.579545MHz");
    EXPECT_EQ(getclockfrequency(120.0f), "120.0MHz");
    EXPECT_EQ(getclockfrequency(0.01f), "0.01MHz");
    EXPECT_EQ(frequencytext(0.5f), ".5");
    EXPECT_EQ(frequencytext(2.5f), "2.5");
    const QString micro = QString(QChar(0xB5)) + "s";
    EXPECT_EQ(cyclestime(4, 4.0f), "1.00" + micro);
    EXPECT_EQ(cyclestime(1, 3.0f), "0.33" + micro);
    EXPECT_EQ(cyclestime(1, 8.0f), "0.12" + micro);
    EXPECT_EQ(cyclestime(3, 8.0f), "0.38" + micro); // 37.5 rounds to the even 38
    EXPECT_EQ(cyclestime(12345678, 4.0f), "3086419.50" + micro);
    EXPECT_EQ(cyclestime(0, 4.0f), "0.00" + micro);
}
