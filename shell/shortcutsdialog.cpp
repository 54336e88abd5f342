/*
 * Edits the shortcuts panel through labels that act as buttons. The event filter turns a left
 * release on a label into an action, and shortcutconfigmode decides what a later click in the
 * picker or the preview means: add to a line, delete, or nothing. Changes go into the preview's
 * arrangement, which is then saved and loaded again by the rebuild of the preview. The main window
 * learns of them through the command passed in, which the update button runs after saving.
 */
#include "shell/shortcutsdialog.h"

#include "common/twips.h"
#include "common/ui/themecolors.h"
#include "common/ui/windowfont.h"
#include "common/ui/windowplacement.h"
#include "shell/shortcutpanel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace kestrel {

namespace {

constexpr int32_t windowback = 0xE0E0E0;
constexpr int32_t addback = 0xC0FFC0;
constexpr int32_t deleteback = 0xC0C0FF;
constexpr int32_t greyback = 0xC0C0C0;
constexpr int32_t pickerback = 0xFFFFFF;
constexpr int32_t statusback = 0x404040;
constexpr int32_t statustext = 0xFFFFFF;

constexpr int addmodes = 3;
constexpr int deleting = 4;
constexpr int pickerrows = 12;
constexpr int wheelstep = 2;
// Share of the panel's width: 0.95 of 6255 twips is about 5942, so a line whose last caption ends
// beyond that takes no more.
constexpr double fullline = 0.95;

const char *const linestatus[] = {"Shortcuts panel turned off...", "Shortcuts panel with 1 line selected...",
                                  "Shortcuts panel with 2 lines selected...", "Shortcuts panel with 3 lines selected..."};

QLabel *button(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width, int height,
               int32_t back)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(twipsrect(left, top, width, height));
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    paintcolors(label, back, 0);
    return label;
}

} // namespace

