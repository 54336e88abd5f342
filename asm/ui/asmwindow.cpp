/*
 * Runs the assembler window: a source pane above a read-only listing pane, a movable bar between
 * them, and two ways to assemble. Both ways save the source pane first and work from that file,
 * then load the listing into the lower pane. The integrated assembler also gives an error list,
 * whose lines are marked in both panes; from TASM only a count is read. Both let events run
 * meanwhile, so handlers can be entered again, and the assembling flag keeps a second run, an
 * automatic load or a close from cutting in.
 */
#include "asm/ui/asmwindow.h"

#include "asm/asmkeywords.h"
#include "asm/tasmcall.h"
#include "asm/ui/asmfiledialogs.h"
#include "common/dialogs.h"
#include "common/editor/editorsearch.h"
#include "common/editor/editorsetupapply.h"
#include "common/editor/edittextboxpro.h"
#include "common/filehelpers.h"
#include "common/mainmenulock.h"
#include "common/numbertext.h"
#include "common/settingsstore.h"
#include "common/themepalette.h"
#include "common/twips.h"
#include "common/ui/boxedlabel.h"
#include "common/ui/menutable.h"
#include "common/ui/themecolors.h"
#include "common/ui/windowplacement.h"
#include "common/ui/windowregistry.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>

#include <algorithm>
#include <iterator>

