/*
 * Puts a point-and-click instruction editor on screen. The editor object holds the listing, the
 * instruction being built and the state of the controls; the widgets only mirror it. Clicks on
 * labels arrive through eventFilter and buttons through their signals, and most of them run an
 * editor operation inside act, which then redraws everything with showstate. Scrolling changes
 * just the visible part of the listing and so calls drawlisting alone. Saving writes the listing
 * as an .asm file and, while its dialogs and event processing run, holds the window open through
 * the saving flag.
 */
#include "asm/ui/interactivewindow.h"

#include "common/ui/autosizelabel.h"

#include "asm/instructiontemplates.h"
#include "asm/ui/asmfiledialogs.h"
#include "common/dialogs.h"
#include "common/filehelpers.h"
#include "common/settingsstore.h"
#include "common/themepalette.h"
#include "common/twips.h"
#include "common/ui/alwaysontop.h"
#include "common/ui/themecolors.h"
#include "common/ui/twipsbutton.h"
#include "common/ui/windowfont.h"
#include "common/ui/windowplacement.h"
#include "common/ui/windowregistry.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace kestrel {

namespace {

const QString promptmessage = QStringLiteral("Please select a line in the listing by clicking on the\n"
                                             "corresponding 'Label' or 'Instuction' field!");
const QString selectioncaption = QStringLiteral("Please make your selection for argument");

// Colours of the listing, the instruction being built and the keypad.
constexpr int32_t listingback = 0x2B2B2B;
constexpr int32_t labeltext = 0xFF8080;
constexpr int32_t instructiontext = 0xFFFF80;
constexpr int32_t buildback = 0xC0E0FF;
constexpr int32_t buildtext = 0x0000C0;
constexpr int32_t digitback = 0xC0FFFF;
constexpr int32_t letterback = 0xC0C0FF;
constexpr int32_t labelkeyback = 0xC0FFC0;
constexpr int32_t activemodeback = 0xFFFFC0;
constexpr int32_t white = 0xFFFFFF;

// Layout, in twips.
constexpr int rightcolumn = 3120;
constexpr int rightwidth = 3795;
// The template panels, the chooser and the keypad all use this one rectangle, so showstate decides
// which of them is visible.
constexpr int paneltop = 2280;
// The sixth row starts at 300 + 5 * 300 = 1800 and ends at 2055, just inside this height.
constexpr int panelheight = 2130; // six rows of templates; the prompt box lies over its foot
constexpr int buttonheight = 375;

// A string_view need not end in a zero byte, so its length is passed along.
QString latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

QLabel *boxlabel(QWidget *parent, const QString &name, int left, int top, int width, int height = 255)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Box);
    label->setGeometry(twipsrect(left, top, width, height));
    return label;
}

QFont boldarial()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(14.25);
    font.setBold(true);
    return font;
}

// Works on a copy of the button's palette, so the colours of its other roles are kept.
void paintbutton(QPushButton *button, int32_t back)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, colorofvalue(back));
    button->setPalette(palette);
}

// Every panel starts hidden and appears only when showstate calls for it.
QGroupBox *panel(QWidget *parent, const QString &name, const QString &caption)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(twipsrect(rightcolumn, paneltop, rightwidth, panelheight));
    box->hide();
    return box;
}

} // namespace

Form17::Form17(const interactivewindowlinks &links)
    : sim(links.sim), programs(links.programs), dialog(links.dialog),
      ownfiles(links.files ? nullptr : standardasmfiledialogs()),
      files(links.files ? links.files : ownfiles.get())
{
    setObjectName("Form17");
    setAttribute(Qt::WA_DeleteOnClose);
    // With CustomizeWindowHint the title bar gets only the hints listed. Maximize is left out, in
    // keeping with the fixed size set below.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Interactive Assembler Editor"));
    setFont(windowfont());
    setFixedSize(twipstopixels(7035), twipstopixels(5235));

    buildlisting();
    buildcommands();
    buildtemplates();
    buildchooser();
    buildkeypad();
    // The panels are created after the prompt and would cover it. They end at 2280 + 2130 = 4410
    // while the prompt starts at 4260, so 150 twips overlap.
    prompt->raise();

    // Has to follow the build steps, since it paints the widgets they create.
    settheme();
    restoreplacement(this, interactivewindow, keeps::position);
    sim.formopen[interactivewindow] = true;
    registerwindow(interactivewindow, this, Check1);
    show();
    // Besides emptying the listing, this runs showstate for the first time and so brings all
    // controls in line with the editor.
    clearlisting();
    // The stored choice is read back only under this option, although a click on the box always
    // stores it. setChecked does not emit clicked, hence the direct call of applyontop.
    if (sim.options.savealwaysontop == 1) {
        Check1->setChecked(getsetting(settings::ontop(interactivewindow)) == QLatin1String("1"));
        applyontop();
    }
}

