// The "External Modules" window: the five module slots, each filled with SET
// (after a check that the module loader can use the name) and emptied with
// DEL. Edits take effect in memory at once; Close saves the five slots and
// creates the modules anew, the close box keeps the edits unsaved.
#pragma once

#include "common/ui/themedwindow.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace kestrel {

class dialogs;
class simulator;

constexpr int externalmoduleswindow = 21;

class Form21 : public QWidget, public themedwindow {
    Q_OBJECT
public:
    Form21(simulator &sim, dialogs &dialog, QWidget *parent = nullptr);

    void settheme() override;
    // Shows each slot's ProgID, with SET enabled only for empty slots.
    void refreshrows();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setmodule(int slot);
    void deletemodule(int slot);
    void closeandcreate();
    void notice(const QString &text);

    simulator &sim;
    dialogs &dialog;
    std::array<QLabel *, 5> captions{};
    std::array<QLabel *, 5> obj{};
    std::array<QPushButton *, 5> set{};
    std::array<QPushButton *, 5> del{};
    QPushButton *Command1;
};

// Shows the window, creating it when it is not open (Tools, "External Modules").
Form21 *showexternalmodulesdialog(simulator &sim, dialogs &dialog);

} // namespace kestrel
