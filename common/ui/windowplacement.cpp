#include "common/ui/windowplacement.h"

#include "common/numbertext.h"
#include "common/settingsstore.h"
#include "common/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <limits>

namespace kestrel {

namespace {

// A stored value in pixels; a missing one is created with the present value.
int storedpixels(const textsettingname &value, int pixels)
{
    const QString text = getsetting(value, QString::number(pixelstotwips(pixels)));
    return twipstopixels(roundhalfeven(leadingnumber(text.toStdString())));
}

void savetwips(const textsettingname &value, int pixels) { savesetting(value, QString::number(pixelstotwips(pixels))); }

textsettingname leftvalue(int number) { return {settings::windowleft(number).name}; }
textsettingname topvalue(int number) { return {settings::windowtop(number).name}; }

// The place, moved as little as needed for the whole window (or as much of
// it as fits) to lie on the screen under its top-left corner, or else on the
// nearest screen.
QPoint onscreen(QPoint place, QSize size)
{
    const QScreen *nearest = QGuiApplication::screenAt(place);
    if (!nearest) {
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
    }
    if (!nearest)
        return place;
    const QRect area = nearest->availableGeometry();
    const auto within = [](int value, int low, int extent, int length) {
        return std::max(low, std::min(value, low + extent - length));
    };
    return {within(place.x(), area.left(), area.width(), size.width()),
            within(place.y(), area.top(), area.height(), size.height())};
}

// Places the window's frame (what pos() reports and saveplacement stores)
// at the point, also before the window is shown and its frame is known.
void moveframe(QWidget *window, QPoint place)
{
    if (QWindow *handle = window->windowHandle(); handle && !window->isVisible())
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
    const int left = storedpixels(leftvalue(number), window->x());
    const int top = storedpixels(topvalue(number), window->y());
    if (what == keeps::positionandsize) {
        const int height = storedpixels(settings::windowheight(number), window->height());
        const int width = storedpixels(settings::windowwidth(number), window->width());
        window->resize(width, height);
    }
    moveframe(window, onscreen({left, top}, window->frameGeometry().size()));
}

void saveplacement(QWidget *window, int number, keeps what)
{
    if (window->isMinimized() || window->isMaximized())
        window->showNormal();
    savetwips(leftvalue(number), window->x());
    savetwips(topvalue(number), window->y());
    if (what == keeps::positionandsize) {
        savetwips(settings::windowheight(number), window->height());
        savetwips(settings::windowwidth(number), window->width());
    }
}

} // namespace kestrel
