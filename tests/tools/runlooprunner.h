// Runs a program through the simulator's Start and run loop at the Ultimate
// rate, with the same minimal CP/M console as the bare runner, and every
// message that the cores show printed on standard error.
#pragma once

#include "tests/tools/cpmrunner.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kestrel::testing {

enum class loadkind { raw, hex, obj };

struct runloopjob {
    QString file;
    loadkind kind = loadkind::raw;
    uint16_t address = 0x0100; // load address of a raw or OBJ image, and the starting address
    QString datafolder;        // for log.txt and io.txt; ends in "/"
};

// Needs a QCoreApplication. False when the program could not be loaded.
bool runthroughrunloop(const runloopjob &job, cpmresult &result);

} // namespace kestrel::testing
