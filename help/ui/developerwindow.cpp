/*
 * Gives the main window an F12 prompt that uncovers the "QB" button, and builds the panel which
 * that button opens. An application-wide event filter catches the key, f12prompt checks the typed
 * code, and openpanel shows the one Form09. The panel's check boxes write straight into the shared
 * developerflags, and refreshswitches copies the flags back to the boxes. Its text pane shows a
 * load log, which savelogfile saves under the name that showloadlog kept.
 */
#include "help/ui/developerwindow.h"

#include "basic/basickeywords.h"
#include "common/developerflags.h"
#include "common/dialogs.h"
#include "common/twips.h"
#include "common/ui/inputbox.h"
#include "common/ui/themecolors.h"
#include "common/ui/windowfont.h"
#include "common/ui/windowplacement.h"
#include "help/deployment.h"
#include "help/developerpanel.h"
#include "help/ui/panellabel.h"
#include "help/ui/singlewindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QApplication>
#include <QKeyEvent>

#include <map>
#include <utility>

namespace kestrel {

namespace {

constexpr int32_t panelback = 0xE0E0E0;

// Turns null when the panel deletes itself on closing.
QPointer<Form09> openpanelwindow;

// The panel's commands, each a bordered label in its place (twips).
struct panelcommand {
    // Serves as the object name and as the key by which the constructor finds the label to
    // connect. A name changed here must change there too, because looking up an unknown key in the
    // map yields a null label.
    const char *name;
    const char *caption;
    int left, top, width;
};

constexpr panelcommand commands[] = {
    {"lab_hide", "Hide QB Panel button", 60, 60, 4515},      {"lab_on", "All On", 60, 420, 1035},
    {"lab_off", "All Off", 1140, 420, 1035},                  {"lab_save", "Save Log File", 9300, 60, 2655},
    {"lab_cfgloadlog", "Show CFG Load Log", 9300, 420, 2655}, {"lab_asmloadlog", "Show ASM Load Log", 9300, 780, 2655},
    {"lab_comploadlog", "Show COMP Load Log", 9300, 1140, 2655},
};

// The places of the six switches, in the table's order.
constexpr QPoint switchplaces[] = {{60, 780}, {60, 1140}, {4680, 60}, {4680, 420}, {4680, 780}, {4680, 1140}};

} // namespace

Form09::Form09(dialogs &dialogservice, const QString &folder, QWidget *qbbutton)
    : dialog(dialogservice), datafolder(folder)
{
    setObjectName("Form09");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle("Quillbyte Panel");
    setFixedSize(twipstopixels(12015), twipstopixels(6135));
    paintbackground(this, panelback);
    const QFont font = windowfont(9);

    std::map<QString, panellabel *> labels;
    for (const panelcommand &command : commands) {
        auto *label = new panellabel(command.caption, this);
        label->setObjectName(command.name);
        label->setFont(font);
        label->setGeometry(twipsrect(command.left, command.top, command.width, 315));
        labels[command.name] = label;
    }
    // One index runs through switches, developerswitchtable() and switchplaces, so all three need
    // the same order and at least as many entries as switches.
    for (std::size_t index = 0; index < switches.size(); ++index) {
        const developerswitch &entry = developerswitchtable()[index];
        auto *box = new QCheckBox(entry.caption, this);
        box->setObjectName(entry.control);
        box->setFont(font);
        box->setGeometry(twipsrect(switchplaces[index].x(), switchplaces[index].y(), 4515, 315));
        // Uses clicked and not toggled: clicked comes from the user only, so the setChecked calls
        // in refreshswitches do not write to the flags.
        connect(box, &QCheckBox::clicked, this,
                [flag = entry.flag](bool checked) { developerflags.*flag = checked ? 1 : 0; });
        switches[index] = box;
    }
    tabla = new QPlainTextEdit(this);
    tabla->setObjectName("tabla");
    tabla->setGeometry(twipsrect(60, 1500, 11895, 4575));
    tabla->setLineWrapMode(QPlainTextEdit::NoWrap);

    // The lambda holds a guarded copy, so a click after the main window's button is gone does
    // nothing. Hiding leaves the panel open, and F12 can bring the button back.
    QPointer<QWidget> button = qbbutton;
    connect(labels["lab_hide"], &panellabel::clicked, this, [button] {
        if (button)
            button->hide();
    });
    connect(labels["lab_on"], &panellabel::clicked, this, [this] {
        // Setting the flags does not move the check boxes, so they are refreshed afterwards.
        setallswitches(1);
        refreshswitches();
    });
    connect(labels["lab_off"], &panellabel::clicked, this, [this] {
        setallswitches(0);
        refreshswitches();
    });
    connect(labels["lab_save"], &panellabel::clicked, this, &Form09::savelogfile);
    connect(labels["lab_asmloadlog"], &panellabel::clicked, this,
            [this] { showloadlog("_asm_log.txt", &takeasmloadlog); });
    connect(labels["lab_comploadlog"], &panellabel::clicked, this,
            [this] { showloadlog("_comp_log.txt", &takecomploadlog); });

    refreshswitches();
    centreonscreen(this);
}

void Form09::refreshswitches()
{
    // Only the value 1 counts as on. A flag of 2 would show an empty box and stay 2 until the box
    // is clicked, which writes 1.
    for (std::size_t index = 0; index < switches.size(); ++index)
        switches[index]->setChecked(developerflags.*developerswitchtable()[index].flag == 1);
}

// Takes the log through a function pointer, so the log is fetched at the click and not when the
// panel is built.
void Form09::showloadlog(const QString &name, QString (*takelog)())
{
    tabla->clear();
    tabla->setFocus();
    // Kept for savelogfile, which has no other record of which log the pane holds.
    loadlogname = name;
    tabla->setPlainText(takelog().replace("\r\n", "\n"));
    tabla->setFocus();
}

void Form09::savelogfile()
{
    // Saves what the pane holds now, including changes typed into it, with the CR LF ends that
    // showloadlog had reduced to LF.
    saveloadlog(dialog, datafolder, loadlogname, tabla->toPlainText().replace('\n', "\r\n"));
}

// --- The way in -----------------------------------------------------------------------------------------

developeraccess::developeraccess(QWidget *mainwindow, QWidget *surface, dialogs &dialogservice, const QString &folder)
    : QObject(mainwindow), mainwindow(mainwindow), dialog(dialogservice), datafolder(folder)
{
    cmd_quillbyte_panel = new panellabel("QB", surface);
    cmd_quillbyte_panel->setObjectName("cmd_quillbyte_panel");
    cmd_quillbyte_panel->setGeometry(twipsrect(5820, 1080, 375, 315));
    cmd_quillbyte_panel->setFont(windowfont(9));
    cmd_quillbyte_panel->setToolTip("Click to open Quillbyte Panel...");
    paintcolors(cmd_quillbyte_panel, 0xC0C0FF, 0);
    cmd_quillbyte_panel->hide();
    connect(cmd_quillbyte_panel, &panellabel::clicked, this, &developeraccess::openpanel);

    // Key events go to the focused widget, so a filter on the main window alone could miss those
    // its children use up. Qt drops the filter when this object is destroyed.
    qApp->installEventFilter(this);
    // The source captures nothing and so does not depend on this object's lifetime. Exchanging the
    // log for an empty string hands it over once, and text already returned is not given again.
    setbasicloadlogsource([] {
        initbasickeywords(nullptr); // the BASIC window's editor keeps the words it has
        closebasickeywords();
        return std::exchange(basickeywords.log, QString());
    });
}

// The key preview of the main window: F12 pressed anywhere in it.
bool developeraccess::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees the events of the whole application, so others leave at once; the cast below
    // is valid only for key events.
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const auto *widget = qobject_cast<QWidget *>(watched);
    // The same key press also reaches the native window object, which is no QWidget and is passed
    // over, so one press does not prompt twice. Repeats from a held key and presses in other
    // windows are passed on too.
    if (key->key() != Qt::Key_F12 || key->isAutoRepeat() || !widget || widget->window() != mainwindow)
        return false;
    f12prompt();
    // Ends the key's way here; passed on, it could climb to a parent widget and prompt again.
    return true;
}

void developeraccess::f12prompt()
{
    // A deployment without a code has no prompt at all, and the button stays hidden.
    if (deployment.developeraccesscode.isEmpty())
        return;
    if (developeraccesscodematches(deployment, mypasswordbox("Enter password:"))) {
        cmd_quillbyte_panel->show();
        // Puts the button above its siblings on the surface, which could otherwise cover it.
        cmd_quillbyte_panel->raise();
    }
}

void developeraccess::openpanel()
{
    // The button goes along as the one that the panel's hide command acts on.
    showsinglewindow(openpanelwindow, dialog, datafolder, cmd_quillbyte_panel);
}

} // namespace kestrel
