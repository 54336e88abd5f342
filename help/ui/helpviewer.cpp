/*
 * Shows a manual as a grid of topics beside its text, with a movable bar between them. showmanual
 * reads the file, parsehelptext turns it into the shared help document and fills both panes, and
 * stylehelptext applies the line looks. Grid row n - 1 stands for entry n and text block n for
 * kept line n, and clicks, folding, keyword jumps and copying all rely on these pairings. Font
 * size, bar position and the on-top state live in the settings, which are written first and then
 * read back when the window is styled or laid out.
 */
#include "help/ui/helpviewer.h"

#include "common/filehelpers.h"
#include "common/numbertext.h"
#include "common/settingsstore.h"
#include "common/twips.h"
#include "common/ui/alwaysontop.h"
#include "common/ui/printtext.h"
#include "common/ui/themecolors.h"
#include "common/ui/windowfont.h"
#include "common/ui/windowplacement.h"
#include "common/ui/windowregistry.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextEdit>

#include <QtMath>

namespace kestrel {

namespace {

constexpr int rowheight = 225; // twips
constexpr int barwidth = 45;   // twips, and the text pane starts 40 twips right of the bar's left
constexpr int32_t viewerback = 0x808080;

struct manualfile {
    const char *caption;
    const char *pattern;
};

// Indexed by the number of the helpmanual value, so the order must follow that enum; the empty
// first entry keeps index 0 filled.
const manualfile manuals[] = {
    {"", ""},
    {"Help Topics", "*helptopics.txt"},
    {"BASIC Compiler Reference Manual", "*basiccompilerreferencemanual.txt"},
    {"External Modules Manual", "*externalmodulesmanual.txt"},
};

// The bar position counts ten-thousandths of the window width, so the grid gets between 20 and 80
// percent; 9000 becomes 8000.
int clampedposition(int position) { return std::clamp(position, 2000, 8000); }

QAction *additem(QMenu *menu, const char *name, const QString &caption, QObject *receiver, std::function<void()> action)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(name);
    // The receiver is the connection's context: when it is destroyed, the action can no longer
    // run.
    QObject::connect(item, &QAction::triggered, receiver, std::move(action));
    return item;
}

} // namespace