namespace kestrel {

namespace {

const QString untitled = QStringLiteral("UNTITLED");
const QString captionstart = QStringLiteral("Assembler - ");

constexpr int lowestline = 2500;  // "Assembler Line Position", ten-thousandths of the client height
constexpr int highestline = 7500;
constexpr int retryinterval = 200; // ms between the tries of Assemble & Load while a run stops
// A line number meant to lie beyond the end of a listing, so that scrolling to it shows the last
// lines.
constexpr int endofpane = 1000000;

// Extensions of the program's own outputs, which Open refuses as sources.
const QStringList refusedextensions = {QStringLiteral(".hex"), QStringLiteral(".obj"), QStringLiteral(".lst")};

// Keeps the bar between a quarter and three quarters of the height, whatever the store holds: 0
// gives 2500 and 9000 gives 7500.
int storedlineposition() { return std::clamp(getsettingnum(settings::assemblerlineposition), lowestline, highestline); }

} // namespace

// Members are initialised in the order of their declaration, so ownfiles must be declared ahead of
// files, which may point into it. ownfiles stays null when the caller brings its own dialogs;
// those must outlive the window.
Form6::Form6(const asmwindowlinks &links)
    : sim(links.sim), programs(links.programs), dialog(links.dialog), mainmenus(links.mainmenus), search(links.dialog),
      ownfiles(links.files ? nullptr : standardasmfiledialogs()),
      files(links.files ? links.files : ownfiles.get())
{
    setObjectName("Form6");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(captionstart + untitled);

    buildmenus();
    buildclient();
    Timer1.setSingleShot(true);
    Timer1.setInterval(retryinterval);
    connect(&Timer1, &QTimer::timeout, this, &Form6::menuassembleload);

    setMinimumSize(twipstopixels(5000), twipstopixels(6000));
    // A default size only; place comes later, so that a stored placement can override it.
    resize(twipstopixels(9600), twipstopixels(7200));

    settheme();
    place();
    generatehex = getsetting(settings::generatehex);
    // setChecked does not emit triggered, so showing the stored choice does not write it back
    // through menusavehex.
    menusavehexitem->setChecked(generatehex == "ON");

    // The window is entered as open before setupeditors, which lets events run while the
    // constructor is still at work.
    sim.formopen[assemblerwindow] = true;
    registerwindow(assemblerwindow, this);
    setupeditors();
    // Comes last because setupeditors empties the source pane and would wipe out a file loaded
    // earlier.
    if (roundhalfeven(leadingnumber(getsetting(settings::autostartasm).toStdString())) == 1)
        autostartload();
}

// Defined here, where asmfiledialogs is a complete type, as deleting ownfiles requires.
Form6::~Form6() = default;

// ---- building ----

void Form6::buildmenus()
{
    // The menus are built before the panes exist. That works because the handlers capture the
    // window and read edittextboxpro1 only when a command is triggered.
    menu1 = addmenu(menuBar(), "menu1", "&File",
                    {{"menunew", "&New", Qt::CTRL | Qt::Key_N, [this] { menunew(); }},
                     {"menuopen", "&Open", Qt::CTRL | Qt::Key_O, [this] { menuopen(); }},
                     {"menusave", "&Save", Qt::CTRL | Qt::Key_S, [this] { menusave(); }},
                     {"menusaveas", "Save &As", {}, [this] { menusaveas(); }},
                     {"menuprint", "&Print Source", Qt::CTRL | Qt::Key_P, [this] { menuprint(); }},
                     {"menuprint2", "Print Listing", {}, [this] { menuprint2(); }}});
    menu2 = addmenu(menuBar(), "menu2", "&Edit",
                    {{"menuundo", "&Undo", Qt::CTRL | Qt::Key_Z, [this] { edittextboxpro1->undo(); }},
                     {"menucopy", "&Copy", Qt::CTRL | Qt::Key_C, [this] { edittextboxpro1->copy(); }},
                     {"menucut", "Cu&t", Qt::CTRL | Qt::Key_X, [this] { edittextboxpro1->cut(); }},
                     {"menupaste", "&Paste", Qt::CTRL | Qt::Key_V, [this] { edittextboxpro1->paste(); }},
                     {"menufind", "&Find", Qt::CTRL | Qt::Key_F, [this] { menufind(); }},
                     {"menufindnext", "Find &Next", QKeyCombination(Qt::Key_F3), [this] { menufindnext(); }},
                     {"menureplace", "R&eplace All", Qt::CTRL | Qt::Key_H, [this] { menureplace(); }},
                     {"menuformat", "Format Text", QKeyCombination(Qt::Key_F12),
                      [this] { edittextboxpro1->formattext(); }}});
    menu3 = addmenu(menuBar(), "menu3", "&Tools",
                    {{"menuassemble", "&Assemble", QKeyCombination(Qt::Key_F7), [this] { menuassemble(); }},
                     {"menuassembleload", "Assemble && &Load", QKeyCombination(Qt::Key_F8),
                      [this] { menuassembleload(); }},
                     {"menutasm", "Assemble With TASM", QKeyCombination(Qt::Key_F9), [this] { menutasm(); }}});
    menu4 = menuBar()->addMenu("&Options");
    menu4->setObjectName("menu4");
    menusavehexitem = menu4->addAction("Generate HEX File Also");
    menusavehexitem->setObjectName("menusavehex");
    menusavehexitem->setCheckable(true);
    connect(menusavehexitem, &QAction::triggered, this, &Form6::menusavehex);

    menu5 = menuBar()->addAction("&Go To Next Error");
    menu5->setObjectName("menu5");
    // Shown by assemble when there were errors, and hidden again by clearerrormarks.
    menu5->setVisible(false);
    connect(menu5, &QAction::triggered, this, &Form6::menugotonexterror);
}

void Form6::buildclient()
{
    client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);
    // The client area has no layout object; its resize events reach layoutclient through this
    // filter.
    client->installEventFilter(this);

    edittextboxpro1 = new edittextboxpro(client);
    edittextboxpro1->setObjectName("edittextboxpro1");
    edittextboxpro2 = new edittextboxpro(client);
    edittextboxpro2->setObjectName("edittextboxpro2");
    // The filter sits on each pane's inner window, the one that takes the focus, so that
    // eventFilter can tell which pane the wheel should scroll.
    for (edittextboxpro *pane : {edittextboxpro1, edittextboxpro2})
        pane->windowhandle()->installEventFilter(this);
    connect(edittextboxpro1, &edittextboxpro::newline, this, &Form6::autoindent);
    connect(edittextboxpro1, &edittextboxpro::mousebutton, this, [this](int button, int, int x, int y) {
        if (button == 2)
            menu2->popup(edittextboxpro1->windowhandle()->mapToGlobal(QPoint(x, y)));
    });

