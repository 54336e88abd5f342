/*
 * Adds compiling to the editor window: it saves the source, compiles the editor's text, assembles
 * the generated code and loads the OBJ file into the simulator, with each of the three commands
 * going one stage further than the last. compilerun() is their shared first stage; when it returns
 * true the menus are still off and busy is still set, and the command has to finish with
 * endcommand(). A close requested in between waits for that call. The menu options are kept in the
 * settings and mirrored in variables, whereas the Source Explorer's visibility and sizes are read
 * from the settings each time they are needed.
 */
#include "basic/ui/basicwindow.h"

#include "basic/basicsourcefile.h"
#include "basic/sourceexplorer.h"
#include "basic/ui/secondeditor.h"
#include "basic/ui/sourceexplorerpane.h"
#include "basic/ui/warningswindow.h"
#include "common/apptitle.h"
#include "common/dialogs.h"
#include "common/editor/edittextboxpro.h"
#include "common/filehelpers.h"
#include "common/mainmenulock.h"
#include "common/numbertext.h"
#include "common/settingsstore.h"
#include "common/twips.h"
#include "common/ui/windowregistry.h"
#include "engine/clocktext.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace kestrel {

namespace {

constexpr int retryinterval = 200; // ms between the tries of F9 while a run stops

// The narrowest window that holds the editor and, when shown, the Source
// Explorer.
int explorerminimumwidthtwips() { return getsettingnum(settings::sourceexplorervisible) == 1 ? 7000 : 5000; }

} // namespace

// One of the five options of the Options menu, kept in a number setting.
struct Form12::optionitem {
    // Also the object name of the menu action. initbasiceditor() finds the action again by it, so
    // it must be unique within menu4.
    const char *name;
    const char *caption;
    const numbersetting &setting;
    // Gives a reference into the window or its compiler, so one function serves both for reading
    // the value and for setting it.
    int32_t &(*value)(Form12 &);
};

Form12::Form12(const basicwindowlinks &links)
    : basiceditorwindow(basiccompilerwindow, links, 8955, explorerminimumwidthtwips()), links(links),
      basic(std::make_unique<basiccompiler>(dialog, compilerenvironment{}, compileroptions{},
                                           static_cast<compilerhooks *>(this)))
{
    // The order matters: initbasiceditor() ticks actions that must already exist, it also empties
    // the editor, and so the automatic load can only come at the end.
    buildmenus();
    // One try for each start. menucompileassembleload() starts the timer again itself for as long
    // as the simulation keeps running.
    Timer1.setSingleShot(true);
    Timer1.setInterval(retryinterval);
    connect(&Timer1, &QTimer::timeout, this, &Form12::menucompileassembleload);
    edittextboxpro1->windowhandle()->installEventFilter(this);
    connect(edittextboxpro1, &edittextboxpro::keyevent, this, &Form12::assistkeyword);
    connect(edittextboxpro1, &edittextboxpro::mouseclick, this, [this](int button, int, int, int) {
        if (button == 1)
            assistkeyword();
    });
    initbasiceditor();
    explorerpane = new sourceexplorerpane(*edittextboxpro1, client);
    if (getsettingnum(settings::sourceexplorervisible) == 1)
        explorerpane->reset();
    // The layouts made while initbasiceditor() showed the window had no pane yet, so the space is
    // divided again now.
    layoutclient();
    // The setting is stored as text, hence the conversion; only a result of 1 loads the remembered
    // file.
    if (roundhalfeven(leadingnumber(getsetting(settings::autostartbas).toStdString())) == 1)
        autostartload();
}

Form12::~Form12() = default;

// The five options in menu order.
const std::array<Form12::optionitem, 5> &Form12::optiontable()
{
    static const std::array<optionitem, 5> table{{
        {"menuwarnings", "Show Warnings", settings::showwarnings, [](Form12 &w) -> int32_t & { return w.showwarnings; }},
        {"menudonotcomp", "Do Not Compile Unused Code", settings::donotcompileunused,
         [](Form12 &w) -> int32_t & { return w.basic->options().donotcompileunused; }},
        {"menuinitvar", "Initialize Variables On Declaration", settings::initializevariables,
         [](Form12 &w) -> int32_t & { return w.basic->options().initializevariables; }},
        {"menuoptimvar", "Optimize Variables Declaration", settings::optimizevariables,
         [](Form12 &w) -> int32_t & { return w.basic->options().optimizevariables; }},
        {"menuassistant", "Reference Manual Assistant", settings::assistant,
         [](Form12 &w) -> int32_t & { return w.referenceassistant; }},
    }};
    return table;
}

