// The "Breakpoints Manager": the loaded program's listing in twenty rows
// with a scroll bar; a click on a row that carries an address sets or
// removes a breakpoint there (at most ten), a red dot marks each breakpoint
// row and an arrow the row of PC, which "Hold PC In Focus" keeps in view
// while a run goes on. The listing is the one the assembler wrote beside
// the program; without one the disassembler makes it from memory.
//
// The engine's drawlines (after each instruction, at Ultimate at the end of
// a batch) only marks the rows for redrawing; they are drawn on the window's timers,
// so a fast run is not slowed by twenty row updates per instruction.
#pragma once

#include "common/ui/mousewheel.h"
#include "common/ui/themedwindow.h"
#include "debugwindows/breakpointlisting.h"
#include "debugwindows/debugviews.h"

#include <QMainWindow>
#include <QTimer>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace kestrel {

class dialogs;
class programfiles;
class simulator;

constexpr int breakpointsmanagerwindow = 8;

struct breakpointswindowlinks {
    simulator &sim;
    programfiles &programs;
    dialogs &dialog;
    debugviewtable &views;
};

class Form8 : public QMainWindow, public themedwindow, public mousewheelreceiver, public breakpointsview {
    Q_OBJECT
public:
    explicit Form8(const breakpointswindowlinks &links);
    ~Form8() override;

    void settheme() override;
    void MouseWheel(int32_t mousekeys, int32_t rotation, int32_t xpos, int32_t ypos) override;
    void drawlines() override;

    // Draws the rows now (the timers call it).
    void redraw();
    void clickrow(int row);
    void clearallbreakpoints();

    QString listingpath() const;
    const breakpointlisting &listing() const { return model; }
    int scrollvalue() const;
    int rowwidth() const { return shownwidth; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildclient();
    void buildkeys();
    void loadlisting();
    void showbreakpoints();
    void notice(const QString &text, int32_t style);

    simulator &sim;
    programfiles &programs;
    dialogs &dialog;
    debugviewtable &views;

    breakpointlisting model;
    bool listingloaded = false;
    bool loading = false;
    bool closepending = false;
    bool holdpcinfocus = true;
    int shownwidth = 0;
    int fixedheight = 0;
    int minwidth = 0;

    QTimer redrawsoon; // after the engine's drawlines
    QTimer Timer1;     // every 500 ms

    QLabel *imelabela = nullptr;
    QLabel *locationlabel = nullptr;
    QLabel *header = nullptr;
    QLabel *definedheader = nullptr;
    std::array<QLabel *, breakpointrows> linija{};
    std::array<QLabel *, breakpointrows> prekidsimbol{};
    QLabel *pcsimbol = nullptr;
    QScrollBar *vscrollbar1 = nullptr;
    std::array<QLabel *, breakpointslots> prekidlabela{};
    std::array<QLabel *, breakpointslots> numberlabels{};
    QPushButton *clearbutton = nullptr;
    QCheckBox *Check1 = nullptr;
    QCheckBox *Check2 = nullptr;
};

// Opens the manager (reading or making the listing), or shows and raises the open one.
Form8 *showbreakpointswindow(const breakpointswindowlinks &links);

} // namespace kestrel
