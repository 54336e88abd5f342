#include "common/ui/mousewheel.h"

#include "common/settingsstore.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

#include <initializer_list>
#include <vector>

namespace kestrel {

namespace {

int32_t mousekeysof(const QWheelEvent &event)
{
    static constexpr struct {
        Qt::MouseButton button;
        int32_t key;
    } buttons[] = {{Qt::LeftButton, 1}, {Qt::RightButton, 2}, {Qt::MiddleButton, 16}, {Qt::BackButton, 32},
                   {Qt::ForwardButton, 64}};
    int32_t keys = 0;
    for (const auto &entry : buttons)
        if (event.buttons() & entry.button)
            keys |= entry.key;
    if (event.modifiers() & Qt::ShiftModifier)
        keys |= 4;
    if (event.modifiers() & Qt::ControlModifier)
        keys |= 8;
    return keys;
}

// What tells one wheel turn from another.
struct turn {
    quint64 timestamp = 0;
    QPointF position;
    QPoint delta;
    bool operator==(const turn &) const = default;
};

class wheelhook : public QObject {
public:
    void hook(QWidget *window, std::initializer_list<QWidget *> handles)
    {
        target = window;
        watch(window);
        for (QWidget *handle : handles)
            if (handle) {
                watch(handle);
                // A scroll area receives its wheel turns on its viewport.
                if (auto *area = qobject_cast<QAbstractScrollArea *>(handle))
                    watch(area->viewport());
            }
    }

    void unhook()
    {
        for (const QPointer<QWidget> &widget : watched)
            if (widget)
                widget->removeEventFilter(this);
        watched.clear();
        target = nullptr;
    }

    bool hookedby(const QWidget *window) const { return !watched.empty() && target == window; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Wheel)
            deliver(*static_cast<QWheelEvent *>(event));
        return false;
    }

private:
    void watch(QWidget *widget)
    {
        widget->installEventFilter(this);
        watched.emplace_back(widget);
    }

    // A turn reaches a hooked widget first as the window system's own event;
    // when a widget leaves it unused, Qt passes copies of it on to the
    // parents. Each turn goes to MouseWheel once.
    void deliver(const QWheelEvent &event)
    {
        if (event.angleDelta().y() == 0)
            return;
        const turn current{event.timestamp(), event.globalPosition(), event.angleDelta()};
        if (!event.spontaneous() && current == lastturn)
            return;
        lastturn = current;
        if (auto *receiver = dynamic_cast<mousewheelreceiver *>(target.data())) {
            const QPoint position = event.globalPosition().toPoint();
            receiver->MouseWheel(mousekeysof(event), event.angleDelta().y(), position.x(), position.y());
        }
    }

    QPointer<QWidget> target;
    std::vector<QPointer<QWidget>> watched;
    turn lastturn;
};

wheelhook &thehook()
{
    static wheelhook hook;
    return hook;
}

// Takes the wheel turns from the widgets it watches and leaves them unused,
// so that Qt passes them on to the parents.
class wheelpasser : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        event->ignore();
        return true;
    }
};

} // namespace

void hookmousewheel(QWidget *window, QWidget *handle2, QWidget *handle3, QWidget *handle4)
{
    if (getsettingnum(settings::mousewheelenabled) == 0 || !window)
        return;
    thehook().unhook();
    thehook().hook(window, {handle2, handle3, handle4});
}

void unhookmousewheel(const QWidget *window)
{
    if (window && thehook().hookedby(window))
        thehook().unhook();
}

void followactivation(QWidget *window, const QEvent *event, QWidget *handle2, QWidget *handle3, QWidget *handle4)
{
    if (event->type() != QEvent::ActivationChange)
        return;
    if (window->isActiveWindow())
        hookmousewheel(window, handle2, handle3, handle4);
    else
        unhookmousewheel(window);
}

void passwheeltowindow(QWidget *widget)
{
    static wheelpasser passer;
    widget->installEventFilter(&passer);
}

} // namespace kestrel
