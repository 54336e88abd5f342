// The interrupt entries, INTR's prompt, SID and RESET.
#include "tests/engine/simulatorfixture.h"

#include "engine/ioservices.h"

#include <QFile>

using namespace kestrel;
using namespace kestrel::testing;

namespace {

// The jump lands on itself, so a run of it never ends by itself and its program counter stays at
// 0000H, well away from the interrupt vectors the tests look for.
constexpr std::initializer_list<int> endless = {0xC3, 0x00, 0x00}; // JMP 0000H

} // namespace

TEST_F(SimulatorTest, TrapAtStepByStepEntersAtOnce)
{
    // Logging is on before the start because the end of the test looks for the TRAP entry in
    // log.txt.
    sim->options.enablelogging = true;
    load(0, {0x31, 0x00, 0x80, 0x00, 0x00}); // LXI SP,8000H; NOP; NOP
    load(0x0024, {0xFB});                     // EI
    sim->menuspeed(stepbystep);
    sim->menustart();
    sim->menustep();
    // Taken after the LXI has run, so the difference checked below is the cost of the TRAP entry
    // alone.
    const uint64_t cycles = state().clockcycles;
    sim->interruptclick(interruptkind::trap);
    EXPECT_EQ(state().regpc, 0x0024);
    EXPECT_EQ(state().regsp, 0x7FFE);
    // The LXI is three bytes long, so the return address is 0003H. The push puts 00H at 7FFFH and
    // 03H at 7FFEH, low byte at the lower address, and leaves SP at 7FFEH.
    EXPECT_EQ(sim->m.memory[0x7FFE], 0x03);
    EXPECT_EQ(sim->m.memory[0x7FFF], 0x00);
    EXPECT_EQ(state().clockcycles, cycles + 11);
    // The interrupt entry counts as an instruction of its own: the LXI is the first and TRAP the
    // second.
    EXPECT_EQ(state().instructioncount, 2u);
    EXPECT_EQ(state().lastinstruction.text(), "TRAP");
    // Entering an interrupt turns off every interrupt button, TRAP's too. They stay off until the
    // EI placed at the vector has run.
    for (commandbutton button : {trapbutton, rst75button, rst65button, rst55button, intrbutton})
        EXPECT_FALSE(sim->controls.enabled(button));
    sim->menustep(); // EI enables them again
    EXPECT_TRUE(sim->controls.enabled(trapbutton));
    EXPECT_TRUE(sim->controls.enabled(rst75button));
    EXPECT_TRUE(sim->controls.enabled(intrbutton));
    sim->menustop();

    QFile log(sim->datafolder + "log.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(log.readAll()).split("\r\n");
    // The 29 characters are the count padded to 7, the address in 4, two spaces and the
    // instruction text padded to 16.
    EXPECT_EQ(lines[4].left(29), "2      0024  TRAP            ");
}

TEST_F(SimulatorTest, EnabledStatesFollowEiDiAndSim)
{
    // 0AH is 00001010 in binary. Bit 3 tells SIM to take over the masks and bit 1 masks RST 6.5,
    // so RST 7.5 and RST 5.5 stay open.
    load(0, {0xFB, 0x3E, 0x0A, 0x30, 0xF3}); // EI; MVI A,0AH; SIM (mask RST 6.5); DI
    sim->menuspeed(stepbystep);
    sim->menustart();
    sim->menustep();
    sim->menustep();
    sim->menustep();
    EXPECT_TRUE(sim->controls.enabled(rst75button));
    EXPECT_FALSE(sim->controls.enabled(rst65button));
    EXPECT_TRUE(sim->controls.enabled(rst55button));
    EXPECT_TRUE(sim->controls.enabled(intrbutton));
    // The fourth step runs DI, which closes the maskable interrupts whatever their masks are. TRAP
    // is outside its reach, so that button has to stay enabled.
    sim->menustep();
    for (commandbutton button : {rst75button, rst65button, rst55button, intrbutton})
        EXPECT_FALSE(sim->controls.enabled(button));
    EXPECT_TRUE(sim->controls.enabled(trapbutton));
    sim->menustop();
}

TEST_F(SimulatorTest, ClicksDuringARunWaitForTheEndOfTheInstruction)
{
    load(0, endless);
    sim->menuspeed(normal);
    sim->menustart();
    // During a run the click leaves only a request behind. The flag is set and the program counter
    // has not moved to 0034H yet; the run serves it later and clears the flag.
    sim->interruptclick(interruptkind::rst65);
    EXPECT_TRUE(sim->run.rst65request);
    EXPECT_NE(state().regpc, 0x0034);
    // Both the text RST 6.5 and a program counter of 0034H last only until the next instruction
    // runs, so the wait has to see the state between the two.
    ASSERT_TRUE(waitfor([this] { return state().lastinstruction.text() == "RST 6.5"; }));
    EXPECT_FALSE(sim->run.rst65request);
    EXPECT_EQ(state().regpc, 0x0034);
    sim->menustop();
    ASSERT_TRUE(waitstopped());
}

TEST_F(SimulatorTest, RequestsOfOneInstructionAreServedInOrder)
{
    // The program has no LXI SP, so the stack pointer is set by hand before the two entries push
    // their return addresses.
    state().regsp = 0x8000;
    load(0x0200, {0x00});
    // The test reads the records from the log viewer's side, so that form has to count as open
    // during the run.
    sim->formopen[simulationlogviewer] = true;
    sim->menuspeed(slow);
    sim->startingaddress = 0x0200;
    sim->menustart(); // runs the NOP at 0200H, then waits
    // Both buttons pressed while the next instruction runs.
    sim->run.traprequest = true;
    // The flags are set directly, so both requests are pending together when the instruction at
    // 0201H ends, and the order in which they are served is the simulator's own.
    sim->run.rst75request = true;
    sim->m.breakpointtable[0] = 0x003C; // hit in the same sequence that loaded 003CH
    load(0x0201, {0x00});
    // The breakpoint at 003CH ends the run by turning the rate to Step By Step, which is the sign
    // that both entries have been made.
    ASSERT_TRUE(waitfor([this] { return sim->run.simulationrate == stepbystep; }));
    ASSERT_GE(views.logrecords.size(), 4);
    // Record 0 is the NOP at 0200H. Skipping 7 characters passes the count field, so the
    // comparison starts at the address.
    EXPECT_EQ(views.logrecords[1].mid(7, 6), "0201  ");
    EXPECT_TRUE(views.logrecords[2].mid(7).startsWith("0024  TRAP"));
    EXPECT_TRUE(views.logrecords[3].mid(7).startsWith("003C  RST 7.5"));
    EXPECT_EQ(state().regpc, 0x003C);
    // TRAP is entered first and pushes 0202H. RST 7.5 follows before any instruction at 0024H has
    // run, so it pushes 0024H, whose low byte lies at the stack pointer.
    EXPECT_EQ(sim->m.memory[static_cast<uint16_t>(state().regsp)], 0x24); // RST 7.5 pushed TRAP's vector
    sim->menustop();
}

TEST_F(SimulatorTest, SecondClickDuringOneInstructionEntersOnce)
{
    load(0, endless);
    sim->menuspeed(slow);
    sim->menustart();
    sim->interruptclick(interruptkind::trap);
    sim->interruptclick(interruptkind::trap); // finds the request set: enters at once
    EXPECT_EQ(state().regpc, 0x0024);
    EXPECT_FALSE(sim->run.traprequest);
    // The second click has used up the request. At most one more instruction may finish before the
    // stop, and a request left over would show as a further entry.
    const uint64_t count = state().instructioncount;
    sim->menustop();
    ASSERT_TRUE(waitstopped());
    EXPECT_LE(state().instructioncount, count + 1);
}

TEST_F(SimulatorTest, IntrAsksForTheRestartNumber)
{
    // Answer n stands for RST n-1, whose vector is 8 * (n-1): 3 gives RST 2 at 0010H and 8 gives
    // RST 7 at 0038H. The entry 2.5 is accepted and counts as 2. In the last case four entries are
    // refused before the 8, which makes five prompts.
    struct {
        std::deque<QString> answers;
        uint16_t vector;
        int prompts;
    } cases[] = {
        {{"3"}, 0x0010, 1},
        {{"2.5"}, 0x0008, 1},
        {{"9", "0", "abc", "", "8"}, 0x0038, 5},
    };
    for (const auto &c : cases) {
        // The list of prompts grows over the whole test, so it is emptied for each case to keep
        // the counts apart.
        dialogs.prompts.clear();
        dialogs.answers = c.answers;
        sim->menuspeed(stepbystep);
        sim->menustart();
        const uint64_t cycles = state().clockcycles;
        sim->interruptclick(interruptkind::intr);
        EXPECT_EQ(state().regpc, c.vector);
        // An INTR entry costs 13 clock cycles, two more than the 11 of TRAP. The count was taken
        // before the click, so time spent in the prompts adds nothing.
        EXPECT_EQ(state().clockcycles, cycles + 13);
        ASSERT_EQ(dialogs.prompts.size(), c.prompts);
        EXPECT_TRUE(dialogs.prompts[0].startsWith("Enter the choice of instruction supplied by the peripheral device:\r\n1 - RST 0"));
        EXPECT_TRUE(dialogs.prompts[0].endsWith("8 - RST 7"));
        for (int i = 1; i < c.prompts; ++i)
            EXPECT_TRUE(dialogs.prompts[i].startsWith("Wrong entry.\r\nEnter the choice"));
        sim->menustop();
    }
}

TEST_F(SimulatorTest, ButtonsFollowEiAndDiAtUltimateByTheEndOfEachBatch)
{
    load(0, {0x31, 0x00, 0x80, 0xFB, 0xC3, 0x04, 0x00}); // LXI SP,8000H; EI; loop: JMP loop
    load(0x003C, {0xF3, 0xC3, 0x3D, 0x00});               // DI; JMP 003DH
    sim->menuspeed(ultimate);
    sim->menustart();
    // The click has to wait until the EI has run, and at Ultimate the button shows that only once
    // the batch has ended.
    ASSERT_TRUE(waitfor([this] { return sim->controls.enabled(rst75button); }));
    sim->interruptclick(interruptkind::rst75); // served after the current instruction
    // The main loop stays at 0004H and the routine loops at 003DH without returning, so an address
    // of 003CH or more means that the interrupt was taken, and it remains true however late the
    // wait looks.
    ASSERT_TRUE(waitfor([this] { return state().regpc >= 0x003C && !sim->controls.enabled(rst75button); }));
    EXPECT_FALSE(sim->controls.enabled(intrbutton));
    EXPECT_TRUE(sim->controls.enabled(trapbutton));
    // One return address below 8000H: the interrupt was entered exactly once.
    EXPECT_EQ(state().regsp, 0x7FFE);
    sim->menustop();
    ASSERT_TRUE(waitstopped());
}

TEST_F(SimulatorTest, IntrPromptStopsAskingWhenTheProgramCloses)
{
    load(0, {0x31, 0x00, 0x80, 0xFB, 0x00}); // LXI SP,8000H; EI; NOP
    sim->menuspeed(stepbystep);
    sim->menustart();
    sim->menustep();
    sim->menustep();
    dialogs.closing = true; // every box returns at once with ""
    sim->interruptclick(interruptkind::intr);
    // An empty answer is normally a wrong entry and brings the prompt back, which would go on
    // forever once every box returns at once. While closing, the first empty answer ends the
    // asking.
    EXPECT_EQ(dialogs.prompts.size(), 1);
    // No entry was made: nothing is pushed, and the program counter still points at the NOP after
    // the EI.
    EXPECT_EQ(state().regsp, 0x8000);
    EXPECT_EQ(state().regpc, 0x0004);
    EXPECT_FALSE(sim->run.simulationrunning);
}

TEST_F(SimulatorTest, SidIsReadByRim)
{
    load(0, {0x20}); // RIM
    sim->menuspeed(stepbystep);
    sim->menustart();
    sim->togglesid();
    EXPECT_EQ(state().sid, 1);
    sim->menustep();
    // RIM puts SID into bit 7. The result is exactly 80H because the masks, the enable flag and
    // the pending bits are all 0 at this point.
    EXPECT_EQ(state().rega, 0x80);
    sim->togglesid();
    EXPECT_EQ(state().sid, 0);
    sim->togglesid();
    sim->clean(); // a CPU reset clears SID
    EXPECT_EQ(state().sid, 0);
    sim->menustop();
}

TEST_F(SimulatorTest, ResetHeldAndReleasedResumesTheRun)
{
    sim->options.enablelogging = true;
    sim->options.loginandout = true;
    // With the prompt off, IN takes the port cell's value and the loop runs on without a dialog.
    sim->options.promptbeforein = false;
    load(0, {0xDB, 0x01, 0xC3, 0x00, 0x00}); // IN 01H; JMP 0000H
    sim->menuspeed(fast);
    sim->menustart();
    ASSERT_TRUE(waitfor([this] { return state().instructioncount >= 3; }));
    sim->resetpressed();
    ASSERT_TRUE(waitfor([this] { return !sim->looprunning(); }));
    const uint64_t held = state().instructioncount;
    // The loop has ended while the button is held. The pause gives a run that was still going time
    // to raise the count.
    QTest::qWait(60);
    EXPECT_EQ(state().instructioncount, held);
    EXPECT_FALSE(sim->controls.stepenabled);

    sim->resetreleased();
    EXPECT_EQ(state().lastinstruction.text(), "RESET");
    EXPECT_EQ(state().regpc, 0x0000);
    EXPECT_FALSE(sim->controls.enabled(resetbutton)); // for half a second
    ASSERT_TRUE(waitfor([this] { return sim->controls.enabled(resetbutton); }));
    EXPECT_TRUE(sim->controls.enabled(trapbutton));
    // RESET sets the count back to 0, so reaching 2 shows that the program is running again
    // without another start.
    ASSERT_TRUE(waitfor([this] { return state().instructioncount >= 2; }));
    sim->menustop();
    ASSERT_TRUE(waitstopped());

    QFile log(sim->datafolder + "log.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("\r\nRESET\r\n"));
    QFile io(sim->datafolder + "io.txt");
    ASSERT_TRUE(io.open(QIODevice::ReadOnly));
    const QString iolog = QString::fromUtf8(io.readAll());
    EXPECT_TRUE(iolog.contains("\r\nRESET\r\n"));
    // The last record's line end is followed by two blank lines, which the stop adds to the IN/OUT
    // log.
    EXPECT_TRUE(iolog.endsWith("\r\n\r\n\r\n"));
}

TEST_F(SimulatorTest, ResetAtStepByStepAndClickReset)
{
    load(0x0100, {0x00, 0x00});
    sim->startingaddress = 0x0100;
    sim->menuspeed(stepbystep);
    sim->menustart();
    sim->menustep();
    sim->resetpressed();
    // RESET goes back to the starting address of the run, here 0100H, and not to 0000H. The step
    // before it had moved the program counter to 0101H.
    EXPECT_EQ(state().regpc, 0x0100);
    EXPECT_FALSE(sim->controls.stepenabled);
    EXPECT_FALSE(sim->controls.enabled(trapbutton));
    sim->resetreleased();
    ASSERT_TRUE(waitfor([this] { return sim->controls.stepenabled; }));

    sim->menustep();
    sim->clickreset(); // at Step By Step the reset happens at once
    EXPECT_EQ(state().regpc, 0x0100);
    EXPECT_EQ(state().instructioncount, 0u);
    EXPECT_EQ(state().lastinstruction.text(), "RESET");
    ASSERT_TRUE(waitfor([this] { return sim->controls.stepenabled; }));
    sim->menustop();
    sim->resetreleased(); // after the stop it does nothing
    EXPECT_FALSE(sim->controls.enabled(resetbutton));
}

TEST_F(SimulatorTest, ClickResetDuringARunWaitsForTheInstruction)
{
    load(0, endless);
    sim->menuspeed(fast);
    sim->menustart();
    sim->clickreset();
    // As with interrupts, a click during a run is only noted. The reset itself comes when the
    // current instruction has ended.
    EXPECT_TRUE(sim->run.resetrequest);
    EXPECT_TRUE(sim->run.resetactive);
    ASSERT_TRUE(waitfor([this] { return state().lastinstruction.text() == "RESET"; }));
    ASSERT_TRUE(waitfor([this] { return state().instructioncount >= 2; })); // running again
    sim->menustop();
    ASSERT_TRUE(waitstopped());
}

// A server call made inside an OUT (as an external module's writeio may make)
// asks for a reset; at Ultimate with nothing to show, the batch still ends
// after that instruction instead of running on until its time is up.
TEST_F(SimulatorTest, ResetAskedDuringAQuietUltimateBatchEndsItAfterTheInstruction)
{
    load(0, {0xD3, 0x01, 0xC3, 0x00, 0x00}); // OUT 01H; JMP 0000H
    int outsafterrequest = 0;
    bool asked = false;
    // The observer holds references to the two locals, so the run has to be stopped before the
    // test returns.
    sim->io().setoutobserver([&](uint8_t, uint8_t) {
        // This check comes before the asking below, so the OUT that asks is not counted. Only a
        // later OUT that still finds the request waiting would be.
        if (sim->run.resetrequest)
            ++outsafterrequest;
        // Asking once is enough: after the reset the program starts over and reaches the same OUT
        // again.
        if (!asked) {
            asked = true;
            sim->clickreset();
        }
    });
    sim->menuspeed(ultimate);
    sim->menustart();
    ASSERT_TRUE(waitfor([this] { return state().lastinstruction.text() == "RESET"; }));
    EXPECT_EQ(outsafterrequest, 0);
    sim->menustop();
    ASSERT_TRUE(waitstopped());
}
