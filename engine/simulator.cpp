#include "engine/simulator.h"

#include "common/dialogs.h"
#include "common/filehelpers.h"
#include "common/numbertext.h"
#include "common/settingsstore.h"
#include "engine/clocktext.h"
#include "engine/cpu/executor.h"
#include "engine/externalmodules.h"
#include "engine/ioservices.h"
#include "engine/logrecord.h"
#include "engine/views.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kestrel {

namespace {

constexpr int sliceinterval = 5;           // ms: one slice of a rate's wait
constexpr int64_t batchnanoseconds = 5000000; // an Ultimate pass runs about 5 ms
constexpr int batchclockevery = 1024;      // instructions between looks at the clock
constexpr int viewrefreshinterval = 20;    // ms: an Ultimate run refreshes the debugging views at most this often
constexpr int resetpause = 500;            // ms with RESET disabled after a release
constexpr size_t logchunk = 65536;         // bytes of log.txt written at a time

int waitslices(int rate)
{
    switch (rate) {
    case slow: return 140;
    case normal: return 24;
    case fast: return 5;
    default: return 0;
    }
}

struct interruptinfo {
    uint16_t vector;
    uint8_t cycles;
    instructionrecord::kind event;
};

constexpr interruptinfo interrupts[] = {
    {0x0024, 11, instructionrecord::kind::trap},
    {0x003C, 12, instructionrecord::kind::rst75},
    {0x0034, 12, instructionrecord::kind::rst65},
    {0x002C, 12, instructionrecord::kind::rst55},
    {0x0000, 13, instructionrecord::kind::intr}, // the vector comes from the answered RST number
};

// Whole seconds, ".", and the hundredths as two digits: "5.07".
QString elapsedtext(double seconds)
{
    const auto whole = static_cast<int64_t>(std::floor(seconds));
    const auto hundredths = static_cast<int>(std::floor((seconds - static_cast<double>(whole)) * 100.0));
    return QString::number(whole) + '.' + QString::number(hundredths).rightJustified(2, '0');
}

const QString intrprompt = "Enter the choice of instruction supplied by the peripheral device:\r\n"
                           "1 - RST 0\r\n2 - RST 1\r\n3 - RST 2\r\n4 - RST 3\r\n5 - RST 4\r\n6 - RST 5\r\n"
                           "7 - RST 6\r\n8 - RST 7";

} // namespace

// The executor's view of the engine.
struct simulator::instructionhooks {
    simulator &sim;
    // IN, OUT and HLT are the instructions during which a request can
    // arrive (from a module, a server call served by the IN prompt's loop,
    // or HLT's own stop): each ends the quiet part of an Ultimate batch.
    uint8_t readport(uint8_t port)
    {
        sim.endquiet();
        const underway inside(sim);
        return sim.io().readport(port);
    }
    void writeport(uint8_t port, uint8_t value)
    {
        sim.endquiet();
        const underway inside(sim);
        sim.io().writeport(port, value);
    }
    // While IN or OUT is served, a module or the IN prompt's event loop may
    // press an interrupt or RESET: the request then waits for the end of the
    // instruction, whose next address would overwrite an entry made at once.
    struct underway {
        simulator &sim;
        explicit underway(simulator &simulation) : sim(simulation) { sim.instructionunderway = true; }
        ~underway() { sim.instructionunderway = false; }
        underway(const underway &) = delete;
        underway &operator=(const underway &) = delete;
    };
    void halt()
    {
        sim.endquiet();
        if (sim.options.haltstopssimulation)
            sim.run.stoprequest = true;
    }
    // EI, DI and SIM: in the quiet part of a batch the buttons follow once,
    // when the quiet ends.
    void interruptstatechanged()
    {
        if (sim.quietbatch)
            sim.buttonsdue = true;
        else
            sim.updateinterruptbuttons();
    }
    // An Ultimate batch with nothing to show, log or compare, and no
    // request, only watches the clock until an instruction ends the quiet:
    // that test is inlined after every instruction, the whole sequence is
    // called.
    [[gnu::always_inline]] bool afterinstruction()
    {
        if (sim.quietbatch) [[likely]]
            return sim.batchtimeleft();
        return fullsequence();
    }
    [[gnu::noinline]] bool fullsequence()
    {
        sim.afterinstruction();
        return sim.batchgoeson();
    }
};

