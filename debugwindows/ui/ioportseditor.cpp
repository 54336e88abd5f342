/*
 * Lays a hex grid over the simulator's own port cells, so an edit changes the running machine
 * without a copy to keep in step. Opening enters the window in the shared view table and starts
 * the redraw timer; closing stops the timer and clears the entry. The ioprint route only marks the
 * grid, while the timer redraws it directly.
 */
#include "debugwindows/ui/ioportseditor.h"

#include "common/themepalette.h"
#include "common/ui/themecolors.h"
#include "debugwindows/ui/hexgridview.h"
#include "engine/simulator.h"

#include <QCheckBox>
#include <QLabel>

namespace kestrel {

namespace {

constexpr int redrawinterval = 500; // ms

} // namespace

Form20::Form20(simulator &simulation, debugviewtable &views)
    : debugtoolwindow(simulation, ioportseditor, QStringLiteral("I/O Ports Editor")), table(views)
{
    setObjectName("Form20");
    grid = new hexgridview(sim.m.ioports, this);
    grid->move(0, 0);
    grid->setfocustarget(Check1);
    Check1->adjustSize();
    Check1->move(grid->width() - Check1->width() - 6, grid->height() + 4);
    setFixedSize(grid->width() + 4, Check1->y() + Check1->height() + 4);
    connect(grid, &hexgridview::written, this, &Form20::written);

    Timer1.setInterval(redrawinterval);
    Timer1.callOnTimeout(grid, &hexgridview::redraw);
}

void Form20::ioprint() { grid->refresh(); }

void Form20::settheme()
{
    paintframe();
    paintcolors(grid->findChild<QLabel *>("Text1"), themepalette.valueback, themepalette.valuetext);
}

// The LED panels in IN mode on the port take the value as from an IN.
void Form20::written(int port) { sim.showoninputpanels(static_cast<uint8_t>(port), sim.m.ioports[port]); }

void Form20::loadcontents()
{
    // Hiding the box in the grid model changes no widget; placebox() carries that state over to
    // the edit box.
    grid->grid().hide();
    grid->placebox();
    table.ioportseditor = this;
    grid->redraw();
    Timer1.start();
}

void Form20::unloadcontents()
{
    Timer1.stop();
    table.ioportseditor = nullptr;
}

void Form20::mousePressEvent(QMouseEvent *event)
{
    Check1->setFocus();
    debugtoolwindow::mousePressEvent(event);
}

} // namespace kestrel
