// The file and printer dialogs of the assembler window.
#pragma once

#include "common/ui/sourcefiledialogs.h"

#include <memory>

namespace kestrel {

using asmfiledialogs = sourcefiledialogs;

// "Open Assembler Source File", "Save Assembler Source As", ASM files.
std::unique_ptr<sourcefiledialogs> standardasmfiledialogs();

} // namespace kestrel
