// The "Interactive Assembler Editor": a 20-row view of the listing with its
// scroll bar on the left; on the right the line commands, the instruction
// being built, the group list with the panels of templates, the register
// chooser, the keypad, the prompt of a pending line action and the "Always
// On Top" box. The window shows the state of an interactiveeditor and hands
// every click to it; saving writes the listing as assembler source.
//
// There is one instance: showinteractivewindow opens it or brings the open
// one up. Its lines are not kept when it closes.
#pragma once

#include "asm/interactiveeditor.h"
#include "common/ui/mousewheel.h"
#include "common/ui/themedwindow.h"

#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace kestrel {

class dialogs;
class programfiles;
class simulator;
class sourcefiledialogs;

constexpr int interactivewindow = 17;

// What the window works with besides itself.
struct interactivewindowlinks {
    simulator &sim;
    programfiles &programs;
    dialogs &dialog;
    sourcefiledialogs *files = nullptr; // nullptr: the assembler source dialogs
};

class Form17 : public QWidget, public themedwindow, public mousewheelreceiver {
    Q_OBJECT
public:
    explicit Form17(const interactivewindowlinks &links);
    ~Form17() override;

    void settheme() override;
    void MouseWheel(int32_t mousekeys, int32_t rotation, int32_t xpos, int32_t ypos) override;

    const interactiveeditor &model() const { return editor; }

    // The commands of the buttons.
    void clearlisting();
    void savelisting();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildlisting();
    void buildcommands();
    void buildtemplates();
    void buildchooser();
    void buildkeypad();
    void applyontop();
    void onclick(QWidget *widget, std::function<void()> action);
    // Runs an operation of the model, then shows the new state.
    void act(const std::function<void()> &operation);

    // drawlisting and the state of every control.
    void showstate();
    void drawlisting();
    void showkeypad();
    void notice(const QString &text, int32_t style);

    simulator &sim;
    programfiles &programs;
    dialogs &dialog;
    std::unique_ptr<sourcefiledialogs> ownfiles;
    sourcefiledialogs *files;

    interactiveeditor editor;

    std::array<QLabel *, interactivelisting::rows> adr{};
    std::array<QLabel *, interactivelisting::rows> inst{};
    std::vector<QLabel *> heads;
    QScrollBar *pozicijav = nullptr;
    QPushButton *clearbutton = nullptr;
    QPushButton *savebutton = nullptr;
    QPushButton *deletebutton = nullptr;
    QPushButton *insertbutton = nullptr;
    QPushButton *addbutton = nullptr;
    QPushButton *appendbutton = nullptr;
    QPushButton *updatebutton = nullptr;
    QPushButton *cancelbutton = nullptr;
    QLabel *lininst = nullptr;
    QComboBox *Combo1 = nullptr;
    std::vector<QGroupBox *> panels; // the seven template groups
    QGroupBox *chooser = nullptr;
    QLabel *arg = nullptr;
    std::array<QLabel *, 8> sel{};
    QGroupBox *keypadpanel = nullptr;
    QLabel *arg2 = nullptr;
    QLabel *arg3 = nullptr;
    std::array<QPushButton *, keypad::buttons> but{};
    QPlainTextEdit *prompt = nullptr;
    QCheckBox *Check1 = nullptr;

    std::map<QObject *, std::function<void()>> clicks;
    bool showing = false;
    bool saving = false;
};

// Opens the window, or shows and raises the one that is open.
Form17 *showinteractivewindow(const interactivewindowlinks &links);

} // namespace kestrel