    razdelnik = new QFrame(client);
    razdelnik->setObjectName("razdelnik");
    razdelnik->setFrameShape(QFrame::Box);
    razdelnik->setCursor(Qt::SizeVerCursor);
    paintbackground(razdelnik, 0xE0E0E0);
    razdelnik->installEventFilter(this);

    auto *panel = new QGroupBox(QStringLiteral("Assembling in progress..."), client);
    panel->setObjectName("Frame1");
    panel->resize(twipstopixels(2715), twipstopixels(1275));
    Label1 = boxedlabel(panel, "Label1", 270, 360, 2175);
    Label2 = boxedlabel(panel, "Label2", 630, 780, 1455);
    panel->hide();
    // The panel belongs to no layout: layoutclient centres it, and the assembling methods show and
    // hide it.
    Frame1 = panel;
}

void Form6::place() { restoreplacement(this, assemblerwindow, keeps::positionandsize); }

// Shows the window, then gives both panes their settings, assembler mode and keywords. The source
// pane goes through initasmkeywords and the listing pane through resendasmkeywords, in that order.
// Both panes end up empty, so text must be loaded after this call.
void Form6::setupeditors()
{
    show();
    yieldevents();
    clearerrormarks();

    applyasmeditorsettings(*edittextboxpro1);
    edittextboxpro1->cleartext();
    edittextboxpro1->setmode(assemblermode);
    edittextboxpro1->resetkeywords();
    initasmkeywords(edittextboxpro1);
    closeasmkeywords();
    edittextboxpro1->cleartext();

    applyasmeditorsettings(*edittextboxpro2);
    edittextboxpro2->cleartext();
    edittextboxpro2->setmode(assemblermode);
    edittextboxpro2->setreadonly(true);
    edittextboxpro2->resetkeywords();
    resendasmkeywords(edittextboxpro2);
    edittextboxpro2->cleartext();
    // The listing takes the focus by a click but not by the Tab key, so tabbing does not lead out
    // of the source into it.
    edittextboxpro2->windowhandle()->setFocusPolicy(Qt::ClickFocus);

    edittextboxpro1->windowhandle()->setFocus();
}

// Reads the palette anew at each call, so it can be repeated after a change of theme. It needs the
// widgets that buildclient makes.
void Form6::settheme()
{
    paintbackground(this, themepalette.windowback);
    paintbackground(client, themepalette.windowback);
    paintcolors(Frame1, themepalette.captionback, themepalette.captiontext);
    paintcolors(Label1, themepalette.valueback, themepalette.valuetext);
    paintcolors(Label2, themepalette.valueback, themepalette.valuetext);
}

// ---- layout and the splitter ----

void Form6::layoutclient()
{
    // A minimised window has no useful client size to divide.
    if (isMinimized())
        return;
    layoutinprogress = true;
    const int position = storedlineposition();
    // Writes the clamped value back, so a setting out of range is corrected in the store too.
    savesettingnum(settings::assemblerlineposition, position);
    const int width = client->width();
    const int height = client->height();
    const int top = roundhalfeven(static_cast<double>(height) * position / 10000.0);
    // The bar starts at top, with the upper pane ending 7 pixels above and the lower one starting
    // 8 below. With a height of 800 and position 5000, top is 400, the upper pane is 393 high and
    // the lower one covers 408 to 800. The max keeps heights from going negative in a very small
    // window.
    edittextboxpro1->setGeometry(0, 0, width, std::max(0, top - 7));
    razdelnik->setGeometry(0, top, width, twipstopixels(75));
    edittextboxpro2->setGeometry(0, top + 8, width, std::max(0, height - (top + 8)));
    Frame1->move((width - Frame1->width()) / 2, (height - Frame1->height()) / 2);
    layoutinprogress = false;
}

