// What an assembler run shows while it works: the window's progress panel
// (a stage line and a line counter) and the turns it gives the event queue.
#pragma once

#include <QString>

namespace kestrel {

class assemblyprogress {
public:
    virtual ~assemblyprogress() = default;

    // The panel's upper text ("Performing pass 1.") and lower text ("Line  12").
    virtual void showprogress(const QString & /*stage*/, const QString & /*line*/) {}
    // Lets the event queue run once.
    virtual void yieldevents() {}
    // Asked by the disassembler after each turn: true ends the run
    // unfinished (the program is closing).
    virtual bool abandoned() const { return false; }
};

} // namespace kestrel