// ---- building and set-up ----

void Form12::buildmenus()
{
    std::vector<menuitem> file = filemenuitems();
    file.push_back({});
    file.push_back({"menuanothereditor", "Open Another Editor &Window", Qt::CTRL | Qt::Key_W,
                    [this] { menuanothereditor(); }});
    menu1 = addmenu(menuBar(), "menu1", "&File", file);
    std::vector<menuitem> edit = editmenuitems();
    edit.push_back({"menuformat", "Format Text", QKeyCombination(Qt::Key_F12), [this] { edittextboxpro1->formattext(); }});
    menu2 = addmenu(menuBar(), "menu2", "&Edit", edit);
    menu3 = addmenu(menuBar(), "menu3", "&Tools",
                    {{"menucompile", "&Compile", QKeyCombination(Qt::Key_F7), [this] { menucompile(); }},
                     {"menucompileassemble", "Compile && &Assemble", QKeyCombination(Qt::Key_F8),
                      [this] { menucompileassemble(); }},
                     {"menucompileassembleload", "Compile && Assemble && &Load", QKeyCombination(Qt::Key_F9),
                      [this] { menucompileassembleload(); }}});
    menu4 = addmenu(menuBar(), "menu4", "&Options",
                    {{"menurefman", "BASIC Compiler Reference Manual", QKeyCombination(Qt::Key_F1), [this] { menurefman(); }},
                     {},
                     {"menuuservar", "User Variables", {},
                      [this] { dialog.showtext("User Variables", basic->variablemapreport()); }},
                     {"menuinstusage", "Instructions Usage Statistics", {},
                      [this] { dialog.showtext("Instructions Usage Statistics", basic->instructionusagereport()); }},
                     {}});
    for (const optionitem &option : optiontable()) {
        QAction *item = menu4->addAction(option.caption);
        item->setObjectName(option.name);
        item->setCheckable(true);
        // The captured option refers to an entry of the static table and not to something local to
        // the loop, so it stays valid after this function returns.
        connect(item, &QAction::triggered, this, [this, &option, item] { toggleoption(option, item); });
    }
    menu4->addSeparator();
    menushowexploreritem = menu4->addAction("Show Source Explorer");
    menushowexploreritem->setObjectName("menushowexplorer");
    menushowexploreritem->setCheckable(true);
    menushowexploreritem->setChecked(getsettingnum(settings::sourceexplorervisible) == 1);
    connect(menushowexploreritem, &QAction::triggered, this, &Form12::menushowexplorer);
    const std::pair<const char *, const char *> sizeitems[] = {
        {"menuchangewidth", "Change Source Explorer Width"},
        {"menuchangefontsize", "Change Source Explorer Font Size"},
    };
    for (const auto &[name, caption] : sizeitems) {
        QAction *item = menu4->addAction(caption);
        item->setObjectName(name);
        // This compares pointers, not letters. It works because name is the very pointer held in
        // sizeitems, so it equals the first entry's only on the first pass.
        connect(item, &QAction::triggered, this,
                name == sizeitems[0].first ? &Form12::menuchangewidth : &Form12::menuchangefontsize);
    }
}

void Form12::initbasiceditor()
{
    show();
    yieldonce();
    edittextboxpro1->clearmarks();
    // A stored number other than 0 or 1, such as 2, is taken over as the value but leaves the
    // action unticked. setChecked() does not send triggered, so toggleoption() does not run and
    // nothing is written back to the settings here.
    for (const optionitem &option : optiontable()) {
        const int32_t value = getsettingnum(option.setting);
        option.value(*this) = value;
        if (value == 0 || value == 1)
            menu4->findChild<QAction *>(option.name)->setChecked(value == 1);
    }
    setupeditor(true);
}

void Form12::toggleoption(const optionitem &option, QAction *item)
{
    // Qt switches a checkable action before it sends triggered, so isChecked() already gives the
    // new state.
    option.value(*this) = item->isChecked() ? 1 : 0;
    savesettingnum(option.setting, option.value(*this));
    // The settings are told apart by address. For this one the last compile's warnings are passed
    // on again at once with the new value, without compiling again.
    if (&option.setting == &settings::showwarnings)
        showcompilerwarnings(basic->result().compilerwarnings);
}

