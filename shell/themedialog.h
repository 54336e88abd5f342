// The "Change Color Theme" dialog: lists the themes, applies a clicked one at
// once to every open window, switches the main window's frame borders, and
// puts the previous choice back on Cancel.
#pragma once

#include "common/ui/themedwindow.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace kestrel {

class Form34 : public QDialog, public themedwindow {
    Q_OBJECT
public:
    explicit Form34(QWidget *parent = nullptr);

    void settheme() override;
    // Highlights the current theme's label and shows the frame border.
    void marktheme();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Cancel and Esc.
    void reject() override;

private:
    void choosetheme(const QString &name);
    void chooseframes();
    void select();
    void showchoice();

    std::vector<QLabel *> opcija;
    QCheckBox *Check1;
    QPushButton *Command1;
    QPushButton *Command2;
    QString savedthemename;
    int32_t savedthemeframes;
};

// Shows the dialog modally.
void showthemedialog(QWidget *parent);

} // namespace kestrel