// The hooks of an Ultimate batch while breakpoints are set: the quiet part
// also looks PC up in the breakpoint map. PC on a breakpoint ends the quiet,
// and the whole sequence makes the switch to Step By Step after this
// instruction.
struct simulator::breakpointhooks : instructionhooks {
    [[gnu::always_inline]] bool afterinstruction()
    {
        if (sim.quietbatch) [[likely]] {
            if (!sim.breakpointflags.holds(sim.m.state.regpc)) [[likely]]
                return sim.batchtimeleft();
            sim.endquiet();
        }
        return fullsequence();
    }
};

simulator::simulator(dialogs &dialogservice, views &viewservice)
    : dialog(dialogservice), view(viewservice), ioservice(new ioservices(*this, viewservice)),
      externalmodule(new externalmodules(dialogservice))
{
    initializestate(m);
    passtimer.setSingleShot(true);
    passtimer.callOnTimeout([this] { finishpass(); });
    waittimer.setSingleShot(true);
    waittimer.callOnTimeout([this] { continuewait(); });
    resettimer.setSingleShot(true);
    resettimer.callOnTimeout([this] { finishreset(); });
    ultimatetimer.callOnTimeout([this] { run.ultimaterefreshdue = true; });
}

simulator::~simulator()
{
    delete externalmodule;
    delete ioservice;
}

void simulator::clean()
{
    resetcpu(m.state, {options.ffpowerondefaults, startingaddress});
    refreshdebugviews();
    if (formopen[watchvariables])
        view.refreshwatch();
    view.ekran();
}

// The breakpoints manager, the memory editors and the I/O ports editor, as
// their options ask. An Ultimate batch refreshes them once, at its end.
void simulator::refreshdebugviews()
{
    if (inbatch)
        return;
    if (options.refreshbreakpointsmanager && formopen[breakpointsmanager])
        view.drawlines();
    refreshmemoryeditors();
    refreshioports();
}

void simulator::refreshmemoryeditors()
{
    if (options.refreshmemoryeditor)
        for (int window : {memoryeditor1, memoryeditor2, memoryeditor3})
            if (formopen[window])
                view.memorijaprint(window);
}

void simulator::refreshioports()
{
    if (options.refreshmemoryeditor && formopen[ioportseditor])
        view.ioprint();
}

void simulator::refreshioportsafterio()
{
    if (!inbatch)
        refreshioports();
}

void simulator::showoninputpanels(uint8_t port, uint8_t value)
{
    for (int panel = 0; panel < 4; ++panel) {
        if (m.devices.listens(panel, true, port)) {
            m.devices.devicevalue[panel] = value;
            if (formopen[peripheraldeviceswindow])
                view.refreshdevice(panel + 1);
        }
    }
}

void simulator::clean1()
{
    const bool running = run.simulationrunning;
    const int rate = run.simulationrate;
    run = runstate{};
    run.simulationrunning = running;
    run.simulationrate = rate;
    machinestate &s = m.state;
    s.subtractflag = s.interruptenable = s.mask75 = s.mask65 = s.mask55 = s.tstates = 0;
}

void simulator::refreshregisters()
{
    view.ekran();
    if (formopen[watchvariables])
        view.refreshwatch();
}

// Within an Ultimate batch the window hears of changed controls once, at
// the end of the batch: EI and DI may change them at every instruction.
void simulator::notecontrols()
{
    if (inbatch) {
        controlsdue = true;
        return;
    }
    view.controlschanged();
}

void simulator::setinterruptbuttons(bool trap, bool others)
{
    controls.commandenabled[trapbutton] = trap;
    for (commandbutton button : {rst75button, rst65button, rst55button, intrbutton})
        controls.commandenabled[button] = others;
}

