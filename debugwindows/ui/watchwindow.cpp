/*
 * Shows the watch list as text and turns clicks, menu commands and focus changes into actions on
 * it. refreshwatch marks the list as due and starts a single-shot timer; the timer runs showwatch,
 * which gets the text from watchlines, starting at the scroll position, and replaces the display
 * if it differs. A click stores the entry's name in selectedname, and closegotfocus then deletes
 * that entry or opens the change dialog, depending on deletemode. loadcontents registers the
 * window in views and reads the options before the first redraw; unloadcontents takes the
 * registration back and leaves delete mode.
 */
#include "debugwindows/ui/watchwindow.h"

#include "common/dialogs.h"
#include "common/filehelpers.h"
#include "common/settingsstore.h"
#include "common/themepalette.h"
#include "common/twips.h"
#include "common/ui/menutable.h"
#include "common/ui/themecolors.h"
#include "common/ui/twipsbutton.h"
#include "debugwindows/ui/watchdialogs.h"
#include "debugwindows/watchlist.h"
#include "engine/simulator.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>

namespace kestrel {

namespace {

constexpr int watchwindow = watchvariables;
constexpr int deletegrowth = 1050;                      // twips that bring the delete-mode notice into view
constexpr int designwidth = 2880, designheight = 4575; // the client area outside delete mode
constexpr int redrawgap = 16; // ms: the list is redrawn at most at about the rate of a screen
constexpr int noticecolor = 0xC0C0FF, herecolor = 0x8080FF;

// One text per label in notices, from top to bottom. buildclient indexes this array up to the size
// of notices, so both must keep the same length.
const char *const noticetexts[] = {"Delete mode turned ON!", "To delete a variable", "click on its line on the display.",
                                   "To turn OFF delete mode", "click HERE!"};

} // namespace

Form39::Form39(const watchwindowlinks &links)
    : debugtoolwindow(links.sim, watchwindow, QStringLiteral("Watch Variables"), keeps::positionandsize),
      watches(links.watches), dialog(links.dialog), views(links.views)
{
    setObjectName("Form39");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    menubar = new QMenuBar(this);
    menubar->setObjectName("menubar");
    client = new QWidget(this);
    client->setObjectName("client");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menubar);
    layout->addWidget(client);

    // The menus are built before the window is sized, because the starting height adds the menu
    // bar's size hint, which depends on the items in the bar.
    buildmenus();
    buildclient();
    redraw.setSingleShot(true);
    // If the window is hidden or minimized when the timer fires, nothing is rebuilt and redrawdue
    // stays set; showEvent or changeEvent then calls refreshwatch again.
    redraw.callOnTimeout(this, [this] {
        if (isVisible() && !isMinimized())
            showwatch();
    });

    // The client area can grow but not shrink below the design size, so the fixed amounts that
    // layoutclient subtracts leave positive widths and heights.
    client->setMinimumSize(twipstopixels(designwidth), twipstopixels(designheight));
    resize(twipstopixels(designwidth), twipstopixels(designheight) + menubar->sizeHint().height());
}

Form39::~Form39() = default;

void Form39::loadcontents()
{
    views.watchvariables = this;
    loadwatchoptions();
}

// Delete mode never outlives the window, so its extra height is never saved.
void Form39::unloadcontents()
{
    views.watchvariables = nullptr;
    unhookmousewheel(this);
    deletemodeoff();
}

// ---- building ----

