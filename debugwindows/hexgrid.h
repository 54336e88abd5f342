// The cell editor of the memory editors and the I/O ports editor: a view of
// 16 rows of 16 byte cells over a run of cells, its table text, and the
// two-digit edit box that moves over the cells.
//
// Over the 65,536 memory cells the view scrolls (its first row 0..4080) and
// rows read "0000: 00 ... "; over the 256 port cells it stands still and
// rows read "00h:  00 ... ". Both rows are 6 characters of prefix and 3 per
// cell, so the two windows share one geometry.
#pragma once

#include <QString>

#include <cstdint>
#include <span>

namespace kestrel {

enum class arrowkey { left, up, right, down };

class hexgrid {
public:
    static constexpr int rows = 16;
    static constexpr int columns = 16;
    static constexpr int prefixcharacters = 6;
    static constexpr int cellcharacters = 3;

    // cells holds 256 port cells or 65,536 memory cells.
    explicit hexgrid(std::span<uint8_t> cells);

    // The view.
    int toprow() const { return top; }
    int lasttoprow() const { return static_cast<int>(cells.size()) / columns - rows; }
    void settoprow(int row); // clamped to 0..lasttoprow
    // The 16 rows joined by CR LF, none after the last.
    QString text() const;

    // The edit box: shown or hidden, its row and column in the view and the
    // cell it writes to.
    bool editing() const { return shown; }
    int editrow() const { return row; }
    int editcolumn() const { return column; }
    int editaddress() const { return (top + row) * columns + column; }

    // Shows the (emptied) box over a cell of the view; row and column are clamped to 0..15.
    void openat(int viewrow, int viewcolumn);
    void hide() { shown = false; }
    // Moves the box one cell, scrolling the view at its top and bottom row.
    void arrow(arrowkey key);
    // Enter with the typed text: an empty text is "00". A valid byte is
    // written and the box moves on to the next cell; the address written is
    // returned. An invalid text hides the box, writes nothing and gives -1.
    int32_t enter(const QString &typed);
    // The wheel: three rows down for a negative rotation, else three up; the box hides.
    void wheel(int32_t rotation);

private:
    std::span<uint8_t> cells;
    int top = 0;
    bool shown = false;
    int row = 0;
    int column = 0;
};

} // namespace kestrel