void simulator::updateinterruptbuttons()
{
    const machinestate &s = m.state;
    controls.commandenabled[trapbutton] = true;
    controls.commandenabled[rst75button] = s.interruptenable && !s.mask75;
    controls.commandenabled[rst65button] = s.interruptenable && !s.mask65;
    controls.commandenabled[rst55button] = s.interruptenable && !s.mask55;
    controls.commandenabled[intrbutton] = s.interruptenable;
    notecontrols();
}

bool simulator::programclosing() const { return dialog.programclosing(); }

double simulator::elapsedseconds() const { return static_cast<double>(runclock.nsecsElapsed()) / 1e9 + 0.01; }

// --- Start, Step, Stop and the rates ----------------------------------------------------------------

void simulator::menustart()
{
    if (run.simulationrunning)
        return;
    run.simulationrunning = true;
    clean();
    clean1();
    m.state.shownextinstruction = true;
    view.ekran();
    controls.commandenabled.fill(false);
    controls.commandenabled[resetbutton] = true;
    controls.commandenabled[sidbutton] = true;
    setinterruptbuttons(true, false);
    controls.startenabled = false;
    controls.stopenabled = true;
    controls.stepenabled = false;
    notecontrols();
    runclock.start();

    if (options.enablelogging) {
        const QString path = datafolder + "log.txt";
        deletefile(path);
        logfile.setFileName(path);
        const QByteArray head = "Simulation started at " + datetimetext().toUtf8() + ".\r\n" + logheader + "\r\n\r\n";
        if (!logfile.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || logfile.write(head) != head.size()) {
            logfile.close();
            dialog.mymsgbox("The simulation log " + path + " could not be written.", msgerror);
            finalstop();
            return;
        }
        logpending.reserve(logchunk);
    }
    if (formopen[simulationlogviewer])
        view.logclean();
    modules().objectinit();

    if (run.simulationrate == stepbystep) {
        controls.stepenabled = true;
        notecontrols();
        return;
    }
    if (run.simulationrate == ultimate)
        startultimatetimer();
    runloop();
}

void simulator::startultimatetimer()
{
    const int interval = std::clamp(roundhalfeven(leadingnumber(getsetting(settings::ultimatetimer).toStdString())), 1, 2000);
    ultimatetimer.start(interval);
    run.ultimaterefreshdue = false;
}

void simulator::menustep()
{
    if (!run.simulationrunning || run.simulationrate != stepbystep || !controls.stepenabled)
        return;
    if (looping) {
        // The pass under way (the last one of a run just switched to Step
        // By Step, or a step waiting in a dialog) ends first; the step
        // follows it.
        steppending = true;
        return;
    }
    runloop();
}

void simulator::menuspeed(int rate)
{
    run.simulationrate = std::clamp(rate, static_cast<int>(stepbystep), static_cast<int>(ultimate));
    view.ratechanged();
    savesetting(settings::simulationrate, QString::number(run.simulationrate));
    if (!controls.stopenabled)
        return;
    if (run.simulationrate == ultimate)
        startultimatetimer();
    if (run.simulationrate == stepbystep) {
        controls.stepenabled = true;
        notecontrols();
        return;
    }
    if (controls.stepenabled) {
        controls.stepenabled = false;
        steppending = false;
        notecontrols();
        runloop();
    }
}

void simulator::menustop()
{
    if (!run.simulationrunning)
        return;
    if (!run.stoprequest && run.simulationrate != stepbystep) {
        run.stoprequest = true;
        return;
    }
    finalstop();
}

