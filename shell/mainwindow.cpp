/*
 * Builds the main window over one simulator and its program files, ties the menu items to their
 * commands, and serves as the view the engine calls back. A menu click, a label of the shortcuts
 * panel and a button of the tips box all end in the same menu action, so one enabled state governs
 * them. The results come back through the engine's controls, options and run state, which are
 * copied to the menus and to the surface. Closing takes several passes through closeEvent(),
 * driven by endtimer, until the tool windows are gone.
 */
#include "shell/mainwindow.h"

#include "common/apptitle.h"
#include "common/numbertext.h"
#include "common/settingsstore.h"
#include "common/themepalette.h"
#include "common/ui/mousewheel.h"
#include "common/ui/themecolors.h"
#include "common/ui/windowdialogs.h"
#include "common/ui/windowfont.h"
#include "common/ui/windowplacement.h"
#include "common/ui/windowregistry.h"
#include "debugwindows/ui/valuedialogs.h"
#include "engine/externalmodules.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"
#include "shell/autostart.h"
#include "shell/autostartdialog.h"
#include "shell/colortheme.h"
#include "shell/editorsetupdialog.h"
#include "shell/externalmodulesdialog.h"
#include "shell/fixwindowpositions.h"
#include "shell/mainsurface.h"
#include "shell/menucommands.h"
#include "shell/optionswitches.h"
#include "shell/session.h"
#include "shell/shortcutpanel.h"
#include "shell/shortcutsdialog.h"
#include "shell/themedialog.h"
#include "shell/tips.h"
#include "shell/toolwindows.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <functional>

