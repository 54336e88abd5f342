// Assembles a generated BASIC program with the integrated assembler and runs
// it on the executor from address 0 until HLT, collecting what it sends to
// one output port.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace kestrel::testing {

struct basicrunresult {
    int32_t asmerrors = 0;     // errors of the assembly; nothing ran when not 0
    QString asmerrortext;      // their texts, one a line
    QString output;            // the bytes sent to the port, as Latin-1 characters
    uint64_t instructions = 0; // instructions executed
    bool halted = false;       // false when the instruction bound ended the run
    std::vector<uint8_t> memory;
};

basicrunresult assembleandrun(const QString &asmpath, int port, uint64_t instructionlimit = 200000000);

} // namespace kestrel::testing
