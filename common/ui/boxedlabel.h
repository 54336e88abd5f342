// The framed value field of the tool windows: a label in a box with its
// text centred, placed in twips.
#pragma once

#include "common/twips.h"

#include <QLabel>

namespace kestrel {

inline QLabel *boxedlabel(QWidget *parent, const char *name, int left, int top, int width)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(twipsrect(left, top, width, 255));
    return label;
}

} // namespace kestrel
