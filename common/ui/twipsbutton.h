// A named push button placed in twips, as the dialogs lay out their buttons.
#pragma once

#include "common/twips.h"

#include <QPushButton>

namespace kestrel {

inline QPushButton *twipsbutton(QWidget *parent, const char *name, const QString &caption, int left, int top,
                                int width, int height)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(twipsrect(left, top, width, height));
    return button;
}

} // namespace kestrel