void Form39::buildmenus()
{
    menuaddtop = menubar->addAction("Add");
    menuaddtop->setObjectName("menuadd");
    connect(menuaddtop, &QAction::triggered, this, &Form39::menuadd);

    menuvariables = addmenu(menubar, "menuvariables", "Variables",
                            {{"menuaddnew", "Add New Variable", Qt::CTRL | Qt::Key_N, [this] { menuadd(); }},
                             {"menuchange", "Change Variable Value", Qt::CTRL | Qt::Key_C, [this] { menuchange(); }},
                             {"menudelete", "Delete Variable", Qt::CTRL | Qt::Key_D, [this] { menudelete(); }}});
    menuoptions = addmenu(menubar, "menuoptions", "Options",
                          {{"menuhex", "Display HEX Values", Qt::CTRL | Qt::Key_H, [this] { menuhex(); }},
                           {"menuconfirmdelete", "Confirm Delete", {}, [this] { menuconfirmdelete(); }},
                           {"menucopy", "Copy", {}, [this] { menucopy(); }},
                           {},
                           {"menusortlocation", "Sort By Location", {}, [this] { menusort(0); }},
                           {"menusortname", "Sort By Name", {}, [this] { menusort(1); }},
                           {"menusortaddress", "Sort By Address", {}, [this] { menusort(3); }},
                           {"menusorttype", "Sort By Type", {}, [this] { menusort(5); }}});
    // The two items are looked up by the object names in the table above. If a name changes there
    // and not here, findChild returns null and setCheckable fails on it.
    menuhexitem = menuoptions->findChild<QAction *>("menuhex");
    menuconfirmitem = menuoptions->findChild<QAction *>("menuconfirmdelete");
    menuhexitem->setCheckable(true);
    menuconfirmitem->setCheckable(true);
}

void Form39::buildclient()
{
    // eventFilter sees the resize events of client and runs layoutclient, so the controls follow
    // the area below the menu bar rather than the whole window.
    client->installEventFilter(this);

    Text1 = new QPlainTextEdit(client);
    Text1->setObjectName("Text1");
    Text1->setReadOnly(true);
    // A click only selects a line; the focus stays with "Close".
    Text1->setFocusPolicy(Qt::NoFocus);
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Text1 holds just the lines from the position of VScroll1 on. A scroll bar of its own would
    // move within that part and hide its first lines.
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setGeometry(twipsrect(60, 60, 2775, 4035));
    Text1->viewport()->installEventFilter(this);

    VScroll1 = new QScrollBar(Qt::Vertical, client);
    VScroll1->setObjectName("VScroll1");
    passwheeltowindow(VScroll1); // the wheel moves it by the window's step
    VScroll1->setGeometry(twipsrect(2580, 60, 255, 4035));
    VScroll1->setRange(1, 1);
    VScroll1->setPageStep(10);
    VScroll1->setValue(1);
    // Connected after the starting values are set, since the handler uses Command1, which is
    // created further down. While the slider is dragged the focus is left alone; after other moves
    // it returns to "Close".
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] {
        showwatch();
        if (!VScroll1->isSliderDown())
            Command1->setFocus();
    });

    Command1 = twipsbutton(client, "Command1", "Close", 1920, 4200, 855, 315);
    Command1->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    // The keys are actions of the window itself, so they close it whichever of its controls has
    // the focus.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Escape)}) {
        auto *shortcut = new QAction(this);
        shortcut->setShortcut(key);
        connect(shortcut, &QAction::triggered, this, &QWidget::close);
        addAction(shortcut);
    }

    // Check1 is inherited; it is moved into client here so that it shares the coordinates
    // layoutclient works in.
    Check1->setParent(client);
    Check1->setGeometry(twipsrect(60, 4260, 1800, 255));

    for (size_t index = 0; index < notices.size(); ++index) {
        auto *label = new QLabel(noticetexts[index], client);
        label->setObjectName(QStringLiteral("Label%1").arg(index + 1));
        label->setAlignment(Qt::AlignCenter);
        paintcolors(label, noticecolor, 0);
        notices[index] = label;
    }
    // Created after the notices, so it lies on top of the fifth one and receives the clicks there;
    // eventFilter turns the release of the button into deletemodeoff.
    Label6 = new QLabel("HERE!", client);
    Label6->setObjectName("Label6");
    Label6->setAlignment(Qt::AlignCenter);
    Label6->setCursor(Qt::PointingHandCursor);
    paintcolors(Label6, herecolor, 0);
    Label6->installEventFilter(this);
}

void Form39::settheme()
{
    paintframe();
    paintbackground(client, themepalette.windowback);
}

