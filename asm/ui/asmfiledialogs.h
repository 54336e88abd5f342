// The file and printer dialogs of the assembler window, and the one that
// locates the outside TASM assembler.
#pragma once

#include "common/ui/sourcefiledialogs.h"

#include <memory>

namespace kestrel {

class asmfiledialogs : public sourcefiledialogs {
public:
    // "Please Locate TASM Assembler Executable File".
    virtual QString locatetasm(QWidget *parent, const QString &folder) = 0;
};

// "Open Assembler Source File", "Save Assembler Source As", ASM files.
std::unique_ptr<asmfiledialogs> standardasmfiledialogs();

} // namespace kestrel
