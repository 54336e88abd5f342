// Window tests under a window manager that draws frames: a virtual X server
// with a small reparenting window manager of its own (the offscreen
// platform has no frames), started by the test main for the life of the
// tests, with a private settings and data folder.
#pragma once

#include "tests/support/widgettest.h"

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

namespace kestreltest {

// Why the framed tests skip (Xvfb or openbox missing, or only listing the
// tests); empty when the server and the manager run. Without them the
// tests run on the offscreen platform.
const QString &framedmissing();

// Whether the window manager has framed the shown window.
inline bool framed(const QWidget &window)
{
    return window.isVisible() && window.frameGeometry().size() != window.size();
}

// Waits until the window manager has stopped moving the frame (it may
// place the window once more after framing it on a loaded machine).
inline void settle(const QWidget &window)
{
    QRect last = window.frameGeometry();
    QElapsedTimer still;
    still.start();
    waituntil([&] {
        if (window.frameGeometry() != last) {
            last = window.frameGeometry();
            still.restart();
        }
        return still.elapsed() >= 200;
    });
}

} // namespace kestreltest
