/*
 * Gives tool windows one open and close cycle around a single long-lived widget. showwindow runs
 * the load steps once per opening and then raises the window; closeEvent undoes them, and the open
 * flag pairs the two. Derived classes supply loadcontents and unloadcontents, and settheme runs
 * before the saved place is restored.
 */
#include "debugwindows/ui/debugtoolwindow.h"

#include "common/numbertext.h"
#include "common/settingsstore.h"
#include "common/themepalette.h"
#include "common/ui/alwaysontop.h"
#include "common/ui/themecolors.h"
#include "common/ui/windowfont.h"
#include "common/ui/windowregistry.h"
#include "engine/simulator.h"

#include <QCheckBox>
#include <QCloseEvent>

namespace kestrel {

debugtoolwindow::debugtoolwindow(simulator &simulation, int number, const QString &caption, keeps what)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      sim(simulation), windownumber(number), placement(what)
{
    setWindowTitle(caption);
    setFont(windowfont());
    Check1 = new QCheckBox(QStringLiteral("Always On Top"), this);
    Check1->setObjectName("Check1");
    connect(Check1, &QCheckBox::clicked, this, &debugtoolwindow::alwaysontopclicked);
}

void debugtoolwindow::showwindow()
{
    if (!open) {
        settheme();
        restoreplacement(this, windownumber, placement);
        open = true;
        sim.formopen[windownumber] = true;
        registerwindow(windownumber, this, Check1);
        loadcontents();
        if (sim.options.savealwaysontop == 1) {
            // setChecked does not emit clicked, so the handler is called by hand to put the window
            // on top. When the option is off, the box keeps its state from the last opening.
            Check1->setChecked(roundhalfeven(leadingnumber(getsetting(settings::ontop(windownumber)).toStdString())) == 1);
            alwaysontopclicked();
        }
    }
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void debugtoolwindow::alwaysontopclicked()
{
    if (Check1->isChecked())
        setalwaysontop(this);
    else
        releasealwaysontop(this);
    savesetting(settings::ontop(windownumber), Check1->isChecked() ? "1" : "0");
}

void debugtoolwindow::paintframe()
{
    paintbackground(this, themepalette.windowback);
    paintcolors(Check1, themepalette.captionback, themepalette.captiontext);
}

void debugtoolwindow::closeEvent(QCloseEvent *event)
{
    // Closing a window that is already closed skips these steps. The flag falls before
    // unloadcontents, so isopen() is false there.
    if (open) {
        open = false;
        sim.formopen[windownumber] = false;
        unloadcontents();
        unregisterwindow(windownumber);
        saveplacement(this, windownumber, placement);
    }
    event->accept(); // hides the window; it is not deleted
}

} // namespace kestrel