Form67::Form67(const QString &folder) : datafolder(folder)
{
    setObjectName("Form67");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle("Viewer");
    setFont(windowfont());
    paintbackground(this, viewerback);
    setMinimumSize(twipstopixels(4000), twipstopixels(3000));
    resize(twipstopixels(7500), twipstopixels(4380));

    Grid1 = new QTableWidget(0, 1, this);
    Grid1->setObjectName("Grid1");
    Grid1->horizontalHeader()->hide();
    Grid1->verticalHeader()->hide();
    // Allows rows as low as rowheight, whatever minimum the style would set.
    Grid1->verticalHeader()->setMinimumSectionSize(0);
    Grid1->setShowGrid(false);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    Grid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Wheel events arrive at the viewport but focus events at the grid itself, so eventFilter has
    // to watch both.
    Grid1->viewport()->installEventFilter(this);
    Grid1->installEventFilter(this);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setCursor(Qt::SizeHorCursor);
    Label1->installEventFilter(this);
    Text1 = new QTextEdit(this);
    Text1->setObjectName("Text1");
    Text1->setReadOnly(true);
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text1->setContextMenuPolicy(Qt::CustomContextMenu);
    Text1->installEventFilter(this);
    // Never shown; it holds the on-top state, which the menu item flips and mirrors.
    Check1 = new QCheckBox("Always On Top", this);
    Check1->setObjectName("Check1");
    Check1->setChecked(true);
    Check1->hide();

    menu1 = new QMenu(this);
    menu1->setObjectName("menu1");
    additem(menu1, "menucopy", "Copy", this, [this] { menucopy(); });
    additem(menu1, "menucopyrtf", "Copy RTF", this, [this] { menucopyrtf(); });
    additem(menu1, "menucopyhtml", "Copy HTML", this, [this] { exporthtml(false); });
    additem(menu1, "menucopyhtmlbodyonly", "Copy HTML (body only)", this, [this] { exporthtml(true); });
    additem(menu1, "menuprint", "Print", this, [this] { menuprint(); });
    additem(menu1, "menufontincrease", "Font Increase", this, [this] { menufontincrease(); });
    additem(menu1, "menufontdecrease", "Font Decrease", this, [this] { menufontdecrease(); });
    additem(menu1, "menufontreset", "Font Reset", this, [this] { menufontreset(); });
    alwaysontopitem = additem(menu1, "menualwaysontop", "Always On Top", this, [this] { menualwaysontop(); });
    alwaysontopitem->setCheckable(true);
    menu2 = new QMenu(this);
    menu2->setObjectName("menu2");
    additem(menu2, "menushowall", "Show All Subtopics", this, [this] { menushowall(); });
    additem(menu2, "menuhideall", "Hide All Subtopics", this, [this] { menuhideall(); });
    connect(Text1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { menu1->popup(Text1->viewport()->mapToGlobal(at)); });
    connect(Grid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { menu2->popup(Grid1->viewport()->mapToGlobal(at)); });
    connect(Grid1, &QTableWidget::cellClicked, this, [this](int row) { entryclick(row); });
    // A double click also sends cellClicked for its first click, so it leads to the topic as well
    // as folding it.
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this](int row) { fold(row); });
    connect(Grid1, &QTableWidget::currentCellChanged, this, [this](int row) {
        // The row is -1 when no cell is current, and then there is no item.
        if (QTableWidgetItem *item = Grid1->item(row, 0))
            Grid1->setToolTip(stripdash(item->text()));
    });
    connect(Check1, &QCheckBox::toggled, this, &Form67::ontoptoggle);

    // The tab stops at 400, 600, 800, 1000 and 1200 twips.
    QTextOption option = Text1->document()->defaultTextOption();
    QList<QTextOption::Tab> tabs;
    for (const int twips : {400, 600, 800, 1000, 1200})
        tabs.append(QTextOption::Tab(twipstopixels(twips), QTextOption::LeftTab));
    option.setTabs(tabs);
    // Kept in the document's default option and not in block formats, because stylehelptext resets
    // all block formats.
    Text1->document()->setDefaultTextOption(option);

    // Done before show, so that the window first appears at its saved place.
    restoreplacement(this, helpviewerwindow, keeps::positionandsize);
    registerwindow(helpviewerwindow, this, Check1);
    show();
    layout();
    Grid1->setFocus();
    focuspane = 2;
    Check1->setChecked(getsetting(settings::ontop(helpviewerwindow)) == QLatin1String("1"));
    // The box was checked at creation, so a saved "1" changes nothing and sends no toggled signal;
    // this call applies it. For any other value the signal has already run the same steps, and
    // they are repeated with the same state.
    ontoptoggle();
}

// --- Loading --------------------------------------------------------------------------------------------

void Form67::showmanual(helpmanual manual)
{
    const manualfile &file = manuals[static_cast<int>(manual)];
    // Shown as the active window: its wheel hook and keys follow the activation.
    show();
    raise();
    activateWindow();
    // Lets the pending activation be handled before the file is loaded.
    QApplication::processEvents();
    setWindowTitle(file.caption);
    const QString name = safedir(datafolder + file.pattern);
    if (name.isEmpty())
        return;
    QFile text(datafolder + name);
    if (!text.open(QIODevice::ReadOnly))
        return;
    // Latin-1 maps each byte to one character, so no byte sequence can fail to decode.
    parsehelptext(QString::fromLatin1(text.readAll()));
    // Set only after the text is in place, so mode names the manual that the pane really holds;
    // focuskeyword depends on it.
    mode = manual;
}

void Form67::parsehelptext(const QString &text)
{
    help = kestrel::parsehelptext(text);
    // Joined by a bare LF, so pane positions fall behind the CR LF offsets of help.text() by one
    // for each line before; selectedrange makes up for it.
    Text1->setPlainText(help.helplines.join('\n'));
    // The grid is filled from help, so this must follow the parse.
    menushowall();
    stylehelptext();
}

