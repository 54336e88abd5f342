// Helpers of the window tests.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace kestreltest {

// Empties the settings store.
inline void clearsettings() { QSettings(QSettings::IniFormat, QSettings::UserScope, "8085 Kestrel", "settings").clear(); }

// The stored text of a setting, "" when there is none.
inline QString stored(const char *name)
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "8085 Kestrel", "settings").value(name).toString();
}

// Serves events until the condition holds or the time is up; returns whether it holds.
inline bool waituntil(const std::function<bool()> &condition, int milliseconds = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Runs the action on the next modal window as soon as it is shown (the
// action answers it). A window that is still open five seconds later is
// closed, so that a failing test does not hang.
inline void whenmodal(std::function<void(QWidget *)> action)
{
    QWidget *outer = QApplication::activeModalWidget();
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, outer, action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == outer)
            return;
        poll->stop();
        poll->deleteLater();
        QPointer<QWidget> answered = modal;
        action(modal);
        QTimer::singleShot(5000, [answered] {
            if (auto *dialog = qobject_cast<QDialog *>(answered.data()); dialog && dialog->isVisible())
                dialog->done(0);
        });
    });
    poll->start(10);
}

} // namespace kestreltest
