/*
 * Shows a program's listing in a fixed set of label rows and lets a click on a row toggle a
 * breakpoint in the machine's own table, sim.m.breakpointtable. The constructor builds the
 * widgets, registers the window and then runs loadlisting, which processes events and may open
 * message boxes, so loading, listingloaded and closepending keep redraws and closing in order
 * meanwhile. After that the rows are painted by redraw: it hands the scroll value, the row width,
 * the breakpoint table and PC to the model and copies the resulting page into the labels. Clicks,
 * scrolling, resizing and the two timers all end in that method.
 */
#include "debugwindows/ui/breakpointswindow.h"

#include "common/dialogs.h"
#include "common/numbertext.h"
#include "common/settingsstore.h"
#include "common/themepalette.h"
#include "common/twips.h"
#include "common/ui/themecolors.h"
#include "common/ui/windowfont.h"
#include "common/ui/windowplacement.h"
#include "common/ui/windowregistry.h"
#include "debugwindows/ui/toolwindowparts.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>

namespace kestrel {

namespace {

constexpr int designwidth = 7875; // twips, the client area
constexpr int designheight = 5655;
constexpr int widestwindow = 15000;
constexpr int rowtop = 780;
constexpr int rowstep = 240;
constexpr int redrawinterval = 500; // ms
constexpr int soon = 20;            // ms from the engine's drawlines to the redraw
constexpr int32_t darkgrey = 0x2B2B2B;
constexpr int32_t white = 0xFFFFFF;
constexpr int32_t navy = 0x800000; // red + 256 green + 65536 blue

QFont listingfont()
{
    QFont font(QStringLiteral("Lucida Console"));
    font.setPointSizeF(9.75);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

QLabel *label(QWidget *parent, const QString &text, const QRect &place)
{
    auto *made = new QLabel(text, parent);
    made->setGeometry(place);
    return made;
}

QPixmap reddot(int size)
{
    QPixmap dot(size, size);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    painter.drawEllipse(1, 1, size - 2, size - 2);
    return dot;
}

QPixmap pcarrow(int width, int height)
{
    QPixmap arrow(width, height);
    arrow.fill(Qt::transparent);
    QPainter painter(&arrow);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(255, 255, 0));
    // The seven points run around a block arrow pointing right, its shaft two fifths of the height
    // thick. For 24 by 17 pixels mid is 8.5 and head 13.2: the shaft spans y 5.1 to 11.9 and the
    // tip lies at (23, 8.5).
    const double mid = height / 2.0, head = width * 0.55;
    const QPointF shape[] = {{1, mid - height / 5.0}, {head, mid - height / 5.0}, {head, 1},
                             {width - 1.0, mid},      {head, height - 1.0},       {head, mid + height / 5.0},
                             {1, mid + height / 5.0}};
    painter.drawPolygon(shape, 7);
    return arrow;
}

} // namespace

Form8::Form8(const breakpointswindowlinks &links)
    : sim(links.sim), programs(links.programs), dialog(links.dialog), views(links.views)
{
    setObjectName("Form8");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Breakpoints Manager"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFont(windowfont());
    buildclient();
    buildkeys();
    settheme();

    // Only a stored "0" turns the option off; any other text, an empty one included, leaves it on.
    // setChecked does not emit clicked, so restoring the box does not write the setting back.
    holdpcinfocus = getsetting(settings::holdpcinfocus) != QLatin1String("0");
    Check2->setChecked(holdpcinfocus);

    resize(twipstopixels(designwidth), twipstopixels(designheight));
    fixedheight = height();
    minwidth = width();
    setFixedHeight(fixedheight);
    setMinimumWidth(minwidth);
    setMaximumWidth(twipstopixels(widestwindow));
    restoreplacement(this, breakpointsmanagerwindow, keeps::positionandwidth);

    // The window is registered before loadlisting, because that call runs the event loop: a second
    // request to open the manager then finds this window instead of building another.
    sim.formopen[breakpointsmanagerwindow] = true;
    registerwindow(breakpointsmanagerwindow, this, Check1);
    views.breakpointsmanager = this;

    redrawsoon.setSingleShot(true);
    redrawsoon.setInterval(soon);
    connect(&redrawsoon, &QTimer::timeout, this, &Form8::redraw);
    Timer1.setInterval(redrawinterval);
    connect(&Timer1, &QTimer::timeout, this, &Form8::redraw);
    Timer1.start();

    loadlisting();
    restoreontop(Check1, this, breakpointsmanagerwindow);
}

Form8::~Form8()
{
    if (views.breakpointsmanager == this)
        views.breakpointsmanager = nullptr;
}

void Form8::buildclient()
{
    auto *client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);
    const QFont fixed = listingfont();

