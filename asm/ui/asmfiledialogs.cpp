#include "asm/ui/asmfiledialogs.h"

namespace kestrel {

std::unique_ptr<sourcefiledialogs> standardasmfiledialogs()
{
    return standardsourcefiledialogs({QStringLiteral("Open Assembler Source File"),
                                      QStringLiteral("Save Assembler Source As"),
                                      QStringLiteral("Assembler ASM files (*.asm);;All files (*.*)")});
}

} // namespace kestrel
