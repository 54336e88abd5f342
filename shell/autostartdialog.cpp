/*
 * Builds a fixed-size dialog from the flagboxes table and moves the flags between the settings and
 * the check boxes by index. The constructor loads the flags and save() gathers and stores them, so
 * ticking a box changes no setting by itself. The table, autostartsettings and boxes must keep one
 * common order, as nothing but the index ties a caption to its flag.
 */
#include "shell/autostartdialog.h"

#include "common/themepalette.h"
#include "common/twips.h"
#include "common/ui/themecolors.h"
#include "common/ui/twipsbutton.h"
#include "common/ui/windowfont.h"
#include "common/ui/windowplacement.h"
#include "shell/autostart.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>

namespace kestrel {

namespace {

// One check box: its object name, caption, top edge and width in twips. Left edge and height are
// the same for all and are set in the constructor.
struct flagbox {
    const char *name;
    const char *caption;
    int top;
    int width;
};

// In the order of autostartsettings.
constexpr flagbox flagboxes[autostartflagcount] = {
    {"Checkprogram", "Memory Editor", 420, 3375},
    {"Checkdevices", "Peripheral Devices", 660, 3375},
    {"Checkports", "I/O Ports Editor", 900, 3375},
    {"Checkprogram2", "Memory Editor 2", 1140, 3375},
    {"Checkprogram3", "Memory Editor 3", 1380, 3375},
    {"Checkassembler", "Assembler", 1620, 3375},
    {"Checkcompiler", "Basic Compiler", 1860, 3375},
    {"Checkinter", "Interactive Assembler Editor", 2100, 3375},
    {"Checkwatch", "Watch Variables", 2340, 3375},
    {"Checkhex", "Last OBJ/HEX file loaded in the simulator", 3000, 3375},
    {"Checkbas", "Last BAS file loaded in the basic compiler", 3240, 3375},
    {"Checkasm", "Last ASM file loaded in the assembler", 3480, 3375},
    {"Check1", "Remember Last Session", 3900, 2115},
};

// The label becomes a child of parent, which deletes it; the caller keeps only a plain pointer.
QLabel *heading(QWidget *parent, const char *name, const QString &caption, int top)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(twipsrect(120, top, 2475, 255));
    label->setFrameShape(QFrame::Box);
    return label;
}

} // namespace

Form44::Form44(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName("Form44");
    setWindowTitle("Auto Start Options");
    setFont(windowfont());
    setFixedSize(twipstopixels(3615), twipstopixels(4215));

    Label1 = heading(this, "Label1", "Auto Window Open:", 120);
    Label2 = heading(this, "Label2", "Auto File Load:", 2700);
    const autostartflags flags = loadautostart();
    for (int index = 0; index < autostartflagcount; ++index) {
        const flagbox &entry = flagboxes[index];
        auto *box = new QCheckBox(entry.caption, this);
        box->setObjectName(entry.name);
        box->setGeometry(twipsrect(120, entry.top, entry.width, 195));
        box->setChecked(flags[index] == 1); // a flag edited outside to another number shows unchecked
        boxes[index] = box;
    }
    // As the default button, it also answers Enter, so that Enter reaches save() through clicked.
    Command1 = twipsbutton(this, "Command1", "Close", 2640, 3840, 855, 315);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &Form44::save);

    // Needs both labels and every entry of boxes in place, because settheme() paints them without
    // a null check.
    settheme();
    centreonscreen(this);
}

void Form44::settheme()
{
    paintbackground(this, themepalette.windowback);
    for (QLabel *label : {Label1, Label2})
        paintcolors(label, themepalette.captionback, themepalette.captiontext);
    for (QCheckBox *box : boxes)
        paintcolors(box, themepalette.frameback, themepalette.frametext);
    // Comes after the loop, which has just given this last box the frame colours; the other order
    // would lose the accent.
    paintcolors(boxes.back(), themepalette.accentback, themepalette.accenttext);
}

// Esc is the Close button; the close box alone ends in reject(), which saves nothing.
void Form44::keyPressEvent(QKeyEvent *event)
{
    // Without this branch QDialog would turn a plain Esc into reject() and the ticks would be
    // lost. Clicking the button keeps one path to save().
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Command1->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form44::save()
{
    autostartflags flags{};
    // Every flag is rewritten as 0 or 1. A stored 2, for example, shows unchecked and becomes 0 if
    // the box is left alone.
    for (int index = 0; index < autostartflagcount; ++index)
        flags[index] = boxes[index]->isChecked() ? 1 : 0;
    saveautostart(flags);
    accept();
}

void showautostartdialog(QWidget *parent)
{
    // Built anew for each call, so the boxes start from the stored flags; exec() returns when the
    // dialog has closed.
    Form44 dialog(parent);
    dialog.exec();
}

} // namespace kestrel
