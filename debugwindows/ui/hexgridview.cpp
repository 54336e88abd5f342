/*
 * Draws a block of bytes as a hexadecimal table and edits one cell at a time through a single line
 * edit laid over it. The model holds the text, the top row and the edited cell; this code turns
 * mouse releases and keys into calls on the model, then placebox puts the line edit where the
 * model says or hides it. Signals report a written address or a new top row. Changes made
 * elsewhere come in through refresh, which delays the redraw.
 */
#include "debugwindows/ui/hexgridview.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QtMath>

namespace kestrel {

namespace {

const QString headertext = QStringLiteral(" 0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F");
constexpr int rowcharacters = hexgrid::prefixcharacters + hexgrid::columns * hexgrid::cellcharacters;

} // namespace

QFont tablefont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(9);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // QFontInfo describes the font really found, which may be a proportional substitute. Columns
    // are placed by multiplying one character width, so the system's fixed font is taken instead
    // and its size set again.
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSizeF(9);
    }
    return font;
}

// --- celltable ---

celltable::celltable(QWidget *parent) : QWidget(parent)
{
    setFont(tablefont());
    const QFontMetricsF metrics(font());
    charwidth = metrics.horizontalAdvance(QLatin1Char('0'));
    lineheightpixels = qCeil(metrics.height());
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    // The width is rounded up once for the whole row, not per character: 47 characters of 7.2
    // pixels need 339 pixels, while 8 pixels each would give 376.
    setFixedSize(2 * margin() + qCeil(rowcharacters * charwidth) + 1, 2 * margin() + hexgrid::rows * lineheightpixels);
}

void celltable::settext(const QString &text)
{
    if (text == content)
        return;
    content = text;
    lines = text.split(QStringLiteral("\r\n"));
    update();
}

void celltable::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(Qt::black);
    const int ascent = QFontMetrics(font()).ascent();
    for (int row = 0; row < lines.size(); ++row)
        painter.drawText(margin(), margin() + row * lineheightpixels + ascent, lines[row]);
}

void celltable::mouseReleaseEvent(QMouseEvent *event) { emit released(event->position().toPoint()); }

// --- hexgridview ---

hexgridview::hexgridview(std::span<uint8_t> cells, QWidget *parent) : QWidget(parent), model(cells)
{
    tabla = new celltable(this);
    tabla->setObjectName("tabla");

    Text1 = new QLabel(headertext, this);
    Text1->setObjectName("Text1");
    Text1->setFont(tablefont());
    Text1->setAutoFillBackground(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    const qreal charwidth = tabla->characterwidth();
    const int headerheight = tabla->lineheight() + 4;
    // " 0" over the first cell's two digits.
    Text1->setGeometry(tabla->margin() + qRound((hexgrid::prefixcharacters - 1) * charwidth), 0,
                       qCeil((headertext.size() + 1) * charwidth), headerheight);
    tabla->move(0, headerheight + 1);

    unosbox = new QLineEdit(this);
    unosbox->setObjectName("unosbox");
    unosbox->setFont(tablefont());
    unosbox->setMaxLength(2);
    unosbox->setAlignment(Qt::AlignCenter);
    unosbox->setFrame(false);
    unosbox->setTextMargins(0, 0, 0, 0);
    unosbox->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; border: 1px solid black; }"));
    unosbox->resize(qRound(hexgrid::cellcharacters * charwidth), tabla->lineheight() + 4);
    unosbox->hide();
    unosbox->installEventFilter(this);

    setFixedSize(tabla->width(), tabla->y() + tabla->height());
    connect(tabla, &celltable::released, this, &hexgridview::released);

    // A zero interval fires when control returns to the event loop, so many refresh calls in a row
    // cost one redraw.
    redrawtimer.setSingleShot(true);
    redrawtimer.setInterval(0);
    redrawtimer.callOnTimeout(this, &hexgridview::redraw);
}

void hexgridview::refresh()
{
    if (marked)
        return;
    marked = true;
    redrawtimer.start();
}

void hexgridview::redraw()
{
    marked = false;
    redrawtimer.stop();
    tabla->settext(model.text());
}

void hexgridview::released(QPoint position)
{
    const int x = position.x() - tabla->margin();
    const int y = position.y() - tabla->margin();
    const qreal prefix = hexgrid::prefixcharacters * tabla->characterwidth();
    // Clicks on the prefix left of the cells or outside the rows are ignored. The test for
    // negative y is needed because integer division rounds towards zero: -3 / 15 is 0 and would
    // open the first row.
    if (x <= prefix || y < 0 || y >= hexgrid::rows * tabla->lineheight())
        return;
    model.openat(y / tabla->lineheight(), static_cast<int>((x - prefix) / (hexgrid::cellcharacters * tabla->characterwidth())));
    placebox();
}

void hexgridview::placebox()
{
    if (!model.editing()) {
        hidebox();
        return;
    }
    // The half character to the left centres the box: one three characters wide, from -0.5 to 2.5,
    // has its middle at 1, as do two digits from 0 to 2. The 2 pixels upwards split the 4 extra
    // pixels of its height.
    unosbox->move(tabla->x() + tabla->margin()
                      + qRound((hexgrid::prefixcharacters + model.editcolumn() * hexgrid::cellcharacters - 0.5)
                               * tabla->characterwidth()),
                  tabla->y() + tabla->margin() + model.editrow() * tabla->lineheight() - 2);
    unosbox->clear();
    unosbox->show();
    unosbox->raise();
    unosbox->setFocus();
}

void hexgridview::hidebox()
{
    model.hide();
    if (!unosbox->isVisible())
        return;
    // Read before hiding, because a hidden box no longer has the focus.
    const bool hadfocus = unosbox->hasFocus();
    unosbox->hide();
    if (hadfocus && focustarget)
        focustarget->setFocus();
}

bool hexgridview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != unosbox)
        return QWidget::eventFilter(watched, event);
    // Leaving the box drops the entry unwritten. The focus is not sent to focustarget here, since
    // it is already on its way elsewhere.
    if (event->type() == QEvent::FocusOut && unosbox->isVisible()) {
        model.hide();
        unosbox->hide();
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const int toprow = model.toprow();
            const int32_t address = model.enter(unosbox->text());
            // A negative result skips the redraw and both signals. Otherwise the table is redrawn
            // first, so receivers find it up to date, and scrolled comes before written.
            if (address >= 0) {
                redraw();
                if (model.toprow() != toprow)
                    emit scrolled(model.toprow());
                emit written(address);
            }
            placebox();
            return true;
        }
        if (key == Qt::Key_Escape) {
            hidebox();
            return true;
        }
    }
    if (event->type() == QEvent::KeyRelease) {
        static constexpr std::pair<int, arrowkey> arrows[] = {
            {Qt::Key_Left, arrowkey::left}, {Qt::Key_Up, arrowkey::up}, {Qt::Key_Right, arrowkey::right},
            {Qt::Key_Down, arrowkey::down}};
        const auto *keyevent = static_cast<QKeyEvent *>(event);
        for (const auto &[key, arrow] : arrows) {
            if (keyevent->key() != key)
                continue;
            // Arrows act on release, and placebox then clears the box, so digits typed but not
            // entered are dropped.
            const int toprow = model.toprow();
            model.arrow(arrow);
            if (model.toprow() != toprow) {
                redraw();
                emit scrolled(model.toprow());
            }
            placebox();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kestrel
