// The "Disassembler" window: loads an OBJ image or an Intel HEX file,
// disassembles it into a listing or into re-assemblable source ("Listing
// Without Opcodes"), shows the result in a read-only viewer, and saves or
// prints it. It works on files only, never on the simulated memory.
//
// There is one instance: showdisasmwindow opens it or brings the open one up.
#pragma once

#include "asm/assemblyprogress.h"
#include "asm/disassembler.h"
#include "common/ui/themedwindow.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace kestrel {

class dialogs;
class programfiles;
class simulator;

constexpr int disassemblerwindow = 9;

// The window's file and printer dialogs; tests answer in place of the user.
class disasmfiledialogs {
public:
    virtual ~disasmfiledialogs() = default;

    struct choice {
        QString path;          // "" after Cancel
        bool intelhex = false; // the "Intel HEX files" filter was chosen
    };
    virtual choice openprogram(QWidget *parent, const QString &folder) = 0;
    // The save dialog of a listing (".lst") or of source (".asm"); "" after Cancel.
    virtual QString savelisting(QWidget *parent, const QString &folder, bool source) = 0;
    virtual void print(QWidget *parent, const QString &title, const QString &text) = 0;
};

class standarddisasmfiledialogs : public disasmfiledialogs {
public:
    choice openprogram(QWidget *parent, const QString &folder) override;
    QString savelisting(QWidget *parent, const QString &folder, bool source) override;
    void print(QWidget *parent, const QString &title, const QString &text) override;
};

struct disasmwindowlinks {
    simulator &sim;
    programfiles &programs;
    dialogs &dialog;
    disasmfiledialogs *files = nullptr; // nullptr: the standard dialogs
};

class Form9 : public QMainWindow, public themedwindow, public assemblyprogress {
    Q_OBJECT
public:
    explicit Form9(const disasmwindowlinks &links);
    ~Form9() override;

    void settheme() override;

    void menuopen();
    void menudisassemble();
    void menusave();
    void menuprint();
    void menunoopcodes();

    QString loadedprogram() const;
    QString viewertext() const;

protected:
    void showprogress(const QString &stage, const QString &line) override;
    void yieldevents() override;
    bool abandoned() const override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildmenus();
    void buildclient();
    void setmenusenabled(bool enabled);
    void notice(const QString &text, int32_t style);

    simulator &sim;
    programfiles &programs;
    dialogs &dialog;
    std::unique_ptr<disasmfiledialogs> ownfiles;
    disasmfiledialogs *files;

    std::unique_ptr<disasmprogram> program;
    QByteArray result; // the viewer's text as the engine wrote it
    bool busy = false;
    QString noopcodes;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QPlainTextEdit *RichTextBox1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLabel *poruka1 = nullptr;
    QLabel *poruka2 = nullptr;
    QMenu *menu1 = nullptr;
    QMenu *menu2 = nullptr;
    QMenu *menu3 = nullptr;
    QAction *menunoopcodesitem = nullptr;
};

// Opens the window, or shows and raises the one that is open.
Form9 *showdisasmwindow(const disasmwindowlinks &links);

} // namespace kestrel
