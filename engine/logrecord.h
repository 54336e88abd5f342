// One line of the simulation log: the machine state after an instruction or
// an interrupt entry, 64 characters wide while the count has 7 digits or fewer.
#pragma once

#include "engine/cpu/machinestate.h"

#include <QString>

namespace kestrel {

// The log file's header line, which the records line up under.
inline constexpr char logheader[] = "No.    PC    Instruction     A  SZ_A_P_C  B  C  D  E  H  L  SP  ";

// address: the executed instruction's address, or an interrupt's vector.
QString logrecord(const machinestate &s, uint16_t address);

// The current date and time as the logs write them: the locale's short date,
// a blank and its long time.
QString datetimetext();

} // namespace kestrel
