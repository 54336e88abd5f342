// The simulation engine: the one simulated machine with its run state, the
// run commands (Start, Step, Stop, the six rates), the run loop on the event
// loop, the after-instruction sequence, the interrupt entries, SID and RESET.
//
// The run loop never nests: Start, Step and a rate change schedule passes on
// the event loop. A pass executes one instruction (at Ultimate, a batch of
// about 5 ms of instructions), then waits as the rate asks in 5 ms slices;
// clicks, timers and server calls are handled between passes and slices.
// A Step given while a pass is still under way is carried out once it ends.
#pragma once

#include "engine/controls.h"
#include "engine/cpu/machine.h"
#include "engine/logrecord.h"
#include "engine/mainoptions.h"
#include "engine/runstate.h"
#include "engine/views.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTimer>

#include <array>
#include <cstdint>
#include <vector>

namespace kestrel {

class dialogs;
class views;
class ioservices;
class externalmodules;

enum class interruptkind : int { trap, rst75, rst65, rst55, intr };

class simulator {
public:
    simulator(dialogs &dialog, views &view);
    ~simulator();
    simulator(const simulator &) = delete;
    simulator &operator=(const simulator &) = delete;

    machine m;
    runstate run;
    mainoptions options;
    controlstate controls;
    std::array<bool, windowcount> formopen{}; // set by each window while it is open
    float clockfrequency = 4.0f;              // MHz, 0.01 to 120
    uint16_t startingaddress = 0;
    QString datafolder; // ends in "/"; log.txt and io.txt lie here

    ioservices &io() { return *ioservice; }
    externalmodules &modules() { return *externalmodule; }

    // The CPU reset (with the refresh of the open views) and Start's clear.
    void clean();
    void clean1();

    // The run commands.
    void menustart();
    void menustep();
    void menustop();
    void menuspeed(int rate);

    // The interrupt-control buttons: clicks, and the automation's reset.
    void interruptclick(interruptkind kind);
    void togglesid();
    void resetpressed();
    void resetreleased();
    void clickreset();

    // Refresh of the register display and the watch window.
    void refreshregisters();
    // The open memory editors, when "Refresh Memory Editor" is on.
    void refreshmemoryeditors();
    // The open I/O ports editor, when "Refresh Memory Editor" is on.
    void refreshioports();
    // The same after an IN or OUT; within an Ultimate batch nothing, since
    // the batch refreshes the editor once, at its end.
    void refreshioportsafterio();
    // A byte read from or set on a port goes to the IN-mode panels on it.
    void showoninputpanels(uint8_t port, uint8_t value);
    // The enabled states of the five interrupt buttons from EI, DI and SIM.
    void updateinterruptbuttons();

    // True once the program is quitting: its prompts stop asking.
    bool programclosing() const;
    // Stop after the current instruction, or at once between two.
    void endrun();

    // True while a pass of the run loop is under way or scheduled.
    bool looprunning() const { return looping; }

private:
    struct instructionhooks;
    struct breakpointhooks;
    friend struct instructionhooks;
    friend struct breakpointhooks;

    void runloop();
    void pass();
    void continuewait();
    void finishpass();
    void endloop();
    void endloopinreset();
    bool waitended() const;
    bool loopgoeson() const;
    void executepass();
    void refreshviewsafterbatch();

    void afterinstruction();
    void refreshafterstep();
    void refreshdebugviews();
    void logline(const QString &line);
    void logbytes(QByteArrayView bytes);
    bool flushlog();
    void serverequests();
    void checkbreakpoints();
    bool batchgoeson();
    bool batchtimeleft() { return --batchcountdown > 0 || batchclockleft(); }
    bool batchclockleft();
    bool nothingtoshow() const;
    bool logviewerwants() const;
    void endquiet();

    void interruptentry(interruptkind kind);
    int32_t intrchoice();
    void resumeafterreset();
    void finishreset();
    void finalstop();
    void startultimatetimer();
    void setinterruptbuttons(bool trap, bool others);
    void notecontrols();
    double elapsedseconds() const;

    dialogs &dialog;
    views &view;
    ioservices *ioservice;
    externalmodules *externalmodule;

    bool looping = false;
    bool steppending = false; // a Step given while a pass was under way
    bool instructionunderway = false; // an IN or OUT is being served
    int waitstage = 0;
    int slicesleft = 0;
    int batchcountdown = 0;
    bool quietbatch = false; // this Ultimate pass has nothing to show or log
    bool inbatch = false;     // an Ultimate pass is running its instructions
    bool controlsdue = false; // the controls changed during this Ultimate pass
    bool buttonsdue = false;  // EI, DI or SIM ran in the quiet part of this pass
    breakpointmap breakpointflags; // the breakpoint table, brought in step at the start of each Ultimate pass
    bool viewsdue = false;    // an Ultimate pass left out its refresh of the debugging views
    QElapsedTimer viewclock;  // since the last refresh of the views at the end of an Ultimate pass
    QElapsedTimer batchclock;
    QTimer passtimer;
    QTimer waittimer;
    QTimer resettimer;
    QTimer ultimatetimer;
    QElapsedTimer runclock; // since Start or the last completed RESET
    QFile logfile;
    std::vector<char> logpending; // lines not yet written to log.txt (opened unbuffered), at most logchunk bytes
    logrecordbuffer logbuffer; // the record of the last instruction or interrupt entry
};

} // namespace kestrel
