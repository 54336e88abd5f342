/*
 * Shows two editor records side by side and lets each value be changed by a click on its label.
 * addrows() builds the labels from the table of editoritems() and lists them in values;
 * eventFilter() finds the clicked label there and hands it to change(), which edits the record and
 * has showeditorsetup() redraw everything. The edits go straight into asmeditorsettings and
 * basiceditorsettings, the records shared with the rest of the program. Only the Save button calls
 * saveeditorsettings().
 */
#include "shell/editorsetupdialog.h"

#include "common/editor/editorsetup.h"
#include "common/twips.h"
#include "common/ui/inputbox.h"
#include "common/ui/themecolors.h"
#include "common/ui/twipsbutton.h"
#include "common/ui/windowfont.h"
#include "common/ui/windowplacement.h"

#include <QColorDialog>
#include <QEvent>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace kestrel {

namespace {

constexpr int32_t dialogback = 0xE0E0E0;
constexpr int32_t frameback = 0xC0C0C0;
constexpr int32_t presetback = 0xC0FFC0;
constexpr int32_t valueback = 0xFFFFFF;

// Row positions in twips: row 0 starts at 300 and row 3 at 300 + 3 * 240 = 1020. The 195 height
// leaves a gap of 45 between rows.
constexpr int rowtop = 300;
constexpr int rowstep = 240;
constexpr int rowheight = 195;

// Returns a reference, so that an assignment through the result changes the shared record and not
// a copy.
editorsettings &recordof(bool assembler) { return assembler ? asmeditorsettings : basiceditorsettings; }

// Red lies in the lowest byte, unlike in QRgb: red 255, green 128, blue 0 gives 255 + 256 * 128 =
// 33023.
int32_t valueofcolor(const QColor &color) { return color.red() + 256 * color.green() + 65536 * color.blue(); }

QGroupBox *frame(QWidget *parent, const char *name, const QString &caption, int left, int height)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(twipsrect(left, 60, 3255, height));
    paintbackground(box, frameback);
    return box;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, int left)
{
    return twipsbutton(parent, name, caption, left, 5220, 855, 315);
}

QLabel *presetlabel(QGroupBox *parent, const char *name, int top)
{
    auto *label = new QLabel("Select Predefined Color Theme", parent);
    label->setObjectName(name);
    label->setGeometry(twipsrect(120, top, 3015, 255));
    label->setAlignment(Qt::AlignCenter);
    paintcolors(label, presetback, 0);
    return label;
}

} // namespace

Form04::Form04(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName("Form04");
    setWindowTitle("Editor Setup");
    setFont(windowfont(8.25));
    setFixedSize(twipstopixels(6675), twipstopixels(5595));
    paintbackground(this, dialogback);

    Frame1 = frame(this, "Frame1", "Basic Compiler Editor", 60, 5475);
    Frame2 = frame(this, "Frame2", "Assembler Editor", 3360, 4035);
    addrows(Frame1, false);
    addrows(Frame2, true);
    selectthemeC = presetlabel(Frame1, "selectthemeC", 5160);
    selectthemeA = presetlabel(Frame2, "selectthemeA", 3720);
    // A QLabel has no clicked signal, so mouse events on these labels are caught by the dialog's
    // eventFilter().
    for (QLabel *label : {selectthemeC, selectthemeA})
        label->installEventFilter(this);

    Command3 = button(this, "Command3", "Defaults", 3840);
    connect(Command3, &QPushButton::clicked, this, &Form04::defaults);
    Command2 = button(this, "Command2", "Cancel", 4800);
    connect(Command2, &QPushButton::clicked, this, &Form04::reject);
    Command1 = button(this, "Command1", "Save", 5760);
    connect(Command1, &QPushButton::clicked, this, &Form04::save);

    // The records are loaded before they are shown, and the rows must exist by then, as
    // showeditorsetup() only fills labels already listed in values.
    loadeditorsettings();
    showeditorsetup();
    centreonscreen(this);
}

// One row per member the editor has, in record order: the row name and a
// value label to click.
void Form04::addrows(QGroupBox *frame, bool assembler)
{
    int row = 0;
    for (const editoritem &item : editoritems()) {
        const char *name = assembler ? item.asmcontrol : item.basiccontrol;
        // An item without a control name for this editor gets no row. As row grows only after this
        // test, the rows that follow close up without a gap.
        if (!name)
            continue;
        const int top = rowtop + rowstep * row++;
        // A text item gets the wide value label starting at 1080; the other kinds get a narrow one
        // at 2580. Both end at 3135.
        const bool fontname = item.kind == editoritemkind::text;
        const int valueleft = fontname ? 1080 : 2580;
        auto *caption = new QLabel(item.rowname, frame);
        caption->setGeometry(twipsrect(120, top, valueleft - 120, rowheight));

        auto *value = new QLabel(frame);
        value->setObjectName(name);
        value->setToolTip("Click to change!");
        value->setGeometry(twipsrect(valueleft, top, fontname ? 2055 : 555, rowheight));
        if (item.kind == editoritemkind::color)
            value->setFrameStyle(QFrame::Box | QFrame::Plain);
        else
            value->setAlignment(Qt::AlignCenter);
        value->installEventFilter(this);
        // Keeps the item's address, so the list behind editoritems() must outlive the dialog.
        values.push_back({value, &item, assembler});
    }
}

