// The "Auto Start Options" dialog: one check box for each of the thirteen
// auto start flags. Close, Enter and Esc save them all; the title-bar close
// box saves nothing.
#pragma once

#include "common/ui/themedwindow.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

namespace kestrel {

class Form44 : public QDialog, public themedwindow {
    Q_OBJECT
public:
    explicit Form44(QWidget *parent = nullptr);

    void settheme() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void save();

    QLabel *Label1;
    QLabel *Label2;
    std::array<QCheckBox *, 13> boxes{}; // in the order of autostartsettings; the last is Check1
    QPushButton *Command1;
};

// Shows the dialog modally (the Options menu's "Auto Start Options").
void showautostartdialog(QWidget *parent);

} // namespace kestrel
