// The state of a simulation run: the rate, the running flag and the request
// flags through which clicks made during a run reach the machine between two
// instructions.
#pragma once

#include <cstdint>

namespace kestrel {

enum simulationrates : int { stepbystep = 1, slow = 2, normal = 3, fast = 4, extremelyfast = 5, ultimate = 6 };

struct runstate {
    bool simulationrunning = false; // from Start until Stop
    int simulationrate = fast;

    // What the after-instruction sequence must act on; kept side by side so
    // that the test for any of them is cheap.
    bool ultimaterefreshdue = false; // the Ultimate timer ticked since the last register refresh
    bool stoprequest = false;
    bool steprequest = false; // switch to Step By Step after the current instruction
    bool traprequest = false;
    bool rst75request = false;
    bool rst65request = false;
    bool rst55request = false;
    bool intrrequest = false;

    bool resetactive = false;  // RESET held down or pending: no instruction runs
    bool resetrequest = false; // a reset asked through clickreset during a run
    bool iologwritten = false; // an IN or OUT line went to io.txt since Start
    int32_t entryvalue = 0;    // the value handed back by the value-entry dialogs

    bool interruptrequested() const { return traprequest | rst75request | rst65request | rst55request | intrrequest; }
    // Something that a batch of instructions with nothing to show must not
    // run past: a request to serve, or a reset asked by a server call.
    bool needsattention() const
    {
        return ultimaterefreshdue | stoprequest | steprequest | interruptrequested() | resetactive;
    }
};

} // namespace kestrel