void Form39::loadwatchoptions()
{
    deletemode = false;
    changerequested = false;
    // Both options are texts: "ON" means on and anything else means off. They must be read before
    // showwatch, which formats the values by watchhexmode.
    watchhexmode = getsetting(settings::watchhexvalues);
    watchconfirmdelete = getsetting(settings::watchconfirmdelete);
    menuhexitem->setChecked(watchhexmode == QLatin1String("ON"));
    menuconfirmitem->setChecked(watchconfirmdelete == QLatin1String("ON"));
    // Text1 and shown are cleared together. showwatch skips the display when the new text equals
    // shown, so an old copy in shown could leave the emptied list blank.
    Text1->clear();
    shown.clear();
    show();
    showwatch();
}

// The lower controls follow the size; delete mode keeps the size it has.
void Form39::layoutclient()
{
    // In delete mode the window is taller than its layout. Laying out then would stretch the list
    // over the added height instead of bringing the notices below it into view.
    if (isMinimized() || deletemode)
        return;
    const int width = client->width();
    const int inner = client->height();
    const int twipswidth = pixelstotwips(width);
    const int twipsinner = pixelstotwips(inner);
    Text1->setGeometry(twipsrect(60, 60, twipswidth - 105, twipsinner - 540));
    VScroll1->setGeometry(twipsrect(twipswidth - 300, 60, 255, twipsinner - 540));
    Check1->move(Check1->x(), twipstopixels(twipsinner - 315));
    Command1->move(twipstopixels(twipswidth - 960), twipstopixels(twipsinner - 375));
    // The notices start below the client area. At the design height of 4575 twips Command1 is at
    // 4200, so the first is at 4620 and out of sight; the fifth ends at 4620 + 5 * 195 = 5595,
    // within the 4575 + 1050 = 5625 of delete mode. Label6 shares the row of the fifth, hence top
    // - 195.
    int top = pixelstotwips(Command1->y()) + 420;
    for (QLabel *label : notices) {
        label->setGeometry(twipsrect(60, top, 2775, 195));
        top += 195;
    }
    Label6->setGeometry(twipsrect(1380, top - 195, 555, 195));
    placevaluecolumn();
}

// The values of the lines shown stand in one column just after the widest
// "name (address) = ", measured in the list's font; where that column would
// push a value under the scroll bar, each value follows its own name.
void Form39::placevaluecolumn()
{
    const QFontMetricsF metrics(Text1->font());
    qreal names = 0;
    qreal values = 0;
    for (const QString &line : shown.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const qsizetype tab = line.indexOf('\t');
        names = std::max(names, metrics.horizontalAdvance(line.left(tab)));
        values = std::max(values, metrics.horizontalAdvance(line.mid(tab + 1)));
    }
    const qreal room = VScroll1->x() - Text1->x() - Text1->frameWidth() - 2 * Text1->document()->documentMargin() - 1;
    const qreal gap = metrics.horizontalAdvance(QLatin1Char(' '));
    // With names 120 wide, a gap of 4 and values 30 wide, 154 is needed: a room of 160 puts the
    // tab stop at 124, while a room of 150 falls back to stops 4 apart, so a value starts at the
    // next stop after its name.
    Text1->setTabStopDistance(names + gap + values <= room ? names + gap : gap);
}

// ---- the list ----

void Form39::refreshwatch()
{
    redrawdue = true;
    if (redraw.isActive())
        return;
    // The delay is what is left of redrawgap since the last showwatch: 5 ms after it the timer
    // gets 11 ms, 40 ms after it 0, which means the next turn of the event loop. Before the first
    // showwatch the delay is 0 as well.
    const qint64 since = lastshown.isValid() ? lastshown.elapsed() : redrawgap;
    redraw.start(static_cast<int>(std::max<qint64>(0, redrawgap - since)));
}