void Form67::stylehelptext()
{
    Text1->setUpdatesEnabled(false);
    QFont base = windowfont();
    // The size comes from the settings and not from a parameter, so callers must save a new size
    // first.
    base.setPointSize(getsettingnum(settings::helpfontsize));
    Text1->document()->setDefaultFont(base);
    // "Lucida Console" asked for fixed pitch, as the editor asks: where it
    // is not installed its stand-in keeps the manuals' tables aligned.
    const QString fixedfamily = fixedpitchfamily(base.pointSizeF());
    // Clears the looks of an earlier run, as a font size change styles the same text again.
    QTextCursor all(Text1->document());
    all.select(QTextCursor::Document);
    all.setCharFormat(QTextCharFormat());
    all.setBlockFormat(QTextBlockFormat());
    for (const helpstyle &style : helpstyles(help)) {
        const QTextBlock block = Text1->document()->findBlockByNumber(style.line);
        const helplook look = lookofkind(style.kind);
        QTextCharFormat format;
        format.setForeground(colorofvalue(look.color));
        format.setFontWeight(look.bold ? QFont::Bold : QFont::Normal);
        format.setFontUnderline(look.underline);
        if (look.fixedfont)
            format.setFontFamilies({fixedfamily});
        QTextCursor cursor(block);
        // A style's length counts CR LF, while a block counts one separator: for a line of 10
        // characters the style has 12 and the block 11. The smaller value keeps the selection from
        // running into the next line's text.
        cursor.setPosition(block.position() + static_cast<int>(std::min<qsizetype>(style.length, block.length())),
                           QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
        if (look.indented) {
            QTextBlockFormat indent = block.blockFormat();
            indent.setLeftMargin(twipstopixels(200));
            cursor.setBlockFormat(indent);
        }
    }
    // Drops the selection and returns to the top, after a font size change too.
    Text1->moveCursor(QTextCursor::Start);
    Text1->setUpdatesEnabled(true);
    Text1->viewport()->update();
}

// --- The grid -------------------------------------------------------------------------------------------

void Form67::showrows(bool subtopics)
{
    // Subtopic rows are hidden and not left out, so a row number stays the entry's index whatever
    // is folded.
    Grid1->clearContents();
    Grid1->setRowCount(help.entrycount());
    for (int n = 1; n <= help.entrycount(); ++n) {
        const helpentry &entry = help.helpentries[n - 1];
        Grid1->setItem(n - 1, 0, new QTableWidgetItem(entry.text));
        Grid1->setRowHeight(n - 1, twipstopixels(rowheight));
        // Set for each row in both directions, because rows hidden earlier keep that state when
        // the grid is filled again.
        Grid1->setRowHidden(n - 1, !subtopics && entry.kind != topicline);
    }
    if (help.entrycount() > 0)
        Grid1->setCurrentCell(0, 0);
}

void Form67::menushowall()
{
    showrows(true);
    // When the current cell was already the first, setCurrentCell sends no signal and the tool tip
    // would keep the old manual's title.
    if (QTableWidgetItem *item = Grid1->item(0, 0))
        Grid1->setToolTip(stripdash(item->text()));
}

void Form67::menuhideall() { showrows(false); }

void Form67::entryclick(int row)
{
    // Without a kept line the upper bound below would be -1, under the lower bound 0, which
    // std::clamp does not allow.
    if (row < 0 || row >= help.entrycount() || help.lastline < 0)
        return;
    const int target = std::clamp<int32_t>(help.helpentries[row].target, 0, help.lastline);
    Text1->setUpdatesEnabled(false);
    const QTextBlock block = Text1->document()->findBlockByNumber(target);
    Text1->setTextCursor(QTextCursor(block));
    // Follows setTextCursor, which may scroll by itself. Rounding up keeps a sliver of the line
    // above out of view: a top of 120.4 scrolls to 121. Near the end the scroll bar stops at its
    // maximum and the line stands lower.
    Text1->verticalScrollBar()->setValue(
        qCeil(Text1->document()->documentLayout()->blockBoundingRect(block).top()));
    Text1->setUpdatesEnabled(true);
    Text1->viewport()->update();
}

void Form67::fold(int row)
{
    if (row < 0 || row + 1 >= help.entrycount() || help.helpentries[row].kind != topicline)
        return;
    // Flips the rows up to the next topic, each by its own state. With topics at rows 4 and 8, a
    // double click on row 4 flips rows 5, 6 and 7.
    for (int next = row + 1; next < help.entrycount() && help.helpentries[next].kind != topicline; ++next)
        Grid1->setRowHidden(next, !Grid1->isRowHidden(next));
}

// Probes one pixel below the upper edge, so it gives the number of the first line in view.
int Form67::topline() const { return Text1->cursorForPosition(QPoint(0, 1)).blockNumber(); }

void Form67::focuskeyword(const QString &text)
{
    // Only the BASIC manual's entries are searched; with another manual loaded the word is
    // ignored.
    if (mode != helpmanual::basiccompilerreferencemanual || text.isEmpty())
        return;
    const int entry = findkeywordentry(help, text);
    if (entry == 0)
        return;
    Grid1->setCurrentCell(entry - 1, 0);
    Grid1->scrollTo(Grid1->model()->index(entry - 1, 0), QAbstractItemView::PositionAtTop);
    // Called directly, since setting the current cell sends no cellClicked.
    entryclick(entry - 1);
}

void Form67::MouseWheel(int32_t, int32_t rotation, int32_t, int32_t)
{
    // The wheel moves the grid only while the grid was the last of the two panes to get the focus.
    if (focuspane != 2 || help.entrycount() == 0)
        return;
    const int step = rotation < 0 ? 1 : -1;
    // rowAt gives -1 when no row lies at the top edge; the count then starts from row 0.
    int row = std::max(Grid1->rowAt(0), 0);
    for (int counted = 0; counted < 3;) {
        const int next = row + step;
        if (next < 0 || next >= help.entrycount())
            break;
        row = next;
        // Hidden rows are passed but not counted. From row 4 with rows 5 and 6 hidden, three steps
        // down end at row 9.
        if (!Grid1->isRowHidden(row))
            ++counted;
    }
    Grid1->scrollTo(Grid1->model()->index(row, 0), QAbstractItemView::PositionAtTop);
}

// --- Copy, export, print, font --------------------------------------------------------------------------

std::pair<qsizetype, qsizetype> Form67::selectedrange() const
{
    const QTextCursor cursor = Text1->textCursor();
    // Without a selection the whole text is meant, so the copy commands need no case of their own.
    if (!cursor.hasSelection() || help.lastline < 0)
        return {0, help.text().size()};
    auto textoffset = [this](int position) {
        const QTextBlock block = Text1->document()->findBlock(position);
        // Turns a pane position into an offset in help.text(). For the lines "ab" and "cde", the
        // second starts at 3 in the pane and at 4 in the text, so position 5 gives 4 + 2 = 6.
        return help.lineoffsets[block.blockNumber()] + (position - block.position());
    };
    return {textoffset(cursor.selectionStart()), textoffset(cursor.selectionEnd())};
}

void Form67::menucopy()
{
    const auto [start, end] = selectedrange();
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    // Cut from help.text() and not from the pane, so the copied lines end in CR LF.
    clipboard->setText(help.text().mid(start, end - start));
}

void Form67::menucopyrtf()
{
    const auto [start, end] = selectedrange();
    auto *data = new QMimeData;
    data->setData("text/rtf", exportrtf(help, start, end, getsettingnum(settings::helpfontsize)).toLatin1());
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    clipboard->setMimeData(data);
}

void Form67::exporthtml(bool bodyonly)
{
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    // Exports the whole manual whatever is selected, with the window title as its caption. The
    // namespace is named because this method hides the free function.
    clipboard->setText(kestrel::exporthtml(help, windowTitle(), bodyonly));
}

// A printer function that has been set takes the place of the print dialog; either one gets the
// whole text.
void Form67::menuprint() { (printer ? printer : printwithdialog)(this, windowTitle(), help.text()); }

void Form67::setfontsize(int size)
{
    // Must come before stylehelptext, which reads the size back from the settings.
    savesettingnum(settings::helpfontsize, size);
    stylehelptext();
}

void Form67::menufontincrease()
{
    const int size = getsettingnum(settings::helpfontsize);
    // Steps by one below 10 and by two from there, so 8 grows through 9, 10 and 12 to 14, where it
    // stops.
    if (size < 14)
        setfontsize(size < 10 ? size + 1 : size + 2);
}

void Form67::menufontdecrease()
{
    const int size = getsettingnum(settings::helpfontsize);
    // The way back from 14 runs through 12, 10, 9 and 8 down to 7; sizes below 8 are left alone.
    if (size >= 8)
        setfontsize(size > 10 ? size - 2 : size - 1);
}

void Form67::menufontreset() { setfontsize(8); }

// Changing the box sends toggled, and ontoptoggle does the rest.
void Form67::menualwaysontop() { Check1->setChecked(!Check1->isChecked()); }

void Form67::ontoptoggle()
{
    if (Check1->isChecked())
        setalwaysontop(this);
    else
        releasealwaysontop(this);
    savesetting(settings::ontop(helpviewerwindow), Check1->isChecked() ? "1" : "0");
    // A checkable item flips itself when chosen; this sets it to the state of Check1, so the two
    // cannot drift apart.
    alwaysontopitem->setChecked(Check1->isChecked());
}

// --- Layout and events ----------------------------------------------------------------------------------

void Form67::layout()
{
    // A minimized window has no useful size to divide.
    if (isMinimized())
        return;
    // Tells the drag code in eventFilter to leave the bar alone while the panes are being moved.
    resizing = true;
    const int position = clampedposition(getsettingnum(settings::helplineposition));
    savesettingnum(settings::helplineposition, position);
    const int inner = width();
    // A width of 500 pixels at position 4000 puts the bar at 200; the text starts a little to its
    // right and takes the rest.
    const int border = roundhalfeven(static_cast<double>(inner) * position / 10000);
    Grid1->setGeometry(0, 0, border, height());
    Label1->setGeometry(border, 0, twipstopixels(barwidth), height());
    const int textleft = border + twipstopixels(40);
    Text1->setGeometry(textleft, 0, inner - textleft, height());
    Grid1->setColumnWidth(0, border);
    resizing = false;
}

void Form67::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layout();
}

