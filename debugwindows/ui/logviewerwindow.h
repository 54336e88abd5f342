// The "Simulation Log Viewer": fifteen records of the simulation log at a
// time, each cut into twelve coloured columns under a fixed header, with a
// scroll bar that steps by record up to 30,000 records and by page above.
// It follows the current run (live mode) or shows a saved ".log" file (file
// mode), and saves what it holds as a ".log" file.
//
// The engine's logadd and logclean change the records and mark the page;
// the page is drawn on a short timer, so a fast run does not redraw 180
// boxes per instruction.
#pragma once

#include "common/ui/mousewheel.h"
#include "common/ui/themedwindow.h"
#include "debugwindows/debugviews.h"
#include "debugwindows/logpages.h"

#include <QMainWindow>
#include <QTimer>

#include <array>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;

namespace kestrel {

class dialogs;
class programfiles;
class simulator;

constexpr int logviewerwindow = 16;

// The window's file dialogs; tests answer in place of the user. "" after Cancel.
class logfiledialogs {
public:
    virtual ~logfiledialogs() = default;
    virtual QString openlog(QWidget *parent, const QString &folder) = 0;
    virtual QString savelog(QWidget *parent, const QString &folder) = 0;
};

class standardlogfiledialogs : public logfiledialogs {
public:
    QString openlog(QWidget *parent, const QString &folder) override;
    QString savelog(QWidget *parent, const QString &folder) override;
};

struct logviewerwindowlinks {
    simulator &sim;
    programfiles &programs;
    dialogs &dialog;
    debugviewtable &views;
    logfiledialogs *files = nullptr; // nullptr: the standard dialogs
};

class Form16 : public QMainWindow, public themedwindow, public mousewheelreceiver, public logview {
    Q_OBJECT
public:
    explicit Form16(const logviewerwindowlinks &links);
    ~Form16() override;

    void settheme() override;
    void MouseWheel(int32_t mousekeys, int32_t rotation, int32_t xpos, int32_t ypos) override;
    void logclean() override;
    void logadd(QLatin1StringView record) override;
    bool logaccepts() const override { return pages.logaccepts(); }
    void logadd(const QString &record) { logadd(QLatin1StringView(record.toLatin1())); }

    void menuopen();
    void menusave();
    void menuclose();
    // Draws the page now (the timer calls it).
    void drawlogpage();

    const logpages &records() const { return pages; }
    // The text of box column (0..11) in row (0..14).
    QString boxtext(int row, int column) const;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildmenus();
    void buildclient();
    void notice(const QString &text, int32_t style);
    void markpage();

    simulator &sim;
    programfiles &programs;
    dialogs &dialog;
    debugviewtable &views;
    std::unique_ptr<logfiledialogs> ownfiles;
    logfiledialogs *files;

    logpages pages;
    QTimer drawsoon;
    bool busy = false;
    bool drawing = false;

    QLabel *Label1 = nullptr;
    std::array<std::array<QLineEdit *, logcolumns>, logrows> boxes{};
    QScrollBar *pozicijav = nullptr;
    QPushButton *Command1 = nullptr;
    QCheckBox *Check1 = nullptr;
    QCheckBox *Check2 = nullptr;
    QMenu *menu1 = nullptr;
};

// Opens the viewer, or shows and raises the open one.
Form16 *showlogviewerwindow(const logviewerwindowlinks &links);

} // namespace kestrel
