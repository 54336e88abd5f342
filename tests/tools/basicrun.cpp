/*
 * Assembles a source file and runs the object image on a fresh machine, with porthooks as the
 * callbacks through which the executor reports port writes and halts. A file that cannot be read
 * or assembled returns early with asmerrors set, before a machine is made. After the run the
 * result takes its text and halt flag from the hooks, and the rest from the machine.
 */
#include "tests/tools/basicrun.h"

#include "asm/assembler.h"
#include "engine/cpu/executor.h"

#include <QFile>

#include <memory>

namespace kestrel::testing {

namespace {

struct porthooks {
    int port;
    uint64_t limit;
    uint64_t count = 0;
    bool halted = false;
    QString output;

    uint8_t readport(uint8_t) { return 0; }
    void writeport(uint8_t p, uint8_t value)
    {
        // Each byte becomes the character of the same code, so toLatin1 gives the bytes back.
        if (p == port)
            output += QChar(value);
    }
    void halt() { halted = true; }
    void interruptstatechanged() {}
    // With a limit of 3 the third call returns false; a halt ends the run without being counted.
    bool afterinstruction() { return !halted && ++count < limit; }
};

} // namespace

basicrunresult assembleandrun(const QString &asmpath, int port, uint64_t instructionlimit)
{
    basicrunresult result;
    QFile file(asmpath);
    if (!file.open(QIODevice::ReadOnly)) {
        result.asmerrors = 1;
        result.asmerrortext = "cannot read " + asmpath;
        return result;
    }
    assembler translator;
    result.asmerrors = translator.assemblesource(file.readAll());
    for (const asmerror &error : translator.asmerrorlist())
        result.asmerrortext += error.text + u'\n';
    if (result.asmerrors != 0)
        return result;

    auto m = std::make_unique<machine>();
    initializestate(*m);
    resetcpu(m->state, {true, 0});
    m->memory = translator.objimage();
    porthooks hooks{port, instructionlimit};
    runinstructions(*m, hooks);
    result.output = hooks.output;
    result.instructions = m->state.instructioncount;
    result.halted = hooks.halted;
    result.memory.assign(m->memory.begin(), m->memory.end());
    return result;
}

} // namespace kestrel::testing