Form99::Form99(std::function<void()> updatemaincommand, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      updatemain(std::move(updatemaincommand))
{
    setObjectName("Form99");
    setWindowTitle("Shortcuts Panel Configuration");
    setFont(windowfont());
    setFixedSize(twipstopixels(6255), twipstopixels(3420));
    paintbackground(this, windowback);

    for (int line = 0; line < 3; ++line)
        addline[line] = button(this, QString("lab_line%1shortcut").arg(line + 1),
                               QString("Add Line %1 Shortcut").arg(line + 1), 60, 120 + 300 * line, 1755, 255, addback);
    lab_deleteshortcut = button(this, "lab_deleteshortcut", "Delete Shortcut", 60, 1140, 1755, 255, deleteback);
    lab_deleteall = button(this, "lab_deleteall", "Delete All Shortcuts", 60, 1440, 1755, 255, deleteback);
    const char *const linecaptions[] = {"OFF", "1 Lines", "2 Lines", "3 Lines"};
    for (int lines = 0; lines < 4; ++lines)
        linecount[lines] = button(this, QString("lab_%1lines").arg(lines), linecaptions[lines], 60,
                                  1860 + 300 * lines, 675, 255, greyback);
    lab_update = button(this, "lab_update", "Update Main Window", 840, 1860, 795, 675, greyback);
    for (int row = 0; row < pickerrows; ++row) {
        auto *label = new QLabel(this);
        label->setObjectName("lab_sel");
        label->setGeometry(twipsrect(1920, 120 + 240 * row, 3975, 255));
        paintcolors(label, pickerback, 0);
        lab_sel[row] = label;
    }
    skrol_sel = new QScrollBar(Qt::Vertical, this);
    skrol_sel->setObjectName("skrol_sel");
    passwheeltowindow(skrol_sel); // the wheel moves it by the window's step
    skrol_sel->setGeometry(twipsrect(5940, 120, 255, 2895));
    skrol_sel->setRange(1, 1);
    skrol_sel->setPageStep(5);
    skrol_sel->setValue(1);
    // item_print reads the position after pending events have run, so it shows the newest one if
    // they moved the bar again.
    connect(skrol_sel, &QScrollBar::valueChanged, this, [this] {
        QCoreApplication::processEvents();
        item_print();
    });
    lab_status = button(this, "lab_status", {}, 60, 3120, 6135, 255, statusback);
    lab_status->setWordWrap(false); // one line, fitted to the strip
    paintcolors(lab_status, statusback, statustext);

    // Direct children only: the preview's labels sit inside the panel and report through
    // labelclicked.
    for (QLabel *label : findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        label->installEventFilter(this);

    // Made after the other controls, because build moves the children that exist at that time and
    // makes the window taller.
    panel = new shortcutpanel(this, true);
    connect(panel, &shortcutpanel::labelclicked, this, &Form99::deleteshortcut);
    panel->build();
    shortcutconfigmode = 0;
    item_reset();
    // Adding from 1 on keeps an item's index in the picker equal to its number, which pick stores
    // as it is.
    for (int item = 1; item <= shortcutitemcount; ++item)
        item_add(shortcutitem(item));
    centreonscreen(this);
}

// ---- the picker ----

void Form99::item_reset()
{
    pickeritems.resize(1);
    skrol_sel->setMaximum(1);
    item_print();
}

void Form99::item_add(const QString &text)
{
    pickeritems.push_back(text);
    // The last item can scroll up to the top row: with 49 items at position 49, the 11 rows under
    // it are blank.
    skrol_sel->setMaximum(static_cast<int>(pickeritems.size()) - 1);
    item_print();
}

void Form99::item_print()
{
    const int count = static_cast<int>(pickeritems.size()) - 1;
    for (int row = 0; row < pickerrows; ++row) {
        const int index = skrol_sel->value() + row;
        lab_sel[row]->setText(index <= count ? pickeritems[index] : QString());
    }
}

void Form99::MouseWheel(int32_t, int32_t rotation, int32_t, int32_t)
{
    // A negative rotation moves two items down the list; from 48 of 49 the sum is 50 and is cut
    // back to 49.
    const int value = skrol_sel->value() + (rotation < 0 ? wheelstep : -wheelstep);
    skrol_sel->setValue(std::clamp(value, skrol_sel->minimum(), skrol_sel->maximum()));
}

// ---- the buttons ----

void Form99::clearstatus()
{
    shortcutconfigmode = 0;
    lab_status->clear();
}

void Form99::status(const QString &text) { lab_status->setText(text); }

void Form99::saveandbuild()
{
    // Saving must come first: build loads the layout from the settings and would otherwise put the
    // old one over the change.
    saveshortcutlayout(panel->arrangement);
    panel->build();
}

void Form99::setlines(int lines)
{
    clearstatus();
    panel->arrangement.lines = lines;
    saveandbuild();
    status(linestatus[lines]);
}

// Line 1..3.
void Form99::addshortcut(int line)
{
    // Goes idle first, so that a refusal below also ends an adding mode that was on.
    clearstatus();
    if (panel->arrangement.lines < line) {
        status("Shortcuts panel line not available...");
        return;
    }
    // Tests the line as it stands, before the next caption is known, so the last one added may
    // pass the mark.
    if (static_cast<double>(panel->linewidth(line - 1)) / panel->panelwidth() > fullline) {
        status(QString("Shortcuts panel line %1 too long...").arg(line));
        return;
    }
    shortcutconfigmode = line;
    status(QString("Select menu item shortcut from the list for line %1! Or click here to cancel action...").arg(line));
}

void Form99::pick(int row)
{
    if (shortcutconfigmode < 1 || shortcutconfigmode > addmodes)
        return;
    const int item = row + skrol_sel->value();
    // Rows past the last item are blank and must not yield a number.
    if (item > static_cast<int>(pickeritems.size()) - 1)
        return;
    const int line = shortcutconfigmode;
    auto &cells = panel->arrangement.line[line - 1];
    const auto empty = std::ranges::find(cells, 0);
    if (empty == cells.end())
        return;
    *empty = item;
    saveandbuild();
    // Checks the line again with its new width, and either stays in adding mode for another pick
    // or goes idle with the message that the line is too long.
    addshortcut(line);
}

void Form99::deletemode()
{
    shortcutconfigmode = deleting;
    status("Select shortcut from the panel to delete! Or click here to cancel action...");
}

void Form99::deleteshortcut(int line, int slot)
{
    if (shortcutconfigmode != deleting)
        return;
    // The save closes the gap: deleting slot 1 of 12, 4, 5 leaves 12, 5. The mode stays on, so
    // several shortcuts can be deleted in a row.
    panel->arrangement.line[line][slot] = 0;
    saveandbuild();
}

void Form99::deleteall()
{
    clearstatus();
    for (auto &cells : panel->arrangement.line)
        cells.fill(0);
    saveandbuild();
}

void Form99::updatemainwindow()
{
    clearstatus();
    // Rows are packed and saved before the command runs, because a panel's build takes its layout
    // from the settings.
    packshortcutrows(panel->arrangement);
    saveandbuild();
    if (updatemain)
        updatemain();
}

void Form99::reject()
{
    // Packs and saves like the update button, but does not run the command.
    clearstatus();
    packshortcutrows(panel->arrangement);
    saveandbuild();
    QDialog::reject();
}

// ---- events ----

bool Form99::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return QDialog::eventFilter(watched, event);
    for (int line = 0; line < 3; ++line)
        if (watched == addline[line])
            addshortcut(line + 1);
    for (int lines = 0; lines < 4; ++lines)
        if (watched == linecount[lines])
            setlines(lines);
    for (int row = 0; row < pickerrows; ++row)
        if (watched == lab_sel[row])
            pick(row);
    if (watched == lab_deleteshortcut)
        deletemode();
    else if (watched == lab_deleteall)
        deleteall();
    else if (watched == lab_update)
        updatemainwindow();
    else if (watched == lab_status)
        clearstatus();
    // Swallows the release of the left button; passed on, it would reach mouseReleaseEvent, whose
    // clearstatus would cancel the mode just set.
    return true;
}

void Form99::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        clearstatus();
}

void Form99::changeEvent(QEvent *event)
{
    followactivation(this, event);
    QDialog::changeEvent(event);
}

void showshortcutsdialog(QWidget *parent, const std::function<void()> &updatemain)
{
    // exec returns after the window has closed, so the dialog can live on the stack.
    Form99 dialog(updatemain, parent);
    dialog.exec();
}

} // namespace kestrel
