/*
 * Runs a window around one code editor: it builds the editor, turns the File and Edit commands
 * into editor and file dialog calls, and keeps the file name nowhere but in the window caption.
 * The folder is a separate member, so a full path is the folder followed by the name read back
 * from the caption. Save becomes Save As while there is no name, and a file command that succeeds
 * ends in filecommanddone(), where a derived window can react. The derived window builds its menus
 * from the item lists given here and then calls setupeditor() before any file is loaded.
 */
#include "basic/ui/basiceditorwindow.h"

#include "basic/basickeywords.h"
#include "basic/basicsourcefile.h"
#include "common/dialogs.h"
#include "common/editor/editorlinerules.h"
#include "common/editor/editorsetupapply.h"
#include "common/editor/edittextboxpro.h"
#include "common/filehelpers.h"
#include "common/settingsstore.h"
#include "common/themepalette.h"
#include "common/twips.h"
#include "common/ui/sourcefiledialogs.h"
#include "common/ui/themecolors.h"
#include "common/ui/windowplacement.h"
#include "common/ui/windowregistry.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>

namespace kestrel {

namespace {

constexpr int designheight = 6795; // twips
constexpr int lowestheight = 6000;

const sourcefilekind basicfiles{QStringLiteral("Open BASIC Source File"), QStringLiteral("Save BASIC Source As"),
                                QStringLiteral("Basic BAS files (*.bas);;All files (*.*)")};

} // namespace

// Dialogs given in the links are used as they are and stay the caller's; otherwise ownfiles
// creates and owns the standard ones. ownfiles is declared before files, so its pointer is ready
// when files is initialised. The narrowest width comes as a parameter because a virtual call in
// this constructor would not reach the derived class.
basiceditorwindow::basiceditorwindow(int number, const basicwindowlinks &links, int widthtwips, int minimumtwips)
    : number(number), sim(links.sim), programs(links.programs), dialog(links.dialog),
      ownfiles(links.files ? nullptr : standardsourcefiledialogs(basicfiles)),
      files(links.files ? links.files : ownfiles.get()), search(links.dialog)
{
    setObjectName(QString("Form%1").arg(number));
    // Qt destroys the window after an accepted close, so a pointer to it must not be used past
    // that point.
    setAttribute(Qt::WA_DeleteOnClose);
    // The caption has to take its unnamed form early, since unnamed() and filename() look nowhere
    // else.
    setname({});
    client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);
    edittextboxpro1 = new edittextboxpro(client);
    edittextboxpro1->setObjectName("edittextboxpro1");
    connect(edittextboxpro1, &edittextboxpro::newline, this, &basiceditorwindow::autoindentline);
    // The position is relative to the editor's inner widget, hence the mapping to screen
    // coordinates. menu2 stays null until the derived class has built its menus, so that has to
    // happen before the window can be clicked.
    connect(edittextboxpro1, &edittextboxpro::mousebutton, this, [this](int button, int, int x, int y) {
        if (button == 2)
            menu2->popup(edittextboxpro1->windowhandle()->mapToGlobal(QPoint(x, y)));
    });
    setMinimumSize(twipstopixels(minimumtwips), twipstopixels(lowestheight));
    resize(twipstopixels(widthtwips), twipstopixels(designheight));
    settheme();
    restoreplacement(this, number, keeps::positionandsize);
    // closing() undoes this flag and the registration below.
    sim.formopen[number] = true;
    registerwindow(number, this);
}

basiceditorwindow::~basiceditorwindow() = default;

QString basiceditorwindow::basiccaptionfor(const QString &name) { return basiccaption(name); }

QString basiceditorwindow::filename() const { return unnamed() ? QString() : nameincaption(windowTitle()); }

bool basiceditorwindow::unnamed() const { return isunnamed(windowTitle()); }

void basiceditorwindow::settheme()
{
    paintbackground(this, themepalette.windowback);
    paintbackground(client, themepalette.windowback);
}

