// The editor side that the BASIC compiler window and the second BASIC
// editor share: one code editor in BASIC mode filling the window, the File
// and Edit commands, the question about modified text, the file name kept
// in the caption, placement, theme and mouse wheel.
#pragma once

#include "common/editor/editorsearch.h"
#include "common/ui/menutable.h"
#include "common/ui/mousewheel.h"
#include "common/ui/themedwindow.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QMenu;

namespace kestrel {

class dialogs;
class edittextboxpro;
class mainmenulock;
class programfiles;
class simulator;
class sourcefiledialogs;

// What the BASIC windows work with besides themselves.
struct basicwindowlinks {
    simulator &sim;
    programfiles &programs;
    dialogs &dialog;
    mainmenulock *mainmenus = nullptr; // the main window's menu locking; nullptr: nothing to lock
    sourcefiledialogs *files = nullptr; // nullptr: the standard file and printer dialogs
    // Reloads the assembler window's remembered source when that window is open.
    std::function<void()> reloadasmwindow;
    // The help viewer: the BASIC manual (F1), and the word at the caret
    // followed while the viewer is open. Empty: nothing happens.
    std::function<void()> showreferencemanual;
    std::function<void(const QString &)> followkeyword;
    QString appversion; // named in the generated source's head
};

class basiceditorwindow : public QMainWindow, public themedwindow, public mousewheelreceiver {
    Q_OBJECT
public:
    ~basiceditorwindow() override;

    void settheme() override;
    void MouseWheel(int32_t mousekeys, int32_t rotation, int32_t xpos, int32_t ypos) override;

    edittextboxpro &editor() const { return *edittextboxpro1; }
    // The file name, from the caption; "" while the window has none.
    QString filename() const;
    bool unnamed() const;
    // The folder of the window's file, ending in "/".
    const QString &filefolder() const { return folder; }

    void menunew();
    void menuopen();
    void menusave();
    void menusaveas();
    void menuprint();

protected:
    // minimumtwips: the window's narrowest width at its opening, which its
    // place on the screen is computed with (minimumwidthtwips() later).
    basiceditorwindow(int number, const basicwindowlinks &links, int widthtwips, int minimumtwips = 5000);

    // Where the file dialogs start, and what a chosen folder becomes.
    virtual QString dialogfolder() const = 0;
    virtual void choosefolder(const QString &chosen) = 0;
    // After New (with ""), Open, Save and Save As (with the file's path).
    virtual void filecommanddone(const QString &) {}
    // Whether loading and saving clear the editor's error marks first.
    virtual bool clearsmarksonfiles() const { return false; }
    // The smallest size, in twips.
    virtual int minimumwidthtwips() const { return 5000; }

    std::vector<menuitem> filemenuitems();
    std::vector<menuitem> editmenuitems();
    // Shows the window, registers the keywords with the editor; the editor
    // starts empty, unnamed and focused.
    void setupeditor(bool firstregistration);

    void askforsave();
    bool loadtext(const QString &path);
    void setname(const QString &name) { setWindowTitle(basiccaptionfor(name)); }
    void notice(const QString &text, int32_t style);
    void savepositions();
    // The window's own part of closing: the question, then formopen cleared.
    void closing();
    void yieldonce();

    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    virtual void layoutclient();

    const int number;
    simulator &sim;
    programfiles &programs;
    dialogs &dialog;
    std::unique_ptr<sourcefiledialogs> ownfiles;
    sourcefiledialogs *files;
    editorsearch search;
    QString folder;
    QWidget *client = nullptr;
    edittextboxpro *edittextboxpro1 = nullptr;
    QMenu *menu1 = nullptr;
    QMenu *menu2 = nullptr;

    bool savetext(const QString &path);

private:
    static QString basiccaptionfor(const QString &name);
    void autoindentline();
};

} // namespace kestrel