bool Form67::eventFilter(QObject *watched, QEvent *event)
{
    // Focus on any other watched object leaves the pane number as it was. The event is not
    // consumed, so the pane still handles its focus itself.
    if (event->type() == QEvent::FocusIn)
        focuspane = watched == Text1 ? 1 : watched == Grid1 ? 2 : focuspane;
    if (watched == Grid1->viewport() && event->type() == QEvent::Wheel)
        return true; // the grid scrolls by three shown rows through MouseWheel
    if (watched != Label1)
        return QWidget::eventFilter(watched, event);
    // The cast is inside a lambda so that it runs only in the mouse cases, where the event really
    // is a QMouseEvent.
    const auto mousex = [event] { return qRound(static_cast<QMouseEvent *>(event)->position().x()); }; // mouse cases only
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        splitterdrag = true;
        // Remembers where inside the bar it was gripped, so the bar does not jump to the pointer.
        splittergrab = mousex();
        return true;
    case QEvent::MouseMove:
        if (splitterdrag && !resizing && width() > 0) {
            const int x = mousex();
            // Mouse positions are relative to the bar, which moves along. With width 1000, the bar
            // at 400, a grip at 2 and the mouse at 52, the new left edge is 450, saved as 4500 and
            // applied by layout.
            savesettingnum(settings::helplineposition,
                           clampedposition(roundhalfeven((Label1->x() + x - splittergrab) * 10000.0 / width())));
            layout();
        }
        return true;
    case QEvent::MouseButtonRelease:
        splitterdrag = false;
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void Form67::changeEvent(QEvent *event)
{
    followactivation(this, event, Grid1);
    QWidget::changeEvent(event);
}

void Form67::closeEvent(QCloseEvent *event)
{
    unhookmousewheel(this);
    // Takes the window out of the registry before it is deleted, so that openhelpviewer does not
    // find a viewer on its way out.
    unregisterwindow(helpviewerwindow);
    saveplacement(this, helpviewerwindow, keeps::positionandsize);
    event->accept();
}

// The cast gives null when no viewer is registered, and the callers test for that.
Form67 *openhelpviewer() { return qobject_cast<Form67 *>(openwindow(helpviewerwindow)); }

void followbasickeyword(const QString &word)
{
    // Only follows along in an open viewer; a keyword never opens one.
    if (Form67 *viewer = openhelpviewer())
        viewer->focuskeyword(word);
}

Form67 *showhelpmanual(helpmanual manual, const QString &datafolder)
{
    Form67 *viewer = openhelpviewer();
    // The new viewer registers itself in its constructor, so the next call finds it. An open
    // viewer keeps its own folder, and datafolder is then not used. The viewer deletes itself on
    // closing, so callers must not keep the returned pointer beyond that.
    if (!viewer)
        viewer = new Form67(datafolder);
    viewer->showmanual(manual);
    return viewer;
}

} // namespace kestrel