Form17::~Form17() = default;

// ---- building ----

void Form17::onclick(QWidget *widget, std::function<void()> action)
{
    widget->installEventFilter(this);
    clicks[widget] = std::move(action);
}

void Form17::buildlisting()
{
    heads = {boxlabel(this, "labelhead", 60, 60, 615), boxlabel(this, "instructionhead", 720, 60, 2055)};
    heads[0]->setText(QStringLiteral("Label"));
    heads[1]->setText(QStringLiteral("Instruction"));
    for (QLabel *head : heads)
        head->setAlignment(Qt::AlignCenter);

    QFont font(QStringLiteral("Lucida Console"));
    font.setPointSizeF(9.75);
    for (int row = 0; row < interactivelisting::rows; ++row) {
        // Rows are 240 twips apart but 255 high: row 0 covers 360 to 615 and row 1 starts at 600,
        // so neighbouring boxes overlap by their border.
        const int top = 360 + 240 * row;
        adr[row] = boxlabel(this, QString("adr%1").arg(row), 60, top, 615);
        inst[row] = boxlabel(this, QString("inst%1").arg(row), 720, top, 2055);
        paintcolors(adr[row], listingback, labeltext);
        paintcolors(inst[row], listingback, instructiontext);
        for (QLabel *cell : {adr[row], inst[row]}) {
            cell->setFont(font);
            // The row is captured by value because the loop variable is gone by the time of the
            // click.
            onclick(cell, [this, row] { act([this, row] { editor.clickrow(row); }); });
        }
    }

    pozicijav = new QScrollBar(Qt::Vertical, this);
    pozicijav->setObjectName("pozicijav");
    passwheeltowindow(pozicijav); // the wheel moves it by the window's step
    pozicijav->setGeometry(twipsrect(2820, 360, 255, 4815));
    // Scroll positions count from 1, not 0.
    pozicijav->setMinimum(1);
    pozicijav->setPageStep(interactivelisting::rows);
    connect(pozicijav, &QScrollBar::valueChanged, this, [this](int value) {
        // drawlisting sets the bar itself, and without this test its changes would come back here
        // as if the user had scrolled.
        if (showing)
            return;
        editor.listing().setscrollvalue(value);
        drawlisting();
    });
}

void Form17::buildcommands()
{
    const auto button = [this](const char *name, const char *caption, int left, int top, int width,
                               std::function<void()> command) {
        QPushButton *created = twipsbutton(this, name, caption, left, top, width, buttonheight);
        connect(created, &QPushButton::clicked, this, std::move(command));
        return created;
    };
    constexpr int half = 1845;
    constexpr int third = 1195;
    // Clear and Save call the window's own methods, which do more than one editor operation; the
    // other buttons hand theirs to act.
    clearbutton = button("clearlisting", "Clear Listing", rightcolumn, 120, half, [this] { clearlisting(); });
    savebutton = button("savelisting", "Save Listing", rightcolumn + 1950, 120, half, [this] { savelisting(); });
    deletebutton = button("deleteline", "Delete Line", rightcolumn, 540, third,
                          [this] { act([this] { editor.startaction(lineaction::deleteline); }); });
    insertbutton = button("insertline", "Insert Line", rightcolumn + 1300, 540, third,
                          [this] { act([this] { editor.startaction(lineaction::insertline); }); });
    addbutton = button("addlines", "Add Lines", rightcolumn + 2600, 540, third, [this] { act([this] { editor.addlines(); }); });
    appendbutton = button("append", "Append", rightcolumn, 960, third, [this] { act([this] { editor.append(); }); });
    updatebutton = button("update", "Update", rightcolumn + 1300, 960, third,
                          [this] { act([this] { editor.startaction(lineaction::updateline); }); });
    cancelbutton = button("cancel", "Cancel", rightcolumn + 2600, 960, third, [this] { act([this] { editor.cancel(); }); });

    lininst = boxlabel(this, "lininst", rightcolumn, 1380, rightwidth, 405);
    lininst->setAlignment(Qt::AlignCenter);
    lininst->setFont(boldarial());
    paintcolors(lininst, buildback, buildtext);

    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    Combo1->setGeometry(twipsrect(rightcolumn, 1860, rightwidth, 315));
    // The invitation takes index 0, so the first group has index 1. showstate relies on this shift
    // when it picks the panel.
    Combo1->addItem(latin1(selectgroup));
    for (const templategroup &group : templategroups())
        Combo1->addItem(latin1(group.caption));
    // activated reports only the user's choices, so setCurrentIndex in showstate does not lead
    // back here.
    connect(Combo1, &QComboBox::activated, this, [this](int index) {
        act([this, index] { editor.choosegroup(index); });
        // Takes the focus off the list, so that later arrow keys do not change the group by
        // accident.
        Check1->setFocus();
    });

    prompt = new QPlainTextEdit(this);
    prompt->setObjectName("prompt");
    prompt->setGeometry(twipsrect(rightcolumn, 4260, rightwidth, 555));
    prompt->setReadOnly(true);
    prompt->setFocusPolicy(Qt::NoFocus);
    prompt->setPlainText(promptmessage);
    fitlines(prompt);
    prompt->hide();

    Check1 = new QCheckBox(QStringLiteral("Always On Top"), this);
    Check1->setObjectName("Check1");
    Check1->setGeometry(twipsrect(rightcolumn, 4920, 1815, 255));
    connect(Check1, &QCheckBox::clicked, this, [this] {
        applyontop();
        savesetting(settings::ontop(interactivewindow), Check1->isChecked() ? "1" : "0");
    });
}

