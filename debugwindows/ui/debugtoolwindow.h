// What the memory editors, the I/O ports editor and the peripheral devices
// window share as tool windows: the window number and its open flag, the
// saved place, the "Always On Top" box and the theme of the box.
//
// Closing only hides the window: it stays alive (its owner deletes it at the
// end), so that a refresh, a yield or a dialog still under way can never
// reach a deleted window. Opening it again runs the load steps again.
#pragma once

#include "common/ui/themedwindow.h"
#include "common/ui/windowplacement.h"

#include <QWidget>

class QCheckBox;

namespace kestrel {

class simulator;

class debugtoolwindow : public QWidget, public themedwindow {
    Q_OBJECT
public:
    // what: whether the window keeps its size as well as its place.
    debugtoolwindow(simulator &sim, int number, const QString &caption, keeps what = keeps::position);

    // Loads a closed window (theme, place, open flag, contents, always-on-top
    // box) and shows it; brings an open one to the front.
    void showwindow();
    bool isopen() const { return open; }
    int number() const { return windownumber; }

protected:
    // The window's own load and unload steps, run while it is marked open.
    virtual void loadcontents() = 0;
    virtual void unloadcontents() = 0;
    // Paints the window background and the "Always On Top" box.
    void paintframe();

    void closeEvent(QCloseEvent *event) override;

    simulator &sim;
    QCheckBox *Check1 = nullptr;

private:
    void alwaysontopclicked();

    int windownumber;
    keeps placement;
    bool open = false;
};

} // namespace kestrel
