/*
 * Draws the stored shortcut layout as a strip of labels and makes room for it in the window. The
 * 27 labels are made once; a build reads the layout again, moves the window's other controls by
 * the change in height and, when there are lines to show, fills and places the labels. Clicks on
 * the labels and on the bare frame leave as two signals, so the owner decides what they do.
 */
#include "shell/shortcutpanel.h"

#include "common/twips.h"
#include "common/ui/themecolors.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace kestrel {

namespace {

constexpr int32_t panelback = 0x404040;
constexpr int32_t paneltext = 0xFFFFFF;
constexpr int framewidth = 6255;
// A height is the last line's top plus 255 for the label and 30 below it: 510 + 255 + 30 = 795.
// Line tops lie 240 apart, so labels in neighbouring lines share 15 twips of border.
constexpr int frameheights[] = {0, 315, 555, 795}; // by the number of lines
constexpr int linetops[] = {30, 270, 510};
constexpr int labelheight = 255;
constexpr int labelwidening = 315;
constexpr int firstleft = 15;
constexpr int overlap = 15;

} // namespace

void shiftcontrols(QWidget *client, int amount)
{
    const int pixels = twipstopixels(amount);
    for (QObject *child : client->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // Dialogs owned by the window are children too, but have their own place on the screen.
        // The panel itself must stay at the top.
        if (!widget || widget->isWindow() || widget->objectName() == QLatin1String("shortframe"))
            continue;
        widget->move(widget->x(), widget->y() + pixels);
    }
    client->setFixedHeight(client->height() + pixels);
}

shortcutpanel::shortcutpanel(QWidget *clientwidget, bool previewpanel)
    : QFrame(clientwidget), client(clientwidget), preview(previewpanel)
{
    setObjectName("shortframe");
    setFrameShape(QFrame::NoFrame);
    setToolTip("Click to start Shortcuts Panel Configuration!");
    paintcolors(this, panelback, paneltext);
    setGeometry(0, 0, twipstopixels(framewidth), 0);
    for (int line = 0; line < settings::shortcutlines; ++line)
        for (int slot = 0; slot < settings::shortcutslots; ++slot) {
            auto *label = new QLabel(emptyshortcut, this);
            label->setObjectName(QString("shortlin%1").arg(line + 1));
            label->setFrameShape(QFrame::Box);
            label->setAlignment(Qt::AlignCenter);
            label->installEventFilter(this);
            labels[line][slot] = label;
        }
    // Stays hidden, even when the parent is shown, until a build finds at least one line.
    hide();
}

int shortcutpanel::panelwidth() const { return pixelstotwips(width()); }

void shortcutpanel::build()
{
    arrangement = loadshortcutlayout();
    const int frameheight = frameheights[arrangement.lines];
    setGeometry(0, 0, twipstopixels(framewidth), twipstopixels(frameheight));
    // Moves by the difference from the last build: going from 0 to 2 lines shifts by 555 twips,
    // then from 2 to 1 by -240. An unchanged line count moves nothing.
    if (frameheight != height_)
        shiftcontrols(client, frameheight - height_);
    height_ = frameheight;
    setVisible(arrangement.lines != 0);
    if (arrangement.lines == 0)
        return;
    placelabels();
}

// Each label is as wide as its caption in the panel's font plus 315 twips;
// neighbours overlap by one border line.
void shortcutpanel::placelabels()
{
    linewidths.fill(0);
    for (int line = 0; line < settings::shortcutlines; ++line) {
        int left = twipstopixels(firstleft);
        for (int slot = 0; slot < settings::shortcutslots; ++slot) {
            QLabel *label = labels[line][slot];
            const int item = arrangement.line[line][slot];
            const QString caption = shortcutcaption(item);
            label->setText(caption);
            label->setToolTip(caption == emptyshortcut ? QString() : shortcutitem(item));
            const int width = label->fontMetrics().horizontalAdvance(caption) + 2 * label->frameWidth() +
                              twipstopixels(labelwidening);
            label->setGeometry(left, twipstopixels(linetops[line]), width, twipstopixels(labelheight));
            // Slots run from left to right, so the last assignment is the right edge of the last
            // caption. Hidden lines are measured too.
            if (caption != emptyshortcut)
                linewidths[line] = pixelstotwips(left + width);
            const bool shownline = line < arrangement.lines;
            label->setVisible(shownline && (preview || caption != emptyshortcut));
            left += width - twipstopixels(overlap);
        }
    }
}

bool shortcutpanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        for (int line = 0; line < settings::shortcutlines; ++line)
            for (int slot = 0; slot < settings::shortcutslots; ++slot)
                if (labels[line][slot] == watched) {
                    emit labelclicked(line, slot);
                    // Ends the event here, so that it does not travel on to the frame and emit
                    // frameclicked as well.
                    return true;
                }
    return QFrame::eventFilter(watched, event);
}

void shortcutpanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit frameclicked();
}

} // namespace kestrel