void simulator::finalstop()
{
    run.simulationrunning = false;
    steppending = false;
    const double seconds = elapsedseconds();
    resettimer.stop();
    controls.commandenabled.fill(false);
    controls.startenabled = true;
    controls.stopenabled = false;
    controls.stepenabled = false;
    notecontrols();

    const machinestate &s = m.state;
    const QString elapsed = elapsedtext(seconds) + " seconds elapsed.";
    const QString duration = "Real-time duration of the simulation is " + QString::number(s.clockcycles) +
                             " clock cycles or " + cyclestime(s.clockcycles, clockfrequency) + " at " +
                             getclockfrequency(clockfrequency) + ".";
    logbytes(("Simulation stopped at " + datetimetext() + ".\r\n" + elapsed + "\r\n" + duration + "\r\n").toUtf8());
    const bool logged = flushlog();
    if (logged)
        logfile.close();
    if (options.loginandout && run.iologwritten)
        io().appendiolog("\r\n\r\n");

    dialog.notice(options.showconfirmations ? "ON" : "OFF", mainwindow,
                  "Total number of executed instructions is " + QString::number(s.instructioncount) + ".\r\n" +
                      elapsed + "\r\n" + duration,
                  msgok);
    if (logged) {
        if (logfile.error() != QFileDevice::NoError) {
            dialog.mymsgbox("The simulation log " + logfile.fileName() + " could not be written.", msgerror);
        } else if (logfile.open(QIODevice::ReadOnly)) {
            dialog.showtext(logfile.fileName(), QString::fromUtf8(logfile.readAll()));
            logfile.close();
        }
    }
    ultimatetimer.stop();
}

// --- The run loop -------------------------------------------------------------------------------------

void simulator::runloop()
{
    if (looping)
        return; // a loop is already running: it takes the new state at its next test
    looping = true;
    pass();
}

void simulator::pass()
{
    executepass();
    waitstage = slow;
    slicesleft = 0;
    continuewait();
}

void simulator::executepass()
{
    instructionhooks hooks{*this};
    if (run.simulationrate == ultimate) {
        batchclock.start();
        batchcountdown = batchclockevery;
        breakpointflags.follow(m.breakpointtable);
        quietbatch = nothingtoshow() && !run.needsattention();
        inbatch = true;
        if (breakpointflags.empty()) {
            runinstructions(m, hooks);
        } else {
            breakpointhooks watching{hooks};
            runinstructions(m, watching);
        }
        endquiet();
        inbatch = false;
        if (controlsdue) {
            controlsdue = false;
            notecontrols();
        }
        refreshviewsafterbatch();
    } else {
        executeinstruction(m, hooks);
    }
}

// The views only mark themselves, so a refresh at the end of a batch shows
// the same as one per instruction: the state after the batch's last
// instruction. Batches end every 5 ms, more often than a screen shows a new
// picture, so the views are refreshed at the end of a batch at most every
// 20 ms, and at the end of the loop when a refresh was left out.
void simulator::refreshviewsafterbatch()
{
    if (viewclock.isValid() && viewclock.elapsed() < viewrefreshinterval) {
        viewsdue = true;
        return;
    }
    viewsdue = false;
    viewclock.start();
    refreshdebugviews();
}

bool simulator::waitended() const
{
    return run.simulationrate == stepbystep || run.stoprequest || run.resetactive;
}

// The waits of Slow, Normal and Fast, tested one after the other against the
// rate read last, each made of 5 ms slices that end early on Step By Step, a
// pending stop or RESET.
void simulator::continuewait()
{
    while (!waitended()) {
        if (slicesleft > 0) {
            --slicesleft;
            waittimer.start(sliceinterval);
            return;
        }
        if (waitstage > fast)
            break;
        if (run.simulationrate == waitstage)
            slicesleft = waitslices(waitstage);
        ++waitstage;
    }
    if (loopgoeson())
        passtimer.start(0); // one turn of the event loop before the next pass
    else
        endloop();
}

bool simulator::loopgoeson() const
{
    return run.simulationrunning && run.simulationrate != stepbystep && !run.stoprequest && !run.resetactive;
}

void simulator::finishpass()
{
    if (loopgoeson())
        pass();
    else
        endloop();
}

void simulator::endloop()
{
    looping = false;
    flushlog();
    if (std::exchange(viewsdue, false))
        refreshdebugviews();
    refreshregisters();
    if (run.stoprequest)
        menustop();
    if (run.resetactive)
        endloopinreset();
    if (std::exchange(steppending, false))
        menustep(); // does nothing once the run is stopped, reset or no longer at Step By Step
}

