#include "common/ui/windowplacement.h"

#include "common/numbertext.h"
#include "common/settingsstore.h"
#include "common/twips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <limits>
#include <unordered_map>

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

// The frame the window manager draws around the window: its own once it has
// been framed, else the largest one around the other windows that are
// shown, so that a window placed before it is framed already fits with its
// frame.
QMargins framemargins(const QWidget *window)
{
    if (window->frameGeometry() != window->geometry())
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
// at the point, whether the window was never framed (not yet shown, or
// shown a moment ago), or was framed before (shown, or shown and hidden).
void moveframe(QWidget *window, QPoint place)
{
    QWindow *handle = window->windowHandle();
    if (handle && window->frameGeometry() == window->geometry()) {
        // The frame is not known yet: move() would put the inside of the
        // window at the point and the frame above and left of it.
        handle->setFramePosition(place);
        if (!window->isVisible())
            window->move(place);
        return;
    }
    if (handle && !window->isVisible()) {
        // Framed before and hidden since: the window manager takes the
        // place asked for at the next showing as that of the frame, and a
        // move() would ask for the place of the inside, one frame lower.
        // The frame keeper corrects what the window believes once it is
        // framed again.
        window->setGeometry(QRect(place, window->size()));
        return;
    }
    window->move(place);
}

// Watches a placed window until the window manager has framed it, then
// moves (and sizes) it as it was placed, should it lie elsewhere, and keeps
// it on the screen with its real frame: the window manager may frame it after it was
// placed, with a frame that is known only then, and may take a place
// requested before the frame was known as that of the inside of the window.
class framekeeper : public QObject {
public:
    // size: the size the window was given, or an empty one when it keeps
    // the size it has.
    framekeeper(QWidget *window, QPoint place, QSize size, const QRect &area)
        : key(window), window(window), place(place), size(size), area(area)
    {
        release(window);
        keepers()[key] = this;
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, this, &QObject::deleteLater);
    }
    ~framekeeper() override
    {
        if (const auto found = keepers().find(key); found != keepers().end() && found->second == this)
            keepers().erase(found);
    }
    framekeeper(const framekeeper &) = delete;
    framekeeper &operator=(const framekeeper &) = delete;

    // Ends the watch of an earlier placing.
    static void release(QWidget *window)
    {
        const auto found = keepers().find(window);
        if (found != keepers().end())
            delete found->second;
    }

private:
    // One watch for each window (not a child of the window, which may be
    // a main window still being built).
    static std::unordered_map<const QWidget *, framekeeper *> &keepers()
    {
        static std::unordered_map<const QWidget *, framekeeper *> watches;
        return watches;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // A window the window manager frames where it asked to be gets no
        // move; it is painted once it is framed.
        if (watched == window && !pending &&
            (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Paint) &&
            window->isVisible() && window->frameGeometry() != window->geometry()) {
            pending = true;
            QMetaObject::invokeMethod(this, &framekeeper::correct, Qt::QueuedConnection);
        }
        return false;
    }

    void correct()
    {
        pending = false;
        if (!window || !window->isVisible() || window->frameGeometry() == window->geometry())
            return;
        const QMargins frame = margins(window);
        bool changed = false;
        if (!window->isMaximized() && !window->isMinimized() && !window->isFullScreen()) {
            const QSize before = window->size();
            const QSize fits = (size.isEmpty() ? before : size).boundedTo(area.size().shrunkBy(frame));
            if (fits != before) {
                window->resize(fits);
                changed = window->size() != before;
            }
            const QPoint wanted = onscreen(place, window->size().grownBy(frame), area);
            if (window->pos() != wanted) {
                window->move(wanted);
                changed = true;
            }
        }
        // A correction is looked at again once the window manager has
        // answered it, a few times at most in case it never agrees.
        if (changed && ++corrections < correctionlimit)
            return;
        window->removeEventFilter(this);
        deleteLater();
    }

    static constexpr int correctionlimit = 3;
    int corrections = 0;
    bool pending = false;
    const QWidget *key;
    QPointer<QWidget> window;
    QPoint place;
    QSize size;
    QRect area;
};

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
    // The layout sets the window's smallest size now rather than at its
    // showing, so that the place is worked out with the size it will have.
    if (QLayout *layout = window->layout())
        layout->activate();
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
    if (!screen) {
        framekeeper::release(window);
        moveframe(window, place);
        return;
    }
    const QRect area = screen->availableGeometry();
    const QPoint wanted = onscreen(place, window->size().grownBy(frame), area);
    moveframe(window, wanted);
    new framekeeper(window, wanted, what == keeps::position ? QSize() : window->size(), area);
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
