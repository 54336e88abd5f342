// The surface of the main window below its menu bar: the program label, the
// register display with its frames, the in-place register edit box, and the
// "Interrupt Control" buttons with RESET and the SID button.
//
// ekran() only marks the display for refreshing; the refresh runs at the
// next turn of the event loop, so a run that refreshes after every
// instruction costs one refresh per turn.
#pragma once

#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrel {

class simulator;

class mainsurface : public QWidget {
    Q_OBJECT
public:
    mainsurface(simulator &sim, QWidget *parent);

    void ekran();
    // The refresh itself; keepnext leaves the next-instruction text as shown.
    void showregisters(bool keepnext = false);
    // The enabled state of the seven buttons, as the engine has them.
    void showcontrols();
    void showprogramfile(const QString &path);
    void settheme();

    // The in-place register edit box.
    void openregisteredit(QLabel *label);
    void closeregisteredit();

signals:
    void programlabelclicked();
    // A button command was given: the controls show its outcome at once
    // rather than on the next turn of the event loop.
    void commandgiven();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    struct valuelabel {
        QLabel *label;
        int registerindex; // its row of the register table, -1 for the other values
    };

    QLabel *addlabel(QWidget *parent, const char *name, const QString &text, int left, int top, int width, int height);
    QLabel *addvalue(QWidget *parent, const char *name, int left, int top, int width, bool bold = false,
                     int registerindex = -1);
    void buildframes();
    void buildbuttons();
    void buildeditbox();
    void commit();
    bool commitkey(QKeyEvent *key);
    void togglesid();

    simulator &sim;
    QTimer displaytimer;

    std::array<QFrame *, 7> frames{};
    std::array<QLabel *, 7> frametitles{};
    std::array<QLabel *, 24> l{};
    std::vector<valuelabel> values;
    std::array<QPushButton *, 8> command{}; // Command1 .. Command7 by their number
    QLabel *qprogram = nullptr;
    QLabel *qprogram2 = nullptr;
    QLabel *qinstrukcija = nullptr;
    QLabel *qinstrukcijanext = nullptr;
    QLabel *qtaktvreme = nullptr;
    QLabel *qinst = nullptr;
    QLabel *sodlabel = nullptr;
    QFrame *Frame10 = nullptr;
    QLineEdit *Text1 = nullptr;
    QString editedlabel;
};

} // namespace kestrel
