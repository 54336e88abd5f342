// The watch window's two dialogs: "Add New Variable" adds a user variable
// (name, type, hex address) to the watch list and the watch file; "Change
// Variable Value" writes a value typed in hex or in decimal into the memory
// of a watched variable. Both are fixed-size and topmost and open where
// they were last closed.
#pragma once

#include "common/ui/themedwindow.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrel {

class dialogs;
class watchlistmodel;

constexpr int addvariabledialog = 40;
constexpr int changevaluedialog = 41;

class Form40 : public QDialog, public themedwindow {
    Q_OBJECT
public:
    Form40(watchlistmodel &watches, dialogs &dialog, QWidget *parent = nullptr);

    void settheme() override;
    void done(int result) override;
    // "Add": the checks, then the new variable.
    void add();

private:
    watchlistmodel &watches;
    dialogs &dialog;
    QLineEdit *Text1;
    QComboBox *Combo1;
    QLineEdit *Text2;
    QLabel *labels[3];
};

class Form41 : public QDialog, public themedwindow {
    Q_OBJECT
public:
    Form41(watchlistmodel &watches, dialogs &dialog);

    void settheme() override;
    void done(int result) override;
    // "Change": the checks, then the value into memory.
    void change();

protected:
    void changeEvent(QEvent *event) override;

private:
    watchlistmodel &watches;
    dialogs &dialog;
    QComboBox *Combo1;
    QLineEdit *Text1;
    QLineEdit *Text2;
    QLabel *labels[3];
    bool asking = false; // a message box of its own is shown
    bool wasactive = false;
};

// Opens the change dialog, closing one that is still open.
Form41 *showchangevaluedialog(watchlistmodel &watches, dialogs &dialog);

} // namespace kestrel
