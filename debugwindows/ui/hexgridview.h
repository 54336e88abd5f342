// The table part of the memory editors and the I/O ports editor: the header
// line (Text1), the table of 16 rows (tabla) and the two-digit edit box
// (unosbox) over a hexgrid. The cells are as wide as three characters of the
// table's fixed-pitch font and one line high; a click lands on the cell
// under the pointer.
//
// refresh() only marks the table: it is rebuilt once at the next turn of the
// event loop however often it was marked, so a run at the fast rates costs
// one text update per turn, not one per instruction.
#pragma once

#include "debugwindows/hexgrid.h"

#include <QTimer>
#include <QWidget>

#include <span>

class QLabel;
class QLineEdit;

namespace kestrel {

// The table text, painted in a fixed-pitch font; it takes no focus and shows
// no caret.
class celltable : public QWidget {
    Q_OBJECT
public:
    explicit celltable(QWidget *parent);

    QString text() const { return content; }
    void settext(const QString &text);

    int margin() const { return 2; }
    // The advance of one character of the fixed-pitch font, in fractions
    // of a pixel as the text is drawn.
    qreal characterwidth() const { return charwidth; }
    int lineheight() const { return lineheightpixels; }

signals:
    void released(QPoint position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString content;
    QStringList lines;
    qreal charwidth = 7;
    int lineheightpixels = 14;
};

class hexgridview : public QWidget {
    Q_OBJECT
public:
    hexgridview(std::span<uint8_t> cells, QWidget *parent);

    hexgrid &grid() { return model; }
    celltable *table() const { return tabla; }

    // Marks the table for rebuilding at the next turn of the event loop.
    void refresh();
    // Rebuilds it now.
    void redraw();
    // Where the focus goes when the header, the table or the box would take it.
    void setfocustarget(QWidget *target) { focustarget = target; }
    // Shows the box where the grid has it, or hides it.
    void placebox();

signals:
    // A cell was written through the box.
    void written(int address);
    // The view moved (arrow keys at the edge of the view).
    void scrolled(int toprow);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void released(QPoint position);
    void hidebox();

    hexgrid model;
    QLabel *Text1 = nullptr;
    celltable *tabla = nullptr;
    QLineEdit *unosbox = nullptr;
    QWidget *focustarget = nullptr;
    QTimer redrawtimer;
    bool marked = false; // the redraw timer runs
};

// The table's font: Courier New 9 pt, or the nearest installed fixed-pitch font.
QFont tablefont();

} // namespace kestrel
