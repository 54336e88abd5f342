// The windows of which there is one at a time: the open one is brought up,
// or a new one is made and shown.
#pragma once

#include <QPointer>

#include <utility>

namespace kestrel {

template <typename Window, typename... Arguments> Window *showsinglewindow(QPointer<Window> &open, Arguments &&...arguments)
{
    if (!open)
        open = new Window(std::forward<Arguments>(arguments)...);
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

} // namespace kestrel
