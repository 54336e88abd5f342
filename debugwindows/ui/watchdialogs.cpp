/*
 * Builds the dialogs that add a watch variable and change a watched value. Both hand the typed
 * texts to the watchlistmodel, which does the checking, and turn its answer into a message, a
 * focus move or closing. Each restores its position in the constructor and saves it in done(),
 * which accepting, rejecting and closing from the title bar all reach. Form41 is shown without
 * blocking, deletes itself when done and is replaced by the next call of showchangevaluedialog.
 */
#include "debugwindows/ui/watchdialogs.h"

#include "common/dialogs.h"
#include "common/filehelpers.h"
#include "common/numbertext.h"
#include "common/settingsstore.h"
#include "common/themepalette.h"
#include "common/twips.h"
#include "common/ui/alwaysontop.h"
#include "common/ui/themecolors.h"
#include "common/ui/twipsbutton.h"
#include "common/ui/windowfont.h"
#include "common/ui/windowplacement.h"
#include "debugwindows/watchlist.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace kestrel {

namespace {

constexpr int boxheight = 315;

// setWindowFlags replaces the whole set of flags and hides a visible window, so the constructors
// call this before anything else.
void setupdialog(QDialog *dialog, const char *name, const char *caption, int width, int height)
{
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    dialog->setFont(windowfont());
    dialog->setFixedSize(twipstopixels(width), twipstopixels(height));
}

// A caption over its box.
QLabel *captionlabel(QWidget *parent, const char *name, const QString &caption, int left, int width)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(twipsrect(left, 60, width, 195));
    return label;
}

// A template so that the caller gets the concrete type back. In twips, the caption ends at 60 +
// 195 = 255, the box runs from 300 to 615 and the buttons start at 780.
template <class box>
box *boxunder(QWidget *parent, const char *name, int left, int width)
{
    auto *control = new box(parent);
    control->setObjectName(name);
    control->setGeometry(twipsrect(left, 300, width, boxheight));
    return control;
}

// Taking the labels as a reference to an array of three lets the compiler reject a dialog with
// another number of captions.
void painttheme(QDialog *dialog, QLabel *const (&labels)[3], std::initializer_list<QWidget *> boxes)
{
    paintbackground(dialog, themepalette.windowback);
    for (QLabel *label : labels)
        paintcolors(label, themepalette.frameback, themepalette.frametext);
    for (QWidget *box : boxes)
        paintcolors(box, themepalette.valueback, themepalette.valuetext);
}

// The QPointer becomes null by itself once the dialog is deleted, so a later call can test it
// without touching a dead object.
QPointer<Form41> &openchangedialog()
{
    static QPointer<Form41> open;
    return open;
}

} // namespace

// ---- Add New Variable ----

Form40::Form40(watchlistmodel &watchlist, dialogs &dialogservice, QWidget *parent)
    : QDialog(parent), watches(watchlist), dialog(dialogservice)
{
    setupdialog(this, "Form40", "Add New Variable", 3810, 1155);
    labels[0] = captionlabel(this, "Label1", "Variable Name", 60, 1455);
    labels[1] = captionlabel(this, "Label2", "Type", 1620, 915);
    labels[2] = captionlabel(this, "Label3", "Address (Hex)", 2640, 1095);
    Text1 = boxunder<QLineEdit>(this, "Text1", 60, 1455);
    Combo1 = boxunder<QComboBox>(this, "Combo1", 1620, 915);
    Combo1->setEditable(true);
    // Without NoInsert, pressing return in the editable box would add the typed text to the list
    // of types.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setCompleter(nullptr); // the type is taken as typed: "integer" or "Int" is no Integer
    Text2 = boxunder<QLineEdit>(this, "Text2", 2640, 1095);
    QPushButton *cancel = twipsbutton(this, "Command2", "Cancel", 1920, 780, 855, boxheight);
    QPushButton *addbutton = twipsbutton(this, "Command1", "Add", 2880, 780, 855, boxheight);
    addbutton->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(addbutton, &QPushButton::clicked, this, &Form40::add);

    settheme();
    restorestoredplacement(this, addvariabledialog, keeps::position);
    setalwaysontop(this);
    Combo1->addItems({"Boolean", "Short", "Integer"});
    Text1->clear();
    Text2->clear();
    // Adding items to an empty combo box makes the first one current, so this comes after
    // addItems; otherwise "Boolean" would stand there as if chosen.
    Combo1->setEditText("(none)");
    Text1->setFocus();
}

void Form40::settheme() { painttheme(this, labels, {Text1, Combo1, Text2}); }

void Form40::done(int result)
{
    // The position is saved before QDialog::done hides the window.
    saveplacement(this, addvariabledialog, keeps::position);
    QDialog::done(result);
}

