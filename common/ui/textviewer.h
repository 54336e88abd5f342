// The text viewer "Viewer": a resizable window with one text box that other
// windows fill with a text (a log, a report). It copies its whole text to
// the clipboard and prints it.
#pragma once

#include "common/ui/themedwindow.h"

#include <QMainWindow>

class QPlainTextEdit;

namespace kestrel {

constexpr int viewerwindow = 63;

class Form63 : public QMainWindow, public themedwindow {
    Q_OBJECT
public:
    Form63();

    void settheme() override;
    void settext(const QString &text);
    QString text() const;

    void menucopy();
    void menuprint();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void place();

    QPlainTextEdit *Text1;
};

// Opens the viewer (or takes the open one) and shows the text under the caption.
Form63 *showviewer(const QString &caption, const QString &text);

} // namespace kestrel
