// Helpers of the window tests.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSettings>
#include <QStringList>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace kestreltest {

// Whether the font, as matched, gives a narrow and a wide letter one width.
inline bool fixedpitch(const QFont &font)
{
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(QStringLiteral("iiiiiiiiii")) == metrics.horizontalAdvance(QStringLiteral("MMMMMMMMMM"));
}

// The texts of the window's shown labels (those of plain text that do not
// wrap their words), check boxes and option buttons that need more width than they
// have for one of their lines: the font they got shows them cut.
inline QStringList cutcaptions(const QWidget *window)
{
    QStringList cut;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        const bool rich = label->textFormat() == Qt::RichText
                          || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        if (!label->isVisibleTo(window) || label->wordWrap() || rich || label->text().isEmpty() || !label->pixmap().isNull())
            continue;
        if (label->fontMetrics().size(0, label->text()).width() > label->contentsRect().width())
            cut << label->text();
    }
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(window)
            && (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button)))
            if (button->sizeHint().width() > button->width())
                cut << button->text();
    }
    return cut;
}

// The contrast ratio of two colours as the accessibility guidelines
// define it: 1 for equal colours up to 21 for black against white.
inline double contrastratio(const QColor &one, const QColor &other)
{
    const auto luminance = [](const QColor &color) {
        const auto linear = [](double channel) {
            return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
    };
    const double a = luminance(one);
    const double b = luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// What a part of a widget shows on the screen: the colour most of its
// pixels have (its background), and the colour that stands out most
// against it (the strokes of its caption).
struct shown {
    QColor background;
    QColor caption;
    double contrast() const { return contrastratio(background, caption); }
};

inline shown shownin(QWidget *widget, const QRect &part)
{
    const QImage image = widget->grab(part).toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    shown result;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            result.background = QColor(it.key());
        }
    result.caption = result.background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (contrastratio(QColor(it.key()), result.background) > result.contrast())
            result.caption = QColor(it.key());
    return result;
}

// How near the widget's pixels come to the colour: the largest difference
// of red, green or blue of the nearest pixel, 0 when one has the colour.
inline int nearestshown(QWidget *widget, const QColor &color)
{
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int nearest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel(image.pixel(x, y));
            nearest = std::min(nearest, std::max({std::abs(pixel.red() - color.red()), std::abs(pixel.green() - color.green()),
                                                  std::abs(pixel.blue() - color.blue())}));
        }
    return nearest;
}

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

// How long a watch for modal windows waits for the next one, and how long
// an answered window may stay open before it is closed: so that a failing
// test (an answer that does not close its window, a window that never
// comes) ends instead of hanging.
constexpr int modalwatchlimit = 20000;
constexpr int answeredwindowlimit = 5000;

// Answers the next modal windows in turn, one action each, as soon as each
// is shown. A window counts as new once the one answered before is gone
// (boxes on the stack may come back at the same address); one that was
// modal already when the watch began is never answered. A window still
// open answeredwindowlimit after its action is closed, and the watch ends
// when no window comes within modalwatchlimit.
inline void answermodals(std::vector<std::function<void(QWidget *)>> actions)
{
    struct pending {
        std::vector<std::function<void(QWidget *)>> actions;
        QPointer<QWidget> outer;
        QPointer<QWidget> answered;
        QElapsedTimer waiting;
    };
    auto state = std::make_shared<pending>();
    state->actions = std::move(actions);
    state->outer = QApplication::activeModalWidget();
    state->waiting.start();
    auto *poll = new QTimer;
    auto finish = [poll] {
        poll->stop();
        poll->deleteLater();
    };
    QObject::connect(poll, &QTimer::timeout, [state, finish] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == state->outer || modal == state->answered || !modal->isVisible()) {
            if (state->waiting.elapsed() > modalwatchlimit)
                finish();
            return;
        }
        state->answered = modal;
        state->waiting.restart();
        const auto action = state->actions.front();
        state->actions.erase(state->actions.begin());
        if (state->actions.empty())
            finish();
        const QPointer<QWidget> answered = modal;
        action(modal);
        QTimer::singleShot(answeredwindowlimit, [answered] {
            if (!answered || !answered->isVisible())
                return;
            if (auto *dialog = qobject_cast<QDialog *>(answered.data()))
                dialog->done(0);
            else
                answered->close();
        });
    });
    poll->start(10);
}

// Runs the action on the next modal window as soon as it is shown (the
// action answers it), with the limits of answermodals.
inline void whenmodal(std::function<void(QWidget *)> action) { answermodals({std::move(action)}); }

// Chooses the file in an open file dialog as a user who types its path
// does, and accepts. (QFileDialog::selectFile leaves the name box alone
// while that box has the focus, as it has once the dialog is active, and
// the dialog then has nothing to accept.)
inline void choosefile(QFileDialog *dialog, const QString &path)
{
    dialog->findChild<QLineEdit *>("fileNameEdit")->setText(path);
    QMetaObject::invokeMethod(dialog, "accept");
}

} // namespace kestreltest
