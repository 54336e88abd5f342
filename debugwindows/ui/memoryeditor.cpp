/*
 * Scrolls a 16-row hex grid over the simulator's memory and keeps grid and scroll bar in step. The
 * bar is the hub: its valueChanged signal moves the grid model and redraws, and a scroll that
 * starts in the grid or from the wheel is passed on to the bar. Opening resets the view and
 * registers the editor in its slot of the view table; closing stops the timer and empties the
 * slot.
 */
#include "debugwindows/ui/memoryeditor.h"

#include "common/themepalette.h"
#include "common/ui/themecolors.h"
#include "debugwindows/ui/hexgridview.h"
#include "engine/simulator.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QScrollBar>

namespace kestrel {

namespace {

constexpr int redrawinterval = 500; // ms

const QString captions[] = {QStringLiteral("Memory Editor"), QStringLiteral("Memory Editor 2"),
                            QStringLiteral("Memory Editor 3")};

} // namespace

// editornumber indexes captions and the view table without a check, so it must be 0, 1 or 2.
memoryeditorwindow::memoryeditorwindow(simulator &simulation, debugviewtable &views, int editornumber)
    : debugtoolwindow(simulation, memoryeditor1 + editornumber, captions[editornumber]), table(views),
      editor(editornumber)
{
    setObjectName(QStringLiteral("Form%1").arg(number()));
    grid = new hexgridview(sim.m.memory, this);
    grid->move(0, 0);

    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName("VScroll1");
    passwheeltowindow(VScroll1); // the wheel moves it by the window's step
    VScroll1->setRange(0, grid->grid().lasttoprow());
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(16);
    const QWidget *tabla = grid->table();
    VScroll1->setGeometry(grid->width() + 3, tabla->y(), VScroll1->sizeHint().width(), tabla->height());
    grid->setfocustarget(VScroll1);

    const int width = VScroll1->x() + VScroll1->width() + 4;
    Check1->adjustSize();
    Check1->move(width - Check1->width() - 6, grid->height() + 4);
    setFixedSize(width, Check1->y() + Check1->height() + 4);

    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int value) {
        grid->grid().settoprow(value);
        grid->redraw();
    });
    // This forms a loop with the connection above, which ends by itself: setValue() sends no
    // signal when the value is unchanged.
    connect(grid, &hexgridview::scrolled, VScroll1, &QScrollBar::setValue);

    Timer1.setInterval(redrawinterval);
    Timer1.callOnTimeout(grid, &hexgridview::redraw);
}

void memoryeditorwindow::memorijaprint() { grid->refresh(); }

void memoryeditorwindow::settheme()
{
    paintframe();
    paintcolors(grid->findChild<QLabel *>("Text1"), themepalette.valueback, themepalette.valuetext);
}

void memoryeditorwindow::MouseWheel(int32_t, int32_t rotation, int32_t, int32_t)
{
    // The model moves first and the bar follows. If the top row did not change, as at either end,
    // the bar sends no signal and nothing is redrawn.
    grid->grid().wheel(rotation);
    grid->placebox();
    VScroll1->setValue(grid->grid().toprow());
}

void memoryeditorwindow::loadcontents()
{
    // A bar already at 0 sends no signal, so the model's top row is set separately below.
    VScroll1->setValue(0); // the view opens at 0000H
    grid->grid().settoprow(0);
    grid->grid().hide();
    grid->placebox();
    table.memoryeditors[static_cast<size_t>(editor)] = this;
    grid->redraw();
    Timer1.start();
    // The window's keys (arrows, PageUp, PageDown, Home, End) are the scroll
    // bar's: it holds the focus from the opening on, as after a click.
    VScroll1->setFocus();
}

void memoryeditorwindow::unloadcontents()
{
    Timer1.stop();
    table.memoryeditors[static_cast<size_t>(editor)] = nullptr;
    unhookmousewheel(this);
}

void memoryeditorwindow::changeEvent(QEvent *event)
{
    followactivation(this, event);
    debugtoolwindow::changeEvent(event);
}

void memoryeditorwindow::mousePressEvent(QMouseEvent *event)
{
    VScroll1->setFocus();
    debugtoolwindow::mousePressEvent(event);
}

} // namespace kestrel