    locationlabel = label(client, QStringLiteral("Listing location"), twipsrect(60, 120, 1380, 255));
    locationlabel->setFrameShape(QFrame::Box);
    locationlabel->setAlignment(Qt::AlignCenter);
    imelabela = label(client, {}, twipsrect(1500, 120, 6015, 255));
    imelabela->setObjectName("imelabela");
    imelabela->setFrameShape(QFrame::Box);

    header = label(client, QStringLiteral("Line   Addr Opcodes     Label   Instruction"), twipsrect(1500, 480, 6015, 255));
    header->setFont(fixed);
    paintcolors(header, darkgrey, white);

    for (int r = 0; r < breakpointrows; ++r) {
        QLabel *row = label(client, {}, twipsrect(1500, rowtop + rowstep * r, 6015, 255));
        row->setObjectName(QString("linija%1").arg(r));
        row->setFont(fixed);
        row->setTextFormat(Qt::PlainText);
        row->setCursor(Qt::PointingHandCursor);
        paintcolors(row, darkgrey, white);
        row->installEventFilter(this);
        linija[static_cast<size_t>(r)] = row;

        QLabel *dot = label(client, {}, twipsrect(1200, rowtop + rowstep * r, 255, 255));
        dot->setObjectName(QString("prekidsimbol%1").arg(r));
        dot->setPixmap(reddot(dot->height()));
        dot->hide();
        prekidsimbol[static_cast<size_t>(r)] = dot;
    }
    pcsimbol = label(client, {}, twipsrect(1140, rowtop, 360, 255));
    pcsimbol->setObjectName("pcsimbol");
    pcsimbol->setPixmap(pcarrow(pcsimbol->width(), pcsimbol->height()));
    pcsimbol->hide();

    vscrollbar1 = new QScrollBar(Qt::Vertical, client);
    vscrollbar1->setObjectName("vscrollbar1");
    passwheeltowindow(vscrollbar1); // the wheel moves it by the window's step
    vscrollbar1->setGeometry(twipsrect(7560, rowtop, 255, 4815));
    vscrollbar1->setRange(1, 1);
    vscrollbar1->setPageStep(breakpointrows);
    vscrollbar1->setEnabled(false);
    connect(vscrollbar1, &QScrollBar::valueChanged, this, &Form8::redraw);

    definedheader = label(client, QStringLiteral("Defined Breakpoints"), twipsrect(60, 480, 1080, 495));
    definedheader->setAlignment(Qt::AlignCenter);
    definedheader->setWordWrap(true);
    for (int i = 0; i < breakpointslots; ++i) {
        QLabel *number = label(client, QString::number(i + 1), twipsrect(0, 1080 + rowstep * i, 285, 255));
        number->setAlignment(Qt::AlignCenter);
        numberlabels[static_cast<size_t>(i)] = number;
        QLabel *slot = label(client, {}, twipsrect(300, 1080 + rowstep * i, 840, 255));
        slot->setObjectName(QString("prekidlabela%1").arg(i));
        slot->setFont(fixed);
        slot->setAlignment(Qt::AlignCenter);
        paintcolors(slot, white, navy);
        prekidlabela[static_cast<size_t>(i)] = slot;
    }
    // The left column is narrow: the captions take two lines.
    clearbutton = new QPushButton(QStringLiteral("Clear All\nBreakpoints"), client);
    clearbutton->setObjectName("Command1");
    clearbutton->setGeometry(twipsrect(60, 3840, 1080, 495));
    connect(clearbutton, &QPushButton::clicked, this, &Form8::clearallbreakpoints);

    Check2 = new QCheckBox(QStringLiteral("Hold PC In\nFocus"), client);
    Check2->setObjectName("Check2");
    Check2->setGeometry(twipsrect(60, 4500, 1080, 495));
    connect(Check2, &QCheckBox::clicked, this, [this](bool checked) {
        holdpcinfocus = checked;
        savesetting(settings::holdpcinfocus, checked ? "1" : "0");
        redraw();
    });
    Check1 = makeontopbox(this, breakpointsmanagerwindow, client);
    Check1->setText(QStringLiteral("Always On\nTop"));
    Check1->setGeometry(twipsrect(60, 5100, 1080, 495));
    for (QWidget *narrow : std::initializer_list<QWidget *>{definedheader, clearbutton, Check1, Check2})
        narrow->setFont(windowfont(7.5));
}

