#include "common/ui/windowplacement.h"

#include "common/numbertext.h"
#include "common/settingsstore.h"
#include "common/twips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <limits>

namespace kestrel {

namespace {

// A stored value in pixels; a missing one is created with the default.
int storedpixels(const textsettingname &value, const QString &fallback)
{
    return twipstopixels(roundhalfeven(leadingnumber(getsetting(value, fallback).toStdString())));
}

int storedpixels(const textsettingname &value, int pixels)
{
    return storedpixels(value, QString::number(pixelstotwips(pixels)));
}

void savetwips(const textsettingname &value, int pixels) { savesetting(value, QString::number(pixelstotwips(pixels))); }

textsettingname leftvalue(int number) { return {settings::windowleft(number).name}; }
textsettingname topvalue(int number) { return {settings::windowtop(number).name}; }

// The stored left or top; when missing, the catalogue's default for a window
// whose place the start does not create, else the present value.
int storedplace(const textsetting &value, int number, int pixels)
{
    const settings::windowpositions *row = settings::findwindowpositions(number);
    if (row && !row->repaired)
        return storedpixels({value.name}, QString::fromLatin1(value.defaultvalue));
    return storedpixels({value.name}, pixels);
}

// A stored size; one below a pixel keeps the present size.
int storedsize(const textsettingname &value, int pixels)
{
    const int stored = storedpixels(value, pixels);
    return stored >= 1 ? stored : pixels;
}

// The screen under the point, or else the nearest one.
const QScreen *nearestscreen(QPoint place)
{
    if (const QScreen *screen = QGuiApplication::screenAt(place))
        return screen;
    const QScreen *nearest = QGuiApplication::primaryScreen();
    qint64 distance = std::numeric_limits<qint64>::max();
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        const qint64 dx = std::max<qint64>({0, qint64(area.left()) - place.x(), qint64(place.x()) - area.right()});
        const qint64 dy = std::max<qint64>({0, qint64(area.top()) - place.y(), qint64(place.y()) - area.bottom()});
        if (dx * dx + dy * dy < distance) {
            distance = dx * dx + dy * dy;
            nearest = screen;
        }
    }
    return nearest;
}

QMargins margins(const QWidget *window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The frame the window manager draws around the window: its own once it is
// framed, else the largest one around the other windows that are shown, so
// that a window placed before it is framed already fits with its frame.
QMargins framemargins(const QWidget *window)
{
    if (window->isVisible() && window->frameGeometry() != window->geometry())
        return margins(window);
    QMargins largest;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible())
            continue;
        const QMargins frame = margins(other);
        largest = {std::max(largest.left(), frame.left()), std::max(largest.top(), frame.top()),
                   std::max(largest.right(), frame.right()), std::max(largest.bottom(), frame.bottom())};
    }
    return largest;
}

// The place, moved as little as needed for the whole frame (or as much of
// it as fits) to lie on the area.
QPoint onscreen(QPoint place, QSize frame, const QRect &area)
{
    const auto within = [](int value, int low, int extent, int length) {
        return std::max(low, std::min(value, low + extent - length));
    };
    return {within(place.x(), area.left(), area.width(), frame.width()),
            within(place.y(), area.top(), area.height(), frame.height())};
}

// Places the window's frame (what pos() reports and saveplacement stores)
// at the point, before the window is shown and its frame known, while it is
// shown but not framed yet, and once it is framed.
void moveframe(QWidget *window, QPoint place)
{
    QWindow *handle = window->windowHandle();
    if (handle && window->isVisible() && window->frameGeometry() == window->geometry()) {
        // The frame is not known yet, so move() would put the inside of
        // the window at the point and the frame above and left of it.
        handle->setFramePosition(place);
        return;
    }
    if (handle && !window->isVisible())
        handle->setFramePosition(place);
    window->move(place);
}

} // namespace

void centreonscreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

void restoreplacement(QWidget *window, int number, keeps what)
{
    const settings::windowpositions *row = settings::findwindowpositions(number);
    const bool always = row && row->usedalways;
    if (!always && getsetting(settings::savepositions) == QLatin1String("OFF")) {
        centreonscreen(window);
        return;
    }
    restorestoredplacement(window, number, what);
}

void restorestoredplacement(QWidget *window, int number, keeps what)
{
    const QPoint place{storedplace(settings::windowleft(number), number, window->x()),
                       storedplace(settings::windowtop(number), number, window->y())};
    const QScreen *screen = nearestscreen(place);
    const QMargins frame = framemargins(window);
    if (what != keeps::position) {
        QSize size{storedsize(settings::windowwidth(number), window->width()),
                   what == keeps::positionandsize ? storedsize(settings::windowheight(number), window->height())
                                                  : window->height()};
        if (screen)
            size = size.boundedTo(screen->availableGeometry().size().shrunkBy(frame));
        window->resize(size);
    }
    moveframe(window, screen ? onscreen(place, window->size().grownBy(frame), screen->availableGeometry()) : place);
}

void saveplacement(QWidget *window, int number, keeps what)
{
    if (window->isMinimized() || window->isMaximized())
        window->showNormal();
    savetwips(leftvalue(number), window->x());
    savetwips(topvalue(number), window->y());
    if (what == keeps::positionandsize)
        savetwips(settings::windowheight(number), window->height());
    if (what != keeps::position)
        savetwips(settings::windowwidth(number), window->width());
}

} // namespace kestrel