void Form40::add()
{
    bool written = true;
    const std::optional<addrefusal> refusal = watches.addvariable(Text1->text(), Combo1->currentText(), Text2->text(), written);
    if (refusal) {
        dialog.mymsgbox(refusal->message, msgerror);
        // The order must match the values of refusal->focus, which is used as the index: 0 is the
        // name, 1 the type, 2 the address.
        QWidget *boxes[] = {Text1, Combo1, Text2};
        boxes[static_cast<int>(refusal->focus)]->setFocus();
        return;
    }
    // A failed write of the watch file is reported, but the dialog still closes as accepted.
    if (!written)
        dialog.mymsgbox(filenotwritten(watches.watchfilepath()), msgerror);
    accept();
}

// ---- Change Variable Value ----

Form41::Form41(watchlistmodel &watchlist, dialogs &dialogservice) : watches(watchlist), dialog(dialogservice)
{
    setupdialog(this, "Form41", "Change Variable Value", 4350, 1155);
    labels[0] = captionlabel(this, "Label1", "Variable Name", 60, 1935);
    labels[1] = captionlabel(this, "Label2", "Value (Hex)", 2100, 1035);
    labels[2] = captionlabel(this, "Label3", "Value (Dec)", 3240, 1035);
    Combo1 = boxunder<QComboBox>(this, "Combo1", 60, 1935);
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Text1 = boxunder<QLineEdit>(this, "Text1", 2100, 1035);
    Text2 = boxunder<QLineEdit>(this, "Text2", 3240, 1035);
    QPushButton *cancel = twipsbutton(this, "Command2", "Cancel", 2460, 780, 855, boxheight);
    QPushButton *changebutton = twipsbutton(this, "Command1", "Change", 3420, 780, 855, boxheight);
    changebutton->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(changebutton, &QPushButton::clicked, this, &Form41::change);

    settheme();
    restorestoredplacement(this, changevaluedialog, keeps::position);
    setalwaysontop(this);
    const QString lastname = getsetting(settings::watchvariableslastchange);
    bool known = false;
    // Fills the list and checks in the same pass whether the last changed name is still watched.
    // If that variable has since been removed, the box shows "(none)" instead of a name that no
    // longer exists.
    for (const watchvariable &entry : watches.watchlist()) {
        Combo1->addItem(entry.name);
        known = known || entry.name == lastname;
    }
    Text1->clear();
    Text2->clear();
    Combo1->setEditText(known ? lastname : QStringLiteral("(none)"));
}

void Form41::settheme() { painttheme(this, labels, {Combo1, Text1, Text2}); }

void Form41::done(int result)
{
    saveplacement(this, changevaluedialog, keeps::position);
    QDialog::done(result);
    // The dialog frees itself, so it must be created with new and its pointer not kept after
    // closing. The deletion is deferred because done() can run inside a signal of one of its own
    // buttons.
    deleteLater();
}

// Clicking into another window closes the dialog; its own message box does not.
void Form41::changeEvent(QEvent *event)
{
    // wasactive ignores changes before the dialog first became active, asking covers the time its
    // message box has the activation, and isVisible keeps an already hidden dialog from being
    // rejected again.
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            wasactive = true;
        else if (wasactive && !asking && isVisible())
            reject();
    }
    QDialog::changeEvent(event);
}

void Form41::change()
{
    switch (watches.changevalue(Combo1->currentText(), Text1->text(), Text2->text())) {
    case changeresult::unknownname:
        Combo1->setFocus();
        return;
    // Both value boxes were filled, so both are emptied and the user starts again in the hex box,
    // as after no entry.
    case changeresult::twoentries:
        Text1->clear();
        Text2->clear();
        [[fallthrough]];
    case changeresult::noentry:
        Text1->setFocus();
        return;
    // The focus returns to the box that holds the refused value: with only the decimal box filled,
    // Text1 is empty and Text2 gets it.
    case changeresult::outofrange:
        // The message box takes the activation from this dialog; without the flag, changeEvent
        // would reject the dialog while its error is being shown.
        asking = true;
        dialog.mymsgbox("New variable value out of range.", msgerror);
        asking = false;
        (Text1->text().isEmpty() ? Text2 : Text1)->setFocus();
        return;
    case changeresult::written:
        accept();
        return;
    }
}

Form41 *showchangevaluedialog(watchlistmodel &watches, dialogs &dialog)
{
    QPointer<Form41> &open = openchangedialog();
    // The earlier dialog is rejected before the new one is built, so its position is saved before
    // the new constructor restores one. Its deferred deletion does not clear the pointer, which
    // refers to the new dialog by then.
    if (open)
        open->reject();
    open = new Form41(watches, dialog);
    open->show();
    open->raise();
    open->activateWindow();
    // Text2 is looked up by the object name that boxunder gave it, so renaming it there would make
    // this lookup return null.
    open->findChild<QLineEdit *>("Text2")->setFocus();
    return open;
}

} // namespace kestrel
