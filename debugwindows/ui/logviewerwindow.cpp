/*
 * Shows the simulation log page by page and lets the user open, save and close log files. Records
 * and paging rules live in pages; the window passes it the scroll bar's state and gets back the
 * bar to show and the record number for each row. logadd and logclean change the records and start
 * a short timer, which leads to drawlogpage, while scrolling and the file commands draw at once.
 * Two flags guard against re-entry: busy during file dialogs, reads and writes, and drawing while
 * the code itself moves the scroll bar.
 */
#include "debugwindows/ui/logviewerwindow.h"

#include "common/dialogs.h"
#include "common/filehelpers.h"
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
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace kestrel {

namespace {

const QString caption = QStringLiteral("Simulation Log Viewer");
const QString logfilter = QStringLiteral("LOG files (*.log);;All files (*.*)");
constexpr int soon = 30; // ms from a record to the drawing of its page
constexpr int32_t darkgrey = 0x2B2B2B;

struct column {
    int left; // twips
    int width;
    int32_t color; // red + 256 green + 65536 blue
};
// Neighbours overlap by 15 twips: the first column ends at 60 + 855 = 915 and the second starts at
// 900. The last ends at 7260 + 615 = 7875, the right edge of the header label. Red is the low byte
// of a colour, so 0x0000FF is pure red and 0xFF8080 a light blue.
constexpr std::array<column, logcolumns> columns = {{
    {60, 855, 0x0000FF},
    {900, 735, 0x8080FF},
    {1620, 1935, 0x80C0FF},
    {3540, 375, 0x80FF80},
    {3900, 1215, 0xFFFFFF},
    {5100, 375, 0xFF8080},
    {5460, 375, 0xFF80FF},
    {5820, 375, 0xFF8080},
    {6180, 375, 0xFF80FF},
    {6540, 375, 0xFF8080},
    {6900, 375, 0xFF80FF},
    {7260, 615, 0xFF8080},
}};

QFont logfont()
{
    QFont font(QStringLiteral("Lucida Console"));
    font.setPointSizeF(9.75);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

} // namespace

QString standardlogfiledialogs::openlog(QWidget *parent, const QString &folder)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Select Log File"), folder, logfilter);
}

QString standardlogfiledialogs::savelog(QWidget *parent, const QString &folder)
{
    // The window asks itself before it replaces a file.
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save Log File As"), folder, logfilter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

// ownfiles holds the standard dialogs only when the caller passes none; files then points into it.
// Members are initialised in the order of their declaration, so ownfiles must stay declared before
// files. Dialogs passed by the caller are not owned and must outlive the window.
Form16::Form16(const logviewerwindowlinks &links)
    : sim(links.sim), programs(links.programs), dialog(links.dialog), views(links.views),
      ownfiles(links.files ? nullptr : std::make_unique<standardlogfiledialogs>()),
      files(links.files ? links.files : ownfiles.get())
{
    setObjectName("Form16");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFont(windowfont());
    // The menus and the client come first: settheme() paints Check1 and Check2, and the fixed
    // height below adds the menu bar's size hint.
    buildmenus();
    buildclient();
    settheme();
    setFixedSize(twipstopixels(8220), twipstopixels(4395) + menuBar()->sizeHint().height());
    restoreplacement(this, logviewerwindow, keeps::position);

    // The timer is connected before the window enters views, because from then on the engine's
    // calls may mark the page.
    drawsoon.setSingleShot(true);
    drawsoon.setInterval(soon);
    connect(&drawsoon, &QTimer::timeout, this, &Form16::drawlogpage);

    sim.formopen[logviewerwindow] = true;
    registerwindow(logviewerwindow, this, Check1);
    views.simulationlogviewer = this;
    logclean();
    restoreontop(Check1, this, logviewerwindow);
    show();
}

// closeEvent() has normally cleared the entry already; this covers a window deleted without being
// closed. The comparison keeps the entry of another viewer that may have taken the place.
Form16::~Form16()
{
    if (views.simulationlogviewer == this)
        views.simulationlogviewer = nullptr;
}

void Form16::buildmenus()
{
    menu1 = menuBar()->addMenu("&File");
    menu1->setObjectName("menu1");
    const auto add = [this](const char *name, const char *text, QKeyCombination key, void (Form16::*command)()) {
        QAction *action = menu1->addAction(text);
        action->setObjectName(name);
        action->setShortcut(QKeySequence(key));
        connect(action, &QAction::triggered, this, command);
    };
    add("menuopen", "&Open Log File", Qt::CTRL | Qt::Key_O, &Form16::menuopen);
    add("menusave", "&Save Log File", Qt::CTRL | Qt::Key_S, &Form16::menusave);
    add("menuclose", "&Close Log File", Qt::CTRL | Qt::Key_C, &Form16::menuclose);
}

void Form16::buildclient()
{
    auto *client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);
    const QFont fixed = logfont();

    Label1 = new QLabel(QString::fromLatin1(logviewheader), client);
    Label1->setObjectName("Label1");
    Label1->setGeometry(twipsrect(60, 60, 7815, 255));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFrameShape(QFrame::Box);
    Label1->setFont(fixed);
    paintcolors(Label1, darkgrey, 0xFFFFFF);

    // Rows are 240 twips apart and 255 high, so they overlap by 15 like the columns. Row 14 starts
    // at 360 + 240 * 14 = 3720 and ends at 3975, level with the end of the scroll bar. Object
    // names count columns from 1 and rows from 0: the top left box is lin1_0.
    for (int r = 0; r < logrows; ++r) {
        for (int c = 0; c < logcolumns; ++c) {
            auto *box = new QLineEdit(client);
            box->setObjectName(QString("lin%1_%2").arg(c + 1).arg(r));
            box->setReadOnly(true);
            box->setFocusPolicy(Qt::NoFocus);
            box->setFrame(false);
            box->setFont(fixed);
            box->setTextMargins(0, 0, 0, 0);
            box->setGeometry(twipsrect(columns[c].left, 360 + 240 * r, columns[c].width, 255));
            paintcolors(box, darkgrey, columns[c].color);
            boxes[static_cast<size_t>(r)][static_cast<size_t>(c)] = box;
        }
    }
    pozicijav = new QScrollBar(Qt::Vertical, client);
    pozicijav->setObjectName("pozicijav");
    passwheeltowindow(pozicijav); // the wheel moves it by the window's step
    pozicijav->setGeometry(twipsrect(7920, 360, 255, 3615));
    pozicijav->setRange(1, 1);
    pozicijav->setPageStep(logrows);
    pozicijav->setEnabled(false);
    // A move by the user draws the page at once. While drawlogpage() sets the bar itself, drawing
    // is true and the signal is ignored, otherwise the method would call itself halfway through.
    connect(pozicijav, &QScrollBar::valueChanged, this, [this] {
        if (!drawing)
            drawlogpage();
    });
    Command1 = new QPushButton(client);
    Command1->setObjectName("Command1");
    Command1->setGeometry(twipsrect(7920, 360, 135, 135));
    // The button shares its top left corner with the scroll bar and was created later, so without
    // this it would lie on top of it.
    Command1->lower();

    Check2 = new QCheckBox(QStringLiteral("Keep Last Record In Focus"), client);
    Check2->setObjectName("Check2");
    Check2->setGeometry(twipsrect(60, 4080, 3000, 255));
    connect(Check2, &QCheckBox::clicked, this, &Form16::drawlogpage);
    Check1 = makeontopbox(this, logviewerwindow, client);
    // Right-aligned under the scroll bar, so that the whole caption shows.
    const QRect place = twipsrect(6720, 4080, 1455, 255);
    Check1->setGeometry(place.right() - Check1->sizeHint().width(), place.top(), Check1->sizeHint().width(),
                        place.height());
}

void Form16::settheme()
{
    paintbackground(this, themepalette.windowback);
    paintbackground(centralWidget(), themepalette.windowback);
    paintcolors(Check1, themepalette.captionback, themepalette.captiontext);
    paintcolors(Check2, themepalette.captionback, themepalette.captiontext);
}

QString Form16::boxtext(int row, int column) const
{
    return boxes.at(static_cast<size_t>(row)).at(static_cast<size_t>(column))->text();
}

// A running timer is left alone. Were it restarted by each record, records arriving every 10 ms
// would push the 30 ms deadline on for as long as the run lasts, and the page would not be drawn
// until it paused.
void Form16::markpage()
{
    if (!drawsoon.isActive())
        drawsoon.start();
}

void Form16::logadd(QLatin1StringView record)
{
    if (!pages.logaccepts())
        return;
    pages.logadd(record);
    markpage();
}

// While a log file is being viewed the engine's request is ignored, so a new run does not wipe the
// file's records from the window.
void Form16::logclean()
{
    if (pages.logfileviewed())
        return;
    pages.logclean();
    markpage();
}

void Form16::drawlogpage()
{
    // A direct call also covers a draw that is still waiting, so the timer is stopped to save a
    // second one.
    drawsoon.stop();
    // The bar is read before anything changes it, since pages works out the new position from the
    // old one and from the "Keep Last Record In Focus" box.
    const logscrollbar before{pozicijav->value(), pozicijav->maximum(), pozicijav->isEnabled()};
    const logpages::page page = pages.drawlogpage(before, Check2->isChecked());
    drawing = true;
    pozicijav->setEnabled(page.bar.enabled);
    // The range goes before the value: setValue() clamps to the current range, so a position past
    // the old maximum would be cut short.
    pozicijav->setRange(1, page.bar.maximum);
    pozicijav->setValue(page.bar.value);
    drawing = false;
    for (int r = 0; r < logrows; ++r) {
        // A row number of 0 or less stands for an empty row; its twelve texts stay empty and clear
        // whatever the boxes showed before.
        const int32_t shown = page.rows[static_cast<size_t>(r)];
        const std::array<QString, logcolumns> texts =
            shown > 0 ? logslices(pages.record(shown)) : std::array<QString, logcolumns>{};
        for (int c = 0; c < logcolumns; ++c) {
            QLineEdit *box = boxes[static_cast<size_t>(r)][static_cast<size_t>(c)];
            // Unchanged boxes are skipped, which saves needless updates when successive pages
            // share texts.
            if (box->text() != texts[static_cast<size_t>(c)])
                box->setText(texts[static_cast<size_t>(c)]);
        }
    }
}

void Form16::notice(const QString &text, int32_t style)
{
    dialog.notice(sim.options.showconfirmations ? "ON" : "OFF", logviewerwindow, text, style);
}

void Form16::menuclose()
{
    if (busy)
        return;
    // The records go first, then the title and the page, so the drawing already sees the state
    // after the close.
    pages.closelogfile();
    setWindowTitle(caption);
    drawlogpage();
}

// The file commands keep the window from closing while their dialogs and
// reads give the event queue turns.
void Form16::menuopen()
{
    if (busy)
        return;
    // This must run before busy is set, because menuclose() returns at once when it is. It also
    // means that cancelling the dialog leaves the viewer without the file shown before.
    menuclose();
    // The guard puts busy back on every way out, including the early return after Cancel.
    const QScopedValueRollback<bool> guard(busy, true);
    const QString path = files->openlog(this, programs.lastpath);
    if (path.isEmpty())
        return;
    // The folder is remembered before the read, so it is kept even when the file turns out to be
    // unreadable. absolutePath() has no trailing slash here, hence the one added.
    programs.setlastpath(QFileInfo(path).absolutePath() + '/');
    setWindowTitle(caption + " - " + QFileInfo(path).fileName());

    // The menu is greyed out for the length of the read, and the event turn lets that show on the
    // screen. The callback gives further turns during the read; busy holds off the file commands
    // and closing meanwhile.
    menu1->menuAction()->setEnabled(false);
    QCoreApplication::processEvents();
    const logpages::readresult result = pages.openlogfile(path, [] { QCoreApplication::processEvents(); });
    menu1->menuAction()->setEnabled(true);
    switch (result) {
    case logpages::readresult::read:
        break;
    case logpages::readresult::corrupted:
        notice(QStringLiteral("The log file is corrupted."), msginfo);
        break;
    case logpages::readresult::toolarge:
        notice("The log file is too large: the viewer shows at most " + QString::number(filerecordlimit) +
                   " records.",
               msginfo);
        break;
    case logpages::readresult::unreadable:
        dialog.mymsgbox("The file " + path + " could not be read.", msgerror);
        break;
    }
    // The title took the file's name before the read, so a failed read has to take it back.
    if (result != logpages::readresult::read)
        setWindowTitle(caption);
    drawlogpage();
}

void Form16::menusave()
{
    if (busy)
        return;
    if (pages.logcount() == 0) {
        notice(QStringLiteral("Simulation Log Viewer is empty."), msginfo);
        return;
    }
    const QScopedValueRollback<bool> guard(busy, true);
    const QString chosen = files->savelog(this, programs.lastpath);
    if (chosen.isEmpty())
        return;
    const QString folder = QFileInfo(chosen).absolutePath() + '/';
    programs.setlastpath(folder);
    QString name = QFileInfo(chosen).fileName();
    // The name is cut at its first dot before the extension is added: "run.v2.log" becomes "run"
    // and is saved as "run.log". The overwrite question below therefore has to test this final
    // path, not the one the dialog returned.
    if (const qsizetype dot = name.indexOf('.'); dot >= 0)
        name.truncate(dot);
    const QString path = folder + name + ".log";
    if (QFileInfo::exists(path) &&
        dialog.mymsgbox("Do you want to overwrite existing file " + path + "?", msgyesno) != resultyes)
        return;
    menu1->menuAction()->setEnabled(false);
    QCoreApplication::processEvents();
    const bool saved = pages.savelogfile(path);
    menu1->menuAction()->setEnabled(true);
    if (!saved)
        dialog.mymsgbox(filenotwritten(path), msgerror);
}

void Form16::MouseWheel(int32_t, int32_t rotation, int32_t, int32_t) { wheelscroll(pozicijav, rotation); }

void Form16::changeEvent(QEvent *event)
{
    followactivation(this, event);
    QMainWindow::changeEvent(event);
}

void Form16::closeEvent(QCloseEvent *event)
{
    // Reading or writing a file gives the event queue turns; the window stays until it is done.
    if (busy) {
        event->ignore();
        return;
    }
    // A waiting draw is dropped and the view entry cleared first, so the engine no longer finds
    // this window while the rest is undone. Accepting the event then lets Qt delete the object, as
    // WA_DeleteOnClose asks.
    drawsoon.stop();
    if (views.simulationlogviewer == this)
        views.simulationlogviewer = nullptr;
    sim.formopen[logviewerwindow] = false;
    unregisterwindow(logviewerwindow);
    unhookmousewheel(this);
    saveplacement(this, logviewerwindow, keeps::position);
    event->accept();
}

// The links count only when a new window is made; a viewer already open keeps those it was built
// with. A new one shows itself in its constructor and deletes itself on closing, so the caller
// must not delete it.
Form16 *showlogviewerwindow(const logviewerwindowlinks &links)
{
    if (auto *open = qobject_cast<Form16 *>(raiseopenwindow(logviewerwindow)))
        return open;
    return new Form16(links);
}

} // namespace kestrel
