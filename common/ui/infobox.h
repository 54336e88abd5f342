// The timed info box: a small dark panel that opens right below the window
// whose command produced a notice, and closes by itself after "Messages
// Duration" seconds without taking the focus.
#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace kestrel {

class Form03 : public QWidget {
    Q_OBJECT
public:
    Form03();

    // Shows the message (lines separated by CR LF) below frm1, as wide as
    // frm1 or as its widest line, and gives the focus back to frm1.
    void showmessage(QWidget *frm1, const QString &tekst1);

    // One half-second tick of the box's timer; the box closes when the
    // ticks since the last message reach twice the duration.
    void tick();

    // Once closed, a box takes no more messages; the next one opens a new box.
    bool unloaded() const { return isunloaded; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void askduration();
    void unload();

    QLabel *Text1;
    QTimer *Timer1;
    int ticks;
    int countdown = 0;
    bool asking = false;
    bool isunloaded = false;
};

// The info box that is open now, or nullptr.
Form03 *openinfobox();

// Shows the message in the open info box, opening one when none is.
// Without a calling window the box opens in the middle of the screen.
void showmessage(QWidget *frm1, const QString &tekst1);

} // namespace kestrel
