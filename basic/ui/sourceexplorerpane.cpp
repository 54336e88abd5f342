/*
 * Shows the scanned declarations of a program as a tabbed list and carries the picked entry back
 * to the code editor. The selected tab and the sort order live in the settings: selecttab and
 * sortby save there first, then showexplorerlist reads them back, fetches the matching list and
 * fills the grid. Clicks on tabs, the right-button menu and the focus tracking all arrive through
 * one event filter, installed on the labels, the grid, its viewport and the editor. The editor is
 * held by reference and must outlive the pane.
 */
#include "basic/ui/sourceexplorerpane.h"

#include "basic/sourceexplorer.h"
#include "common/editor/edittextboxpro.h"
#include "common/settingsstore.h"
#include "common/twips.h"
#include "common/ui/themecolors.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>

namespace kestrel {

namespace {

struct explorertabspec {
    const char *name;
    const char *caption;
    const char *tip;
};

// The order fixes the tab numbers: index 0 is tab 1, index 4 is tab 5. The constructor reads one
// entry for each element of tabs, so the two arrays must keep the same length.
constexpr explorertabspec tabspecs[] = {
    {"lab_var", "Var", "Click to show variables"},
    {"lab_sym", "Sym", "Click to show symbols & constants"},
    {"lab_sub", "Sub", "Click to show subroutines"},
    {"lab_proc", "Proc", "Click to show procedures"},
    {"lab_func", "Func", "Click to show functions"},
};

constexpr int gridtop = 20; // pixels
constexpr int tabtop = 4;
constexpr int tabheight = 17;

} // namespace

void editorsearchadapter::scrolltoline(int line) { editor.scrolltoline(line); }
bool editorsearchadapter::findnext(const QString &text) { return editor.findnext(text); }
int editorsearchadapter::currentline() const { return editor.currentline(); }

sourceexplorerpane::sourceexplorerpane(edittextboxpro &codeeditor, QWidget *parent)
    : QWidget(parent), editor(codeeditor), explorerselcolor(getsettingnum(settings::sourceexplorerselcolor)),
      explorerunselcolor(getsettingnum(settings::sourceexplorerselnotcolor))
{
    setObjectName("sourceexplorer");
    for (std::size_t k = 0; k < tabs.size(); ++k) {
        auto *label = new QLabel(tabspecs[k].caption, this);
        label->setObjectName(tabspecs[k].name);
        label->setToolTip(tabspecs[k].tip);
        label->setAlignment(Qt::AlignCenter);
        // A QLabel has no click signal, so the event filter turns a press on it into selecttab.
        label->installEventFilter(this);
        tabs[k] = label;
    }
    Grid1 = new QTableWidget(0, 1, this);
    Grid1->setObjectName("Grid1");
    Grid1->verticalHeader()->hide();
    Grid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setShowGrid(false);
    Grid1->setWordWrap(false); // one line per entry
    Grid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid1->verticalHeader()->setMinimumSectionSize(1);
    Grid1->installEventFilter(this);
    // Both are watched because focus events go to the grid itself, while mouse presses on its rows
    // go to the viewport.
    Grid1->viewport()->installEventFilter(this);
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this] { menudefinition(); });
    editor.windowhandle()->installEventFilter(this);

    menu5 = new QMenu("Source Explorer", this);
    menu5->setObjectName("menu5");
    const auto additem = [this](const char *name, const char *text, auto action) {
        QAction *item = menu5->addAction(text);
        item->setObjectName(name);
        connect(item, &QAction::triggered, this, action);
        return item;
    };
    additem("menuinsertkeyword", "Insert Keyword", [this] { menuinsertkeyword(); });
    additem("menudefinition", "Definition", [this] { menudefinition(); });
    menusortabc = additem("menusortabc", "Sort By Name", [this] { sortby(1); });
    menusortloc = additem("menusortloc", "Sort By Location", [this] { sortby(0); });
    menusortabc->setCheckable(true);
    menusortloc->setCheckable(true);
}

void sourceexplorerpane::reset()
{
    resetexplorerlists();
    showexplorerlist();
}

void sourceexplorerpane::rebuild(const QString &lastpath)
{
    buildsourceexplorer(editor.text(), lastpath);
    showexplorerlist();
}

void sourceexplorerpane::showexplorerlist()
{
    explorertab = getsettingnum(settings::sourceexplorersel);
    for (std::size_t k = 0; k < tabs.size(); ++k)
        paintcolors(tabs[k], static_cast<int32_t>(k + 1) == explorertab ? explorerselcolor : explorerunselcolor, 0);
    explorerlist list;
    // When no list is returned, caption and entries keep their former values and the grid is
    // filled with those again.
    if (explorerlistoftab(explorertab, getsettingnum(settings::sourceexplorersort) != 0, list)) {
        caption = list.caption;
        entries = list.entries;
    }
    fillexplorergrid();
}

