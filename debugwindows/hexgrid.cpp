/*
 * Shows 256 cells of a larger or equal run as text and moves an edit box over them. Every change
 * of the top row goes through settoprow and so stays in range; arrow and enter finish in openat,
 * which shows the box again. The cells are a span owned elsewhere: enter writes straight into
 * them, and they must outlive the grid.
 */
#include "debugwindows/hexgrid.h"

#include "debugwindows/byteentry.h"

#include <algorithm>

namespace kestrel {

namespace {

constexpr char hexdigits[] = "0123456789ABCDEF";
constexpr int wheelrows = 3;

void appendhex(QString &text, unsigned value, int digits)
{
    // Highest digit first: 0x3F with two digits takes shift 4 for "3", then shift 0 for "F".
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        text += QLatin1Char(hexdigits[(value >> shift) & 0xF]);
}

} // namespace

hexgrid::hexgrid(std::span<uint8_t> gridcells) : cells(gridcells) {}

void hexgrid::settoprow(int viewrow) { top = std::clamp(viewrow, 0, lasttoprow()); }

QString hexgrid::text() const
{
    // Only memory can scroll: 65536 / 16 - 16 = 4080, while the ports give 256 / 16 - 16 = 0.
    const bool memory = lasttoprow() > 0;
    QString text;
    text.reserve(rows * (prefixcharacters + columns * cellcharacters + 2));
    for (int r = 0; r < rows; ++r) {
        if (r > 0)
            text += QLatin1String("\r\n");
        const unsigned address = static_cast<unsigned>((top + r) * columns);
        if (memory) {
            appendhex(text, address, 4);
            text += QLatin1String(": ");
        } else {
            appendhex(text, address, 2);
            text += QLatin1String("h:  ");
        }
        for (int c = 0; c < columns; ++c) {
            appendhex(text, cells[address + c], 2);
            text += QLatin1Char(' ');
        }
    }
    return text;
}

void hexgrid::openat(int viewrow, int viewcolumn)
{
    row = std::clamp(viewrow, 0, rows - 1);
    column = std::clamp(viewcolumn, 0, columns - 1);
    shown = true;
}

void hexgrid::arrow(arrowkey key)
{
    int r = row;
    int c = column;
    switch (key) {
    case arrowkey::left:
        c = std::max(c - 1, 0);
        break;
    case arrowkey::right:
        c = std::min(c + 1, columns - 1);
        break;
    case arrowkey::up:
        // At the edge the box keeps its row and the view moves under it; at the very first row
        // neither changes.
        if (r > 0)
            --r;
        else
            settoprow(top - 1);
        break;
    case arrowkey::down:
        if (r < rows - 1)
            ++r;
        else
            settoprow(top + 1);
        break;
    }
    openat(r, c);
}

int32_t hexgrid::enter(const QString &typed)
{
    const int32_t value = parsebyteentry(typed.isEmpty() ? QStringLiteral("00") : typed);
    if (value < 0) {
        hide();
        return -1;
    }
    // Taken before the box moves, since editaddress depends on top, row and column.
    const int32_t address = editaddress();
    cells[static_cast<size_t>(address)] = static_cast<uint8_t>(value);
    int r = row;
    int c = column + 1;
    // Past the last column the box goes to the next row's start; in the bottom row the view
    // scrolls by one instead, as long as cells remain below.
    if (c == columns) {
        c = 0;
        if (r < rows - 1)
            ++r;
        else if (top < lasttoprow())
            settoprow(top + 1);
        else
            r = 0; // the last cell: back to the first cell of the view
    }
    openat(r, c);
    return address;
}

void hexgrid::wheel(int32_t rotation)
{
    settoprow(rotation < 0 ? top + wheelrows : top - wheelrows);
    hide();
}

} // namespace kestrel
