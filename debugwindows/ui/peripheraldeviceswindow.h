// The peripheral devices window "Peripheral Devices" (window 5): the four
// LED panels with their ON/OFF buttons, IN and OUT modes, switches, value
// labels and one-shot boxes, and the output terminal. The devices work
// whether the window is open or not; the window shows them, and the
// engine's refresh calls (refreshdevice) mark a panel or the terminal for
// repainting at the next turn of the event loop.
#pragma once

#include "debugwindows/debugviews.h"
#include "debugwindows/peripheralcontrol.h"
#include "debugwindows/ui/debugtoolwindow.h"

#include <QTimer>

#include <array>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kestrel {

class dialogs;

// One LED of a panel: a circle, light green when lit, grey when not.
class ledlamp : public QWidget {
    Q_OBJECT
public:
    explicit ledlamp(QWidget *parent);
    bool lit() const { return on; }
    void setlit(bool lit);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool on = false;
};

class Form5 : public debugtoolwindow, public devicesview {
    Q_OBJECT
public:
    Form5(simulator &sim, dialogs &dialog, debugviewtable &table);

    // Devices 1..4 the LED panels (an IN-mode panel drives its port), 5 the terminal.
    void refreshdevice(int device) override;
    void settheme() override;

    peripheralcontrol &control() { return devices; }

protected:
    void loadcontents() override;
    void unloadcontents() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct panelwidgets {
        QPushButton *button = nullptr;
        QGroupBox *frame = nullptr;
        QRadioButton *optionin = nullptr;
        QRadioButton *optionout = nullptr;
        std::array<ledlamp *, 8> leds{}; // by bit
        QLabel *value = nullptr;
        QLabel *oneshot = nullptr;
    };

    void buildpanel(int panel);
    void buildterminal();
    void showpanel(int panel);
    void showterminal();
    void showoneshot();
    void showswitchstate(int device);
    void repaintmarked();

    void onoffclicked(int device);
    void inclicked(int panel);
    void outclicked(int panel);
    void switchclicked(int panel, QPoint position);
    void valueclicked(int panel);
    void oneshotclicked(int panel);
    int32_t askportnumber();

    dialogs &dialog;
    debugviewtable &table;
    peripheralcontrol devices;
    std::array<panelwidgets, ledpanels> panels{};
    QPushButton *Command5 = nullptr;
    QPushButton *Command6 = nullptr;
    QLabel *Label10 = nullptr;
    QPlainTextEdit *RichTextBox1 = nullptr;
    std::array<bool, terminaldevice> marked{};
    QTimer repainttimer;
    bool repaintpending = false; // the repaint timer runs
};

} // namespace kestrel
