#include "common/ui/themecolors.h"

#include <QPalette>
#include <QWidget>

namespace kestrel {

QColor colorofvalue(int32_t value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

void paintbackground(QWidget *widget, int32_t back)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colorofvalue(back));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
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
}

} // namespace kestrel
