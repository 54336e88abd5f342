/*
 * Draws centred text in a sunken panel frame and turns a mouse press on it into the clicked
 * signal.
 */
#include "help/ui/panellabel.h"

#include <QMouseEvent>

namespace kestrel {

panellabel::panellabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAlignment(Qt::AlignCenter);
}

void panellabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit clicked();
}

} // namespace kestrel