void simulator::endloopinreset()
{
    if (!run.simulationrunning) { // stopped in the same instruction: the reset is dropped
        run.resetactive = run.resetrequest = false;
        return;
    }
    clean();
    setinterruptbuttons(false, false);
    notecontrols();
    if (run.resetrequest)
        clickreset();
}

bool simulator::batchgoeson()
{
    if (run.simulationrate != ultimate || run.stoprequest || run.resetactive || !run.simulationrunning)
        return false;
    return batchtimeleft();
}

void simulator::endquiet()
{
    quietbatch = false;
    if (buttonsdue) {
        buttonsdue = false;
        updateinterruptbuttons();
    }
}

bool simulator::batchclockleft()
{
    batchcountdown = batchclockevery;
    return batchclock.nsecsElapsed() < batchnanoseconds;
}

// True when the after-instruction sequence has nothing to log or call for
// the instructions of this pass (the debugging views are refreshed at the
// end of the batch, and the breakpoints are looked up in their map).
bool simulator::nothingtoshow() const
{
    return !logfile.isOpen() && !logviewerwants() && !externalmodule->refreshes();
}

// The log viewer is open and keeps the records it is given: one that holds
// its limit of live records, or shows a saved log, needs none built for it.
bool simulator::logviewerwants() const { return formopen[simulationlogviewer] && view.logaccepts(); }

// --- After every instruction ----------------------------------------------------------------------------

void simulator::afterinstruction()
{
    refreshafterstep();
    const bool logging = logfile.isOpen();
    const bool viewing = logviewerwants();
    if (logging || viewing) {
        const QLatin1StringView record = logbuffer.write(m.state, m.state.lastaddress);
        if (logging)
            logbytes(logbuffer.line());
        if (viewing)
            view.logadd(record);
    }
    if (run.interruptrequested())
        serverequests();
    checkbreakpoints();
    if (run.steprequest) {
        run.steprequest = false;
        menuspeed(stepbystep);
    }
    modules().objectrefresh();
}

void simulator::refreshafterstep()
{
    refreshdebugviews();
    if (run.simulationrate < ultimate || run.ultimaterefreshdue) {
        refreshregisters();
        run.ultimaterefreshdue = false;
    }
}

// One line of log.txt.
void simulator::logline(const QString &line) { logbytes(line.toUtf8() + "\r\n"); }

// Lines of log.txt with their line ends. The run loop's lines are gathered
// and written a chunk at a time and when the loop ends, so that a record costs
// a copy; lines from outside the loop are written at once.
void simulator::logbytes(QByteArrayView bytes)
{
    if (!logfile.isOpen())
        return;
    if (logpending.size() + static_cast<size_t>(bytes.size()) > logchunk && !flushlog())
        return;
    logpending.insert(logpending.end(), bytes.begin(), bytes.end());
    if (!looping)
        flushlog();
}

// Writes the gathered lines; a failed write stops the run with a message.
bool simulator::flushlog()
{
    if (!logfile.isOpen())
        return false;
    const auto size = static_cast<qint64>(logpending.size());
    const bool written = logfile.write(logpending.data(), size) == size;
    logpending.clear();
    if (written)
        return true;
    logfile.close();
    dialog.mymsgbox("The simulation log " + logfile.fileName() + " could not be written.", msgerror);
    endrun();
    return false;
}

void simulator::endrun()
{
    run.stoprequest = true;
    if (!looping)
        menustop();
}

void simulator::serverequests()
{
    const std::pair<bool &, interruptkind> requests[] = {
        {run.traprequest, interruptkind::trap},   {run.rst75request, interruptkind::rst75},
        {run.rst65request, interruptkind::rst65}, {run.rst55request, interruptkind::rst55},
        {run.intrrequest, interruptkind::intr},
    };
    for (const auto &[request, kind] : requests)
        if (request)
            interruptclick(kind);
}

