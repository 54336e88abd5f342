// The watch variables window "Watch Variables": the watch list with each
// variable's address and its value read from memory, in decimal or in hex.
// The user scrolls it, sorts it, copies it, adds variables, changes a value
// by clicking its line, and deletes entries in a delete mode.
//
// Closing only hides the window (its owner keeps it); showwindow runs the
// load steps again.
#pragma once

#include "common/ui/mousewheel.h"
#include "debugwindows/debugviews.h"
#include "debugwindows/ui/debugtoolwindow.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <array>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace kestrel {

class dialogs;
class simulator;
class watchlistmodel;

// What the window works with besides itself.
struct watchwindowlinks {
    simulator &sim;
    watchlistmodel &watches;
    dialogs &dialog;
    debugviewtable &views; // the window sets its slot while it is open
};

class Form39 : public debugtoolwindow, public mousewheelreceiver, public watchview {
    Q_OBJECT
public:
    explicit Form39(const watchwindowlinks &links);
    ~Form39() override;

    // Marks the list for redrawing; it is rebuilt on a turn of the event
    // loop, at most about sixty times a second, while the window is shown,
    // else when it is shown again.
    void refreshwatch() override;
    // Rebuilds the list now.
    void showwatch();
    void settheme() override;
    void MouseWheel(int32_t mousekeys, int32_t rotation, int32_t xpos, int32_t ypos) override;

    // The menu commands.
    void menuadd();
    void menuchange();
    void menudelete();
    void menuhex();
    void menuconfirmdelete();
    void menucopy();
    // Sort By Location, Name, Address, Type: the codes 0, 1, 3 and 5, each
    // switching to the reverse order on a second click.
    void menusort(int code);
    // "HERE!": delete mode off.
    void deletemodeoff();

    bool indeletemode() const { return deletemode; }

protected:
    void loadcontents() override;
    void unloadcontents() override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildmenus();
    void buildclient();
    void loadwatchoptions();
    void layoutclient();
    void placevaluecolumn();
    void clickedlist(const QPoint &position);
    void closegotfocus();
    void notice(const QString &text);
    void reportunwritten();
    void enablemenus(bool enabled);

    watchlistmodel &watches;
    dialogs &dialog;
    debugviewtable &views;

    QMenuBar *menubar = nullptr;
    QWidget *client = nullptr;
    QPlainTextEdit *Text1 = nullptr;
    QScrollBar *VScroll1 = nullptr;
    QPushButton *Command1 = nullptr;
    std::array<QLabel *, 5> notices{};
    QLabel *Label6 = nullptr;
    QMenu *menuvariables = nullptr;
    QMenu *menuoptions = nullptr;
    QAction *menuaddtop = nullptr;
    QAction *menuhexitem = nullptr;
    QAction *menuconfirmitem = nullptr;
    QTimer redraw;
    QElapsedTimer lastshown;

    QString watchhexmode;
    QString watchconfirmdelete;
    QString selectedname;
    bool deletemode = false;
    bool changerequested = false;
    bool redrawdue = false;
    bool focusbyclick = false;
    QString shown; // the list text on display
};

} // namespace kestrel