// Lays out one panel per group, three templates to a row. index runs on across the groups while
// position restarts in each: if the first group had 5 templates, the second would begin with index
// 5 at position 0.
void Form17::buildtemplates()
{
    const auto templates = instructiontemplates();
    int index = 0;
    for (const templategroup &group : templategroups()) {
        QGroupBox *box = panel(this, QString("panel%1").arg(panels.size() + 1), latin1(group.caption));
        int position = 0;
        for (const instructiontemplate &item : group.templates) {
            // Position 4, for example, is column 1 of row 1: left 120 + 1200 = 1320, top 300 + 300
            // = 600.
            QLabel *cell = boxlabel(box, QString("polje%1").arg(index), 120 + 1200 * (position % 3),
                                    300 + 300 * (position / 3), 1155);
            cell->setText(latin1(item.caption));
            cell->setToolTip(latin1(item.tooltip));
            cell->setCursor(Qt::PointingHandCursor);
            onclick(cell, [this, index] { act([this, index] { editor.choosetemplate(index); }); });
            ++position;
            ++index;
        }
        panels.push_back(box);
    }
    // The running index is what choosetemplate receives, so the groups together must hold exactly
    // as many templates as the full table. Checked in debug builds only.
    Q_ASSERT(index == static_cast<int>(templates.size()));
}

void Form17::buildchooser()
{
    chooser = panel(this, "chooser", selectioncaption);
    arg = boxlabel(chooser, "arg", 120, 300, 1035, 405);
    arg->setAlignment(Qt::AlignCenter);
    arg->setFont(boldarial());
    for (int cell = 0; cell < static_cast<int>(sel.size()); ++cell) {
        // Cells fill downwards, four to a column: cell 5 lies in column 1, row 1, at left 2520 and
        // top 600.
        sel[cell] = boxlabel(chooser, QString("sel%1").arg(cell), 1320 + 1200 * (cell / 4), 300 + 300 * (cell % 4), 1155);
        sel[cell]->setAlignment(Qt::AlignCenter);
        sel[cell]->setCursor(Qt::PointingHandCursor);
        onclick(sel[cell], [this, cell] { act([this, cell] { editor.choosecell(cell); }); });
    }
}

