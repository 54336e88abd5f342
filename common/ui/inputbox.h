// The program's own input box: a prompt, one line of input, OK and Cancel.
// Shown only through myinputbox.
#pragma once

#include "common/ui/themedwindow.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrel {

class Form07 : public QDialog, public themedwindow {
    Q_OBJECT
public:
    explicit Form07(QWidget *parent = nullptr);

    // Lays the box out for the prompt and default text in dialogexchange.
    void prepare_display();
    // The input line shows no characters of what is typed.
    void maskinput();
    void settheme() override;

protected:
    void changeEvent(QEvent *event) override;
    // Cancel, Esc and the window's close give "".
    void reject() override;

private:
    void finish(const QString &input, int result);

    QLabel *lab_title;
    QLineEdit *txt_input;
    QPushButton *Command1;
    QPushButton *Command2;
};

// The text in the input line when OK was pressed, "" after Cancel. The
// caption is always apptitle; title is accepted and not used.
QString myinputbox(const QString &prompt, const QString &title, const QString &defaulttext);

// The same box for a secret: an empty start, the typing masked, and the
// answer kept nowhere but in the result.
QString mypasswordbox(const QString &prompt);

} // namespace kestrel
