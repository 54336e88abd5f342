// The main window "8085 Kestrel": the menus, the register display and the
// interrupt buttons over the one simulation of the process (the session).
// It is the main view of the session's view router and lives as long as the
// process.
#pragma once

#include "common/mainmenulock.h"
#include "common/ui/mousewheel.h"
#include "common/ui/themedwindow.h"
#include "shell/mainmenus.h"
#include "shell/viewrouter.h"

#include <QMainWindow>
#include <QTimer>

#include <array>

namespace kestrel {

class automation;
class dialogs;
class mainsurface;
class programfiles;
class session;
class shortcutpanel;
class simulator;
class tips;
struct optionswitch;

class Form1 : public QMainWindow,
              public mainview,
              public themedwindow,
              public mousewheelreceiver,
              public mainmenulock {
    Q_OBJECT
public:
    explicit Form1(session &simulation);
    ~Form1() override;

    simulator &simulation() { return *sim; }
    programfiles &programs() { return *files; }
    dialogs &dialogservice() { return dialog; }

    // The end of the start-up: shows the window, then reopens the windows
    // and reloads the program of the last session.
    void autostart();

    void settheme() override;
    void MouseWheel(int32_t, int32_t, int32_t, int32_t) override {}

    // Menu locking around long operations: the six top menus, not "STEP".
    void disablemainmenus() override;
    void enablemainmenus() override;
    void closeregisteredit();

    // The engine's view of the window. controlschanged only marks the run
    // commands and buttons; they are shown at the next turn of the event loop.
    void ekran() override;
    void controlschanged() override;
    void ratechanged() override;
    void programfilechanged() override;
    QString openprogramdialog(const QString &folder) override;
    savefilechoice saveprogramdialog(const QString &folder) override;
    uint8_t invaluedialog(const QString &label1, const QString &label2, bool &steprequest) override;

    // The Options menu commands of the window itself.
    void toggleswitch(const optionswitch &option);
    void menuultimaterefresh();
    void menushortcuts();

    // The shortcuts panel: rebuilt from the settings, and the command of
    // item 1..49 run as its menu item (only while that item is enabled).
    void buildshortcutpanel();
    void runshortcut(int item);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void connectmenus();
    void runmenucommand(const QString &item);
    void enablemenucommand(const QString &item);
    void locked(void (programfiles::*command)());
    void commanded(void (simulator::*command)());
    void loadsettings();
    void showcontrols();
    void place();
    bool unload();
    void notice(const QString &text, int32_t style);

    session &owner;
    dialogs &dialog;
    simulator *sim;
    programfiles *files;
    mainmenus menus;
    QAction *menustart = nullptr;
    QAction *menustep = nullptr;
    QAction *menustop = nullptr;
    std::array<QAction *, 7> menuspeed{}; // by rate, 1..6
    mainsurface *surface = nullptr;
    shortcutpanel *shortcuts = nullptr;
    tips *tipsbox = nullptr;
    QTimer endtimer;
    bool unloading = false; // the shut-down has begun: position saved, windows remembered
    QTimer controlstimer;
};

} // namespace kestrel