void Form39::showwatch()
{
    // A direct call also settles a redraw that is still waiting, so the timer is stopped and the
    // mark cleared.
    redraw.stop();
    redrawdue = false;
    lastshown.start();
    const std::vector<watchvariable> &entries = watches.watchlist();
    QString text;
    if (!entries.empty()) {
        const int count = watches.watchcount();
        {
            // A maximum below the current value makes the scroll bar lower its value, and
            // valueChanged would then call showwatch from within itself. The value is read further
            // down, when it already fits the new count. The page step is a tenth of the list: 35
            // entries give 3, ten or fewer give 1.
            const QSignalBlocker quiet(VScroll1);
            VScroll1->setMaximum(count);
            VScroll1->setPageStep(count <= 10 ? 1 : count / 10);
        }
        text = watchlines(entries, VScroll1->value(), watches.memory(), watchhexmode == QLatin1String("ON"));
    }
    // Setting the same text again would lose the user's selection in Text1, so an unchanged list
    // is left as it is.
    if (text == shown)
        return;
    shown = text;
    placevaluecolumn();
    Text1->setPlainText(QString(text).replace("\r\n", "\n"));
}

void Form39::showEvent(QShowEvent *event)
{
    debugtoolwindow::showEvent(event);
    if (redrawdue)
        refreshwatch();
}

// A click selects the entry of its line: the scroll position plus the line
// breaks before the place clicked. The very start of the text selects none.
void Form39::clickedlist(const QPoint &position)
{
    selectedname.clear();
    const QTextCursor caret = Text1->cursorForPosition(position);
    // Scroll positions count from 1 and blocks from 0: at position 5 a click on the third line
    // gives 5 + 2 = 7, which is index 6 in the list. The text ends with a line break, so there is
    // an empty block after the last entry; the test against watchcount keeps a click there from
    // reaching past the list.
    if (caret.position() > 0) {
        const int entry = VScroll1->value() + caret.blockNumber();
        if (entry <= watches.watchcount())
            selectedname = watches.watchlist()[static_cast<size_t>(entry - 1)].name;
    }
    // setFocus brings a FocusIn event only if Command1 did not have the focus yet. focusbyclick
    // mutes that path in eventFilter and the direct call takes its place, so a click works in both
    // cases.
    focusbyclick = true;
    Command1->setFocus(Qt::MouseFocusReason);
    focusbyclick = false;
    closegotfocus();
}

void Form39::closegotfocus()
{
    // In delete mode the question is asked only with the confirm option on; answering no leaves
    // the entry. removewatchvariable returns false when the watch file could not be written, which
    // is reported although the entry has left the list.
    if (deletemode && !selectedname.isEmpty()) {
        if (watchconfirmdelete != QLatin1String("ON") ||
            dialog.mymsgbox("Do you want to delete variable '" + selectedname + "'?", msgyesno) == resultyes)
            if (!watches.removewatchvariable(selectedname))
                reportunwritten();
    } else if (!selectedname.isEmpty()) {
        savesetting(settings::watchvariableslastchange, selectedname);
        changerequested = true;
    }
    if (changerequested) {
        showchangevaluedialog(watches, dialog);
        changerequested = false;
    }
    // The name is used up here, so that a later focus change to "Close" finds no selection and
    // merely redraws.
    selectedname.clear();
    showwatch();
}

void Form39::reportunwritten()
{
    dialog.mymsgbox(filenotwritten(watches.watchfilepath()), msgerror);
}

bool Form39::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == client)
            layoutclient();
        break;
    case QEvent::MouseButtonRelease:
        if (watched == Text1->viewport())
            clickedlist(static_cast<QMouseEvent *>(event)->position().toPoint());
        else if (watched == Label6)
            deletemodeoff();
        break;
    case QEvent::FocusIn:
        if (watched == Command1 && !focusbyclick)
            closegotfocus();
        break;
    case QEvent::Wheel:
        // The list shows from the scroll position on; it never scrolls itself.
        if (watched == Text1->viewport())
            return true;
        break;
    default:
        break;
    }
    return debugtoolwindow::eventFilter(watched, event);
}

void Form39::MouseWheel(int32_t, int32_t rotation, int32_t, int32_t)
{
    // A negative rotation moves three entries down the list, any other three up. The result is
    // clamped, so from position 2 a step up ends at 1; valueChanged then redraws the list.
    const int step = rotation < 0 ? 3 : -3;
    VScroll1->setValue(std::clamp(VScroll1->value() + step, VScroll1->minimum(), VScroll1->maximum()));
}

