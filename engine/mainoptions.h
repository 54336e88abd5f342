// The main window's ten option switches, as the engine reads them. They are
// stored as "ON"/"OFF" texts ("Save Always On Top" as "1"/"0").
#pragma once

#include <cstdint>

namespace kestrel {

struct mainoptions {
    bool enablelogging = false;
    bool haltstopssimulation = true;
    bool ffpowerondefaults = true;
    bool refreshmemoryeditor = true;
    bool refreshbreakpointsmanager = true;
    bool savepositions = true;
    bool promptbeforein = true;
    bool loginandout = false;
    bool showconfirmations = false;
    int32_t savealwaysontop = 1;
};

} // namespace kestrel
