// The three one-time tips of the main window: a 5-second timer shows the
// first tip not yet seen about 20 seconds after start, each later one about
// 20 seconds after the previous box was closed, and then stops.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>

namespace kestrel {

class dialogs;

class tips : public QObject {
    Q_OBJECT
public:
    // colors and shortcuts run the Options menu's "Change Color Theme" and
    // "Shortcuts Panel Configuration" commands when the user answers Yes.
    tips(dialogs &dialog, std::function<void()> colors, std::function<void()> shortcuts, QObject *parent = nullptr);

    // One tick of the timer.
    void showtip();

    QTimer tipstimer;
    int32_t tipticks = 0;

private:
    void show(int tip);

    dialogs &dialog;
    std::function<void()> colors;
    std::function<void()> shortcuts;
};

QString tiptext(int tip);

} // namespace kestrel