void Form04::showeditorsetup()
{
    for (const valuelabel &value : values) {
        const editorsettings &record = recordof(value.assembler);
        const editoritem &item = *value.item;
        switch (item.kind) {
        // The item's member pointers pick the field, and kind tells which of them applies: text,
        // number or flag. A colour uses number too.
        case editoritemkind::text:
            value.label->setText(record.*item.text);
            break;
        case editoritemkind::number:
            value.label->setText(QString::number(record.*item.number));
            break;
        case editoritemkind::boolean:
            value.label->setText(record.*item.flag != 0 ? "True" : "False");
            break;
        case editoritemkind::color:
            paintcolors(value.label, record.*item.number, 0);
            // Goes on to the next label, since the white background below would paint over the
            // colour just shown.
            continue;
        }
        paintcolors(value.label, valueback, 0);
    }
}

bool Form04::eventFilter(QObject *watched, QEvent *event)
{
    // Acts on the release of the left button only; all other events, the press included, take the
    // normal path.
    if (event->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return QDialog::eventFilter(watched, event);
    if (watched == selectthemeC || watched == selectthemeA) {
        choosepreset(watched == selectthemeA);
        return true;
    }
    for (const valuelabel &value : values)
        if (watched == value.label) {
            change(value);
            // Returning true ends the handling of the event here, so the label itself doesn't see
            // the release.
            return true;
        }
    return QDialog::eventFilter(watched, event);
}

void Form04::change(const valuelabel &value)
{
    editorsettings &record = recordof(value.assembler);
    const editoritem &item = *value.item;
    switch (item.kind) {
    case editoritemkind::text:
        choosefont(record);
        break;
    case editoritemkind::number:
        if (item.prompt)
            takenumberanswer(record, item, myinputbox(item.prompt, QString(), QString::number(record.*item.number)));
        else
            choosefont(record); // the font size has no prompt: it is chosen with the font
        break;
    case editoritemkind::boolean:
        // True is stored as -1, and any value but 0 counts as true: 0 becomes -1, while -1 or 1
        // becomes 0.
        record.*item.flag = record.*item.flag != 0 ? 0 : -1;
        break;
    case editoritemkind::color:
        choosecolor(record, item);
        break;
    }
    // Redraws all rows, not just the clicked one, because a font choice can alter both the name
    // and the size.
    showeditorsetup();
}

void Form04::choosefont(editorsettings &record)
{
    QFontDialog dialog(this);
    dialog.setObjectName("DLG1");
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    QFont current(record.fontname);
    // QFont takes only point sizes above 0; with any other stored value the dialog opens at the
    // font's default size.
    if (record.fontsize > 0)
        current.setPointSize(record.fontsize);
    dialog.setCurrentFont(current);
    // The record changes only on acceptance, and name and size are handed over together, whichever
    // of the two rows was clicked.
    if (dialog.exec() == QDialog::Accepted)
        takefontchoice(record, dialog.selectedFont().family(), dialog.selectedFont().pointSizeF());
}

void Form04::choosecolor(editorsettings &record, const editoritem &item)
{
    // Opens on the colour now in the record; cancelling leaves the number untouched.
    QColorDialog dialog(colorofvalue(record.*item.number), this);
    dialog.setObjectName("DLG1");
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() == QDialog::Accepted)
        record.*item.number = valueofcolor(dialog.selectedColor());
}

void Form04::choosepreset(bool assembler)
{
    // The answer is handed over as typed, with the editor it is meant for; the redraw then shows
    // whatever the record holds.
    takepresetanswer(assembler, myinputbox(editorpresetprompt(), QString(), QString()));
    showeditorsetup();
}

void Form04::save()
{
    saveeditorsettings();
    accept();
}

void Form04::defaults()
{
    // Changes the records and the display but leaves the dialog open, so Save is still needed to
    // call saveeditorsettings().
    defaulteditorsettings();
    showeditorsetup();
}

void showeditorsetupdialog(QWidget *parent)
{
    Form04 dialog(parent);
    dialog.exec();
}

} // namespace kestrel
