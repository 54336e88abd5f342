// The main window "8085 Kestrel": the menus, the register display and the
// interrupt buttons over the one simulation of the process. It is the view
// that the engine refreshes and asks, it owns the engine, the program
// loader and the automation methods, and it lives as long as the process.
#pragma once

#include "asm/mainmenulock.h"
#include "common/mousewheel.h"
#include "common/themedwindow.h"
#include "common/windowdialogs.h"
#include "engine/views.h"
#include "shell/mainmenus.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>

namespace kestrel {

class automation;
class mainsurface;
class programfiles;
class simulator;
class tips;
struct optionswitch;

class Form1 : public QMainWindow,
              public views,
              public themedwindow,
              public mousewheelreceiver,
              public mainmenulock {
    Q_OBJECT
public:
    // datafolder ends in "/"; the program folder's modules/ folder is the
    // second place where external modules are looked for.
    Form1(const QString &datafolder, const QString &programfolder);
    ~Form1() override;

    simulator &simulation() { return *sim; }
    programfiles &programs() { return *files; }
    automation &server() { return *automationserver; }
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

    // The engine's view of the window.
    void ekran() override;
    void controlschanged() override;
    void ratechanged() override;
    void programfilechanged() override;
    void closewindow(int window) override;
    QString openprogramdialog(const QString &folder) override;
    savefilechoice saveprogramdialog(const QString &folder) override;
    uint8_t invaluedialog(const QString &label1, const QString &label2, bool &steprequest) override;

    // The Options menu commands of the window itself.
    void toggleswitch(const optionswitch &option);
    void menuultimaterefresh();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void connectmenus();
    void runmenucommand(const QString &item);
    void enablemenucommand(const QString &item);
    void locked(void (programfiles::*command)());
    void loadsettings();
    void place();
    void unload();
    void notice(const QString &text, int32_t style);

    windowdialogs dialog;
    std::unique_ptr<simulator> sim;
    std::unique_ptr<programfiles> files;
    std::unique_ptr<automation> automationserver;
    mainmenus menus;
    mainsurface *surface = nullptr;
    tips *tipsbox = nullptr;
    QTimer endtimer;
};

// The main window, while it is open; nullptr before and after.
Form1 *mainform();

} // namespace kestrel