// ---- the commands ----

void Form39::notice(const QString &text)
{
    dialog.notice(sim.options.showconfirmations ? "ON" : "OFF", watchwindow, text, msginfo);
}

void Form39::menuadd()
{
    if (watches.programfile().isEmpty()) {
        notice("No program loaded.");
        return;
    }
    Form40 add(watches, dialog, this);
    add.exec();
}

void Form39::menuchange()
{
    if (watches.programfile().isEmpty())
        notice("No program loaded.");
    else if (watches.watchlist().empty())
        notice("No variables defined.");
    else
        showchangevaluedialog(watches, dialog);
}

void Form39::menudelete()
{
    if (watches.programfile().isEmpty()) {
        notice("No program loaded.");
        return;
    }
    if (watches.watchlist().empty()) {
        notice("No variables defined.");
        return;
    }
    // A second pass would add deletegrowth to the height again, while deletemodeoff takes it off
    // once.
    if (deletemode)
        return;
    // Set before setFixedSize, because the resize that follows must find layoutclient switched
    // off.
    deletemode = true;
    enablemenus(false);
    Check1->setEnabled(false);
    setFixedSize(width(), height() + twipstopixels(deletegrowth));
}

// The "Add", "Variables" and "Options" menus with their items and shortcuts.
void Form39::enablemenus(bool enabled)
{
    menuaddtop->setEnabled(enabled);
    for (QMenu *menu : {menuvariables, menuoptions}) {
        menu->menuAction()->setEnabled(enabled);
        for (QAction *action : menu->actions())
            action->setEnabled(enabled);
    }
}

void Form39::deletemodeoff()
{
    if (!deletemode)
        return;
    deletemode = false;
    enablemenus(true);
    Command1->setEnabled(true);
    Check1->setEnabled(true);
    const QSize normal(width(), height() - twipstopixels(deletegrowth));
    // The fixed size has to be lifted before resize, or it would hold the window at the taller
    // height. deletemode is already false here, so the resize lays the controls out again.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(normal);
    Command1->setFocus();
}

void Form39::menuhex()
{
    watchhexmode = watchhexmode == QLatin1String("ON") ? "OFF" : "ON";
    menuhexitem->setChecked(watchhexmode == QLatin1String("ON"));
    savesetting(settings::watchhexvalues, watchhexmode);
    showwatch();
}

void Form39::menuconfirmdelete()
{
    watchconfirmdelete = watchconfirmdelete == QLatin1String("ON") ? "OFF" : "ON";
    menuconfirmitem->setChecked(watchconfirmdelete == QLatin1String("ON"));
    savesetting(settings::watchconfirmdelete, watchconfirmdelete);
}

void Form39::menucopy()
{
    if (watches.watchlist().empty())
        return;
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    // The copy starts at entry 1, whatever the scroll position, and keeps the tab and the "\r\n"
    // of watchlines.
    clipboard->setText(watchlines(watches.watchlist(), 1, watches.memory(), watchhexmode == QLatin1String("ON")));
}

void Form39::menusort(int code)
{
    const int32_t stored = getsettingnum(settings::watchvariablessort);
    // A repeated click stores the reverse code: 3 becomes 4, and 0 becomes 7 because 1 already
    // means by name. The next click finds 4 instead of 3 and stores 3 again. The code must be
    // saved before sortwatchlist, which reads it from the settings.
    savesettingnum(settings::watchvariablessort, stored == code ? code + (code == 0 ? 7 : 1) : code);
    watches.sortwatchlist();
    showwatch();
}

// ---- activation ----

void Form39::changeEvent(QEvent *event)
{
    followactivation(this, event, Text1);
    // Coming back from minimized is a change of window state, so the redraw that was held back is
    // started from here.
    if (event->type() == QEvent::WindowStateChange && !isMinimized() && redrawdue)
        refreshwatch();
    debugtoolwindow::changeEvent(event);
}

} // namespace kestrel
