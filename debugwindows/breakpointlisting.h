// The breakpoints manager without its window: where the loaded program's
// listing lies, the listing the disassembler makes when there is none, the
// listing's lines with their tabs expanded, the rows that carry an address,
// the twenty rows shown from a scroll position with their breakpoint dots
// and the PC arrow, the scroll position that brings PC into view, and the
// edits of the breakpoint table.
#pragma once

#include "engine/cpu/machine.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace kestrel {

constexpr int breakpointrows = 20;

// The address in columns 8-11 of a shown row that also has two hex digits
// in columns 13-14; -1 for any other row.
int32_t breakpointrowaddress(const QString &shown);

// Each TAB becomes blanks up to the next multiple of 8 columns.
QString expandlistingtabs(const QString &line);

// Where the listing of a program file is looked for: its file name cut
// before the first "." with ".lst", beside the program file, then in
// lastpath.
struct listinglocation {
    QString besideprogram; // the program file's folder + name + ".lst"
    QString inlastpath;    // lastpath + name + ".lst"
    QString found;         // the first of the two that exists, "" when neither
    bool elsewhere() const { return !found.isEmpty() && found != besideprogram; }
};
listinglocation findlisting(const QString &programfile, const QString &lastpath);

// Disassembles the memory cells where the program was loaded (from the OBJ
// offset over the image's size, or over the HEX records' range) into a
// listing at path. The file is written beside its target and moved into
// place only when complete. "" on success, else the message to show.
QString makelisting(const machine &m, bool intelhex, const QString &path);

// "You can not define more than 10 breakpoints." is the caller's when full.
enum class breakpointedit { added, removed, full };

// A slot that holds the address is emptied, else the address goes into the
// first empty slot; then the slots are sorted ascending, empty ones last.
breakpointedit togglebreakpoint(std::array<int32_t, breakpointslots> &table, int32_t address);
void clearallbreakpoints(std::array<int32_t, breakpointslots> &table);
void sortbreakpoints(std::array<int32_t, breakpointslots> &table);

class breakpointlisting {
public:
    // Reads the file with tabs expanded; false when it cannot be read.
    bool load(const QString &path);
    void setlines(std::vector<QString> lines) { listinglines = std::move(lines); }

    int32_t listingcount() const { return static_cast<int32_t>(listinglines.size()); }
    // The scroll bar's range: 1 .. listingcount - 19, just 1 (and disabled) up to 20 lines.
    int32_t scrollmax() const { return listingcount() > breakpointrows ? listingcount() - (breakpointrows - 1) : 1; }
    bool scrollable() const { return listingcount() > breakpointrows; }
    // Line n from 1.
    const QString &line(int32_t n) const { return listinglines.at(static_cast<size_t>(n - 1)); }

    struct row {
        QString text;     // the line cut to the row width; "" past the end
        bool dot = false; // its address is a breakpoint
    };
    struct page {
        std::array<row, breakpointrows> rows;
        int arrowrow = -1; // the last row whose address is PC; -1 when none
    };
    // The rows from line value on (value = the line in row 0, from 1).
    page draw(int32_t value, int rowwidth, const std::array<int32_t, breakpointslots> &table, uint16_t pc) const;

    // "Hold PC In Focus" while a run goes on: when the arrow is hidden or
    // outside rows 2 to 17, the scroll value that shows the first line whose
    // columns 8-11 hold PC in row 3; otherwise, or when no line does, value.
    int32_t holdpcinfocus(int32_t value, int arrowrow, uint16_t pc) const;

private:
    std::vector<QString> listinglines;
};

} // namespace kestrel
