/*
 * Prints plain text under a page header. printwithdialog lets the user set up the printer,
 * printtext opens the painter, and printlayout splits the text into pages of finished lines before
 * anything is drawn. The layout works in millimetres through printmetrics, whose function measures
 * a string, so it needs no printer itself; printtext turns the positions into printer dots. Tabs
 * are expanded before measuring, because widths and cuts refer to the printed characters.
 */
#include "common/ui/printtext.h"

#include "common/settingsstore.h"
#include "common/ui/windowfont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kestrel {

namespace {

// In millimetres, like the sizes in printmetrics.
constexpr double margin = 10;
constexpr int tabstop = 8;
// The header and two blank lines; newpage must add as many strings as this says.
constexpr int headerlines = 3;

QString header(int page, const QString &title) { return "Page " + QString::number(page) + QString(10, ' ') + title; }

QStringList textlines(const QString &text)
{
    static const QRegularExpression lineend("\r?\n");
    QStringList lines = text.split(lineend);
    // A final line end makes no extra line, and empty text gives no lines at all.
    if (lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// The width a printed line may take: the page less both margins.
double textroom(const printmetrics &metrics) { return std::floor(metrics.pagewidth) - 2 * margin; }

} // namespace

QString expandtabs(QString line)
{
    for (qsizetype tab = line.indexOf('\t'); tab >= 0; tab = line.indexOf('\t')) {
        // Counted from 1, so a tab at index 3 has position 4 and becomes 9 - 4 = 5 blanks, and the
        // text goes on at index 8. Tabs are taken from the left, so each index already includes
        // the blanks put in before it.
        const qsizetype position = tab + 1;
        const qsizetype rest = position % tabstop == 0 ? tabstop : position % tabstop;
        line.replace(tab, 1, QString(tabstop + 1 - rest, ' '));
    }
    return line;
}

QString fitline(const QString &line, const printmetrics &metrics)
{
    QString expanded = expandtabs(line);
    const double room = textroom(metrics);
    const double width = metrics.textwidth(expanded);
    // Cuts in proportion: 120 characters 200 mm wide in a room of 150 keep 90.
    if (width > room)
        expanded.truncate(static_cast<qsizetype>(std::floor(expanded.size() * room / width)));
    return expanded;
}

QStringList wrapline(const QString &line, const printmetrics &metrics)
{
    const double room = textroom(metrics);
    QString rest = expandtabs(line);
    QStringList pieces;
    while (metrics.textwidth(rest) > room) {
        // The longest start that fits, at least one character.
        qsizetype low = 1, high = rest.size() - 1;
        while (low < high) {
            // Rounded up, because low = middle would otherwise never move when high is low + 1.
            const qsizetype middle = (low + high + 1) / 2;
            if (metrics.textwidth(rest.left(middle)) <= room)
                low = middle;
            else
                high = middle - 1;
        }
        // A blank that follows the start may end it too: it prints as nothing.
        const qsizetype blank = rest.lastIndexOf(u' ', low);
        // With room for 8 characters, "alpha beta" breaks behind the blank at index 5. A blank
        // with only blanks before it does not count, or the indent would print as an empty line;
        // the long word after it is cut at low instead.
        const bool afterword = blank > 0 && !QStringView(rest).left(blank).trimmed().isEmpty();
        const qsizetype cut = afterword ? blank + 1 : low;
        pieces << rest.left(cut);
        rest.remove(0, cut);
    }
    pieces << rest;
    return pieces;
}

std::vector<QStringList> printlayout(const QString &title, const QString &text, int copies,
                                     const printmetrics &metrics)
{
    const QStringList lines = textlines(text);
    // A position is the top of a line, so the last line may start on this limit and reach into the
    // bottom margin.
    const double lastposition = std::floor(metrics.pageheight) - margin;
    std::vector<QStringList> pages;
    for (int copy = 0; copy < std::max(copies, 1); ++copy) {
        int page = 0;
        double position = 0;
        const auto newpage = [&] {
            pages.push_back({fitline(header(++page, title), metrics), QString(), QString()});
            position = margin + headerlines * metrics.lineheight;
        };
        // Each copy starts on a page of its own, numbered from 1; for empty text this header is
        // all there is.
        newpage();
        for (const QString &line : lines) {
            for (const QString &printed : wrapline(line, metrics)) {
                // A full page is followed by a new one only when a line is
                // left for it, so no page holds nothing but its header.
                if (position > lastposition)
                    newpage();
                pages.back().append(printed);
                position += metrics.lineheight;
            }
        }
    }
    return pages;
}

printmetrics printermetrics(QPrinter &printer, const QFont &font)
{
    const QFontMetricsF fontmetrics(font, &printer);
    const double dotspermm = printer.resolution() / 25.4;
    const QSizeF area = printer.pageRect(QPrinter::Millimeter).size();
    // The function keeps copies of both values, as it outlives this call.
    return {area.width(), area.height(), fontmetrics.lineSpacing() / dotspermm,
            [fontmetrics, dotspermm](const QString &line) { return fontmetrics.horizontalAdvance(line) / dotspermm; }};
}

void printtext(QPrinter &printer, const QFont &font, const QString &title, const QString &text)
{
    // Where the print system makes the copies itself, one copy is printed.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(printer.copyCount(), 1);
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    painter.setFont(font);
    const printmetrics metrics = printermetrics(printer, font);
    const double dotspermm = printer.resolution() / 25.4;
    const double ascent = QFontMetricsF(font, &printer).ascent();

    const std::vector<QStringList> pages = printlayout(title, text, copies, metrics);
    for (size_t page = 0; page < pages.size(); ++page) {
        // The painter already starts on a first page, so a break comes only between pages.
        if (page > 0)
            printer.newPage();
        double top = margin * dotspermm;
        for (const QString &line : pages[page]) {
            // drawText takes the baseline, so the ascent is added to the line's top.
            painter.drawText(QPointF(margin * dotspermm, top + ascent), line);
            top += metrics.lineheight * dotspermm;
        }
    }
    painter.end();
}

QFont printerfont()
{
    return namedfont(getsetting(settings::printerfontname), getsettingnum(settings::printerfontsize));
}

void printwithdialog(QWidget *parent, const QString &title, const QString &text)
{
    QPrinter printer;
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    printtext(printer, printerfont(), title, text);
}

} // namespace kestrel
