// The tables that one assembler run fills: one entry per source line, the
// labels and the errors, as the listing and the windows read them.
#pragma once

#include "asm/asmtext.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace kestrel {

struct asmline {
    QByteArray rawtext;  // the line exactly as stored (a protected line in its stored form)
    asmstring cleantext; // the plain line without its comment, as pass 1 read it
    QString errortext;   // "" when none
    bool errorflag = false;
    int32_t address = 0; // the location counter when pass 1 reached the line
    std::string pattern; // "" for a line without instruction
    asmstring operand1;  // the value operands that did not go into the pattern;
    asmstring operand2;  // on an EQU line operand2 holds the line's label name
    std::vector<uint8_t> objectbytes;
};

struct asmlabel {
    asmstring name; // upper case
    int32_t line;   // the defining source line, from 1
    int32_t value;  // invalidvalue while not defined
};

// An error of the last run. Line and listing line are numbered from 1; an
// error that belongs to no line (the source could not be read, an output
// could not be written) has 0 in both.
struct asmerror {
    int32_t line;
    int32_t listingline;
    QString text; // "Line 5:     MOV A          Error: Unrecognized instruction."
};

} // namespace kestrel
