// The program's own message box: a text, one of four pictures and either an
// OK button or Yes and No. Shown only through mymsgbox.
#pragma once

#include "common/ui/themedwindow.h"

#include <QDialog>

#include <cstdint>

class QLabel;
class QPushButton;

namespace kestrel {

class Form08 : public QDialog, public themedwindow {
    Q_OBJECT
public:
    explicit Form08(QWidget *parent = nullptr);

    // Lays the box out for the text and style in dialogexchange.
    void prepare_display();
    void settheme() override;

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Esc and the window's close: No for a question, else OK.
    void reject() override;

private:
    void finish(int32_t result);

    QLabel *lab_title;
    QPushButton *Command1;
    QPushButton *Command2;
    QLabel *img_info;
    QLabel *img_err;
    QLabel *img_ok;
    QLabel *img_ask;
};

// Shows text in the message box with style msgok, msgyesno, msgerror or
// msginfo; returns resultok, resultyes or resultno. The caption is always
// apptitle; title is accepted for the callers' sake and not used.
int32_t mymsgbox(const QString &text, int32_t style, const QString &title = {});

} // namespace kestrel