// ---- files ----

QString Form12::dialogfolder() const { return programs.lastpath; }

// The folder is kept in programs and not in this window, so whatever else sets lastpath also moves
// where this window's dialogs start.
void Form12::choosefolder(const QString &chosen)
{
    programs.setlastpath(chosen);
}

void Form12::filecommanddone(const QString &path)
{
    // New passes an empty path, which makes the next automatic load return without doing anything.
    savesetting(settings::autostartbasfile, path);
    buildexplorer();
}

void Form12::autostartload()
{
    const QString path = getsetting(settings::autostartbasfile);
    // A running compile still needs the name and folder that a load would replace.
    if (path.isEmpty() || busy)
        return;
    if (!QFileInfo(path).isFile()) {
        // A remembered file that no longer exists is forgotten, so later starts do not look for it
        // again.
        savesetting(settings::autostartbasfile, "");
        return;
    }
    const QFileInfo file(path);
    choosefolder(folderof(path));
    folder = programs.lastpath;
    setname(file.fileName());
    loadtext(path);
    buildexplorer();
}

void Form12::menuanothereditor() { showsecondeditor(links); }

// ---- the Source Explorer ----

// Scans the text again while the pane is shown.
void Form12::buildexplorer()
{
    // The pane does not exist yet while the constructor sets up the editor, and that set-up lets
    // events through.
    if (explorerpane && getsettingnum(settings::sourceexplorervisible) == 1)
        explorerpane->rebuild(programs.lastpath);
}

int Form12::minimumwidthtwips() const { return explorerminimumwidthtwips(); }

void Form12::layoutclient()
{
    basiceditorwindow::layoutclient();
    // Null until the constructor has set up the editor; up to then the base layout, with the
    // editor across the full width, is enough.
    if (!explorerpane)
        return;
    const bool visible = getsettingnum(settings::sourceexplorervisible) == 1;
    const int width = visible ? getsettingnum(settings::sourceexplorerwidthpixels) : 0;
    // The pane takes its width first and the editor gets the rest: in a client 1000 pixels wide a
    // pane of 250 leaves 750, and the pane starts at x = 750. If the client is narrower than the
    // pane, the editor's width is 0.
    const int editorwidth = std::max(client->width() - width, 0);
    edittextboxpro1->setGeometry(0, 4, editorwidth, std::max(client->height() - 4, 0));
    explorerpane->setVisible(visible);
    if (visible) {
        explorerpane->setGeometry(editorwidth, 0, width, client->height());
        explorerpane->place(width, client->height(), getsettingnum(settings::sourceexplorerfontsize));
    }
}

void Form12::menushowexplorer()
{
    // Anything but 1 counts as hidden, so a stored 0 or 5 becomes 1, and 1 becomes 0.
    const int32_t visible = 1 - (getsettingnum(settings::sourceexplorervisible) == 1 ? 1 : 0);
    // Saved before the calls below, because layoutclient() and buildexplorer() read the visibility
    // from the settings. The layout also changes the window's minimum width, between 5000 and 7000
    // twips.
    savesettingnum(settings::sourceexplorervisible, visible);
    menushowexploreritem->setChecked(visible == 1);
    layoutclient();
    buildexplorer();
}

void Form12::askexplorersize(const explorerprompt &prompt, const numbersetting &setting)
{
    const int32_t value =
        explorerpromptvalue(prompt, dialog.myinputbox(prompt.prompt, QString::number(getsettingnum(setting))));
    // A negative value marks input that was not accepted: the prompt's own refusal text is shown
    // and the setting keeps its old number.
    if (value < 0) {
        notice(prompt.refusal, msginfo);
        return;
    }
    savesettingnum(setting, value);
    layoutclient();
}

void Form12::menuchangewidth() { askexplorersize(explorerwidthprompt, settings::sourceexplorerwidthpixels); }

void Form12::menuchangefontsize() { askexplorersize(explorerfontsizeprompt, settings::sourceexplorerfontsize); }

void Form12::MouseWheel(int32_t mousekeys, int32_t rotation, int32_t xpos, int32_t ypos)
{
    if (explorerpane && explorerpane->isVisible() && explorerpane->wheeltarget())
        explorerpane->wheel(rotation);
    else
        basiceditorwindow::MouseWheel(mousekeys, rotation, xpos, ypos);
}

