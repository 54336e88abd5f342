// Printing a text as a simple paginated listing: 10 mm margins, a header
// with the page number and the title on every page, tabs expanded, lines
// too wide for the page wrapped onto the next printed lines.
#pragma once

#include <QFont>
#include <QStringList>

#include <functional>
#include <vector>

class QPrinter;
class QWidget;

namespace kestrel {

// The printable area and the font of a printout, in millimetres.
struct printmetrics {
    double pagewidth = 0;
    double pageheight = 0;
    double lineheight = 0;
    std::function<double(const QString &)> textwidth;
};

// Replaces each TAB by blanks up to the next stop (columns 9, 17, 25, ...).
QString expandtabs(QString line);

// The page header as printed: tabs expanded, then cut in proportion when
// it is wider than the page less both margins (it stays one line).
QString fitline(const QString &line, const printmetrics &metrics);

// The printed lines of one line of the text: tabs expanded, then, when it
// is wider than the page less both margins, broken into pieces that fit,
// each ended after its last blank when it holds one, so that nothing of
// the line is lost.
QStringList wrapline(const QString &line, const printmetrics &metrics);

// The printed lines of every page, all copies one after the other; each
// copy begins on a new page and numbers its pages from 1.
std::vector<QStringList> printlayout(const QString &title, const QString &text, int copies,
                                     const printmetrics &metrics);

// The printable area of the printer and the line height and text widths
// of the font on it.
printmetrics printermetrics(QPrinter &printer, const QFont &font);

// Prints the text (lines separated by CR LF or LF) under the title on the
// printer in the font, and ends the print job. Reports nothing.
void printtext(QPrinter &printer, const QFont &font, const QString &title, const QString &text);

// The font of every printout: "Printer Font Name" at "Printer Font Size".
QFont printerfont();

// The Print command of a window: the printer dialog, then printtext in the
// printer font. Cancel in the dialog prints nothing.
void printwithdialog(QWidget *parent, const QString &title, const QString &text);

} // namespace kestrel
