#include "common/ui/autosizelabel.h"

#include <QLabel>

#include <algorithm>

namespace kestrel {

int autosizeheight(const QLabel *label)
{
    return std::max(label->heightForWidth(label->width()), label->fontMetrics().height());
}

} // namespace kestrel