void simulator::checkbreakpoints()
{
    const int32_t pc = m.state.regpc;
    for (int32_t address : m.breakpointtable) {
        if (address == pc) {
            menuspeed(stepbystep);
            return;
        }
    }
}

// --- Interrupts, SID and RESET --------------------------------------------------------------------------

void simulator::interruptclick(interruptkind kind)
{
    bool *const requests[] = {&run.traprequest, &run.rst75request, &run.rst65request, &run.rst55request,
                              &run.intrrequest};
    bool &request = *requests[static_cast<int>(kind)];
    if (!request && (run.simulationrate != stepbystep || instructionunderway)) {
        request = true;
        return;
    }
    request = false;
    interruptentry(kind);
}

void simulator::interruptentry(interruptkind kind)
{
    const interruptinfo &info = interrupts[static_cast<int>(kind)];
    machinestate &s = m.state;
    const uint16_t stack = s.regsp;
    pushword(m, s.regpc);
    uint16_t vector = info.vector;
    if (kind == interruptkind::intr) {
        const int32_t choice = intrchoice();
        if (choice == 0) { // the program is closing: no entry, and the run ends
            s.regsp = stack;
            endrun();
            return;
        }
        vector = static_cast<uint16_t>(8 * (choice - 1));
    }
    s.regpc = vector;
    setinterruptbuttons(false, false);
    notecontrols();
    s.interruptenable = 0;
    s.clockcycles += info.cycles;
    ++s.instructioncount;
    s.lastinstruction = instructionrecord::event(info.event);
    view.ekran();
    const QLatin1StringView record = logbuffer.write(s, vector);
    logbytes(logbuffer.line());
    if (formopen[simulationlogviewer])
        view.logadd(record);
}

// The answer 1..8 to the INTR prompt, asked until it is one; 0 when the
// program is closing.
int32_t simulator::intrchoice()
{
    QString prompt = intrprompt;
    for (;;) {
        const int32_t choice = roundhalfeven(leadingnumber(dialog.myinputbox(prompt, {}).toStdString()));
        if (choice >= 1 && choice <= 8)
            return choice;
        if (dialog.programclosing())
            return 0;
        prompt = "Wrong entry.\r\n" + intrprompt;
    }
}

void simulator::togglesid()
{
    m.state.sid ^= 1;
    notecontrols();
}

void simulator::resetpressed()
{
    controls.stepenabled = false;
    run.resetactive = true;
    if (run.simulationrate == stepbystep) {
        clean();
        setinterruptbuttons(false, false);
    }
    notecontrols();
}

void simulator::resetreleased()
{
    if (!run.simulationrunning)
        return;
    run.resetrequest = false; // the held reset is the one asked for
    clean();
    resumeafterreset();
}

void simulator::clickreset()
{
    if (!run.resetrequest && (run.simulationrate != stepbystep || instructionunderway)) {
        run.resetrequest = true;
        run.resetactive = true;
        return;
    }
    run.resetrequest = false;
    run.resetactive = false;
    controls.stepenabled = false;
    setinterruptbuttons(false, false);
    notecontrols();
    clean();
    clean();
    resumeafterreset();
}

// The end of every RESET: "RESET" shown, the button disabled for half a
// second, then the run goes on from the starting address.
void simulator::resumeafterreset()
{
    m.state.lastinstruction = instructionrecord::event(instructionrecord::kind::reset);
    m.state.shownextinstruction = true;
    view.ekran();
    controls.commandenabled[resetbutton] = false;
    notecontrols();
    resettimer.start(resetpause);
}

void simulator::finishreset()
{
    if (!run.simulationrunning) {
        run.resetactive = false;
        return;
    }
    controls.commandenabled[resetbutton] = true;
    runclock.start();
    setinterruptbuttons(true, false);
    logline("RESET");
    if (options.loginandout && run.iologwritten)
        io().appendiolog("RESET\r\n");
    run.resetactive = false;
    if (run.simulationrate == stepbystep) {
        controls.stepenabled = true;
        notecontrols();
        return;
    }
    notecontrols();
    runloop();
}

} // namespace kestrel
