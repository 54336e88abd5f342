/*
 * Runs a disassembly from file to viewer to disk or printer. A load fills the program object and
 * puts its path in Label1; a disassembly turns that object into bytes in result, which the viewer
 * displays and the save and print commands reuse. The window passes itself to the engine as its
 * progress receiver, so events are processed in the middle of a run. The busy flag therefore turns
 * away other commands and closing until the work ends, and both load and disassembly set it before
 * their first yield.
 */
#include "asm/ui/disasmwindow.h"

#include "common/dialogs.h"
#include "common/filehelpers.h"
#include "common/settingsstore.h"
#include "common/themepalette.h"
#include "common/twips.h"
#include "common/ui/boxedlabel.h"
#include "common/ui/printtext.h"
#include "common/ui/themecolors.h"
#include "common/ui/windowfont.h"
#include "common/ui/windowplacement.h"
#include "common/ui/windowregistry.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace kestrel {

namespace {

constexpr int designwidth = 6855; // twips
constexpr int designheight = 4575;
// In pixels, unlike the two design sizes above; resizeEvent starts the viewer this far down.
constexpr int stripheight = 24; // pixels above the viewer: the "Loaded program" strip

// openprogram recognises the HEX filter by the first words of its text, so a change to this
// wording must be made there too.
const QString programfilter =
    QStringLiteral("Binary OBJ files (*.obj);;Intel HEX files (*.hex);;All files (*.*)");
const QString listingfilter = QStringLiteral("Listing LST files (*.lst);;All files (*.*)");
const QString sourcefilter = QStringLiteral("Assembler ASM files (*.asm);;All files (*.*)");

} // namespace

disasmfiledialogs::choice standarddisasmfiledialogs::openprogram(QWidget *parent, const QString &folder)
{
    QString filter;
    const QString path =
        QFileDialog::getOpenFileName(parent, QStringLiteral("Select Program File"), folder, programfilter, &filter);
    // The chosen filter decides the format, not the extension: a .hex file picked under "All
    // files" is returned with intelhex false and is loaded as OBJ.
    return {path, filter.startsWith(QStringLiteral("Intel HEX"))};
}

// menusave swaps the extension of the returned name, so a question from the dialog could concern a
// different file from the one written.
QString standarddisasmfiledialogs::savelisting(QWidget *parent, const QString &folder, bool source)
{
    // The window asks itself before it replaces a file.
    return QFileDialog::getSaveFileName(
        parent,
        source ? QStringLiteral("Save Disassembler Listing As Assembler Source")
               : QStringLiteral("Save Disassembler Listing As"),
        folder, source ? sourcefilter : listingfilter, nullptr, QFileDialog::DontConfirmOverwrite);
}

void standarddisasmfiledialogs::print(QWidget *parent, const QString &title, const QString &text)
{
    printwithdialog(parent, title, text);
}

// ownfiles is declared before files in the class and so is initialised first, which lets files
// point into it. When the caller supplies dialogs, ownfiles stays null and the caller keeps
// ownership.
Form9::Form9(const disasmwindowlinks &links)
    : sim(links.sim), programs(links.programs), dialog(links.dialog),
      ownfiles(links.files ? nullptr : std::make_unique<standarddisasmfiledialogs>()),
      files(links.files ? links.files : ownfiles.get()), program(std::make_unique<disasmprogram>())
{
    setObjectName("Form9");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Disassembler"));
    setFont(windowfont());
    buildmenus();
    buildclient();
    settheme();

    // The design height leaves out the menu bar, so its height is added. The resulting size is
    // also the minimum.
    resize(twipstopixels(designwidth), twipstopixels(designheight) + menuBar()->sizeHint().height());
    setMinimumSize(size());
    restoreplacement(this, disassemblerwindow, keeps::positionandsize);

    // closeEvent undoes both this flag and the registration.
    sim.formopen[disassemblerwindow] = true;
    registerwindow(disassemblerwindow, this);

    // Only the exact text "ON" turns the option on; an empty or different value counts as off.
    noopcodes = getsetting(settings::listingwithoutopcodes);
    menunoopcodesitem->setChecked(noopcodes == QLatin1String("ON"));
    show();
}

Form9::~Form9() = default;