std::vector<menuitem> basiceditorwindow::filemenuitems()
{
    return {
        {"menunew", "&New", Qt::CTRL | Qt::Key_N, [this] { menunew(); }},
        {"menuopen", "&Open", Qt::CTRL | Qt::Key_O, [this] { menuopen(); }},
        {"menusave", "&Save", Qt::CTRL | Qt::Key_S, [this] { menusave(); }},
        {"menusaveas", "Save &As", {}, [this] { menusaveas(); }},
        {"menuprint", "&Print", Qt::CTRL | Qt::Key_P, [this] { menuprint(); }},
    };
}

std::vector<menuitem> basiceditorwindow::editmenuitems()
{
    return {
        {"menuundo", "&Undo", Qt::CTRL | Qt::Key_Z, [this] { edittextboxpro1->undo(); }},
        {"menucopy", "&Copy", Qt::CTRL | Qt::Key_C, [this] { edittextboxpro1->copy(); }},
        {"menucut", "Cu&t", Qt::CTRL | Qt::Key_X, [this] { edittextboxpro1->cut(); }},
        {"menupaste", "&Paste", Qt::CTRL | Qt::Key_V, [this] { edittextboxpro1->paste(); }},
        {"menufind", "&Find", Qt::CTRL | Qt::Key_F, [this] { search.find(*edittextboxpro1); }},
        {"menufindnext", "Find &Next", QKeyCombination(Qt::Key_F3), [this] { search.findnext(*edittextboxpro1); }},
        {"menureplace", "R&eplace All", Qt::CTRL | Qt::Key_H, [this] { search.replaceall(*edittextboxpro1); }},
    };
}

// With true the keywords are registered in full and the registration is closed; with false they
// are only sent again. The text is cleared before and after that, so a file loaded before this
// call would be lost.
void basiceditorwindow::setupeditor(bool firstregistration)
{
    show();
    yieldonce();
    applybasiceditorsettings(*edittextboxpro1);
    edittextboxpro1->cleartext();
    edittextboxpro1->setmode(basicmode);
    edittextboxpro1->resetkeywords();
    if (firstregistration) {
        initbasickeywords(edittextboxpro1);
        closebasickeywords();
    } else {
        resendbasickeywords(edittextboxpro1);
    }
    edittextboxpro1->cleartext();
    edittextboxpro1->windowhandle()->setFocus();
}

// The waiting events can include key presses and a request to close, so other commands may run
// inside this call. A caller that must not be entered twice sets its guard first, as compilerun()
// does with busy.
void basiceditorwindow::yieldonce() { QCoreApplication::processEvents(); }

// Messages sent this way carry the showconfirmations option with them. Questions and file errors
// go straight to mymsgbox() without it.
void basiceditorwindow::notice(const QString &text, int32_t style)
{
    dialog.notice(sim.options.showconfirmations ? "ON" : "OFF", number, text, style);
}

// ---- files ----

void basiceditorwindow::askforsave()
{
    // For an unnamed text a Yes leads through menusave() to Save As, so a second dialog can follow
    // this one.
    if (edittextboxpro1->modified() &&
        dialog.mymsgbox("Basic source has been modified.\r\nDo you want to save it?", msgyesno) == resultyes)
        menusave();
}

// The editor writes through a temporary file renamed over the old one: a
// failed save leaves the old file and the text as they were.
bool basiceditorwindow::savetext(const QString &path)
{
    if (clearsmarksonfiles())
        edittextboxpro1->clearmarks();
    if (edittextboxpro1->savefile(path))
        return true;
    dialog.mymsgbox(filenotwritten(path), msgerror);
    return false;
}

bool basiceditorwindow::loadtext(const QString &path)
{
    if (clearsmarksonfiles())
        edittextboxpro1->clearmarks();
    edittextboxpro1->cleartext();
    if (edittextboxpro1->loadfile(path))
        return true;
    dialog.mymsgbox("The file " + path + " could not be read.", msgerror);
    return false;
}

void basiceditorwindow::menunew()
{
    // The question comes before the name is dropped, so that a Yes still saves under the old name.
    askforsave();
    setname({});
    if (clearsmarksonfiles())
        edittextboxpro1->clearmarks();
    edittextboxpro1->cleartext();
    filecommanddone({});
}

