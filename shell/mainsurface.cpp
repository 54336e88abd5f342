/*
 * Shows the machine's state on the main window and passes clicks on it to the simulator. The
 * labels come from constant tables, and the values list ties a label to its row in registerspecs,
 * by which showregisters() fills it and the edit box knows its field. ekran() merely requests a
 * redraw, which a timer turns into one showregisters() call. A click on an editable value goes
 * through eventFilter() to openregisteredit(), and commit() writes the typed number into
 * sim.m.state. Simulator commands given here are followed by the commandgiven signal.
 */
#include "shell/mainsurface.h"

#include "common/numbertext.h"
#include "common/themepalette.h"
#include "common/twips.h"
#include "common/ui/autosizelabel.h"
#include "common/ui/themecolors.h"
#include "common/ui/windowfont.h"
#include "engine/simulator.h"
#include "shell/colortheme.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <iterator>

namespace kestrel {

namespace {

// Heights in twips, like the other measures in the tables below; twipsrect() and twipstopixels()
// turn them into pixels.
constexpr int valueheight = 225;
constexpr int captionheight = 225;
constexpr int editheight = 285;
constexpr int longestpath = 70; // longer program paths show their end on qprogram2

struct framespec {
    const char *name;
    const char *title;
    int left, top, width, height;
};

// The order counts: frame number n in the tables below is entry n - 1 here, and the code also uses
// frames[3] for the counters and frames[6] for the interrupt buttons.
constexpr framespec framespecs[] = {
    {"Frame1", " Program Status Word ", 120, 1440, 2655, 735},
    {"Frame2", " Main Registers ", 120, 2280, 2655, 1035},
    {"Frame3", " Data Pointer ", 120, 3420, 2655, 975},
    {"Frame4", " Simulation Statistics ", 2880, 1440, 3255, 1035},
    {"Frame5", " Program Counter and Stack Pointer ", 2880, 2580, 3255, 735},
    {"Frame6", " Flag Register ", 2880, 3420, 3255, 975},
    {"Frame7", " Interrupt Control ", 120, 4500, 6015, 735},
};

// The caption labels l(0) .. l(23); frame 0 is the window itself, 1..7 Frame1..Frame7.
struct captionspec {
    const char *text;
    int frame;
    int left, top, width;
};

// The position is the index in l. Entries 0, 1 and 23 lie on the window itself and are placed by
// the constructor; buildframes() places the rest.
constexpr captionspec captionspecs[24] = {
    {"Program Location", 0, 120, 120, 6015},
    {"Last Instruction", 0, 120, 780, 1335},
    {"A", 1, 120, 300, 480},
    {"F", 1, 1380, 300, 480},
    {"B", 2, 120, 300, 480},
    {"C", 2, 1380, 300, 480},
    {"D", 2, 120, 600, 480},
    {"E", 2, 1380, 600, 480},
    {"H", 3, 120, 300, 480},
    {"L", 3, 1380, 300, 480},
    {"(HL)", 3, 1380, 600, 480},
    {"Clock Cycles Counter", 4, 120, 300, 1815},
    {"Instructions Counter", 4, 120, 600, 1815},
    {"PC", 5, 120, 300, 480},
    {"SP", 5, 1680, 300, 480},
    {"S", 6, 240, 300, 240},
    {"Z", 6, 600, 300, 240},
    {"", 6, 960, 300, 240},
    {"AC", 6, 1320, 300, 240},
    {"", 6, 1680, 300, 240},
    {"P", 6, 2040, 300, 240},
    {"", 6, 2400, 300, 240},
    {"CF", 6, 2760, 300, 240},
    {"Next Instruction", 0, 120, 1080, 1335},
};

// The first three kinds read a field of machinestate. The last two have no field of their own:
// regf() and memathl() supply the value at each redraw.
enum class shown { byte, flag, word, flagbyte, byteathl };

// The register and flag values: where each stands, what it shows and, for
// the editable ones, which field the edit box stores into.
struct registerspec {
    const char *name;
    int frame;
    int left, top, width;
    shown kind;
    // Kinds byte and flag set this pointer, kind word sets the next one, and flagbyte and byteathl
    // leave both null. An editable row needs one of them, because commit() writes through it
    // without a further test.
    uint8_t machinestate::*byte;
    uint16_t machinestate::*word;
    bool editable;
};

// These widths also decide how much can be typed: openregisteredit() allows 1 digit for flagwidth,
// 2 for bytewidth and 4 otherwise. A row with another width would get 4.
constexpr int bytewidth = 480;
constexpr int flagwidth = 240;
constexpr int wordwidth = 765;

// A label remembers its row by index, while the edit box finds it by name through the label's
// object name, so the names must be unique.
constexpr registerspec registerspecs[] = {
    {"qa", 1, 720, 300, bytewidth, shown::byte, &machinestate::rega, nullptr, true},
    {"qf", 1, 1980, 300, bytewidth, shown::flagbyte, nullptr, nullptr, false},
    {"qb", 2, 720, 300, bytewidth, shown::byte, &machinestate::regb, nullptr, true},
    {"qc", 2, 1980, 300, bytewidth, shown::byte, &machinestate::regc, nullptr, true},
    {"qd", 2, 720, 600, bytewidth, shown::byte, &machinestate::regd, nullptr, true},
    {"qe", 2, 1980, 600, bytewidth, shown::byte, &machinestate::rege, nullptr, true},
    {"qh", 3, 720, 300, bytewidth, shown::byte, &machinestate::regh, nullptr, true},
    {"ql", 3, 1980, 300, bytewidth, shown::byte, &machinestate::regl, nullptr, true},
    {"qhl", 3, 1980, 600, bytewidth, shown::byteathl, nullptr, nullptr, false},
    {"qpc", 5, 720, 300, wordwidth, shown::word, nullptr, &machinestate::regpc, true},
    {"qsp", 5, 2280, 300, wordwidth, shown::word, nullptr, &machinestate::regsp, true},
    {"qfs", 6, 240, 600, flagwidth, shown::flag, &machinestate::flagsign, nullptr, true},
    {"qfz", 6, 600, 600, flagwidth, shown::flag, &machinestate::flagzero, nullptr, true},
    {"qf5", 6, 960, 600, flagwidth, shown::flag, &machinestate::flagbit5, nullptr, false},
    {"qfac", 6, 1320, 600, flagwidth, shown::flag, &machinestate::flagauxcarry, nullptr, true},
    {"qf3", 6, 1680, 600, flagwidth, shown::flag, &machinestate::flagbit3, nullptr, false},
    {"qfp", 6, 2040, 600, flagwidth, shown::flag, &machinestate::flagparity, nullptr, true},
    {"qf1", 6, 2400, 600, flagwidth, shown::flag, &machinestate::flagbit1, nullptr, false},
    {"qfcy", 6, 2760, 600, flagwidth, shown::flag, &machinestate::flagcarry, nullptr, true},
};

// The accent-coloured flag values (bits 5, 3 and 1) and their captionless captions.
constexpr const char *accentvalues[] = {"qf5", "qf3", "qf1"};
// Indexes into l, which are the entries of captionspecs with an empty text; they must follow
// changes to that table.
constexpr int blankcaptions[] = {17, 19, 21};

struct buttonspec {
    int number;
    const char *caption;
    int left, top, width, height; // Command7 lies on the window, the others in Frame7
};

// The numbers index command and are cast to commandbutton in showcontrols(), so they must agree
// with that enum.
constexpr buttonspec buttonspecs[] = {
    {1, "RESET", 150, 270, 900, 345},     {2, "TRAP", 1125, 270, 900, 345},
    {3, "RST 7.5", 2100, 270, 900, 345},  {4, "RST 6.5", 3075, 270, 900, 345},
    {5, "RST 5.5", 4050, 270, 900, 345},  {6, "INTR", 5025, 270, 900, 345},
    {7, "SID = 0", 4395, 1050, 1740, 300},
};

// Valid for buttons 2 to 6 only: TRAP, button 2, gives the kind with value 0, and INTR, button 6,
// the one with value 4. The order of interruptkind must match the buttons.
constexpr interruptkind interruptofbutton(int number) { return static_cast<interruptkind>(number - 2); }

QString sidcaption(int sid) { return "SID = " + QString::number(sid); }

// A counter shows its whole count; its font is fitted anew only when the
// count gets another number of digits.
void showcount(QLabel *label, uint64_t count)
{
    const QString text = QString::number(count);
    // Compared before setText() replaces the old text. Going from 99 to 100 refits the font, 100
    // to 101 does not; the first count always does, as the label starts empty.
    const bool longer = text.size() != label->text().size();
    label->setText(text);
    if (longer)
        fittowidth(label);
}

QString valuetext(const registerspec &entry, const machine &m)
{
    const machinestate &s = m.state;
    switch (entry.kind) {
    case shown::byte: return QString::fromStdString(hex2(s.*entry.byte));
    case shown::flag: return QString::number(s.*entry.byte);
    case shown::word: return QString::fromStdString(hex4(s.*entry.word));
    case shown::flagbyte: return QString::fromStdString(hex2(s.regf()));
    case shown::byteathl: return QString::fromStdString(hex2(m.memathl()));
    }
    return {};
}

// The edit box loses the focus to another control of the window; a switch to
// another window or a popup (its own context menu) leaves it open, with the
// focus back in it on return.
bool leavesthebox(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// Returns null for labels outside the table, such as the counters, and for an empty name; both
// callers test for it.
const registerspec *findspec(const QString &name)
{
    for (const registerspec &entry : registerspecs)
        if (name == QLatin1String(entry.name))
            return &entry;
    return nullptr;
}

} // namespace

// The order of the build steps matters: the buttons need frames[6], and showregisters() and
// showcontrols() write to labels and buttons that must already exist.
mainsurface::mainsurface(simulator &simulation, QWidget *parent) : QWidget(parent), sim(simulation)
{
    setObjectName("mainsurface");
    setFont(windowfont());
    setFixedSize(twipstopixels(6255), twipstopixels(5295));
    displaytimer.setSingleShot(true);
    // With no interval the timer fires once control is back in the event loop, so a burst of
    // ekran() calls costs one redraw.
    displaytimer.setInterval(0);
    displaytimer.callOnTimeout([this] { showregisters(); });

    l[0] = addlabel(this, "l", captionspecs[0].text, 120, 120, 6015, 255);
    qprogram = addlabel(this, "qprogram", {}, 120, 420, 6015, 255);
    // Lies exactly over qprogram; showprogramfile() shows it only for a path too long for the
    // label beneath.
    qprogram2 = addlabel(this, "qprogram2", {}, 120, 420, 6015, 255);
    for (QLabel *label : {qprogram, qprogram2}) {
        label->setFrameShape(QFrame::Box);
        label->setToolTip("Click to reload file!");
    }
    qprogram2->hide();
    l[1] = addlabel(this, "l", captionspecs[1].text, 120, 780, 1335, 255);
    qinstrukcija = addvalue(this, "qinstrukcija", 1500, 780, 2775, true);
    l[23] = addlabel(this, "l", captionspecs[23].text, 120, 1080, 1335, 255);
    qinstrukcijanext = addvalue(this, "qinstrukcijanext", 1500, 1080, 2775, true);
    sodlabel = addvalue(this, "sodlabel", 4395, 780, 1740);

    buildframes();
    buildbuttons();
    buildeditbox();
    showregisters();
    showcontrols();
}

QLabel *mainsurface::addlabel(QWidget *parent, const char *name, const QString &text, int left, int top, int width,
                              int height)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(twipsrect(left, top, width, height));
    label->setAlignment(Qt::AlignCenter);
    // Labels do not report clicks themselves, so eventFilter() has to see their mouse presses.
    label->installEventFilter(this);
    return label;
}

QLabel *mainsurface::addvalue(QWidget *parent, const char *name, int left, int top, int width, bool bold,
                              int registerindex)
{
    QLabel *label = addlabel(parent, name, {}, left, top, width, valueheight);
    label->setFrameShape(QFrame::Box);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    // Entering the label here gives it the value colours in settheme(). Only those with an index
    // of 0 or more are filled from registerspecs; the others are written by name in
    // showregisters().
    values.push_back({label, registerindex});
    return label;
}

void mainsurface::buildframes()
{
    for (int index = 0; index < 7; ++index) {
        const framespec &entry = framespecs[index];
        auto *frame = new QFrame(this);
        frame->setObjectName(entry.name);
        frame->setGeometry(twipsrect(entry.left, entry.top, entry.width, entry.height));
        frame->installEventFilter(this);
        frames[index] = frame;
        // The title is created without a width: adjustSize() fits it to its text, and the height
        // is then set back to 195 twips.
        QLabel *title = addlabel(frame, QString("Label%1").arg(index + 1).toLatin1().constData(), entry.title, 60, 0, 0, 195);
        title->adjustSize();
        title->setFixedHeight(twipstopixels(195));
        frametitles[index] = title;
    }
    for (int index = 1; index < 23; ++index) {
        const captionspec &entry = captionspecs[index];
        // Entry 1 is the one skipped here; the loop bounds already leave out 0 and 23.
        if (entry.frame == 0)
            continue;
        l[index] = addlabel(frames[entry.frame - 1], "l", entry.text, entry.left, entry.top, entry.width, captionheight);
    }
    for (int index = 0; index < static_cast<int>(std::size(registerspecs)); ++index) {
        const registerspec &entry = registerspecs[index];
        addvalue(frames[entry.frame - 1], entry.name, entry.left, entry.top, entry.width, false, index);
    }
    qtaktvreme = addvalue(frames[3], "qtaktvreme", 2040, 300, 1095);
    qinst = addvalue(frames[3], "qinst", 2040, 600, 1095);
}

void mainsurface::buildbuttons()
{
    for (const buttonspec &entry : buttonspecs) {
        // The cast gives both branches a common pointer type, which the surface and a frame do not
        // have by themselves.
        QWidget *parent = entry.number == sidbutton ? static_cast<QWidget *>(this) : frames[6];
        auto *button = new QPushButton(entry.caption, parent);
        button->setObjectName(QString("Command%1").arg(entry.number));
        button->setGeometry(twipsrect(entry.left, entry.top, entry.width, entry.height));
        command[entry.number] = button;
        if (entry.number == resetbutton)
            button->installEventFilter(this); // RESET acts when pressed and when released
        else if (entry.number == sidbutton)
            connect(button, &QPushButton::clicked, this, &mainsurface::togglesid);
        else
            connect(button, &QPushButton::clicked, this,
                    [this, number = entry.number] {
                        sim.interruptclick(interruptofbutton(number));
                        // Emitted after the simulator has acted, so that receivers find the new
                        // state.
                        emit commandgiven();
                    });
    }
}

void mainsurface::buildeditbox()
{
    Frame10 = new QFrame(this);
    Frame10->setObjectName("Frame10");
    paintbackground(Frame10, 0);
    Frame10->hide();
    Text1 = new QLineEdit(Frame10);
    Text1->setObjectName("Text1");
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setFrame(false);
    // Fixed colours: settheme() does not repaint the edit box, which stays white with black text
    // in any theme.
    paintcolors(Text1, 0xFFFFFF, 0);
    Text1->installEventFilter(this);
}

// --- The register display ---------------------------------------------------------------------------

void mainsurface::ekran()
{
    // A request that is already waiting covers this one too, however many changes come in between.
    if (!displaytimer.isActive())
        displaytimer.start();
}

// With keepnext the next-instruction line keeps its present text; everything else is read from the
// machine again.
void mainsurface::showregisters(bool keepnext)
{
    // This redraw takes the place of one that ekran() may have waiting.
    displaytimer.stop();
    const machine &m = sim.m;
    const machinestate &s = m.state;
    qinstrukcija->setText(QString::fromStdString(s.lastinstruction.text()));
    if (!keepnext)
        qinstrukcijanext->setText(QString::fromStdString(m.nextinstruction().text()));
    showcount(qinst, s.instructioncount);
    showcount(qtaktvreme, s.clockcycles);
    for (const valuelabel &value : values)
        if (value.registerindex >= 0)
            value.label->setText(valuetext(registerspecs[value.registerindex], m));
    if (command[sidbutton]->text() != sidcaption(s.sid))
        command[sidbutton]->setText(sidcaption(s.sid));
    sodlabel->setText("SOD = " + QString::number(s.sod));
}

void mainsurface::showcontrols()
{
    for (int number = resetbutton; number <= sidbutton; ++number)
        command[number]->setEnabled(sim.controls.enabled(static_cast<commandbutton>(number)));
    if (command[sidbutton]->text() != sidcaption(sim.m.state.sid))
        command[sidbutton]->setText(sidcaption(sim.m.state.sid));
}

void mainsurface::togglesid()
{
    sim.togglesid();
    emit commandgiven();
    command[sidbutton]->setText(sidcaption(sim.m.state.sid));
    // Moves the focus off the SID button, but only to a RESET that can accept it.
    if (command[resetbutton]->isEnabled())
        command[resetbutton]->setFocus();
}

void mainsurface::showprogramfile(const QString &path)
{
    qprogram->setText(path);
    // A path of 70 characters still fits qprogram; one of 71 appears on qprogram2 as "... " and
    // its last 70 characters. qprogram holds the full path either way.
    if (path.size() <= longestpath) {
        qprogram2->hide();
        qprogram2->clear();
    } else {
        qprogram2->setText("... " + path.right(longestpath));
        qprogram2->show();
        qprogram2->raise();
    }
}

// --- Theme --------------------------------------------------------------------------------------------

void mainsurface::settheme()
{
    const colorpalette &p = themepalette;
    paintbackground(this, p.windowback);
    for (int index = 0; index < 7; ++index) {
        paintcolors(frames[index], p.frameback, p.frametext);
        frames[index]->setFrameShape(colorthemeframes ? QFrame::Box : QFrame::NoFrame);
        paintcolors(frametitles[index], p.frameback, p.frametext);
    }
    for (QLabel *caption : l)
        paintcolors(caption, p.captionback, p.captiontext);
    paintcolors(qprogram, p.valueback, p.valuetext);
    paintcolors(qprogram2, p.valueback, p.valuetext);
    for (const valuelabel &value : values)
        paintcolors(value.label, p.valueback, p.valuetext);
    // Must follow the loops above, which give all captions and values the ordinary colours; the
    // two loops from here on paint over the exceptions.
    for (int index : blankcaptions)
        paintcolors(l[index], p.blankback, p.blanktext);
    for (const valuelabel &value : values)
        for (const char *name : accentvalues)
            if (value.label->objectName() == QLatin1String(name))
                paintcolors(value.label, p.accentback, p.accenttext);
}

// --- The in-place register edit -----------------------------------------------------------------------

void mainsurface::openregisteredit(QLabel *label)
{
    // Registers can be edited only in step-by-step mode and while the start command is disabled.
    if (sim.run.simulationrate != stepbystep || sim.controls.startenabled)
        return;
    const registerspec *entry = findspec(label->objectName());
    if (!entry || !entry->editable)
        return;
    // The label's own position is relative to its frame, but the edit box is a child of the
    // surface, so the point is converted.
    const QPoint place = label->mapTo(this, QPoint(0, 0));
    // The box is 285 twips high over a value of 225: starting 20 above, it reaches 40 below and
    // covers the value whole.
    Frame10->setGeometry(place.x(), place.y() - twipstopixels(20), twipstopixels(entry->width), twipstopixels(editheight));
    // commit() finds the target by this name. If the box was open on another value, it moves here
    // and the text typed there is dropped by the clear() below.
    editedlabel = entry->name;
    Text1->setGeometry(0, 0, Frame10->width(), Frame10->height());
    Text1->setMaxLength(entry->width == flagwidth ? 1 : entry->width == bytewidth ? 2 : 4);
    Frame10->show();
    Frame10->raise();
    Text1->clear();
    Text1->setFocus();
}

// Closes without storing, so a caller that wants the value kept must call commit() first. Calling
// it with the box already closed changes nothing.
void mainsurface::closeregisteredit()
{
    Frame10->hide();
    Text1->clear();
}

// Stores the typed value into the register named by editedlabel; a text that
// is not hexadecimal or out of range is dropped.
void mainsurface::commit()
{
    const QString typed = Text1->text();
    const registerspec *entry = findspec(editedlabel);
    if (typed.isEmpty() || !entry)
        return;
    machinestate &s = sim.m.state;
    if (entry->word) {
        // Pads to four digits: "1F" becomes "0001F", whose last four are "001F", or 31. One typed
        // digit is enough, since three zeros precede it; a negative result means the text did not
        // parse.
        const int32_t value = parsehex4(("000" + typed).right(4).toUpper().toStdString());
        if (value < 0)
            return;
        s.*entry->word = static_cast<uint16_t>(value);
    } else {
        // The same for two digits: "a" gives "0A", or 10, and "ff" gives "FF", or 255.
        const int32_t value = parsehex2(("0" + typed).right(2).toUpper().toStdString());
        // A flag's box takes one digit, but only 0 and 1 are stored; a typed 2 or A leaves the
        // flag as it was.
        if (value < 0 || (entry->kind == shown::flag && value > 1))
            return;
        s.*entry->byte = static_cast<uint8_t>(value);
    }
    // Shows the new value at once but leaves the next-instruction line alone, even after an edit
    // of the program counter.
    showregisters(true);
}

// Escape closes the box; Enter, either one, and the keypad's separator key
// commit the value and close it.
bool mainsurface::commitkey(QKeyEvent *key)
{
    const bool keypadseparator = key->key() == Qt::Key_Comma && key->modifiers().testFlag(Qt::KeypadModifier);
    if (key->key() == Qt::Key_Escape) {
        closeregisteredit();
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || keypadseparator) {
        // Has to run before the box closes, because closing clears the text it reads.
        commit();
        closeregisteredit();
        return true;
    }
    // Other keys go on to the line edit as ordinary typing.
    return false;
}

// --- Clicks -------------------------------------------------------------------------------------------

void mainsurface::mousePressEvent(QMouseEvent *event)
{
    // Reached by a press on the bare surface; text not yet committed is dropped.
    closeregisteredit();
    QWidget::mousePressEvent(event);
}

// Returning true ends the event here; false lets the watched widget handle it as usual.
bool mainsurface::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1) {
        if (event->type() == QEvent::KeyPress && commitkey(static_cast<QKeyEvent *>(event)))
            return true;
        if (event->type() == QEvent::FocusOut && leavesthebox(static_cast<QFocusEvent *>(event)->reason()))
            closeregisteredit();
        return false;
    }
    if (watched == command[resetbutton]) {
        // An event filter sees mouse events even for a disabled button, so the state is tested
        // here. The result stays false, which lets the button draw itself pressed and released.
        if (command[resetbutton]->isEnabled()) {
            if (event->type() == QEvent::MouseButtonPress) {
                sim.resetpressed();
                emit commandgiven();
            } else if (event->type() == QEvent::MouseButtonRelease) {
                sim.resetreleased();
                emit commandgiven();
            }
        }
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    if (watched == qprogram || watched == qprogram2) {
        closeregisteredit();
        emit programlabelclicked();
        return true;
    }
    for (const valuelabel &value : values) {
        // The index test must stand before the table access, as labels without a row carry a
        // negative index.
        if (watched == value.label && value.registerindex >= 0 && registerspecs[value.registerindex].editable) {
            openregisteredit(value.label);
            // Stops the press here. A label passes an unused press on to its frame and then the
            // surface, where closeregisteredit() would shut the box just opened.
            return true;
        }
    }
    closeregisteredit(); // frames, captions and the values that cannot be edited
    return false;
}

} // namespace kestrel
