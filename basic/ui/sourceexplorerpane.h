// The Source Explorer pane at the right of the BASIC compiler window: five
// tabs ("Var", "Sym", "Sub", "Proc", "Func") over a one-column list of the
// program's declarations, which the scanner of basic/sourceexplorer.h fills.
// A double click finds the entry's definition in the editor; the pop-up menu
// inserts its name, finds its definition and switches the order.
#pragma once

#include "basic/sourceexplorer.h"

#include <QWidget>

#include <array>
#include <cstdint>

class QAction;
class QLabel;
class QMenu;
class QTableWidget;

namespace kestrel {

class edittextboxpro;

// The code editor as the definition search uses it.
class editorsearchadapter : public explorereditor {
public:
    explicit editorsearchadapter(edittextboxpro &editor) : editor(editor) {}
    void scrolltoline(int line) override;
    bool findnext(const QString &text) override;
    int currentline() const override;

private:
    edittextboxpro &editor;
};

class sourceexplorerpane : public QWidget {
    Q_OBJECT
public:
    sourceexplorerpane(edittextboxpro &editor, QWidget *parent);

    // Empties the lists and shows the selected tab's empty list.
    void reset();
    // Scans the editor's text (includes taken in lastpath) and shows the list.
    void rebuild(const QString &lastpath);
    // Colours the tabs and shows the list of "Source Explorer Sel".
    void showexplorerlist();
    // The layout: the pane's width in pixels, its height and font size.
    void place(int width, int height, int fontsize);

    // The wheel scrolls the list when it had the focus last.
    bool wheeltarget() const { return gridfocused; }
    void wheel(int32_t rotation);

    void selecttab(int tab);
    void menuinsertkeyword();
    void menudefinition();
    void sortby(int32_t order);
    // The pop-up menu at a row of the list (-1: the caption row).
    void popup(int row, const QPoint &at);

    QTableWidget *grid() const { return Grid1; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillexplorergrid();
    QString currententry() const;

    edittextboxpro &editor;
    std::array<QLabel *, 5> tabs{};
    QTableWidget *Grid1;
    QMenu *menu5;
    QAction *menusortabc;
    QAction *menusortloc;
    int32_t explorertab = 1;
    int32_t explorerselcolor;
    int32_t explorerunselcolor;
    int explorerrowsvisible = 0;
    bool gridfocused = false;
    QString caption;
    QStringList entries;
};

} // namespace kestrel