// The pointer's y is relative to the bar, which itself moves during the drag, so the new top is
// the bar's y plus the distance from the point where it was grabbed. A bar at 400 grabbed at 2,
// with the pointer now at 42, goes to 440; in a height of 800 that is position 5500. The result
// goes through the settings store, from which layoutclient reads it back.
void Form6::dragsplitter(int pointery)
{
    const int height = client->height();
    // A height of 0 would divide by zero below.
    if (layoutinprogress || height <= 0)
        return;
    const int position =
        roundhalfeven(static_cast<double>(razdelnik->y() + pointery - splitterstarty) * 10000.0 / height);
    savesettingnum(settings::assemblerlineposition, std::clamp(position, lowestline, highestline));
    layoutclient();
}

// Serves three kinds of watched objects: the client area for resizing, the bar for dragging and
// the panes for focus. Mouse presses, moves and releases on the bar are consumed here; everything
// else goes on to the base class.
bool Form6::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == client && event->type() == QEvent::Resize) {
        layoutclient();
    } else if (watched == razdelnik) {
        const auto mousey = [event] { return qRound(static_cast<QMouseEvent *>(event)->position().y()); };
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            splitterdragging = true;
            splitterstarty = mousey();
            return true;
        case QEvent::MouseMove:
            if (splitterdragging)
                dragsplitter(mousey());
            return true;
        case QEvent::MouseButtonRelease:
            splitterdragging = false;
            return true;
        default:
            break;
        }
    } else if (event->type() == QEvent::FocusIn) {
        // Nothing resets this when the focus leaves, so the wheel keeps scrolling the pane that
        // had it last.
        focusedpane = watched == edittextboxpro1->windowhandle() ? 1 : 2;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- focus, wheel, activation ----

void Form6::MouseWheel(int32_t, int32_t rotation, int32_t, int32_t)
{
    edittextboxpro *pane = focusedpane == 1 ? edittextboxpro1 : edittextboxpro2;
    if (rotation < 0)
        pane->scrolldown();
    else
        pane->scrollup();
}

void Form6::changeEvent(QEvent *event)
{
    if (edittextboxpro2) // the window's events begin before its editors are made
        followactivation(this, event, edittextboxpro1->windowhandle(), edittextboxpro2->windowhandle());
    QMainWindow::changeEvent(event);
}

void Form6::autoindent()
{
    // Repeats the tabs that leadingtabs finds on the current line; without any, nothing is
    // inserted and the text stays untouched.
    const QString tabs = leadingtabs(edittextboxpro1->linetext());
    if (!tabs.isEmpty())
        edittextboxpro1->inserttext(tabs);
}

// ---- the window's file ----

void Form6::setfile(const QString &folderpath, const QString &name)
{
    // The folder has to end in its separator, because paths are made by plain joining, as in
    // menusaveas. An empty name marks the source as untitled, and saving, assembling and printing
    // test for it.
    folder = folderpath;
    file = name;
    setWindowTitle(captionstart + (name.isEmpty() ? untitled : name));
}

void Form6::notice(const QString &text, int32_t style)
{
    dialog.notice(sim.options.showconfirmations ? "ON" : "OFF", assemblerwindow, text, style);
}

// Returns nothing: the callers go on with their work whatever the answer was.
void Form6::askforsave()
{
    if (edittextboxpro1->modified() &&
        dialog.mymsgbox("Assembler source has been modified.\r\nDo you want to save it?", msgyesno) == resultyes)
        menusave();
}

// Writes the source pane to the file, replacing the old one only once the
// new text is complete.
bool Form6::savesource(const QString &path)
{
    if (edittextboxpro1->savefile(path))
        return true;
    dialog.mymsgbox(filenotwritten(path), msgerror);
    return false;
}

bool Form6::loadsource(const QString &path)
{
    // A failed load returns before the name, the marks and the listing are touched, so these still
    // belong to the earlier file.
    if (!edittextboxpro1->loadfile(path)) {
        dialog.mymsgbox("The file " + path + " could not be read.", msgerror);
        return false;
    }
    setfile(folderof(path), QFileInfo(path).fileName());
    clearerrormarks();
    edittextboxpro2->cleartext();
    return true;
}

void Form6::menunew()
{
    // Must come before setfile, since saving needs the old name.
    askforsave();
    clearerrormarks();
    setfile({}, {});
    edittextboxpro2->cleartext();
    edittextboxpro1->cleartext();
    // Without a remembered file, the next automatic load finds nothing to open.
    savesetting(settings::autostartasmfile, "");
}

void Form6::menuopen()
{
    askforsave();
    // The question above may lead to Save As, which changes lastpath; it is read only now, so the
    // dialog opens in the newer folder.
    const QString path = files->opensource(this, programs.lastpath);
    if (path.isEmpty())
        return;
    // Compares the last four characters in lower case, so "PROG.HEX" is refused as well.
    if (refusedextensions.contains(path.right(4).toLower())) {
        notice("This extension is not allowed for assembler source files.", msginfo);
        return;
    }
    programs.setlastpath(folderof(path));
    // The file is remembered for the automatic load only once it could be read, while the folder
    // is remembered either way.
    if (loadsource(path))
        savesetting(settings::autostartasmfile, path);
}

void Form6::autostartload()
{
    const QString path = getsetting(settings::autostartasmfile);
    if (path.isEmpty() || assembling)
        return;
    if (!QFileInfo(path).isFile()) {
        // A file that is gone is forgotten, so later starts do not look for it again.
        savesetting(settings::autostartasmfile, "");
        return;
    }
    // No save question: after a compile the file holds what the compiler has
    // just written, and saving the pane's older text would write over it.
    programs.setlastpath(folderof(path));
    loadsource(path);
}

void Form6::menusave()
{
    // menusaveas sets the name and the remembered file itself, so nothing is left to do after it.
    if (file.isEmpty()) {
        menusaveas();
        return;
    }
    clearerrormarks();
    if (savesource(filepath()))
        savesetting(settings::autostartasmfile, filepath());
}

void Form6::menusaveas()
{
    const QString chosen = files->savesourceas(this, programs.lastpath);
    if (chosen.isEmpty())
        return;
    const QString chosenfolder = folderof(chosen);
    programs.setlastpath(chosenfolder);
    // The extension is replaced, so "prog.txt" becomes "prog.asm". The file dialog knew only the
    // name as chosen, which is why the question about overwriting is asked here for the final
    // path.
    const QString name = namebeforedot(QFileInfo(chosen).fileName()) + ".asm";
    const QString path = chosenfolder + name;
    if (QFileInfo::exists(path) &&
        dialog.mymsgbox("Do you want to overwrite existing file " + path + "?", msgyesno) != resultyes)
        return;
    clearerrormarks();
    if (!savesource(path))
        return;
    // The name changes only after a successful write. A cancelled, declined or failed Save As
    // leaves it as it was, and assemble and menutasm rely on that when they test for an empty name
    // afterwards.
    setfile(chosenfolder, name);
    notice("File " + path + " saved.", msgok);
    savesetting(settings::autostartasmfile, path);
}

// ---- edit commands ----

void Form6::menufind() { search.find(*edittextboxpro1); }

void Form6::menufindnext() { search.findnext(*edittextboxpro1); }

void Form6::menureplace() { search.replaceall(*edittextboxpro1); }

// ---- assembling ----

void Form6::disableasmmenus()
{
    // menu5 is not in the list: both assembling methods call clearerrormarks first, which has
    // hidden it.
    for (QMenu *menu : {menu1, menu2, menu3, menu4})
        menu->menuAction()->setEnabled(false);
    yieldevents();
    yieldevents();
}

void Form6::enableasmmenus()
{
    for (QMenu *menu : {menu1, menu2, menu3, menu4})
        menu->menuAction()->setEnabled(true);
    yieldevents();
    yieldevents();
}

void Form6::clearerrormarks()
{
    menu5->setVisible(false);
    edittextboxpro1->clearmarks();
    edittextboxpro2->clearmarks();
}

void Form6::showprogress(const QString &stage, const QString &line)
{
    Label1->setText(stage);
    Label2->setText(line);
}

// Runs whatever is queued, user input and timers included, so any handler of the window may be
// entered during this call. Set the state that guards against this before yielding.
void Form6::yieldevents() { QCoreApplication::processEvents(); }

// Returns the number of errors, or -1 when no assembly took place: one already under way, an empty
// pane, no file name or a failed save. menuassembleload therefore goes on only at exactly 0.
int32_t Form6::assemble()
{
    if (assembling)
        return -1;
    if (edittextboxpro1->isempty()) {
        notice("The editor is empty.", msginfo);
        return -1;
    }
    if (file.isEmpty())
        menusaveas();
    // Still empty when Save As was cancelled or failed.
    if (file.isEmpty())
        return -1;
    clearerrormarks();
    edittextboxpro2->cleartext();
    const QString source = filepath();
    // The assembler is given the path and not the pane's text, so without a successful save it
    // would work on older text.
    if (!savesource(source))
        return -1;
    asm_.generatehex = generatehex;
    asm_.deleteoutputs(source);

    // Set before the first yield below, so that commands arriving there find the run already under
    // way.
    assembling = true;
    disableasmmenus();
    Frame1->raise();
    Frame1->show();
    edittextboxpro1->setenabled(false);
    edittextboxpro2->setenabled(false);
    for (int turn = 0; turn < 5; ++turn)
        yieldevents();

    const int32_t errors = asm_.assemblefile(source, assemblymode::withprogress, this);

    Frame1->hide();
    edittextboxpro1->setenabled(true);
    edittextboxpro2->setenabled(true);
    // Must precede the clean-up after errors: the pane keeps the listing even when the output
    // files are deleted.
    edittextboxpro2->loadfile(outputbase(source) + ".lst");
    edittextboxpro2->scrolltoline(endofpane);
    yieldevents();
    markerrors();
    enableasmmenus();
    assembling = false;

    if (errors != 0) {
        dialog.mymsgbox("Assembly was not successful.\r\nYour assembler source contains " + QString::number(errors) +
                            " errors.",
                        msginfo);
        asm_.deleteoutputs(source);
    }
    menu5->setVisible(errors != 0);
    return errors;
}

void Form6::markerrors()
{
    const std::vector<asmerror> &errors = asm_.asmerrorlist();
    // The calls of front below need at least one error.
    if (errors.empty())
        return;
    for (const asmerror &error : errors) {
        yieldevents();
        // Each error carries two line numbers, since a line of the source and its line in the
        // listing need not have the same one.
        edittextboxpro1->markline(error.line);
        edittextboxpro2->markline(error.listingline);
    }
    yieldevents();
    // Overrides the scroll to the end made by assemble, so with errors both panes show the first
    // one and without errors the listing shows its end.
    edittextboxpro1->gotoline(errors.front().line);
    edittextboxpro2->gotoline(errors.front().listingline);
    edittextboxpro1->windowhandle()->setFocus();
}

void Form6::menuassemble() { assemble(); }

// May run several times for one command. If a simulation is running and the setting asks for it,
// each pass requests a stop and starts the one-shot timer, which calls this method again after 200
// ms, until the simulation has ended. Only then does it assemble and load.
void Form6::menuassembleload()
{
    // Pressing the command again while a retry is waiting replaces that retry, so there is never a
    // second one pending.
    Timer1.stop();
    if (assembling) {
        // A retry that comes while an assembly is under way waits for the next tick.
        Timer1.start();
        return;
    }
    if (getsettingnum(settings::assembleandloadstopssimulation) == 1 && sim.run.simulationrunning) {
        sim.menustop();
        Timer1.start();
        return;
    }
    if (assemble() != 0)
        return;
    // Checked after assembling, because the setting may leave a running simulation alone and
    // because one may have been started while events were served.
    if (sim.run.simulationrunning) {
        notice("Please stop the simulation first.", msginfo);
        return;
    }
    if (mainmenus)
        mainmenus->disablemainmenus();
    // The program loader reads from the last folder, which is the source's.
    if (programs.lastpath != folder)
        programs.setlastpath(folder);
    programs.clearmemory();
    // The loader gets a bare file name, so lastpath must already be the source's folder.
    programs.loadprogramfile(QFileInfo(outputbase(file) + ".obj").fileName());
    if (mainmenus)
        mainmenus->enablemainmenus();
}

// ---- the outside TASM assembler ----

void Form6::menutasm()
{
    if (assembling)
        return;
    QString program = locatetasm(getsetting(settings::tasmpath));
    if (program.isEmpty()) {
        const QString chosen = files->locatetasm(this, QStringLiteral("/usr/local/bin/"));
        if (chosen.isEmpty() || !QFileInfo(chosen).isFile()) {
            notice("The file do not exist.", msginfo);
            return;
        }
        program = chosen;
        // Stored only once the chosen path is known to be a file, so a wrong choice does not
        // replace the setting.
        savesetting(settings::tasmpath, chosen);
    }
    if (edittextboxpro1->isempty()) {
        notice("The editor is empty.", msginfo);
        return;
    }
    // One such mark anywhere in the text is enough to refuse the whole source.
    if (edittextboxpro1->text().contains(";protected:")) {
        notice("A part of the assembler source is crypted by the integrated basic compiler.\r\n"
               "This assembler source can be assembled by the integrated assembler only.",
               msginfo);
        return;
    }
    if (file.isEmpty())
        menusaveas();
    if (file.isEmpty())
        return;
    clearerrormarks();
    edittextboxpro2->cleartext();
    const QString source = filepath();
    if (!savesource(source))
        return;
    const QString base = outputbase(source);
    // With the old outputs gone, readtasmoutputs can take the presence of both files as proof that
    // this run wrote them.
    deletefile(base + ".lst");
    deletefile(base + ".obj");

    assembling = true;
    disableasmmenus();
    edittextboxpro1->setenabled(false);
    edittextboxpro2->setenabled(false);
    showprogress("TASM", "is running...");
    Frame1->raise();
    Frame1->show();
    yieldevents();
    // Closing the program ends TASM as its time-out does.
    const tasmoutcome outcome = runtasm(program, source, base, getsettingnum(settings::tasmtimeout),
                                        [this] { return dialog.programclosing(); });
    Frame1->hide();
    edittextboxpro1->setenabled(true);
    edittextboxpro2->setenabled(true);
    enableasmmenus();

    if (outcome.what == tasmoutcome::finished)
        readtasmoutputs(base);
    else if (outcome.what != tasmoutcome::abandoned) // the program is closing: nothing more is shown
        dialog.mymsgbox(outcome.what == tasmoutcome::timedout
                            ? QStringLiteral("Error: Time-out while waiting TASM to complete the process.")
                            : "TASM could not be started: " + program + "\r\n" + outcome.error,
                        outcome.what == tasmoutcome::timedout ? msginfo : msgerror);
    // A finished run has its HEX file deleted in readtasmoutputs instead.
    if (outcome.what != tasmoutcome::finished)
        deletefile(base + ".hex"); // no output that disagrees with the source stays behind
    // Cleared only now, since readtasmoutputs yields to events and a close must still be refused
    // there.
    assembling = false;
    activateWindow();
}

void Form6::readtasmoutputs(const QString &base)
{
    showprogress("Processing", "generated files...");
    Frame1->show();
    yieldevents();
    const QString listing = base + ".lst", obj = base + ".obj";
    // Stays true when either file is missing, so the one that was written is deleted too.
    bool failed = true;
    if (QFileInfo::exists(listing) && QFileInfo::exists(obj)) {
        edittextboxpro2->loadfile(listing);
        edittextboxpro2->scrolltoline(endofpane);
        // Counts from the text just loaded into the pane. The pane keeps that text for reading
        // even when the listing file is deleted below.
        const int32_t errors = tasmerrorcount(edittextboxpro2->text());
        failed = errors != 0;
        if (failed)
            dialog.mymsgbox("Assembly was not successful.\r\nYour assembler source contains " +
                                QString::number(errors) + " errors.",
                            msginfo);
    } else {
        // file holds no folder, so the message names the outputs without their path.
        const QString name = outputbase(file);
        dialog.mymsgbox("Assembly was not successful.\r\nTASM.EXE failed to generate the expected files " + name +
                            ".lst and " + name + ".obj!",
                        msginfo);
    }
    if (failed) {
        deletefile(listing);
        deletefile(obj);
    }
    // TASM writes no HEX file: one left from the integrated assembler would
    // not match the new outputs, and a stale program would be there to load.
    deletefile(base + ".hex");
    Frame1->hide();
}

void Form6::menugotonexterror()
{
    edittextboxpro1->nextmark();
    const int line = edittextboxpro1->currentline();
    const std::vector<asmerror> &errors = asm_.asmerrorlist();
    // Finds the first error with this line number; when a source line has several, the listing
    // goes to the first one's place.
    const auto match = std::find_if(errors.begin(), errors.end(), [line](const asmerror &e) { return e.line == line; });
    if (match != errors.end()) {
        edittextboxpro2->gotoline(match->listingline);
    } else {
        // With no error recorded for the line, the same line number in the listing serves as the
        // starting point for the search for its next mark.
        edittextboxpro2->gotoline(line);
        edittextboxpro2->nextmark();
    }
    edittextboxpro1->windowhandle()->setFocus();
}

void Form6::menusavehex()
{
    // The value is picked up by the next call of assemble, which copies it to the assembler.
    generatehex = menusavehexitem->isChecked() ? "ON" : "OFF";
    savesetting(settings::generatehex, generatehex);
}

// ---- printing ----

void Form6::printpane(edittextboxpro *pane, const QString &title, const QString &emptytext)
{
    // The printed title is made from the file name, so an untitled source cannot be printed.
    if (file.isEmpty()) {
        notice("Please save the file first.", msginfo);
        return;
    }
    const QString text = pane->text();
    if (text.isEmpty()) {
        notice(emptytext, msginfo);
        return;
    }
    files->print(this, title, text);
}

void Form6::menuprint() { printpane(edittextboxpro1, file, "The source editor is empty."); }

void Form6::menuprint2() { printpane(edittextboxpro2, namebeforedot(file) + ".lst", "The listing viewer is empty."); }

// ---- closing ----

void Form6::savepositions() { saveplacement(this, assemblerwindow, keeps::positionandsize); }

// Asks about saving while the window is still registered and whole, then stops a waiting retry so
// that it cannot assemble in a closing window. The placement is stored before the event is
// accepted, since the window is deleted once closed.
void Form6::closeEvent(QCloseEvent *event)
{
    // An assembly gives the event queue turns; the window stays until it has ended.
    if (assembling) {
        event->ignore();
        return;
    }
    askforsave();
    Timer1.stop();
    sim.formopen[assemblerwindow] = false;
    unregisterwindow(assemblerwindow);
    unhookmousewheel(this);
    savepositions();
    event->accept();
}

Form6 *showasmwindow(const asmwindowlinks &links)
{
    return raiseorcreate<Form6>(assemblerwindow, links);
}

} // namespace kestrel
