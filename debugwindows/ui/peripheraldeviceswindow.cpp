/*
 * Shows the LED panels and the output terminal and turns clicks into changes of the device state
 * held in devices. A click handler changes that state first, and the show methods then read it
 * back into the widgets. refreshdevice() drives a panel at once but only marks its picture;
 * repaintmarked() draws the marked devices together when the zero-interval timer fires. The entry
 * prompts let other events run, so the handlers test isopen() before they use an answer. Opening
 * loads the device state before the widgets are filled, and closing saves it.
 */
#include "debugwindows/ui/peripheraldeviceswindow.h"

#include "common/dialogs.h"
#include "common/themepalette.h"
#include "common/twips.h"
#include "common/ui/themecolors.h"
#include "common/ui/twipsbutton.h"
#include "debugwindows/ui/valuedialogs.h"
#include "engine/simulator.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kestrel {

namespace {

constexpr int32_t litcolour = 0x80FF80;
constexpr int32_t unlitcolour = 0x808080;
constexpr int32_t oneshotcolour = 0xC0C0C0;
constexpr int panelpitch = 720;

const QString onofftip = QStringLiteral("Click to turn On/Off");
const QString oneshottip = QStringLiteral("Set one-shot value to be used for the very next IN instruction");
const QString portprompt = QStringLiteral("Enter I/O port number for this device [00-FF].");

// In twips, with panels counted from 1: panel 1 starts at 120 and panel 3 at 120 + 720 * 2 = 1560.
int paneltop(int panel) { return 120 + panelpitch * (panel - 1); }

QLabel *centredlabel(QWidget *parent, const QString &name, const QString &text, QRect place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(place);
    label->setAutoFillBackground(true);
    return label;
}

QPushButton *onoffbutton(QWidget *parent, int device, int left, int top)
{
    QPushButton *button = twipsbutton(parent, "", QStringLiteral("OFF"), left, top, 735, 315);
    button->setObjectName(QStringLiteral("Command%1").arg(device));
    button->setToolTip(onofftip);
    return button;
}

// The terminal's text as the box shows it: CR LF, CR and LF each end a line.
QString terminalshown(const std::string &text)
{
    // The length is passed along so that a zero byte in the output does not end the text early.
    // Latin-1 turns each byte into exactly one character.
    QString shown = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    // The pair must be replaced first. If single CRs went first, "A\r\nB" would become "A\n\nB"
    // and show an empty line.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

} // namespace

// --- ledlamp ---

ledlamp::ledlamp(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

// Showing a value calls this for all eight lamps; only those that change are repainted.
void ledlamp::setlit(bool lit)
{
    if (lit == on)
        return;
    on = lit;
    update();
}

void ledlamp::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(colorofvalue(on ? litcolour : unlitcolour));
    // The circle is drawn one pixel inside the widget so that its outline is not clipped at the
    // edges.
    painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

// --- the window ---

Form5::Form5(simulator &simulation, dialogs &dialogservice, debugviewtable &views)
    : debugtoolwindow(simulation, peripheraldeviceswindow, QStringLiteral("Peripheral Devices")), dialog(dialogservice),
      table(views), devices(simulation)
{
    setObjectName("Form5");
    setFixedSize(twipstopixels(6195), twipstopixels(4575));
    for (int panel = 1; panel <= ledpanels; ++panel)
        buildpanel(panel);
    buildterminal();
    Check1->setGeometry(twipsrect(60, 4260, 1455, 255));

    // With an interval of 0 the timer fires once the waiting events are handled, so many refreshes
    // within one turn end in a single repaint.
    repainttimer.setSingleShot(true);
    repainttimer.setInterval(0);
    repainttimer.callOnTimeout(this, &Form5::repaintmarked);
}

void Form5::buildpanel(int panel)
{
    panelwidgets &w = panels[static_cast<size_t>(panel - 1)];
    const int top = paneltop(panel);
    // The value label takes the panel's own number and this heading the number plus 4. settheme()
    // finds the labels by these names, so they must stay in step with its loop.
    centredlabel(this, QStringLiteral("Label%1").arg(panel + 4), QStringLiteral("Device %1").arg(panel),
                 twipsrect(60, top, 735, 255));
    w.button = onoffbutton(this, panel, 60, top + 300);
    connect(w.button, &QPushButton::clicked, this, [this, panel] { onoffclicked(panel); });

    w.frame = new QGroupBox(QStringLiteral("I/O port"), this);
    w.frame->setObjectName(QStringLiteral("Frame%1").arg(panel));
    w.frame->setGeometry(twipsrect(900, top, 4455, 615));
    w.frame->setEnabled(false);
    w.frame->installEventFilter(this);

    w.optionin = new QRadioButton(QStringLiteral("IN"), w.frame);
    w.optionin->setObjectName(QStringLiteral("Option%1in").arg(panel));
    w.optionin->setGeometry(twipsrect(120, 240, 600, 255)); // up to "OUT": room for the style's larger button
    w.optionout = new QRadioButton(QStringLiteral("OUT"), w.frame);
    w.optionout->setObjectName(QStringLiteral("Option%1out").arg(panel));
    w.optionout->setGeometry(twipsrect(720, 240, 735, 255));
    w.optionout->setChecked(true);
    // clicked comes from the user and not from setChecked(), so restoring the buttons in
    // showswitchstate() does not change the device's mode.
    connect(w.optionin, &QRadioButton::clicked, this, [this, panel] { inclicked(panel); });
    connect(w.optionout, &QRadioButton::clicked, this, [this, panel] { outclicked(panel); });

    for (int bit = 0; bit < 8; ++bit) {
        // A lamp lets the mouse through, so a click on it reaches the frame, whose filter works
        // out the bit from the position. Bit 7 is leftmost at 1680 twips, bit 0 rightmost at 1680
        // + 240 * 7 = 3360.
        auto *led = new ledlamp(w.frame);
        led->setObjectName(QStringLiteral("dev%1bit%2").arg(panel).arg(bit));
        led->setGeometry(twipsrect(1680 + 240 * (7 - bit), 240, 255, 255));
        w.leds[static_cast<size_t>(bit)] = led;
    }
    w.value = centredlabel(w.frame, QStringLiteral("Label%1").arg(panel), QStringLiteral("00H"),
                           twipsrect(3720, 240, 495, 255));
    w.value->installEventFilter(this);

    // The one-shot label is a child of the window, not of the frame, so disabling the frame for a
    // device that is off does not disable it too.
    w.oneshot = new QLabel(this);
    w.oneshot->setObjectName(QStringLiteral("Text%1").arg(panel));
    w.oneshot->setAlignment(Qt::AlignCenter);
    w.oneshot->setGeometry(twipsrect(5400, top, 735, 615));
    w.oneshot->setToolTip(oneshottip);
    w.oneshot->setAutoFillBackground(true);
    w.oneshot->installEventFilter(this);
}

void Form5::buildterminal()
{
    centredlabel(this, "Label9", QStringLiteral("Output Terminal"), twipsrect(60, 3000, 1515, 255));
    Label10 = centredlabel(this, "Label10", QStringLiteral("I/O port"), twipsrect(60, 3300, 1515, 255));
    Command5 = onoffbutton(this, terminaldevice, 60, 3660);
    connect(Command5, &QPushButton::clicked, this, [this] { onoffclicked(terminaldevice); });
    Command6 = twipsbutton(this, "Command6", QStringLiteral("Clear"), 840, 3660, 735, 315);
    Command6->setEnabled(false);
    // The stored text is cleared, not the box; the refresh then shows the empty text.
    connect(Command6, &QPushButton::clicked, this, [this] {
        devices.clearterminal();
        refreshdevice(terminaldevice);
    });
    RichTextBox1 = new QPlainTextEdit(this);
    RichTextBox1->setObjectName("RichTextBox1");
    RichTextBox1->setGeometry(twipsrect(1680, 3000, 4455, 1515));
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setFocusPolicy(Qt::NoFocus); // the user cannot type into it
    RichTextBox1->setEnabled(false);
}

void Form5::settheme()
{
    paintframe();
    for (const panelwidgets &w : panels) {
        paintcolors(w.oneshot, themepalette.captionback, themepalette.captiontext);
        // The casts give the list one common element type, which a braced list of different
        // pointer types would not have.
        for (QWidget *widget : {static_cast<QWidget *>(w.frame), static_cast<QWidget *>(w.optionin),
                                static_cast<QWidget *>(w.optionout)})
            paintcolors(widget, themepalette.frameback, themepalette.frametext);
    }
    for (int label = 1; label <= 10; ++label)
        paintcolors(findChild<QLabel *>(QStringLiteral("Label%1").arg(label)), themepalette.valueback,
                    themepalette.valuetext);
}

// --- refreshing ---

void Form5::refreshdevice(int device)
{
    // Devices count from 1, and the terminal has the highest number. Other numbers are dropped
    // here, before they can index marked out of bounds.
    if (device < 1 || device > terminaldevice)
        return;
    // Driving is not put off with the painting: the simulation must not depend on when the window
    // gets round to drawing.
    if (device <= ledpanels)
        devices.drive(device);
    marked[static_cast<size_t>(device - 1)] = true;
    if (!repaintpending) {
        repaintpending = true;
        repainttimer.start();
    }
}

void Form5::repaintmarked()
{
    // The flag and the timer are reset before drawing, because loadcontents() also calls this
    // directly while the timer may be running. A later refresh can then start the timer anew.
    repaintpending = false;
    repainttimer.stop();
    for (int device = 1; device <= terminaldevice; ++device) {
        // The mark is read and cleared in one step, so a device marked several times is drawn
        // once.
        if (!std::exchange(marked[static_cast<size_t>(device - 1)], false))
            continue;
        if (device <= ledpanels)
            showpanel(device);
        else
            showterminal();
    }
}

void Form5::showpanel(int panel)
{
    const int32_t value = devices.devices().devicevalue[static_cast<size_t>(panel - 1)];
    panelwidgets &w = panels[static_cast<size_t>(panel - 1)];
    // The label and the lamps show the same value: 05H lights bits 0 and 2 and leaves the other
    // six dark.
    w.value->setText(peripheralcontrol::valuetext(value));
    for (int bit = 0; bit < 8; ++bit)
        w.leds[static_cast<size_t>(bit)]->setlit((value >> bit) & 1);
}

void Form5::showterminal()
{
    RichTextBox1->setPlainText(terminalshown(devices.devices().terminaltext));
    // Replacing the whole text puts the cursor back at the start, so it is moved to the end to
    // keep the newest output in view.
    RichTextBox1->moveCursor(QTextCursor::End);
}

void Form5::showoneshot()
{
    for (int panel = 1; panel <= ledpanels; ++panel) {
        const QString text = peripheralcontrol::oneshottext(devices.devices().oneshotin[static_cast<size_t>(panel - 1)]);
        panels[static_cast<size_t>(panel - 1)].oneshot->setText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    }
}

// Brings the caption, button and enabled state in line with devices. The terminal has no IN/OUT
// choice and returns early; its index would also lie past the end of panels.
void Form5::showswitchstate(int device)
{
    const peripheraldevices &state = devices.devices();
    const size_t index = static_cast<size_t>(device - 1);
    const bool on = state.deviceon[index] != 0;
    const QString caption = peripheralcontrol::portcaption(on, state.deviceport[index]);
    if (device == terminaldevice) {
        Command5->setText(on ? "ON" : "OFF");
        Label10->setText(caption);
        RichTextBox1->setEnabled(on);
        Command6->setEnabled(on);
        return;
    }
    panelwidgets &w = panels[index];
    w.button->setText(on ? "ON" : "OFF");
    w.frame->setTitle(caption);
    w.frame->setEnabled(on);
    (state.deviceinput[index] ? w.optionin : w.optionout)->setChecked(true);
}

// --- opening and closing ---

void Form5::loadcontents()
{
    // The stored state has to be loaded before the loop reads it.
    devices.loaddevices();
    table.peripheraldevices = this;
    for (int device = 1; device <= terminaldevice; ++device) {
        showswitchstate(device);
        refreshdevice(device);
    }
    // The refreshes above only marked the devices; drawing now fills the window without waiting
    // for the timer.
    repaintmarked();
    showoneshot();
}

void Form5::unloadcontents()
{
    table.peripheraldevices = nullptr;
    // Timer and flag are reset together. A flag left true with the timer stopped would keep
    // refreshdevice() from ever starting it again after the window reopens.
    repainttimer.stop();
    repaintpending = false;
    devices.savedevices();
}

// --- the user's clicks ---

int32_t Form5::askportnumber()
{
    const QString answer = dialog.myinputbox(portprompt, {});
    const int32_t port = peripheralcontrol::parseport(answer);
    // A negative port means no usable number. An empty answer, as after leaving the prompt blank,
    // ends quietly; other text that does not parse brings the notice.
    if (port < 0 && !answer.isEmpty())
        dialog.notice(sim.options.showconfirmations ? "ON" : "OFF", number(), QStringLiteral("Wrong entry."), msginfo);
    return port;
}

void Form5::onoffclicked(int device)
{
    const size_t index = static_cast<size_t>(device - 1);
    if (devices.devices().deviceon[index]) {
        devices.switchoff(device);
        if (device <= ledpanels)
            showoneshot();
    } else {
        const int32_t port = askportnumber();
        // The prompt yields: the window may have been closed meanwhile.
        if (!isopen())
            return;
        if (port < 0) {
            // Without a valid port the device is put back to off, and the button and caption are
            // shown again from that state.
            devices.switchoff(device);
            showswitchstate(device);
            return;
        }
        devices.switchon(device, port);
        showswitchstate(device);
        return;
    }
    showswitchstate(device);
    refreshdevice(device);
}

void Form5::inclicked(int panel)
{
    devices.choosein(panel);
    refreshdevice(panel);
}

void Form5::outclicked(int panel)
{
    devices.chooseout(panel);
    showoneshot();
}

void Form5::switchclicked(int panel, QPoint position)
{
    if (!devices.devices().deviceinput[static_cast<size_t>(panel - 1)])
        return;
    // The position is in pixels relative to the frame, while the lamps were laid out in twips, so
    // it is converted before the lookup. A negative bit means the click hit no lamp.
    const int bit = peripheralcontrol::switchbit(pixelstotwips(position.x()), pixelstotwips(position.y()));
    if (bit < 0)
        return;
    devices.flipbit(panel, bit);
    refreshdevice(panel);
}

void Form5::valueclicked(int panel)
{
    const size_t index = static_cast<size_t>(panel - 1);
    // The value can be typed only in IN mode; in OUT mode a click on the label does nothing.
    if (!devices.devices().deviceinput[index])
        return;
    const int32_t value = askbytevalue(devices.devices().devicevalue[index], this);
    if (!isopen())
        return;
    devices.setvalue(panel, value);
    refreshdevice(panel);
}

void Form5::oneshotclicked(int panel)
{
    const peripheraldevices &state = devices.devices();
    const size_t index = static_cast<size_t>(panel - 1);
    // A click works as a toggle. When the panel is on, in IN mode and has no one-shot value
    // waiting (below 0), it asks for one; otherwise it sets -1, which removes a waiting value
    // without a prompt.
    if (state.deviceon[index] && state.deviceinput[index] && state.oneshotin[index] < 0) {
        const int32_t value = askbytevalue(-1, this);
        if (!isopen())
            return;
        devices.setoneshot(panel, value);
    } else {
        devices.setoneshot(panel, -1);
    }
    showoneshot();
    panels[index].button->setFocus();
}

bool Form5::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return debugtoolwindow::eventFilter(watched, event);
    // The position is relative to the watched widget, which for a lamp click is the frame, as
    // switchclicked() expects.
    const QPoint position = static_cast<QMouseEvent *>(event)->position().toPoint();
    for (int panel = 1; panel <= ledpanels; ++panel) {
        const panelwidgets &w = panels[static_cast<size_t>(panel - 1)];
        if (watched == w.frame) {
            switchclicked(panel, position);
            return true;
        }
        // The value label lies inside the frame. Returning true ends the event here, so the same
        // click is not handled again as one on the frame.
        if (watched == w.value) {
            valueclicked(panel);
            return true;
        }
        if (watched == w.oneshot) {
            oneshotclicked(panel);
            return true;
        }
    }
    return debugtoolwindow::eventFilter(watched, event);
}

} // namespace kestrel