// ---- the reference manual and its assistant ----

void Form12::menurefman()
{
    if (links.showreferencemanual)
        links.showreferencemanual();
}

// Runs on the editor's key and click signals and on key releases seen by eventFilter(), so the
// word is followed whether the caret is moved by keyboard or by mouse.
void Form12::assistkeyword()
{
    if (referenceassistant != 0 && links.followkeyword)
        links.followkeyword(edittextboxpro1->wordatcaret());
}

bool Form12::eventFilter(QObject *watched, QEvent *event)
{
    // Key releases arrive at the editor's inner widget and not at this window, which is why the
    // constructor installs the filter there. The event is only observed and then handed on to the
    // base class.
    if (watched == edittextboxpro1->windowhandle() && event->type() == QEvent::KeyRelease)
        assistkeyword();
    return basiceditorwindow::eventFilter(watched, event);
}

// ---- compiling ----

void Form12::disablebasicmenus()
{
    for (QMenu *menu : {menu1, menu2, menu3, menu4})
        menu->menuAction()->setEnabled(false);
}

void Form12::enablebasicmenus()
{
    for (QMenu *menu : {menu1, menu2, menu3, menu4})
        menu->menuAction()->setEnabled(true);
}

// The end of every compile command: the menus come back, and a close asked
// for while the work ran is carried out now.
void Form12::endcommand()
{
    enablebasicmenus();
    // Has to be cleared before close() below, or closeEvent() would put the close off once more.
    busy = false;
    if (closepending) {
        closepending = false;
        close();
    }
}

// On true the lock is still held: busy is set, the menus are off, and the caller must call
// endcommand() on every path. On false there is nothing left to undo, because the failures after
// locking have called endcommand() themselves.
bool Form12::compilerun()
{
    if (edittextboxpro1->isempty()) {
        notice("The editor is empty.", msginfo);
        return false;
    }
    if (unnamed())
        menusaveas();
    // Still unnamed means that Save As was cancelled or failed, so there is no file to compile.
    if (unnamed())
        return false;
    // The lock is complete before yieldonce() lets events through; otherwise a second F7 waiting
    // in the queue could start a compile inside this one.
    busy = true;
    disablebasicmenus();
    edittextboxpro1->setenabled(false);
    yieldonce();

    const QString name = filename();
    // The editor is disabled by now, so the file written here and the text handed to the compiler
    // below hold the same source.
    if (!savetext(folder + name)) {
        edittextboxpro1->setenabled(true);
        endcommand();
        return false;
    }
    // A reference, so the assignment below changes the compiler's own environment. It is filled
    // anew for each run because the clock frequency and the folder may have changed since the last
    // one.
    compilerenvironment &environment = basic->environment();
    environment = {apptitle, links.appversion, getclockfrequency(sim.clockfrequency), folder};
    basic->runbasiccompiler(name, edittextboxpro1->text());

    edittextboxpro1->setenabled(true);
    yieldonce();
    buildexplorer();
    if (basic->result().compileerrorline > 0) {
        // The mark is set before endcommand(), which may close the window.
        markcompileerror();
        endcommand();
        return false;
    }
    reloadgeneratedasm(name);
    return true;
}

void Form12::markcompileerror()
{
    const int32_t line = basic->result().compileerrorline;
    if (line == 0)
        return;
    yieldonce();
    edittextboxpro1->markline(line);
    yieldonce();
    edittextboxpro1->gotoline(line);
}

void Form12::reloadgeneratedasm(const QString &name)
{
    // Only the assembler file just generated matters: for the base "blink" in "C:/p/" that is
    // "C:/p/blink.asm". Both paths are compared in lower case, so a remembered "c:/P/Blink.asm"
    // matches as well.
    const QString generated = folder + basicbase(name) + ".asm";
    if (links.reloadasmwindow && getsetting(settings::autostartasmfile).toLower() == generated.toLower())
        links.reloadasmwindow();
}

bool Form12::assemblegenerated(const QString &base)
{
    // A new assembler for each run, so its error list belongs to this source alone. On failure the
    // list is shown here, and the caller only has to release the lock and return.
    assembler translator;
    const int32_t errors = translator.assemblegenerated(folder + base);
    if (errors == 0)
        return true;
    dialog.mymsgbox("Assembly was not successful.\r\nGenerated assembler source contains " + QString::number(errors) +
                        " errors.\r\n\r\n" + translator.assemblererrorlist(),
                    msginfo);
    return false;
}

