// The "Shortcuts Panel Configuration" window: a preview of the main window's
// shortcuts panel over buttons that choose the number of lines, add a
// command from the picker list to a line, delete one or all shortcuts and
// push the result to the main window. Every change is saved at once and the
// preview rebuilt from the settings.
#pragma once

#include "common/ui/mousewheel.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QScrollBar;

namespace kestrel {

class shortcutpanel;

class Form99 : public QDialog, public mousewheelreceiver {
    Q_OBJECT
public:
    // updatemain rebuilds the main window's panel ("Update Main Window").
    explicit Form99(std::function<void()> updatemain, QWidget *parent = nullptr);

    // The picker list.
    void item_reset();
    void item_add(const QString &text);
    void item_print();
    void MouseWheel(int32_t mousekeys, int32_t rotation, int32_t xpos, int32_t ypos) override;

    shortcutpanel &preview() { return *panel; }
    // 0 idle, 1..3 adding to that line, 4 deleting.
    int32_t mode() const { return shortcutconfigmode; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    // The close box and Esc: the rows are packed and saved before the window closes.
    void reject() override;

private:
    void clearstatus();
    void status(const QString &text);
    void setlines(int lines);
    void addshortcut(int line);
    void pick(int row);
    void deletemode();
    void deleteshortcut(int line, int slot);
    void deleteall();
    void updatemainwindow();
    void saveandbuild();

    std::function<void()> updatemain;
    shortcutpanel *panel;
    std::array<QLabel *, 3> addline{};
    std::array<QLabel *, 4> linecount{};
    std::array<QLabel *, 12> lab_sel{};
    QLabel *lab_deleteshortcut;
    QLabel *lab_deleteall;
    QLabel *lab_update;
    QLabel *lab_status;
    QScrollBar *skrol_sel;
    int32_t shortcutconfigmode = 0;
    std::vector<QString> pickeritems{QString()}; // index 0 unused; pickercount is size() - 1
};

// Shows the window modally; updatemain rebuilds the main window's panel.
void showshortcutsdialog(QWidget *parent, const std::function<void()> &updatemain);

} // namespace kestrel
