#include "common/ui/autosizelabel.h"

#include <QLabel>

#include <algorithm>

namespace kestrel {

int autosizeheight(const QLabel *label)
{
    return std::max(label->heightForWidth(label->width()), label->fontMetrics().height());
}

void fittowidth(QWidget *widget)
{
    const auto *label = qobject_cast<const QLabel *>(widget);
    const auto toowide = [widget, label] {
        return label ? label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width()
                     : widget->sizeHint().width() > widget->width();
    };
    QFont font = widget->parentWidget() ? widget->parentWidget()->font() : widget->font();
    widget->setFont(font);
    while (toowide() && font.pointSizeF() > 4) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
        widget->setFont(font);
    }
}

} // namespace kestrel
