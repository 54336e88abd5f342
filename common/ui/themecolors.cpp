#include "common/ui/themecolors.h"

#include <QApplication>
#include <QCheckBox>
#include <QChildEvent>
#include <QMenuBar>
#include <QPalette>
#include <QRadioButton>
#include <QWidget>

namespace kestrel {

namespace {

// Every role set, so that none of the window's theme colours reaches the bar.
void keepsystemcolors(QMenuBar *bar)
{
    const QPalette system = QApplication::palette(bar);
    QPalette pinned;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            if (role == QPalette::NoRole)
                continue;
            const auto colorgroup = static_cast<QPalette::ColorGroup>(group);
            const auto colorrole = static_cast<QPalette::ColorRole>(role);
            pinned.setBrush(colorgroup, colorrole, system.brush(colorgroup, colorrole));
        }
    }
    bar->setPalette(pinned);
}

// A window may get its menu bar after it was first painted: the bar takes
// its colours when it is made ready to be shown.
class menubarguard : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildPolished)
            if (auto *bar = qobject_cast<QMenuBar *>(static_cast<QChildEvent *>(event)->child()))
                keepsystemcolors(bar);
        return QObject::eventFilter(watched, event);
    }
};

void keepmenubarsystemcolors(QWidget *window)
{
    static auto *guard = new menubarguard;
    window->installEventFilter(guard);
    for (QMenuBar *bar : window->findChildren<QMenuBar *>())
        keepsystemcolors(bar);
}

} // namespace

QColor colorofvalue(int32_t value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

void paintbackground(QWidget *widget, int32_t back)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colorofvalue(back));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    keepmenubarsystemcolors(widget);
}

void paintcolors(QWidget *widget, int32_t back, int32_t text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colorofvalue(back));
    palette.setColor(QPalette::Base, colorofvalue(back));
    palette.setColor(QPalette::WindowText, colorofvalue(text));
    palette.setColor(QPalette::Text, colorofvalue(text));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    // A check box or option button fills itself with the button colour
    // unless told otherwise; its caption is drawn in the window text colour.
    if (qobject_cast<QCheckBox *>(widget) || qobject_cast<QRadioButton *>(widget))
        widget->setBackgroundRole(QPalette::Window);
}

} // namespace kestrel