QString Form12::outputlines(const QString &base) const
{
    QString text = basic->result().message + "\r\nListing file: " + folder + base + ".lst" +
                   "\r\nGenerated OBJ file: " + folder + base + ".obj";
    // The listing and OBJ lines are included whatever this setting says; only the HEX line depends
    // on it.
    if (generatehexsetting() == QLatin1String("ON"))
        text += "\r\nGenerated HEX file: " + folder + base + ".hex";
    return text;
}

void Form12::menucompile()
{
    // busy is tested before anything else because events let through during a compile can deliver
    // this command again.
    if (busy || !compilerun())
        return;
    // The message comes after the unlocking, so a close that was waiting is carried out before it
    // appears.
    endcommand();
    notice(basic->result().message, msginfo);
}

void Form12::menucompileassemble()
{
    if (busy || !compilerun())
        return;
    const QString base = basicbase(filename());
    if (!assemblegenerated(base)) {
        endcommand();
        return;
    }
    endcommand();
    notice(outputlines(base), msginfo);
}

void Form12::menucompileassembleload()
{
    // F9 may be pressed while a retry is waiting. Stopping the timer keeps that retry from running
    // the command a second time.
    Timer1.stop();
    if (busy)
        return;
    // Waits by timer and not in a loop, so the event loop keeps running while the simulation
    // stops. Each try asks for the stop again: if it takes 500 ms, the tries at 0, 200 and 400 ms
    // find it running and the one at 600 ms goes on to compile.
    if (getsettingnum(settings::assembleandloadstopssimulation) == 1 && sim.run.simulationrunning) {
        sim.menustop();
        Timer1.start();
        return;
    }
    if (!compilerun())
        return;
    const QString base = basicbase(filename());
    if (!assemblegenerated(base)) {
        endcommand();
        return;
    }
    // Needed in spite of the test above: with the stop option off a running simulation gets this
    // far, and one may have started while the compile let events through. The compiled and
    // assembled files remain; only the loading is left out.
    if (sim.run.simulationrunning) {
        notice("Please stop the simulation first.", msginfo);
        endcommand();
        return;
    }
    // The main window's menus stay locked from clearing the memory until the load has returned, so
    // no command from there can come between the two.
    if (links.mainmenus)
        links.mainmenus->disablemainmenus();
    // The program loader reads from the last folder, which is the source's.
    if (programs.lastpath != folder)
        choosefolder(folder);
    programs.clearmemory();
    programs.loadprogramfile(base + ".obj");
    if (links.mainmenus)
        links.mainmenus->enablemainmenus();
    endcommand();
    const int32_t size = sim.m.programsize;
    notice(outputlines(base) + "\r\nTotal " + QString::number(size) + " (" + kilobytes(size) + "K) bytes loaded.",
           msginfo);
}

// ---- the compiler's windows ----

void Form12::showcompilerwarnings(const QString &warnings)
{
    // The kestrel:: is required: without it the lookup would stop at this member function of the
    // same name.
    kestrel::showcompilerwarnings(warnings, showwarnings == 1, sim.formopen[warningswindow], *files,
                                  [this](int line) { focusline(line); });
}

void Form12::showincludedfile(const QString &path, int32_t line) { showsecondeditor(links)->prikazifajl(path, line); }

void Form12::focusline(int line)
{
    // A line of 0 or less leaves the caret alone and only brings the window to the front.
    if (line > 0)
        edittextboxpro1->gotoline(line);
    show();
    raise();
    activateWindow();
    edittextboxpro1->windowhandle()->setFocus();
}

// ---- closing ----

void Form12::closeEvent(QCloseEvent *event)
{
    // A compile gives the event queue turns: the window hides until it has ended.
    if (busy) {
        // endcommand() sees this flag and calls close() again, which comes back here with busy
        // cleared.
        closepending = true;
        hide();
        event->ignore();
        return;
    }
    closing();
    // Null when no second editor is open. It is closed after this window's own question has been
    // answered, and this window closes whatever the second one does.
    if (QWidget *second = openwindow(secondeditorwindow))
        second->close();
    event->accept();
}

Form12 *showbasicwindow(const basicwindowlinks &links)
{
    return raiseorcreate<Form12>(basiccompilerwindow, links);
}

} // namespace kestrel