void Form9::buildmenus()
{
    // A default key combination means no shortcut, which is how the checkable option item is
    // added.
    const auto add = [this](QMenu *menu, const char *name, const char *caption, QKeyCombination key,
                            void (Form9::*command)()) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(name);
        if (key != QKeyCombination())
            action->setShortcut(QKeySequence(key));
        connect(action, &QAction::triggered, this, command);
        return action;
    };
    menu1 = menuBar()->addMenu("&File");
    menu1->setObjectName("menu1");
    add(menu1, "menuopen", "&Load Program", Qt::CTRL | Qt::Key_L, &Form9::menuopen);
    add(menu1, "menusave", "&Save Listing", Qt::CTRL | Qt::Key_S, &Form9::menusave);
    add(menu1, "menuprint", "&Print", Qt::CTRL | Qt::Key_P, &Form9::menuprint);
    menu2 = menuBar()->addMenu("&Tools");
    menu2->setObjectName("menu2");
    add(menu2, "menudisassemble", "&Disassemble", Qt::CTRL | Qt::Key_D, &Form9::menudisassemble);
    menu3 = menuBar()->addMenu("&Options");
    menu3->setObjectName("menu3");
    menunoopcodesitem = add(menu3, "menunoopcodes", "Listing Without Opcodes", {}, &Form9::menunoopcodes);
    menunoopcodesitem->setCheckable(true);
}

// Creates the widgets and leaves the viewer's geometry and the progress frame's position to
// resizeEvent.
void Form9::buildclient()
{
    auto *client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);

    Label2 = boxedlabel(client, "Label2", 60, 60, 1275);
    Label2->setText(QStringLiteral("Loaded program"));
    Label1 = boxedlabel(client, "Label1", 1380, 60, 5415);

    RichTextBox1 = new QPlainTextEdit(client);
    RichTextBox1->setObjectName("RichTextBox1");
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Columns line up only in a fixed-pitch font; tab stops every 8 characters.
    RichTextBox1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Measured after the fixed-pitch font is set, because the width of a space depends on the
    // font.
    RichTextBox1->setTabStopDistance(8 * RichTextBox1->fontMetrics().horizontalAdvance(' '));

    Frame1 = new QGroupBox(QStringLiteral("Disassembling in progress..."), client);
    Frame1->setObjectName("Frame1");
    Frame1->resize(twipstopixels(2715), twipstopixels(1275));
    poruka1 = boxedlabel(Frame1, "poruka1", 240, 420, 2175);
    poruka2 = boxedlabel(Frame1, "poruka2", 600, 780, 1455);
    Frame1->hide();
}

void Form9::settheme()
{
    paintbackground(this, themepalette.windowback);
    paintbackground(centralWidget(), themepalette.windowback);
    paintcolors(Label2, themepalette.captionback, themepalette.captiontext);
    paintcolors(Frame1, themepalette.captionback, themepalette.captiontext);
    for (QLabel *label : {Label1, poruka1, poruka2})
        paintcolors(label, themepalette.valueback, themepalette.valuetext);
}

void Form9::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    const QWidget *client = centralWidget();
    // The height is held at zero or more: a client 20 pixels high would otherwise give 20 - 24 =
    // -4.
    RichTextBox1->setGeometry(0, stripheight, client->width(), std::max(0, client->height() - stripheight));
    Frame1->move((client->width() - Frame1->width()) / 2, (client->height() - Frame1->height()) / 2);
}

// Label1 is the window's only record of the loaded path, and an empty label means that no program
// is loaded.
QString Form9::loadedprogram() const { return Label1->text(); }
QString Form9::viewertext() const { return RichTextBox1->toPlainText(); }

void Form9::showprogress(const QString &stage, const QString &line)
{
    poruka1->setText(stage);
    poruka2->setText(line);
}

// Clicks and close requests are delivered here too, so callers must have set busy beforehand.
void Form9::yieldevents() { QCoreApplication::processEvents(); }

bool Form9::abandoned() const { return dialog.programclosing(); }

void Form9::setmenusenabled(bool enabled)
{
    for (QMenu *menu : {menu1, menu2, menu3})
        menu->menuAction()->setEnabled(enabled);
}

void Form9::notice(const QString &text, int32_t style)
{
    dialog.notice(sim.options.showconfirmations ? "ON" : "OFF", disassemblerwindow, text, style);
}

void Form9::menuopen()
{
    if (busy)
        return;
    const disasmfiledialogs::choice chosen = files->openprogram(this, programs.lastpath);
    if (chosen.path.isEmpty())
        return;
    // The folder is remembered once a file is chosen, even if the load is then refused.
    programs.setlastpath(folderof(chosen.path));

    busy = true;
    setmenusenabled(false);
    yieldevents();
    // A refused file leaves the loaded program, the path and the viewer as they were.
    const disasmloadresult loaded =
        chosen.intelhex ? loaddisasmhex(chosen.path, *program) : loaddisasmobj(chosen.path, *program);
    if (loaded.loaded) {
        Label1->setText(chosen.path);
        // The old listing belongs to the previous program. Emptying result as well as the viewer
        // keeps it from being saved or printed under the new name.
        result.clear();
        RichTextBox1->clear();
        yieldevents();
    }
    setmenusenabled(true);
    busy = false;
    // Messages appear after busy is cleared and the menus are enabled again, so the window is back
    // in its normal state while they are open.
    if (!loaded.loaded) {
        if (loaded.style == msginfo)
            notice(loaded.message, msginfo);
        else
            dialog.mymsgbox(loaded.message, loaded.style);
        return;
    }
    notice("Operation completed.\r\nTotal " + QString::number(program->disasmlength) + " (" +
               kilobytes(program->disasmlength) + "K) bytes loaded.",
           msgok);
}

