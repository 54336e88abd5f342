// The compiler warnings window: the warnings of the last compile, a line
// each. Focus Line (or a double click) takes the compiler window's editor to
// the line a warning names. Until the user turns to it, the window takes the
// focus back every three seconds.
#pragma once

#include "common/ui/themedwindow.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QMenu;
class QPlainTextEdit;

namespace kestrel {

class dialogs;
class sourcefiledialogs;

constexpr int warningswindow = 66;

class Form66 : public QWidget, public themedwindow {
    Q_OBJECT
public:
    // focusline takes the compiler window's editor to a line (none for 0)
    // and gives that window the focus.
    Form66(bool &formopen, sourcefiledialogs &files, std::function<void(int)> focusline);

    void settheme() override {} // keeps its own colours under every theme
    void showwarnings(const QString &warnings);

    void menufocus();
    void menucopy();
    void menuprint();
    bool focustimerrunning() const { return Timer1.isActive(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void caretunderpointer(int y);

    bool &formopen;
    sourcefiledialogs &files;
    std::function<void(int)> focusline;
    QPlainTextEdit *Text1 = nullptr;
    QMenu *menu1 = nullptr;
    QTimer Timer1;
    bool popupshown = false;
    int textfocuscount = 0;
};

// After a compile and when "Show Warnings" is toggled: with warnings to
// show, the window opens afresh at its last place, 3000 by 7000 twips;
// otherwise an open window closes.
void showcompilerwarnings(const QString &warnings, bool show, bool &formopen, sourcefiledialogs &files,
                          const std::function<void(int)> &focusline);

} // namespace kestrel
