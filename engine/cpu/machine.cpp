/*
 * Sets a machine's starting values in two separate parts: one clears memory, ports, breakpoints
 * and devices, the other resets CPU state.
 */
#include "engine/cpu/machine.h"

namespace kestrel {

// Zero would mean a breakpoint at 0000H, so free slots hold a value above FFFFH.
void clearbreakpoints(machine &m) { m.breakpointtable.fill(emptybreakpoint); }

void initializestate(machine &m)
{
    m.programsize = 0;
    m.memory.fill(0);
    m.ioports.fill(0);
    clearbreakpoints(m);
    m.devices = peripheraldevices{};
    m.externalmoduleprogid.fill(std::string());
}

void resetcpu(machinestate &s, const resetoptions &options)
{
    s.lastinstruction = {};
    s.shownextinstruction = false;
    s.instructioncount = 0;
    s.clockcycles = 0;
    s.halted = 0;
    const uint8_t fill = options.ffpowerondefaults ? 0xFF : 0x00;
    s.rega = s.regb = s.regc = s.regd = s.rege = s.regh = s.regl = fill;
    // FFH also sets flag bits 5, 3 and 1.
    s.setregf(fill);
    s.regsp = options.ffpowerondefaults ? 0xFFFF : 0x0000;
    s.regpc = options.startingaddress;
    s.sid = 0;
    s.sod = 0;
}

} // namespace kestrel