void sourceexplorerpane::fillexplorergrid()
{
    Grid1->clearContents();
    Grid1->setHorizontalHeaderLabels({caption});
    // Short lists are padded with blank rows: 3 entries with explorerrowsvisible at 17 give 16
    // rows. The padding rows have no item, so currententry returns an empty string for them.
    // Before the first place call the minimum is -1 and the number of entries decides.
    Grid1->setRowCount(std::max<int>(static_cast<int>(entries.size()), explorerrowsvisible - 1));
    for (int row = 0; row < entries.size(); ++row)
        Grid1->setItem(row, 0, new QTableWidgetItem(entries[row]));
}

void sourceexplorerpane::place(int width, int height, int fontsize)
{
    QFont font = Grid1->font();
    font.setPointSize(fontsize);
    Grid1->setFont(font);
    Grid1->horizontalHeader()->setFont(font);
    // Integer division: a width of 200 gives tabs 39 wide, starting at 1, 40, 79, 118 and 157 and
    // ending at 196.
    const int tabwidth = width / 5 - 1;
    for (std::size_t k = 0; k < tabs.size(); ++k) {
        tabs[k]->setFont(font);
        tabs[k]->setGeometry(1 + static_cast<int>(k) * tabwidth, tabtop, tabwidth, tabheight);
    }
    Grid1->setGeometry(0, gridtop, width, std::max(height - gridtop, 0));
    Grid1->setColumnWidth(0, std::max(width - twipstopixels(100), 0));
    const int rowheight = QFontMetrics(font).height() + 2; // a line of the font and the cell's margins
    Grid1->verticalHeader()->setDefaultSectionSize(rowheight);
    // One row is taken off for the caption. With a grid 300 high and rows of 17, 300 / 17 - 1 is
    // 16.65, which rounds to 17. The grid is filled again afterwards because the padding depends
    // on this number.
    explorerrowsvisible = static_cast<int>(std::lround(static_cast<double>(Grid1->height()) / rowheight - 1));
    fillexplorergrid();
}

void sourceexplorerpane::wheel(int32_t rotation)
{
    QScrollBar *bar = Grid1->verticalScrollBar();
    // A negative rotation moves down the list, any other value up; the scroll bar itself keeps the
    // value within its range.
    bar->setValue(bar->value() + (rotation < 0 ? 3 : -3));
}

void sourceexplorerpane::selecttab(int tab)
{
    // Saved before the refresh, since showexplorerlist takes the tab from the setting and not from
    // an argument.
    savesettingnum(settings::sourceexplorersel, tab);
    Grid1->setFocus();
    showexplorerlist();
}

QString sourceexplorerpane::currententry() const
{
    const QTableWidgetItem *item = Grid1->currentItem();
    return item ? item->text() : QString();
}

void sourceexplorerpane::menudefinition()
{
    editorsearchadapter search(editor);
    // The focus moves to the editor only after a hit; otherwise it stays where it was.
    if (finddefinition(search, explorertab, currententry()))
        editor.windowhandle()->setFocus();
}

void sourceexplorerpane::menuinsertkeyword()
{
    const QString entry = currententry();
    if (entry.isEmpty())
        return;
    editor.windowhandle()->setFocus();
    editor.replaceselection(explorerinsertname(entry));
}

void sourceexplorerpane::sortby(int32_t order)
{
    savesettingnum(settings::sourceexplorersort, order);
    Grid1->setFocus();
    showexplorerlist();
}

void sourceexplorerpane::popup(int row, const QPoint &at)
{
    if (row < 0 || Grid1->rowCount() == 0)
        return;
    // The row becomes the current one before the menu opens, because the menu's commands work on
    // the current entry. A blank padding row is selected but gets no menu.
    row = std::min(row, Grid1->rowCount() - 1);
    Grid1->setCurrentCell(row, 0);
    if (currententry().isEmpty())
        return;
    const int32_t order = getsettingnum(settings::sourceexplorersort);
    // A click flips a checkable action by itself and the two are not grouped, so both marks are
    // set from the stored order at every opening.
    menusortloc->setChecked(order == 0);
    menusortabc->setChecked(order == 1);
    menu5->popup(at);
}

bool sourceexplorerpane::eventFilter(QObject *watched, QEvent *event)
{
    // Remembers which of the two had the focus last. Focus going to some other widget leaves the
    // flag alone, and the event is passed on.
    if (event->type() == QEvent::FocusIn && (watched == Grid1 || watched == editor.windowhandle()))
        gridfocused = watched == Grid1;
    if (event->type() != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    for (std::size_t k = 0; k < tabs.size(); ++k) {
        if (watched == tabs[k]) {
            selecttab(static_cast<int>(k + 1));
            return true;
        }
    }
    if (watched == Grid1->viewport() && mouse->button() == Qt::RightButton) {
        const int row = Grid1->rowAt(qRound(mouse->position().y()));
        // rowAt gives -1 below the last row, which then counts as a click on the last row.
        popup(row < 0 ? Grid1->rowCount() - 1 : row, mouse->globalPosition().toPoint());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kestrel
