/*
 * Shows a borderless picture window for one second and holds up its caller meanwhile. The day of
 * the month picks one of two drawings, and the paint event draws it with the title and version
 * beneath. The drawings use fixed pixel offsets, so another window size would need them changed
 * too.
 */
#include "shell/splash.h"

#include "common/apptitle.h"
#include "common/appversion.h"
#include "common/twips.h"
#include "common/ui/windowplacement.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QThread>

namespace kestrel {

namespace {

constexpr int splashsize = 3000; // twips, both ways
constexpr int splashmilliseconds = 1000;

const QColor ink(0x1F, 0x2A, 0x44);
const QColor rust(0xB8, 0x5C, 0x2A);

// A 40-pin package seen from above, with its notch and the part number.
void drawchip(QPainter &painter, const QRect &area)
{
    const QRect body(area.center().x() - 40, area.top() + 28, 80, 112);
    painter.setPen(QPen(QColor(0x9A, 0x9A, 0x9A), 2));
    // Ten pins a side at offsets 8 to 98, within the body's height of 112.
    for (int pin = 0; pin < 10; ++pin) {
        const int y = body.top() + 8 + pin * 10;
        painter.drawLine(body.left() - 10, y, body.left(), y);
        painter.drawLine(body.right(), y, body.right() + 10, y);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawRoundedRect(body, 4, 4);
    painter.setBrush(Qt::white);
    // Centred on the body's top edge: the lower half cuts into the body and the rest merges with
    // the white background.
    painter.drawEllipse(QPoint(body.center().x(), body.top()), 7, 7);
    painter.drawEllipse(QPoint(body.left() + 10, body.top() + 12), 3, 3);
    painter.setPen(Qt::white);
    painter.setFont(QFont("Sans Serif", 16, QFont::Bold));
    painter.save();
    painter.translate(body.center());
    painter.rotate(-90);
    // After the quarter turn the text runs up the chip, so the body's height serves as the
    // rectangle's width and the other way round.
    painter.drawText(QRect(-body.height() / 2, -body.width() / 2, body.height(), body.width()), Qt::AlignCenter,
                     "8085");
    painter.restore();
}

// A kestrel hovering with spread wings and a fanned tail.
void drawkestrel(QPainter &painter, const QRect &area)
{
    const QPointF c(area.center().x(), area.top() + 80);
    QPainterPath bird;
    // Points are offsets from c, with y growing downwards. The outline runs down the right side
    // and back up the left to its start. The left points repeat the right ones with x negated, so
    // a change to one side needs the same on the other.
    bird.moveTo(c + QPointF(0, -28));                  // head
    bird.quadTo(c + QPointF(10, -26), c + QPointF(8, -12));
    bird.quadTo(c + QPointF(40, -30), c + QPointF(82, -18)); // right wing, leading edge
    bird.lineTo(c + QPointF(62, -8));
    bird.lineTo(c + QPointF(70, 0));
    bird.lineTo(c + QPointF(48, 2));
    bird.lineTo(c + QPointF(52, 10));
    bird.quadTo(c + QPointF(24, 6), c + QPointF(9, 14));
    bird.lineTo(c + QPointF(16, 48));                  // tail
    bird.lineTo(c + QPointF(-16, 48));
    bird.lineTo(c + QPointF(-9, 14));
    bird.quadTo(c + QPointF(-24, 6), c + QPointF(-52, 10)); // left wing, trailing edge
    bird.lineTo(c + QPointF(-48, 2));
    bird.lineTo(c + QPointF(-70, 0));
    bird.lineTo(c + QPointF(-62, -8));
    bird.lineTo(c + QPointF(-82, -18));
    bird.quadTo(c + QPointF(-40, -30), c + QPointF(-8, -12));
    bird.quadTo(c + QPointF(-10, -26), c + QPointF(0, -28));
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(rust);
    painter.drawPath(bird);
    painter.setPen(QPen(ink, 2));
    for (int bar = 0; bar < 3; ++bar) // the dark band near the tail's end
        painter.drawLine(c + QPointF(-14 + bar, 40 + bar * 2), c + QPointF(14 - bar, 40 + bar * 2));
    painter.setBrush(ink);
    painter.drawEllipse(c + QPointF(3, -22), 1.5, 1.5);
}

} // namespace

splashwindow::splashwindow(int whichpicture)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), picture(whichpicture)
{
    setObjectName(picture == 1 ? "Form01" : "Form02");
    // close() then also frees the window, so it must be made with new and not used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipstopixels(splashsize), twipstopixels(splashsize));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
}

void splashwindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area = rect();
    if (picture == 1)
        drawchip(painter, area);
    else
        drawkestrel(painter, area);
    painter.setPen(ink);
    painter.setFont(QFont("Sans Serif", 13, QFont::Bold));
    painter.drawText(QRect(0, area.bottom() - 52, area.width(), 24), Qt::AlignCenter, apptitle);
    painter.setPen(rust);
    painter.setFont(QFont("Sans Serif", 8));
    painter.drawText(QRect(0, area.bottom() - 28, area.width(), 18), Qt::AlignCenter, "version " + appversion);
}

// The 14th gives 1 and the 15th gives 2; a 31st and the 1st after it are both odd and give the
// same picture. An invalid date has day 0 and gives 1.
int splashpicture(const QDate &day) { return day.day() % 2 == 0 ? 1 : 2; }

void showsplash(const QDate &day)
{
    auto *splash = new splashwindow(splashpicture(day));
    centreonscreen(splash);
    splash->show();
    QApplication::processEvents();
    // No events are handled during the sleep, so the picture must be painted before it begins.
    splash->repaint();
    QThread::msleep(splashmilliseconds);
    splash->close();
}

} // namespace kestrel
