// The outside TASM assembler. A run copies the source into a private
// temporary folder under TASM's fixed name "00000000.asm", starts TASM
// there as a program with an argument list ("-85", "-b", the copy's path;
// never through a shell), waits for it with a time-out while the event
// loop goes on, and copies the OBJ and listing files it wrote next to the
// source. The temporary folder and everything in it are removed afterwards.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace kestrel {

// The TASM program that the "TASM Path" setting names: a path with a "/"
// as it is, a bare name looked up on PATH; "" when there is no such
// executable file.
QString locatetasm(const QString &setting);

// The error count that a TASM listing states: the number after its last
// "=" (blanks trimmed, read as a decimal number); with no "=", the number
// at the start of the text; 0 when there is none.
int32_t tasmerrorcount(const QString &listing);

struct tasmoutcome {
    enum kind { finished, timedout, abandoned, notstarted } what = finished;
    QString error; // why it could not be started
};

// Runs TASM on the source and, when it ends within timeout100ms turns of
// 100 ms, copies its "00000000.obj" and "00000000.lst" (each when present)
// to base + ".obj" and base + ".lst". A TASM still running at the time-out,
// or at a turn when abandon (where given) says to give up, is killed with
// every process it started, and waited for.
tasmoutcome runtasm(const QString &program, const QString &sourcepath, const QString &base, int32_t timeout100ms,
                    const std::function<bool()> &abandon = {});

} // namespace kestrel
