#include "common/ui/windowplacement.h"

#include "common/numbertext.h"
#include "common/settingsstore.h"
#include "common/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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
        window->move(left, top);
        window->resize(width, height);
        return;
    }
    window->move(left, top);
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
