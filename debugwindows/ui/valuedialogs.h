// The small modal dialogs through which the user types one byte for the
// simulation: the IN value dialog (Form10), the byte value dialog (Form19)
// and the on-screen ASCII keyboard (Form18) that both open. Each opens
// centred on the screen without a close, minimise or maximise button and
// saves no place.
#pragma once

#include "common/ui/themedwindow.h"

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrel {

class dialogs;

// "IN Instruction Entry Dialog": asks for the byte an IN instruction reads.
// It closes only on a valid byte; "Wrong entry." refuses anything else.
// Each click of "Switch To Step By Step Rate" inverts steprequest.
class Form10 : public QDialog, public themedwindow {
    Q_OBJECT
public:
    Form10(dialogs &dialog, bool &steprequest, QWidget *parent = nullptr);
    void settheme() override;
    int32_t entered() const { return entryvalue; }

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;

protected:
    // Esc does not close it; should the window system close it, the IN reads 0.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void enterclicked();
    void keyboardclicked();

    dialogs &dialog;
    bool &steprequest;
    int32_t entryvalue = 0;
    QLineEdit *Text1 = nullptr;
    QCheckBox *Check1 = nullptr;
    QPushButton *Command1 = nullptr;
};

// "HEX Value Entry Dialog": a byte for a switch panel or a one-shot value;
// any entry that is not a byte closes it with no value.
class Form19 : public QDialog, public themedwindow {
    Q_OBJECT
public:
    explicit Form19(QWidget *parent = nullptr);
    void settheme() override;
    int32_t entered() const { return entryvalue; } // -1: no valid entry

private:
    void enterclicked();
    void keyboardclicked();

    int32_t entryvalue = -1;
    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QPushButton *Command1 = nullptr;
};

// "ASCII Keyboard": the code of the key clicked; "Cancel" or Esc gives none.
class Form18 : public QDialog, public themedwindow {
    Q_OBJECT
public:
    explicit Form18(QWidget *parent = nullptr);
    void settheme() override;
    int32_t entered() const { return entryvalue; } // -1 after Cancel

private:
    void showletters();

    int32_t entryvalue = -1;
    QCheckBox *Check1 = nullptr;
    std::vector<QPushButton *> keys;
};

// The IN value dialog for an IN instruction, with its two labels; the byte entered.
uint8_t askinvalue(dialogs &dialog, const QString &label1, const QString &label2, bool &steprequest);
// The byte value dialog: the byte entered, or defaultvalue without one.
int32_t askbytevalue(int32_t defaultvalue, QWidget *parent = nullptr);
// The keyboard: the code of the key clicked, or -1 after Cancel.
int32_t askasciikey(QWidget *parent = nullptr);

} // namespace kestrel