void Form17::buildkeypad()
{
    keypadpanel = panel(this, "keypad", selectioncaption);
    struct key {
        // Serves both as the code given to presskey and as the button's place in but.
        int index;
        const char *caption;
        int left;
        int top;
        int width;
        int32_t back;
    };
    std::vector<key> keys;
    // Six keys of 540 at steps of 585 start at 150 and end at 150 + 5 * 585 + 540 = 3615, flush
    // with the right edge of the LAB and ACCEPT keys.
    const auto rowof = [&keys](std::initializer_list<std::pair<int, const char *>> row, int top) {
        int left = 150;
        for (const auto &[index, caption] : row) {
            // The tests run in order, so the letter test is reached only by indexes above 9, and
            // "CLR" falls through to white.
            const int32_t back = index <= 9 ? digitback : index <= keypad::digitF ? letterback
                                 : index == keypad::label                       ? labelkeyback
                                                                                : white;
            keys.push_back({index, caption, left, top, 540, back});
            left += 585;
        }
    };
    rowof({{0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}}, 300);
    rowof({{6, "6"}, {7, "7"}, {8, "8"}, {9, "9"}, {10, "A"}, {11, "B"}}, 630);
    rowof({{12, "C"}, {13, "D"}, {14, "E"}, {15, "F"}, {keypad::label, "L"}, {keypad::clr, "CLR"}}, 960);
    keys.push_back({keypad::hex, "HEX", 150, 1290, 1125, white});
    keys.push_back({keypad::dec, "DEC", 1320, 1290, 1125, white});
    keys.push_back({keypad::lab, "LAB", 2490, 1290, 1125, white});
    keys.push_back({keypad::accept, "ACCEPT", 2490, 1590, 1125, white});
    for (const key &entry : keys) {
        QPushButton *button = twipsbutton(keypadpanel, QString("but%1").arg(entry.index).toLatin1().constData(),
                                          entry.caption, entry.left, entry.top, entry.width, 300);
        // A click on a key leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        paintbutton(button, entry.back);
        connect(button, &QPushButton::clicked, this,
                [this, index = entry.index] { act([this, index] { editor.presskey(index); }); });
        but[entry.index] = button;
    }
    arg2 = boxlabel(keypadpanel, "arg2", 150, 1590, 540, 315);
    arg2->setAlignment(Qt::AlignCenter);
    arg3 = boxlabel(keypadpanel, "arg3", 735, 1590, 1710, 315);
    arg3->setAlignment(Qt::AlignCenter);
    arg3->setFont(boldarial());
}

// Covers only the themed parts. The listing cells, the instruction line and the keypad's keys have
// fixed colours, set where they are built or, for the mode keys, in showkeypad.
void Form17::settheme()
{
    paintbackground(this, themepalette.windowback);
    paintcolors(Check1, themepalette.captionback, themepalette.captiontext);
    for (QLabel *head : heads)
        paintcolors(head, themepalette.valueback, themepalette.valuetext);
    for (QGroupBox *box : panels)
        paintcolors(box, themepalette.frameback, themepalette.frametext);
    paintcolors(chooser, themepalette.frameback, themepalette.frametext);
    paintcolors(keypadpanel, themepalette.frameback, themepalette.frametext);
}

// ---- showing the state ----

void Form17::act(const std::function<void()> &operation)
{
    operation();
    showstate();
}

void Form17::drawlisting()
{
    const interactivelisting &listing = editor.listing();
    // setMaximum and setValue may both emit valueChanged; the flag makes the handler ignore them.
    showing = true;
    pozicijav->setEnabled(listing.scrollenabled());
    // Set before the value, because a scroll bar clamps its value to the range: with an old
    // maximum of 5, a new value of 8 would end up as 5.
    pozicijav->setMaximum(listing.scrollmaximum());
    pozicijav->setValue(listing.scrollvalue());
    showing = false;
    for (int row = 0; row < interactivelisting::rows; ++row) {
        // Line number 0 marks a row with no line behind it, and both its cells are blanked.
        const int number = listing.rowline(row);
        adr[row]->setText(number ? listing.line(number).label : QString());
        inst[row]->setText(number ? listing.line(number).instruction : QString());
    }
}

void Form17::showkeypad()
{
    const instructionbuilder &builder = editor.builder();
    arg2->setText(builder.placeholder());
    arg3->setText(builder.keypadvalue());
    // HEX is the fallback: it is highlighted for every mode other than decmode and labmode.
    const int active = builder.mode() == decmode ? keypad::dec : builder.mode() == labmode ? keypad::lab : keypad::hex;
    for (const int mode : {keypad::hex, keypad::dec, keypad::lab})
        paintbutton(but[mode], mode == active ? activemodeback : white);
}

