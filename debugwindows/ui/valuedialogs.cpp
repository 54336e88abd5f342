/*
 * Builds the modal dialogs that yield one byte and runs each through a free function, which
 * creates the dialog on the stack, centres it, blocks in exec and then reads entered(). The
 * Keyboard buttons of Form10 and Form19 open Form18 on top and write the returned code into Text1
 * as hex, so a clicked key still has to pass through Enter like typed text. A dialog that ends
 * without a value keeps its initial entryvalue: 0 in Form10, -1 in the other two.
 */
#include "debugwindows/ui/valuedialogs.h"

#include "common/dialogs.h"
#include "common/numbertext.h"
#include "common/settingsstore.h"
#include "common/themepalette.h"
#include "common/twips.h"
#include "common/ui/themecolors.h"
#include "common/ui/twipsbutton.h"
#include "common/ui/windowdialogs.h"
#include "common/ui/windowfont.h"
#include "common/ui/windowplacement.h"
#include "debugwindows/asciikeys.h"
#include "debugwindows/byteentry.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kestrel {

namespace {

// CustomizeWindowHint switches off the default title bar buttons, and WindowTitleHint brings back
// the title alone.
constexpr Qt::WindowFlags dialogflags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

QLabel *borderedlabel(QWidget *parent, const char *name, const QString &text, QRect place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Box);
    label->setGeometry(place);
    label->setAutoFillBackground(true);
    return label;
}

QLineEdit *entrybox(QWidget *parent, QRect place)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName("Text1");
    box->setAlignment(Qt::AlignCenter);
    box->setGeometry(place);
    return box;
}

// width and height are in twips, like the coordinates passed to twipsrect, and are converted here
// for the fixed size.
void setupdialog(QDialog *dialog, const char *name, const QString &caption, int width, int height)
{
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    dialog->setFont(windowfont());
    dialog->setFixedSize(twipstopixels(width), twipstopixels(height));
    dialog->setModal(true);
}

QString hextext(int32_t value) { return QString::fromStdString(hex2(value)); }

} // namespace

// --- Form10 ---

Form10::Form10(dialogs &dialogservice, bool &step, QWidget *parent)
    : QDialog(parent, dialogflags), dialog(dialogservice), steprequest(step)
{
    setupdialog(this, "Form10", QStringLiteral("IN Instruction Entry Dialog"), 4680, 1635);
    Label1 = borderedlabel(this, "Label1", {}, twipsrect(120, 120, 2235, 255));
    Label2 = borderedlabel(this, "Label2", {}, twipsrect(120, 420, 4455, 255));
    auto *Command2 = twipsbutton(this, "Command2", QStringLiteral("Keyboard"), 720, 780, 915, 375);
    // Push buttons in a QDialog are auto-default, so the return key would press Keyboard while it
    // has the focus. With this off, the return key goes to Command1, the default button.
    Command2->setAutoDefault(false);
    Text1 = entrybox(this, twipsrect(1680, 780, 1455, 315));
    Command1 = twipsbutton(this, "Command1", QStringLiteral("Enter"), 3660, 1200, 915, 375);
    Command1->setDefault(true);
    Check1 = new QCheckBox(QStringLiteral("Switch To Step By Step Rate"), this);
    Check1->setObjectName("Check1");
    Check1->setGeometry(twipsrect(120, 1320, 2415, 255));
    Check1->setAutoFillBackground(true);

    connect(Command1, &QPushButton::clicked, this, &Form10::enterclicked);
    connect(Command2, &QPushButton::clicked, this, &Form10::keyboardclicked);
    // Flips the caller's variable through the stored reference, which must therefore outlive the
    // dialog.
    connect(Check1, &QCheckBox::clicked, this, [this] { steprequest = !steprequest; });

    settheme();
    // Starts from false to match the unchecked box. The clicks only invert, so one click gives
    // true and two give false again.
    steprequest = false;
    Text1->setFocus();
}

void Form10::settheme()
{
    paintbackground(this, themepalette.windowback);
    paintcolors(Check1, themepalette.captionback, themepalette.captiontext);
    // The casts give the braced list a single element type; without them the mix of QLabel and
    // QLineEdit pointers would not compile.
    for (QWidget *widget : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(Label2), static_cast<QWidget *>(Text1)})
        paintcolors(widget, themepalette.valueback, themepalette.valuetext);
}