void Form9::menudisassemble()
{
    if (busy)
        return;
    if (Label1->text().isEmpty()) {
        notice(QStringLiteral("Please load program file first."), msginfo);
        return;
    }
    busy = true;
    setmenusenabled(false);
    // Cleared before the run, so the buffer below starts from an empty array.
    result.clear();
    RichTextBox1->clear();
    Frame1->raise();
    Frame1->show();
    yieldevents();

    // The buffer writes straight into the member, so menusave later stores the engine's bytes
    // without going through the viewer's text.
    QBuffer out(&result);
    out.open(QIODevice::WriteOnly);
    disassembler engine;
    const bool done = engine.disassemble(
        *program, noopcodes == QLatin1String("ON") ? disasmmode::source : disasmmode::listing, out, this);
    out.close();
    if (done)
        RichTextBox1->setPlainText(QString::fromLatin1(result));
    else
        result.clear();

    Frame1->hide();
    poruka1->clear();
    poruka2->clear();
    setmenusenabled(true);
    busy = false;
    if (!done && !engine.wasabandoned()) // abandoned: the program is closing
        dialog.mymsgbox(engine.error(), msgerror);
}

void Form9::menusave()
{
    if (busy)
        return;
    if (result.isEmpty()) {
        notice(QStringLiteral("There is no listing to save."), msginfo);
        return;
    }
    // The option at the time of saving chooses the kind of file, whatever the viewer holds.
    const bool source = noopcodes == QLatin1String("ON");
    const QString chosen = files->savelisting(this, programs.lastpath, source);
    if (chosen.isEmpty())
        return;
    const QString folder = folderof(chosen);
    programs.setlastpath(folder);
    // The name is cut at its first dot and gets the extension of the current option: "prog.v2.txt"
    // becomes "prog.lst", or "prog.asm" for source. A name without a dot is kept whole.
    const QString name = QFileInfo(chosen).fileName();
    const QString path = folder + name.left(name.indexOf('.') < 0 ? name.size() : name.indexOf('.')) +
                         (source ? QStringLiteral(".asm") : QStringLiteral(".lst"));
    // The question is about the final path, after the extension has been changed.
    if (QFileInfo::exists(path) &&
        dialog.mymsgbox("Do you want to overwrite existing file " + path + "?", msgyesno) != resultyes)
        return;
    // The old file is replaced only once the new one is complete.
    if (!replacefile(path, result)) {
        dialog.mymsgbox(filenotwritten(path), msgerror);
        return;
    }
    notice("File " + path + " saved.", msgok);
}

void Form9::menuprint()
{
    if (busy)
        return;
    if (result.isEmpty()) {
        notice(QStringLiteral("The viewer is empty."), msginfo);
        return;
    }
    const QString loaded = Label1->text();
    // The title is the file name alone: "/work/demo.obj" gives "demo.obj". Without a slash
    // lastIndexOf returns -1, so the text is taken from position 0.
    files->print(this, loaded.mid(loaded.lastIndexOf('/') + 1), QString::fromLatin1(result));
}

// Qt flips the check mark before it emits triggered, so isChecked is already the new choice. The
// text in the viewer stays as it is until the next disassembly.
void Form9::menunoopcodes()
{
    noopcodes = menunoopcodesitem->isChecked() ? QStringLiteral("ON") : QStringLiteral("OFF");
    savesetting(settings::listingwithoutopcodes, noopcodes);
}

void Form9::closeEvent(QCloseEvent *event)
{
    // A load or a disassembly gives the event queue turns; the window stays until it has ended.
    if (busy) {
        event->ignore();
        return;
    }
    sim.formopen[disassemblerwindow] = false;
    unregisterwindow(disassemblerwindow);
    // The placement is read while the window still exists; WA_DeleteOnClose destroys it after the
    // close is accepted.
    saveplacement(this, disassemblerwindow, keeps::positionandsize);
    event->accept();
}

Form9 *showdisasmwindow(const disasmwindowlinks &links)
{
    return raiseorcreate<Form9>(disassemblerwindow, links);
}

} // namespace kestrel