namespace kestrel {

namespace {

// Also the mark that closing has begun: a new QTimer has interval 0, so closeEvent() knows the
// first request by an interval that is not yet 50. It must therefore never be 0.
constexpr int endinterval = 50; // ms from the first close request to the close

const QString programfilter = QStringLiteral("Binary OBJ files (*.obj);;Intel HEX files (*.hex);;All files (*.*)");
// Must stay equal, character for character, to the HEX entry of programfilter, since
// saveprogramdialog() compares the chosen filter with it.
const QString hexfilter = QStringLiteral("Intel HEX files (*.hex)");

// Items whose window or dialog is built apart from the main window: each
// stays disabled until its command is set (menucommands.h).
constexpr const char *outsidecommands[] = {
    "menueditor",     "menudisassembler", "menuperipheral",  "menuio",         "menueditor2",
    "menueditor3",    "menuassembler",    "menubreak",       "menucompiler",   "menulogviewer",
    "menuinteractive", "menuwatch",       "menuhelptopics", "menubasiccompilerreferencemanual",
    "menuexternalmodulesmanual", "menuupdates",
    "menubugreport",  "menuabout",
};

const QString ultimateprompt = QStringLiteral("Enter new value for the Ultimate rate\r\nrefresh interval [ms]:");

} // namespace

Form1::Form1(session &simulation)
    : owner(simulation), dialog(simulation.dialogservice()), sim(&simulation.simulation()),
      files(&simulation.programs())
{
    setObjectName("Form1");
    // CustomizeWindowHint drops the default title bar buttons, so only those listed appear; there
    // is no maximize button, in keeping with the fixed size below.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(windowfont());
    registerwindow(mainwindow, this);

    menus = buildmainmenus(menuBar());
    menustart = menus.item("menustart");
    menustep = menus.item("menustep");
    menustop = menus.item("menustop");
    // The array is indexed by the rate itself, so slot 0 stays null and loops must start at
    // stepbystep.
    for (int rate = stepbystep; rate <= ultimate; ++rate)
        menuspeed[rate] = menus.item(QString("menuspeed%1").arg(rate));
    // A single shot of 0 ms fires once, when control is back in the event loop; however many
    // changes the engine reports before that, they cost one showcontrols().
    controlstimer.setSingleShot(true);
    controlstimer.setInterval(0);
    controlstimer.callOnTimeout(this, &Form1::showcontrols);
    // The shortcuts panel sits above the surface; building it moves the
    // surface down and makes the client as much taller.
    auto *client = new QWidget(this);
    client->setObjectName("client");
    surface = new mainsurface(*sim, client);
    client->setFixedSize(surface->size());
    shortcuts = new shortcutpanel(client, false);
    // The item is looked up in the arrangement at the moment of the click, so a rearranged panel
    // needs no new connection.
    connect(shortcuts, &shortcutpanel::labelclicked, this,
            [this](int line, int slot) { runshortcut(shortcuts->arrangement.line[line][slot]); });
    connect(shortcuts, &shortcutpanel::frameclicked, this, &Form1::menushortcuts);
    setCentralWidget(client);
    // The window follows its content's size and can't be resized by the user; a taller or lower
    // shortcuts panel therefore changes the window's height too.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(surface, &mainsurface::programlabelclicked, this, [this] { locked(&programfiles::reload); });
    connect(surface, &mainsurface::commandgiven, this, &Form1::showcontrols);
    connectmenus();
    // From here on the router can call the view methods, which use the surface and the menu
    // actions, so both have to exist by now.
    owner.router().setmainview(this);

    endtimer.setSingleShot(true);
    // Each tick closes the window again and so re-enters closeEvent(). The interval is
    // deliberately left unset here, see endinterval.
    endtimer.callOnTimeout(this, &QWidget::close);

    // The panel is built before place() so that the size adjusted there already includes the
    // panel's height.
    buildshortcutpanel();
    fixwindowpositions();
    loadcolortheme();
    settheme();
    loadsettings();
    place();
    setWindowTitle(apptitle);
    menus.item("menuabout")->setText("About " + apptitle);

    tipsbox = new tips(
        dialog, [this] { menus.item("menucolors")->trigger(); },
        [this] { menus.item("menushortcuts")->trigger(); }, this);
}

Form1::~Form1()
{
    // The router and the listener both hold a pointer to this window and the listener lives in a
    // static variable, so both are cleared before the window goes.
    owner.router().setmainview(nullptr);
    setmenucommandlistener({});
    unregisterwindow(mainwindow);
}

// --- Menus --------------------------------------------------------------------------------------------

void Form1::connectmenus()
{
    const std::pair<const char *, std::function<void()>> commands[] = {
        {"menuclear", [this] { locked(&programfiles::menuclear); }},
        {"menuload", [this] { locked(&programfiles::menuload); }},
        {"menusave", [this] { locked(&programfiles::menusave); }},
        {"menustart", [this] { commanded(&simulator::menustart); }},
        {"menustep", [this] { commanded(&simulator::menustep); }},
        {"menustop", [this] { commanded(&simulator::menustop); }},
        {"menuclock", [this] { files->menuclock(); }},
        {"menuaddress", [this] { files->menuaddress(); }},
        {"menuoffset", [this] { files->menuoffset(); }},
        {"menuultimaterefresh", [this] { menuultimaterefresh(); }},
        {"menueditorsetup", [this] { showeditorsetupdialog(this); }},
        {"menuautostart", [this] { showautostartdialog(this); }},
        {"menuexternal", [this] { showexternalmodulesdialog(*sim, dialog); }},
        {"menushortcuts", [this] { menushortcuts(); }},
        {"menucolors", [this] { showthemedialog(this); }},
    };
    // connect() copies the function into the connection, so the local table may end with this
    // method.
    for (const auto &[item, command] : commands)
        connect(menus.item(item), &QAction::triggered, this, command);
    for (int rate = stepbystep; rate <= ultimate; ++rate)
        connect(menuspeed[rate], &QAction::triggered, this, [this, rate] {
            sim->menuspeed(rate);
            showcontrols();
        });
    // A second action for the same command; showcontrols() hides it while stepping is not
    // possible.
    connect(menus.menustep2, &QAction::triggered, this, [this] { commanded(&simulator::menustep); });
    // The lambda keeps a reference to the option, which holds because optionswitches() returns a
    // table of static lifetime.
    for (const optionswitch &option : optionswitches())
        connect(menus.item(option.item), &QAction::triggered, this, [this, &option] { toggleswitch(option); });
    // The connection carries only the item's name and the command is looked up at the click, so a
    // command set or replaced later works without connecting again. The call of
    // enablemenucommand() gives the item its state for now.
    for (const char *item : outsidecommands) {
        connect(menus.item(item), &QAction::triggered, this, [this, item] { runmenucommand(item); });
        enablemenucommand(item);
    }
    // Takes over from the loop above: commands set before this point were seen there, later ones
    // arrive here.
    setmenucommandlistener([this](const QString &item) { enablemenucommand(item); });
    for (QMenu *menu : menus.menu)
        connect(menu, &QMenu::aboutToShow, this, &Form1::closeregisteredit);
}

void Form1::enablemenucommand(const QString &item)
{
    // Commands may be set under a name that no menu item has; such a name is passed over.
    if (const auto found = menus.items.find(item); found != menus.items.end())
        found->second->setEnabled(static_cast<bool>(findmenucommand(item)));
}

void Form1::runmenucommand(const QString &item)
{
    // This is a copy, so the function stays whole even if its entry in the table is replaced while
    // it runs.
    const menucommand command = findmenucommand(item);
    if (!command)
        return;
    // Breakpoints need a loaded program; the other items run without one.
    if (item == QLatin1String("menubreak") && sim->m.programsize == 0) {
        notice("Please load program file first.", msginfo);
        return;
    }
    command();
}

// A run command of the user shows its outcome at once; the engine's own
// notes (EI, DI, SIM) wait for the next turn of the event loop.
void Form1::commanded(void (simulator::*command)())
{
    (sim->*command)();
    showcontrols();
}

void Form1::locked(void (programfiles::*command)())
{
    // This call processes waiting events before the command starts, so the command must read the
    // engine's state itself and not rely on what held at the click.
    disablemainmenus();
    (files->*command)();
    enablemainmenus();
}

// Both yield twice, so that the menu bar is painted before the long
// operation starts or the caller goes on.
void Form1::disablemainmenus()
{
    for (QMenu *menu : menus.menu)
        menu->menuAction()->setEnabled(false);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void Form1::enablemainmenus()
{
    for (QMenu *menu : menus.menu)
        menu->menuAction()->setEnabled(true);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void Form1::notice(const QString &text, int32_t style)
{
    dialog.notice(sim->options.showconfirmations ? "ON" : "OFF", mainwindow, text, style);
}

// --- Options ------------------------------------------------------------------------------------------

void Form1::toggleswitch(const optionswitch &option)
{
    // Qt flips the check mark before it sends triggered, so isChecked() already gives the state
    // the user wants. Undoing it with setChecked() sends toggled but not triggered, so this method
    // isn't entered again.
    QAction *item = menus.item(option.item);
    if (option.refusedwhilerunning && sim->run.simulationrunning) {
        item->setChecked(!item->isChecked()); // the click changes nothing
        notice("Please stop the simulation first.", msginfo);
        return;
    }
    const bool checked = item->isChecked();
    // Nine switches are a bool reached through the member pointer; the one without a pointer is
    // kept as the number 1 or 0.
    if (option.member)
        sim->options.*option.member = checked;
    else
        sim->options.savealwaysontop = checked ? 1 : 0;
    savesetting(option.setting, switchtext(option, checked));
    // The new power-on defaults take effect at once through clean(). The option is refused during
    // a run, so this never cleans a running simulation.
    if (option.member == &mainoptions::ffpowerondefaults)
        sim->clean();
}

void Form1::menuultimaterefresh()
{
    if (sim->run.simulationrunning) {
        notice("Please stop the simulation first.", msginfo);
        return;
    }
    const QString answer = dialog.myinputbox(ultimateprompt, getsetting(settings::ultimatetimer));
    const int32_t interval = roundhalfeven(leadingnumber(answer.toStdString()));
    // The range is tested after rounding and includes both ends: 1 and 2000 are stored, 0 and 2001
    // give the notice and leave the old setting.
    if (interval < 1 || interval > 2000) {
        notice("Allowed range 1-2000.", msginfo);
        return;
    }
    savesetting(settings::ultimatetimer, QString::number(interval));
}

void Form1::menushortcuts()
{
    showshortcutsdialog(this, [this] { buildshortcutpanel(); });
    buildshortcutpanel();
}

// --- Shortcuts panel ----------------------------------------------------------------------------------

void Form1::buildshortcutpanel()
{
    shortcuts->build();
    layout()->activate(); // the window takes the client's new height at once
}

// A Start from the panel only schedules the run (the run loop is driven by
// the event loop), so the panel's own clicks during the run are plain
// commands: Start is disabled by then, Stop and the rates act at once.
void Form1::runshortcut(int item)
{
    const char *name = shortcutmenuitem(item);
    if (!name)
        return;
    QAction *action = menus.item(name);
    // The panel obeys the menu's state: during a run Start is disabled, so a click on its label
    // does nothing.
    if (action->isEnabled())
        action->trigger();
}

// --- Load ---------------------------------------------------------------------------------------------

void Form1::loadsettings()
{
    files->lastpath = getsetting(settings::lastpath, sim->datafolder);
    for (const optionswitch &option : optionswitches()) {
        const QString stored = getsetting(option.setting);
        const bool checked = switchchecked(option, stored);
        // setChecked() doesn't send triggered, so loading neither runs toggleswitch() nor writes
        // the settings back.
        menus.item(option.item)->setChecked(checked);
        if (option.member)
            sim->options.*option.member = checked;
        else
            sim->options.savealwaysontop = roundhalfeven(leadingnumber(stored.toStdString()));
    }
    files->readparameters();
    // Comes after the switches, because clean() has to see the loaded ffpowerondefaults, as in
    // toggleswitch().
    sim->clean();
    showcontrols();
    const int rate = roundhalfeven(leadingnumber(getsetting(settings::simulationrate).toStdString()));
    if (rate >= stepbystep && rate <= ultimate)
        sim->menuspeed(rate);
    else
        ratechanged(); // an unknown rate keeps the engine's rate, and its check mark shows it
    // Runs last, with options and rate in place; objectterm() in unload() is its counterpart.
    sim->modules().kreirajobjekte();
}

void Form1::place()
{
    adjustSize();
    // Only the position is restored, as the size follows from the content.
    restoreplacement(this, mainwindow, keeps::position);
}

void Form1::autostart()
{
    show();
    // The qualifier is needed: a plain autostart would name this method, which takes no argument.
    kestrel::autostart([this] { files->autostartload(); });
}

void Form1::settheme()
{
    paintbackground(this, themepalette.windowback);
    surface->settheme();
}

// --- Closing ------------------------------------------------------------------------------------------

void Form1::closeEvent(QCloseEvent *event)
{
    unhookmousewheel(this);
    // On the first request the interval is 0, so it is set to 50, the timer started and the event
    // ignored. The tick calls close(), the interval now matches, and unload() gets its turn.
    if (endtimer.interval() != endinterval) {
        endtimer.setInterval(endinterval);
        endtimer.start();
        event->ignore();
        return;
    }
    if (!unload()) {
        event->ignore();
        return;
    }
    event->accept();
}

// The shut-down. A tool window that is busy (TASM, a disassembly, ...)
// refuses to close; it sees programclosing, ends its step and returns to
// the event loop, and the next tick of endtimer goes on from there. False
// while such a window is still open.
bool Form1::unload()
{
    // Done on the first pass only. The open windows must be noted before closetoolwindows() shuts
    // them, and a later pass would find fewer of them.
    if (!unloading) {
        unloading = true;
        noteprogramclosing(); // a prompt of the run that is open stops asking, a busy step ends
        saveplacement(this, mainwindow, keeps::position);
        rememberopenwindows(files->programfile);
    }
    closetoolwindows();
    const auto stillopen = [](int number) {
        const QWidget *window = openwindow(number);
        // A window that still exists but is hidden counts as closed.
        return window && window->isVisible();
    };
    if (std::any_of(trackedwindows.begin(), trackedwindows.end(), stillopen)) {
        endtimer.start();
        return false;
    }
    // Reached only when no tracked window is visible, so the external modules end after the
    // windows.
    sim->modules().objectterm();
    QCoreApplication::quit();
    return true;
}

void Form1::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates state = windowState();
        // The flags are minimized and normal: a maximized window gives false and false, a
        // minimized one true and false even if it was maximized before, a restored one false and
        // true.
        followmainwindowstate(state & Qt::WindowMinimized, !(state & (Qt::WindowMinimized | Qt::WindowMaximized)));
    }
    followactivation(this, event);
    QMainWindow::changeEvent(event);
}

// --- The engine's view --------------------------------------------------------------------------------

void Form1::ekran() { surface->ekran(); }

void Form1::closeregisteredit() { surface->closeregisteredit(); }

void Form1::controlschanged()
{
    if (!controlstimer.isActive())
        controlstimer.start();
}

void Form1::showcontrols()
{
    // A refresh still waiting would show the same state again, so it is dropped.
    controlstimer.stop();
    const controlstate &controls = sim->controls;
    menustart->setEnabled(controls.startenabled);
    menustep->setEnabled(controls.stepenabled);
    menustop->setEnabled(controls.stopenabled);
    menus.menustep2->setVisible(controls.stepenabled);
    surface->showcontrols();
}

void Form1::ratechanged()
{
    // Sets every mark from the engine's rate, which also corrects the mark that the click itself
    // has toggled.
    for (int rate = stepbystep; rate <= ultimate; ++rate)
        menuspeed[rate]->setChecked(sim->run.simulationrate == rate);
}

void Form1::programfilechanged() { surface->showprogramfile(files->programfile); }

QString Form1::openprogramdialog(const QString &folder)
{
    QFileDialog box(this, "Select Program File", folder, programfilter);
    box.setObjectName("CommonDialog1");
    box.setFileMode(QFileDialog::ExistingFile);
    // Cancelling gives an empty path, which the caller has to take as no choice.
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return {};
    return box.selectedFiles().first();
}

savefilechoice Form1::saveprogramdialog(const QString &folder)
{
    QFileDialog box(this, "Save Memory As", folder, programfilter);
    box.setObjectName("CommonDialog2");
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setOption(QFileDialog::DontConfirmOverwrite); // the command asks itself, for the name it makes
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return {};
    return {box.selectedFiles().first(), box.selectedNameFilter() == hexfilter};
}

// The IN value, asked in the IN value dialog until it is a byte.
uint8_t Form1::invaluedialog(const QString &label1, const QString &label2, bool &steprequest)
{
    return askinvalue(dialog, label1, label2, steprequest);
}

} // namespace kestrel
