// Helpers of the assembler and disassembler window tests: file dialogs that
// answer in place of the user, the outside assembler's among them.
#pragma once

#include "asm/ui/asmfiledialogs.h"
#include "tests/support/fakesourcedialogs.h"

#include <QString>

namespace kestrel::testing {

class fakeasmfiledialogs : public kestreltest::fakesourcedialogs<asmfiledialogs> {
public:
    QString tasmanswer;
    int tasmasked = 0;

    QString locatetasm(QWidget *, const QString &) override
    {
        ++tasmasked;
        return tasmanswer;
    }
};

using kestreltest::bytesof;
using kestreltest::writebytes;

} // namespace kestrel::testing
