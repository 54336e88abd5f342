/*
 * Shows warning text in a read-only box and turns a chosen line into a jump in another window's
 * editor through the focusline callback. showcompilerwarnings is the way in: it closes an open
 * window, builds a new one and then hands it the text. A timer activates the window again and
 * again until the text gets the focus a second time, the menu opens, a jump is made or the window
 * closes. The caller's formopen flag follows the window's life; the flag and the dialogs are held
 * by reference, so both must outlive it.
 */
#include "basic/ui/warningswindow.h"

#include "basic/basicsourcefile.h"
#include "common/settingsstore.h"
#include "common/twips.h"
#include "common/ui/sourcefiledialogs.h"
#include "common/ui/windowplacement.h"
#include "common/ui/windowregistry.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

namespace kestrel {

namespace {

constexpr int focusinterval = 3000; // ms

} // namespace

Form66::Form66(bool &formopen, sourcefiledialogs &files, std::function<void(int)> focusline)
    : formopen(formopen), files(files), focusline(std::move(focusline))
{
    setObjectName("Form66");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle("Viewer");
    setMinimumSize(twipstopixels(3000), twipstopixels(2000));
    move(twipstopixels(60), twipstopixels(300));
    resize(twipstopixels(6375), twipstopixels(2295));

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName("Text1");
    Text1->setReadOnly(true);
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // With this policy the right button's press and release reach the filter as plain mouse
    // events, and the filter opens menu1 itself.
    Text1->setContextMenuPolicy(Qt::PreventContextMenu);
    Text1->installEventFilter(this);
    Text1->viewport()->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Text1);

    menu1 = new QMenu("File", this);
    menu1->setObjectName("menu1");
    const struct {
        const char *name;
        const char *caption;
        void (Form66::*command)();
    } items[] = {{"menufocus", "Focus Line", &Form66::menufocus},
                 {"menucopy", "Copy", &Form66::menucopy},
                 {"menuprint", "Print", &Form66::menuprint}};
    for (const auto &item : items) {
        QAction *action = menu1->addAction(item.caption);
        action->setObjectName(item.name);
        connect(action, &QAction::triggered, this, item.command);
    }

    Timer1.setInterval(focusinterval);
    connect(&Timer1, &QTimer::timeout, this, [this] { activateWindow(); });

    show();
    QCoreApplication::processEvents();
    // The stored placement comes after show and replaces the default position and size set above.
    restorestoredplacement(this, warningswindow, keeps::positionandsize);
    formopen = true;
    registerwindow(warningswindow, this);
    Timer1.start();
}

void Form66::showwarnings(const QString &warnings)
{
    setWindowTitle("BASIC Compiler Warnings");
    Text1->setPlainText(warnings);
}

void Form66::menufocus()
{
    QTextCursor cursor = Text1->textCursor();
    // Only the start of a selection counts: one that spans several lines is reduced to its first
    // line, which is then selected whole.
    cursor.setPosition(cursor.selectionStart());
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    Text1->setTextCursor(cursor);
    // Other text stays selected but causes no jump, and the timer keeps running.
    if (!cursor.selectedText().startsWith(QLatin1String("Line ")))
        return;
    Timer1.stop();
    focusline(warningline(cursor.selectedText()));
}

void Form66::menucopy() { QApplication::clipboard()->setText(Text1->toPlainText()); }

void Form66::menuprint() { files.print(this, windowTitle(), Text1->toPlainText()); }

// The caret goes to the start of the line under the pointer; below the last
// line, to the last line.
void Form66::caretunderpointer(int y)
{
    QTextCursor cursor = Text1->cursorForPosition(QPoint(0, y));
    cursor.movePosition(QTextCursor::StartOfBlock);
    Text1->setTextCursor(cursor);
}

bool Form66::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1 && event->type() == QEvent::FocusIn) {
        // The first focus-in is let pass; from the second one on the timer is stopped.
        if (++textfocuscount > 1)
            Timer1.stop();
    } else if (watched == Text1->viewport()) {
        // A mouse event only in the mouse cases.
        const auto mouse = [event] { return static_cast<QMouseEvent *>(event); };
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            if (mouse()->button() == Qt::LeftButton) {
                Text1->setTextCursor(Text1->cursorForPosition(mouse()->position().toPoint()));
                menufocus();
                // Taking the event keeps the text box from selecting the word under the pointer,
                // which would replace the line selection just made.
                return true;
            }
            break;
        case QEvent::MouseButtonPress:
            if (mouse()->button() == Qt::RightButton) {
                caretunderpointer(mouse()->position().toPoint().y());
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (mouse()->button() == Qt::RightButton) {
                // A timeout while the menu is open would activate the window under it.
                Timer1.stop();
                popupshown = true;
                menu1->popup(mouse()->globalPosition().toPoint());
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form66::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (popupshown && focusline)
            focusline(0);
        popupshown = false;
    }
    QWidget::changeEvent(event);
}

void Form66::closeEvent(QCloseEvent *event)
{
    Timer1.stop();
    formopen = false;
    unregisterwindow(warningswindow);
    // Saved while the window still exists; WA_DeleteOnClose deletes it after the event is
    // accepted.
    saveplacement(this, warningswindow, keeps::positionandsize);
    event->accept();
}

void showcompilerwarnings(const QString &warnings, bool show, bool &formopen, sourcefiledialogs &files,
                          const std::function<void(int)> &focusline)
{
    QWidget *open = openwindow(warningswindow);
    // No warnings, or warnings switched off, means that an open window is closed and none is
    // created.
    if (warnings.isEmpty() || !show) {
        if (open)
            open->close();
        return;
    }
    if (open) {
        open->close();
        QCoreApplication::processEvents();
    }
    // Written after the close, because closeEvent stores the old window's own size and would
    // overwrite these values. The position it stored is kept for the new window.
    savesetting(settings::windowheight(warningswindow), QStringLiteral("3000"));
    savesetting(settings::windowwidth(warningswindow), QStringLiteral("7000"));
    // No pointer is kept here: the window frees itself when it closes.
    auto *window = new Form66(formopen, files, focusline);
    QCoreApplication::processEvents();
    window->showwarnings(warnings);
}

} // namespace kestrel