// Copies the whole state into the widgets without asking what changed, so it can follow any
// operation.
void Form17::showstate()
{
    const editorcontrols &state = editor.controls();
    const instructionbuilder &builder = editor.builder();
    drawlisting();

    Combo1->setCurrentIndex(state.grouplist);
    Combo1->setEnabled(state.grouplistenabled);
    // List index 2 shows panels[1]; index 0, the invitation, matches no panel and hides them all.
    for (int group = 0; group < static_cast<int>(panels.size()); ++group)
        panels[group]->setVisible(state.grouplist == group + 1);
    cancelbutton->setVisible(state.cancelvisible);
    appendbutton->setVisible(state.appendvisible);
    updatebutton->setVisible(state.updatevisible);
    deletebutton->setEnabled(state.deleteenabled);
    insertbutton->setEnabled(state.insertenabled);
    clearbutton->setEnabled(state.clearenabled);
    // An operation handled during a save also ends up here, and must not enable the button again
    // before the save is over.
    savebutton->setEnabled(state.saveenabled && !saving);
    addbutton->setEnabled(state.addenabled);
    prompt->setVisible(editor.promptvisible());

    lininst->setText(builder.instruction());
    chooser->setVisible(builder.step() == builderstep::chooser);
    arg->setText(builder.placeholder());
    // choices is read once for each cell, so it must provide at least as many entries as sel.
    for (int cell = 0; cell < static_cast<int>(sel.size()); ++cell)
        sel[cell]->setText(builder.choices()[cell]);
    keypadpanel->setVisible(builder.step() == builderstep::keypad);
    showkeypad();
}

// ---- events ----

bool Form17::eventFilter(QObject *watched, QEvent *event)
{
    // Acts on the press, not the release, and only for the left button. Returning true ends the
    // event here; everything else goes on to the base class.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (const auto found = clicks.find(watched); found != clicks.end()) {
            found->second();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form17::MouseWheel(int32_t, int32_t rotation, int32_t, int32_t)
{
    editor.listing().wheel(rotation);
    drawlisting();
}

void Form17::changeEvent(QEvent *event)
{
    followactivation(this, event);
    QWidget::changeEvent(event);
}

void Form17::applyontop()
{
    if (Check1->isChecked())
        setalwaysontop(this);
    else
        releasealwaysontop(this);
}

// ---- the commands ----

void Form17::notice(const QString &text, int32_t style)
{
    dialog.notice(sim.options.showconfirmations ? "ON" : "OFF", interactivewindow, text, style);
}

void Form17::clearlisting()
{
    act([this] { editor.clearlisting(); });
    clearbutton->setFocus();
}

void Form17::savelisting()
{
    // The dialogs and processEvents below can deliver another click on Save, which this test turns
    // away.
    if (saving)
        return;
    // The window stays open while the dialogs and the yield below run.
    const QScopedValueRollback<bool> busy(saving, true);
    if (editor.listing().lastinstructionline() == 0) {
        notice("Interactive Assembler Editor is empty.", msginfo);
        return;
    }
    const QString chosen = files->savesourceas(this, programs.lastpath);
    if (chosen.isEmpty())
        return;
    const QString folder = folderof(chosen);
    // Remembered even if the user then refuses to overwrite.
    programs.setlastpath(folder);
    // The file is always written as .asm, whatever extension was chosen: "demo.txt" is saved as
    // "demo.asm". The overwrite question therefore uses this path.
    const QString path = folder + namebeforedot(QFileInfo(chosen).fileName()) + ".asm";
    if (QFileInfo::exists(path) &&
        dialog.mymsgbox("Do you want to overwrite existing file " + path + "?", msgyesno) != resultyes)
        return;

    // Disabled before events are processed, so that the greyed button can be painted before the
    // write.
    savebutton->setEnabled(false);
    QCoreApplication::processEvents();
    const bool written = replacefile(path, editor.listing().sourcetext());
    // Taken from the editor instead of simply set to true, since events handled above may have
    // changed the state.
    savebutton->setEnabled(editor.controls().saveenabled);
    // Disabling a button that has the focus makes it lose it, so the focus is put back.
    savebutton->setFocus();
    if (!written)
        dialog.mymsgbox(filenotwritten(path), msgerror);
}

void Form17::closeEvent(QCloseEvent *event)
{
    // Closing now would delete the window while savelisting is still running on it.
    if (saving) {
        event->ignore();
        return;
    }
    sim.formopen[interactivewindow] = false;
    unregisterwindow(interactivewindow);
    unhookmousewheel(this);
    saveplacement(this, interactivewindow, keeps::position);
    event->accept();
}

Form17 *showinteractivewindow(const interactivewindowlinks &links)
{
    return raiseorcreate<Form17>(interactivewindow, links);
}

} // namespace kestrel