void basiceditorwindow::menuopen()
{
    askforsave();
    const QString path = files->opensource(this, dialogfolder());
    // A cancelled dialog leaves the text, the name and the folder as they are.
    if (path.isEmpty())
        return;
    // Two folders are kept: choosefolder() sets where the derived window's dialogs start, while
    // folder is the one that later saves are written to.
    choosefolder(folderof(path));
    folder = folderof(path);
    if (!loadtext(path))
        return;
    setname(QFileInfo(path).fileName());
    filecommanddone(path);
}

void basiceditorwindow::menusave()
{
    if (unnamed()) {
        menusaveas();
        return;
    }
    // The folder ends in "/", so joining is enough: "C:/src/" and "blink.bas" give
    // "C:/src/blink.bas".
    const QString path = folder + filename();
    if (savetext(path))
        filecommanddone(path);
}

void basiceditorwindow::menusaveas()
{
    const QString chosen = files->savesourceas(this, dialogfolder());
    if (chosen.isEmpty())
        return;
    const QString chosenfolder = folderof(chosen);
    choosefolder(chosenfolder);
    // The overwrite question below is about the path built from this result, which is the one
    // written, and not about the path as picked in the dialog.
    const QString name = basicsaveasname(QFileInfo(chosen).fileName());
    const QString path = chosenfolder + name;
    if (QFileInfo::exists(path) &&
        dialog.mymsgbox("Do you want to overwrite existing file " + path + "?", msgyesno) != resultyes)
        return;
    if (!savetext(path))
        return;
    // The window takes on the new folder and name only after the write has succeeded. A refused
    // overwrite or a failed save therefore leaves it on its earlier file, though the dialogs
    // already start in the chosen folder.
    folder = chosenfolder;
    setname(name);
    notice("File " + path + " saved.", msgok);
    filecommanddone(path);
}

void basiceditorwindow::menuprint()
{
    if (unnamed()) {
        notice("Please save the file first.", msginfo);
        return;
    }
    // The text comes from the editor and not from the file, so changes not yet saved are printed
    // too.
    const QString text = edittextboxpro1->text();
    if (text.isEmpty()) {
        notice("The editor is empty.", msginfo);
        return;
    }
    files->print(this, filename(), text);
}

// ---- editor events, wheel, layout, closing ----

void basiceditorwindow::autoindentline()
{
    const QString start = basicnewlinestart(edittextboxpro1->linetext());
    if (!start.isEmpty())
        edittextboxpro1->inserttext(start);
}

void basiceditorwindow::MouseWheel(int32_t, int32_t rotation, int32_t, int32_t)
{
    // Only the sign of the rotation counts: -120 and -360 each make one scrolldown() call, and 0
    // scrolls up.
    if (rotation < 0)
        edittextboxpro1->scrolldown();
    else
        edittextboxpro1->scrollup();
}

void basiceditorwindow::changeEvent(QEvent *event)
{
    if (edittextboxpro1) // the window's events begin before its editor is made
        followactivation(this, event, edittextboxpro1->windowhandle());
    QMainWindow::changeEvent(event);
}

void basiceditorwindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // While minimised the window has no useful size, so the editor keeps its last geometry.
    if (!isMinimized())
        layoutclient();
}

void basiceditorwindow::layoutclient()
{
    // Set at each layout because a derived window's minimum can change while it is open. If it
    // grows past the present width, Qt enlarges the window and resizeEvent() leads back here; that
    // pass sets the same minimum, so the calls end.
    setMinimumSize(twipstopixels(minimumwidthtwips()), twipstopixels(lowestheight));
    // The top 4 pixels stay free. The limit keeps the height from going negative: a client 3
    // pixels high gives 0, not -1.
    edittextboxpro1->setGeometry(0, 4, client->width(), std::max(client->height() - 4, 0));
}

void basiceditorwindow::savepositions() { saveplacement(this, number, keeps::positionandsize); }

// For use from a closeEvent(), while the editor still exists. The question comes first because a
// Yes runs a whole Save, which needs the text and the caption.
void basiceditorwindow::closing()
{
    askforsave();
    sim.formopen[number] = false;
    unregisterwindow(number);
    unhookmousewheel(this);
    savepositions();
}

} // namespace kestrel