void Form8::buildkeys()
{
    const auto key = [this](QKeyCombination combination, auto action) {
        auto *shortcut = new QShortcut(QKeySequence(combination), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    key(QKeyCombination(Qt::Key_F1), [this] {
        if (sim.controls.startenabled)
            sim.menustart();
    });
    key(QKeyCombination(Qt::Key_F2), [this] {
        if (!sim.controls.startenabled)
            sim.menustep();
    });
    key(QKeyCombination(Qt::Key_F3), [this] {
        if (!sim.controls.startenabled)
            sim.menustop();
    });
    // The lambda copies rate, because the shortcut fires long after the loop has ended. Ctrl+F3
    // takes rates[2] and so calls menuspeed(3).
    constexpr Qt::Key rates[] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6};
    for (int rate = 1; rate <= 6; ++rate)
        key(Qt::CTRL | rates[rate - 1], [this, rate] { sim.menuspeed(rate); });
}

// Recolours what follows the theme; the listing rows, their header and the breakpoint slots keep
// the fixed colours from buildclient.
void Form8::settheme()
{
    paintbackground(this, themepalette.windowback);
    paintbackground(centralWidget(), themepalette.windowback);
    for (QLabel *number : numberlabels)
        paintcolors(number, themepalette.frameback, themepalette.frametext);
    for (QWidget *caption : std::initializer_list<QWidget *>{locationlabel, definedheader, Check1, Check2})
        paintcolors(caption, themepalette.captionback, themepalette.captiontext);
    paintcolors(imelabela, themepalette.valueback, themepalette.valuetext);
}

void Form8::notice(const QString &text, int32_t style)
{
    dialog.notice(sim.options.showconfirmations ? "ON" : "OFF", breakpointsmanagerwindow, text, style);
}

QString Form8::listingpath() const { return imelabela->text(); }
int Form8::scrollvalue() const { return vscrollbar1->value(); }

void Form8::loadlisting()
{
    // Set before the first event processing: show, processEvents and the message boxes can all
    // deliver a close, which closeEvent must put off while this method still uses the window.
    loading = true;
    show();
    QCoreApplication::processEvents();

    const QString programfile = programs.programfile;
    const listinglocation where = findlisting(programfile, programs.lastpath);
    QString path = where.found;
    // A listing in another folder that only shares the program's name is used only when the user says so.
    if (where.elsewhere() &&
        dialog.mymsgbox("The listing file " + where.found + " lies in another folder than the program file " +
                            programfile + ".\r\nDo you want to use it?",
                        msgyesno) != resultyes)
        path.clear();
    QString failure;
    // The path is empty in two cases, and both lead to a newly made listing: nothing was found, or
    // the user turned down a file from another folder.
    if (path.isEmpty()) {
        path = where.besideprogram;
        dialog.mymsgbox("Breakpoints Manager could not find corresponding listing file \r\n" + path +
                            " created by assembler.\r\nThe listing file will be created by 8085 Kestrel "
                            "disassembler.\r\nPlease, be patient.",
                        msginfo);
        // makelisting answers with an error text, empty on success. The new file is then read back
        // by model.load like one that was found.
        failure = makelisting(sim.m, programfile.endsWith(QLatin1String(".hex"), Qt::CaseInsensitive), path);
    }
    if (failure.isEmpty() && !model.load(path))
        failure = "The listing file " + path + " could not be read.";
    if (!failure.isEmpty()) {
        dialog.mymsgbox(failure, msgerror);
        model.setlines({});
        path.clear();
    }
    imelabela->setText(path);
    // setRange may change the value and so call redraw, which still returns at once because
    // listingloaded stays false until the range and the slots are ready.
    vscrollbar1->setRange(1, model.scrollmax());
    vscrollbar1->setEnabled(model.scrollable());
    showbreakpoints();
    listingloaded = true;
    loading = false;
    redraw();
    // The close is posted, not called, because this code still runs inside the constructor:
    // restoreontop has yet to run and the caller has yet to get its pointer. It serves both a
    // failed listing and a close that was put off during loading.
    if (closepending || !failure.isEmpty())
        QTimer::singleShot(0, this, &QWidget::close);
}

void Form8::showbreakpoints()
{
    // Sorts the machine's table itself, not a copy, so a breakpoint can move to another slot
    // number after an edit. Values from emptybreakpoint up are free slots and show as blank.
    sortbreakpoints(sim.m.breakpointtable);
    for (int i = 0; i < breakpointslots; ++i) {
        const int32_t slot = sim.m.breakpointtable[static_cast<size_t>(i)];
        prekidlabela[static_cast<size_t>(i)]->setText(slot < emptybreakpoint ? QString::fromStdString(hex4(slot))
                                                                             : QString());
    }
}

void Form8::drawlines()
{
    // A running timer is not restarted: calls arriving faster than every 20 ms would otherwise
    // push the redraw back again and again. Calls at 0, 5 and 10 ms give one redraw at about 20
    // ms.
    if (!redrawsoon.isActive())
        redrawsoon.start();
}

void Form8::redraw()
{
    if (!listingloaded)
        return;
    const int32_t value = vscrollbar1->value();
    const uint16_t pc = sim.m.state.regpc;
    const breakpointlisting::page page = model.draw(value, shownwidth, sim.m.breakpointtable, pc);
    for (int r = 0; r < breakpointrows; ++r) {
        const breakpointlisting::row &row = page.rows[static_cast<size_t>(r)];
        // Unchanged rows are left alone, so a timer tick with nothing new does not touch the
        // labels.
        if (linija[static_cast<size_t>(r)]->text() != row.text)
            linija[static_cast<size_t>(r)]->setText(row.text);
        prekidsimbol[static_cast<size_t>(r)]->setVisible(row.dot);
    }
    // arrowrow is negative when PC has no row on this page; the arrow is then hidden and keeps its
    // last place.
    if (page.arrowrow >= 0)
        pcsimbol->move(pcsimbol->x(), linija[static_cast<size_t>(page.arrowrow)]->y());
    pcsimbol->setVisible(page.arrowrow >= 0);
    // The page follows PC only while a run is on, so a stopped program can be scrolled freely.
    // setValue emits valueChanged and thus enters redraw again before returning; this ends as soon
    // as the model answers with the value already set.
    if (holdpcinfocus && !sim.controls.startenabled) {
        const int32_t focused = model.holdpcinfocus(value, page.arrowrow, pc);
        if (focused != value)
            vscrollbar1->setValue(focused); // draws again
    }
}

void Form8::clickrow(int row)
{
    if (!listingloaded || row < 0 || row >= breakpointrows)
        return;
    // The address is read from the text the row shows, so the click applies to the line the user
    // sees, even if the scroll value or PC has moved since the last redraw. Rows without an
    // address give a negative number.
    const int32_t address = breakpointrowaddress(linija[static_cast<size_t>(row)]->text());
    if (address < 0)
        return;
    if (togglebreakpoint(sim.m.breakpointtable, address) == breakpointedit::full)
        notice(QStringLiteral("You can not define more than 10 breakpoints."), msginfo);
    showbreakpoints();
    redraw();
}

void Form8::clearallbreakpoints()
{
    // The namespace is needed: inside the class the plain name finds the member function, which
    // hides the free one that clears the table.
    kestrel::clearallbreakpoints(sim.m.breakpointtable);
    showbreakpoints();
    redraw();
}

void Form8::MouseWheel(int32_t, int32_t rotation, int32_t, int32_t) { wheelscroll(vscrollbar1, rotation); }

bool Form8::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // The position in linija is the row number. A press of any mouse button counts, and
        // returning true keeps it from the label. Qt reports the second press of a double click as
        // another event type, so a double click toggles once.
        const auto row = std::find(linija.begin(), linija.end(), watched);
        if (row != linija.end()) {
            clickrow(static_cast<int>(row - linija.begin()));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form8::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    const QWidget *client = centralWidget();
    vscrollbar1->move(client->width() - 21, vscrollbar1->y());
    // The part left of the rows and the scroll bar take 122 pixels. At 15 twips a pixel the design
    // width is 525 pixels: the rows get 403, which is 6045 twips; 6045 / 120 - 1 is 49.375, so
    // shownwidth becomes 49. The lower limits keep a very narrow client from giving negative
    // widths.
    const int rowpixels = std::max(0, client->width() - 122);
    for (QLabel *row : linija)
        row->resize(rowpixels, row->height());
    header->resize(rowpixels, header->height());
    imelabela->resize(rowpixels, imelabela->height());
    shownwidth = std::max(0, roundhalfeven(pixelstotwips(rowpixels) / 120.0 - 1));
    redraw();
}

void Form8::changeEvent(QEvent *event)
{
    followactivation(this, event);
    QMainWindow::changeEvent(event);
}

void Form8::closeEvent(QCloseEvent *event)
{
    // Reading or making the listing may show a message box; the window stays until it is done.
    if (loading) {
        // loadlisting tests this flag at its end and posts the close again, so the user's request
        // is not lost.
        closepending = true;
        event->ignore();
        return;
    }
    // With the timers stopped and listingloaded false, redraw does no more work between this close
    // and the window's deletion.
    Timer1.stop();
    redrawsoon.stop();
    listingloaded = false;
    if (views.breakpointsmanager == this)
        views.breakpointsmanager = nullptr;
    sim.formopen[breakpointsmanagerwindow] = false;
    unregisterwindow(breakpointsmanagerwindow);
    unhookmousewheel(this);
    saveplacement(this, breakpointsmanagerwindow, keeps::positionandwidth);
    event->accept();
}

// Returns the open window or builds one that deletes itself when closed. The pointer therefore
// lasts only until the close, which after a failed listing comes at the next turn of the event
// loop.
Form8 *showbreakpointswindow(const breakpointswindowlinks &links)
{
    if (auto *open = qobject_cast<Form8 *>(raiseopenwindow(breakpointsmanagerwindow)))
        return open;
    return new Form8(links);
}

} // namespace kestrel