void Form10::keyPressEvent(QKeyEvent *event)
{
    // QDialog's own handler would reject the dialog on Esc, so the key is consumed here. Other
    // keys go on to it, which keeps the return key working for the default button.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form10::enterclicked()
{
    const int32_t value = parsebyteentry(Text1->text());
    // A negative result means the text is no byte. The dialog then stays open with the text kept,
    // so the user can correct it.
    if (value < 0) {
        dialog.mymsgbox(QStringLiteral("Wrong entry."), msginfo);
        return;
    }
    entryvalue = value;
    accept();
}

void Form10::keyboardclicked()
{
    const int32_t code = askasciikey(this);
    if (code > 0)
        Text1->setText(hextext(code));
    // With the focus on Enter, the return key confirms the value just picked.
    Command1->setFocus();
}

uint8_t askinvalue(dialogs &dialog, const QString &label1, const QString &label2, bool &steprequest)
{
    Form10 box(dialog, steprequest);
    // The labels have to be filled before exec, which does not return until the dialog closes.
    box.Label1->setText(label1);
    box.Label2->setText(label2);
    centreonscreen(&box);
    box.exec();
    endedunanswered(box); // the engine keeps the port's value then
    return static_cast<uint8_t>(box.entered()); // 0 when the window system closed it
}

// --- Form19 ---

Form19::Form19(QWidget *parent) : QDialog(parent, dialogflags)
{
    // Unlike Form10 this dialog does not intercept Esc, so Esc rejects it and entryvalue stays -1.
    setupdialog(this, "Form19", QStringLiteral("HEX Value Entry Dialog"), 4680, 1215);
    Label1 = borderedlabel(this, "Label1", QStringLiteral("Enter new value supplied by this device [00-FF]."),
                           twipsrect(120, 120, 4455, 255));
    auto *Command2 = twipsbutton(this, "Command2", QStringLiteral("Keyboard"), 720, 480, 915, 375);
    Command2->setAutoDefault(false);
    Text1 = entrybox(this, twipsrect(1680, 480, 1455, 315));
    Command1 = twipsbutton(this, "Command1", QStringLiteral("Enter"), 3660, 780, 915, 375);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &Form19::enterclicked);
    connect(Command2, &QPushButton::clicked, this, &Form19::keyboardclicked);
    settheme();
    Text1->setFocus();
}

void Form19::settheme()
{
    paintbackground(this, themepalette.windowback);
    paintcolors(Label1, themepalette.valueback, themepalette.valuetext);
    paintcolors(Text1, themepalette.valueback, themepalette.valuetext);
}

void Form19::enterclicked()
{
    const QString typed = Text1->text();
    // The length is tested before parsing: "5" and "05" reach parsebyteentry, while an empty text
    // or "005" becomes -1 at once.
    entryvalue = typed.size() == 1 || typed.size() == 2 ? parsebyteentry(typed) : -1;
    // Closes on an invalid entry too, without a message; askbytevalue then falls back to its
    // default.
    accept();
}

void Form19::keyboardclicked()
{
    const int32_t code = askasciikey(this);
    // -1 means the keyboard was cancelled and leaves the text as it was; 0 is accepted as a key
    // code.
    if (code >= 0)
        Text1->setText(hextext(code));
    Command1->setFocus();
}

int32_t askbytevalue(int32_t defaultvalue, QWidget *parent)
{
    Form19 box(parent);
    centreonscreen(&box);
    box.exec();
    // Typing "7F" returns 127; an empty entry or Esc leaves -1 and returns defaultvalue.
    return box.entered() < 0 ? defaultvalue : box.entered();
}

// --- Form18 ---

Form18::Form18(QWidget *parent) : QDialog(parent, dialogflags)
{
    setupdialog(this, "Form18", QStringLiteral("ASCII Keyboard"), 6540, 3075);
    QFont keyfont(QStringLiteral("Arial"));
    keyfont.setPointSize(12);
    keyfont.setBold(true);
    // One button is made for each table entry and appended to keys in the same order. showletters
    // pairs them by index, so neither order may change alone.
    for (const asciikey &key : asciikeys()) {
        auto *button = new QPushButton(this);
        button->setObjectName("key");
        button->setFont(keyfont);
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(twipsrect(key.left, key.top, key.width, 375));
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: black; border: 1px solid black; }")
                                  .arg(colorofvalue(key.colour).name()));
        // The handler holds a reference to the table entry, so the table must outlive the dialog.
        // Check1 is read at the moment of the click; it is created further down, but no click can
        // arrive before the constructor ends.
        connect(button, &QPushButton::clicked, this, [this, &key] {
            entryvalue = keycode(key, Check1->isChecked());
            accept();
        });
        keys.push_back(button);
    }
    auto *Command1 = twipsbutton(this, "Command1", QStringLiteral("Cancel"), 5520, 2640, 915, 375);
    // The keys and Cancel are all taken out of auto-default, so the return key does not press one
    // by accident.
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    Check1 = new QCheckBox(QStringLiteral("Small Letters"), this);
    Check1->setObjectName("Check1");
    Check1->setGeometry(twipsrect(120, 2760, 1335, 255));
    Check1->setAutoFillBackground(true);
    connect(Check1, &QCheckBox::clicked, this, [this] {
        showletters();
        savesetting(settings::keyboardsmallletters, Check1->isChecked() ? "1" : "0");
    });
    settheme();
    // The saved text is read as a number and rounded half to even: 1.4 gives 1 and checks the box,
    // while 0.5 gives 0 and 1.5 gives 2, which do not.
    Check1->setChecked(roundhalfeven(leadingnumber(getsetting(settings::keyboardsmallletters).toStdString())) == 1);
    // setChecked does not emit clicked, so the key faces have to be filled in explicitly here.
    showletters();
}

void Form18::settheme()
{
    paintbackground(this, themepalette.windowback);
    paintcolors(Check1, themepalette.captionback, themepalette.captiontext);
}

// Labels the keys from the state of Check1, the same state the click handler passes to keycode, so
// the face shown and the code returned follow one switch.
void Form18::showletters()
{
    const std::vector<asciikey> &table = asciikeys();
    for (size_t index = 0; index < keys.size(); ++index) {
        // "&" would be taken as a mnemonic mark.
        const QString face = keyface(table[index], Check1->isChecked());
        keys[index]->setText(face == QLatin1String("&") ? QStringLiteral("&&") : face);
    }
}

int32_t askasciikey(QWidget *parent)
{
    Form18 box(parent);
    centreonscreen(&box);
    box.exec();
    return box.entered();
}

} // namespace kestrel
