// The assembler window: a source pane above a read-only listing pane with a
// draggable bar between them. From it the user edits, opens and saves an
// assembler source, assembles it into the listing, OBJ and HEX files beside
// it (errors marked in both panes), assembles and loads it into the
// simulated memory in one command, and prints source or listing.
//
// There is one instance: showasmwindow opens it or brings the open one up.
#pragma once

#include "asm/assembler.h"
#include "asm/assemblyprogress.h"
#include "asm/ui/asmfiledialogs.h"
#include "common/editor/editorsearch.h"
#include "common/ui/mousewheel.h"
#include "common/ui/themedwindow.h"

#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <memory>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;

namespace kestrel {

class dialogs;
class edittextboxpro;
class mainmenulock;
class programfiles;
class simulator;

constexpr int assemblerwindow = 6;

// What the window works with besides itself.
struct asmwindowlinks {
    simulator &sim;
    programfiles &programs;
    dialogs &dialog;
    mainmenulock *mainmenus = nullptr; // the main window's menu locking; nullptr: nothing to lock
    asmfiledialogs *files = nullptr;   // nullptr: the standard file and printer dialogs
};

class Form6 : public QMainWindow, public themedwindow, public mousewheelreceiver, public assemblyprogress {
    Q_OBJECT
public:
    // Opens the window: places it, shows it and sets its panes up; reloads
    // the remembered source when "Auto Start Asm" is 1.
    explicit Form6(const asmwindowlinks &links);
    ~Form6() override;

    void settheme() override;
    void MouseWheel(int32_t mousekeys, int32_t rotation, int32_t xpos, int32_t ypos) override;
    // Reloads the file of "Auto Start Asm File" (also after the BASIC window
    // has written it), without offering the pane's edits for saving.
    void autostartload();

    void disableasmmenus();
    void enableasmmenus();
    void clearerrormarks();

    // The menu commands.
    void menunew();
    void menuopen();
    void menusave();
    void menusaveas();
    void menuprint();
    void menuprint2();
    void menufind();
    void menufindnext();
    void menureplace();
    void menuassemble();
    void menuassembleload();
    void menutasm();
    void menusavehex();
    void menugotonexterror();

    // The window's file: "" when it has none; its folder ends in "/".
    QString filename() const { return file; }
    QString filepath() const { return folder + file; }
    const assembler &lastassembly() const { return asm_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The progress panel during an assembly.
    void showprogress(const QString &stage, const QString &line) override;
    void yieldevents() override;

private:
    void buildmenus();
    void buildclient();
    void place();
    void setupeditors();
    void layoutclient();
    void dragsplitter(int pointery);

    void setfile(const QString &folderpath, const QString &name);
    void askforsave();
    bool savesource(const QString &path);
    bool loadsource(const QString &path);
    void notice(const QString &text, int32_t style);

    // Assemble's steps 1 to 8; the number of errors, or -1 when it did not assemble.
    int32_t assemble();
    void markerrors();
    void readtasmoutputs(const QString &base);
    void autoindent();
    void printpane(edittextboxpro *pane, const QString &title, const QString &emptytext);
    void savepositions();

    simulator &sim;
    programfiles &programs;
    dialogs &dialog;
    mainmenulock *mainmenus;
    editorsearch search;
    std::unique_ptr<asmfiledialogs> ownfiles;
    asmfiledialogs *files;

    assembler asm_;
    QString generatehex;
    QString file;   // the file name with its extension
    QString folder; // the file's folder, where its outputs go too

    edittextboxpro *edittextboxpro1 = nullptr;
    edittextboxpro *edittextboxpro2 = nullptr;
    QWidget *client = nullptr;
    QFrame *razdelnik = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QTimer Timer1;

    QMenu *menu1 = nullptr;
    QMenu *menu2 = nullptr;
    QMenu *menu3 = nullptr;
    QMenu *menu4 = nullptr;
    QAction *menu5 = nullptr;
    QAction *menusavehexitem = nullptr;

    int focusedpane = 0;
    bool splitterdragging = false;
    bool layoutinprogress = false;
    int splitterstarty = 0;
    bool assembling = false;
};

// Opens the assembler window, or shows and raises the one that is open.
Form6 *showasmwindow(const asmwindowlinks &links);

} // namespace kestrel
