/*
 * Builds the window of the update check and serves as its view. The button starts versioncheck,
 * which talks over Winsock1 and reports back through the private overrides for the status line,
 * the button, the result labels and the log. The window keeps no state of the check itself, and
 * closing it shuts the check down before the widgets go.
 */
#include "help/ui/updatewindow.h"

#include "common/themepalette.h"
#include "common/twips.h"
#include "common/ui/themecolors.h"
#include "common/ui/twipsbutton.h"
#include "common/ui/windowfont.h"
#include "common/ui/windowplacement.h"
#include "help/deployment.h"
#include "help/ui/singlewindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>

namespace kestrel {

namespace {

// Turns null by itself when the closed window is deleted, so the next showupdatewindow makes a
// fresh one.
QPointer<Form60> openupdatewindow;

// Both result labels share one rectangle and start hidden; showresult leaves at most one of them
// visible.
QLabel *resultlabel(QWidget *parent, const char *name, const QString &text, int32_t back)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(twipsrect(1920, 60, 3435, 255));
    label->setAlignment(Qt::AlignCenter);
    paintcolors(label, back, 0);
    label->hide();
    return label;
}

} // namespace

// Winsock1 is declared before versioncheck, so the stream exists when the check registers as its
// listener and is destroyed after it.
Form60::Form60() : versioncheck(*this, Winsock1, deployment)
{
    setObjectName("Form60");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle("Check For Updates");
    setFont(windowfont());
    setFixedSize(twipstopixels(5430), twipstopixels(3300));

    Command1 = twipsbutton(this, "Command1", "Go Online!", 60, 60, 1755, 315);
    connect(Command1, &QPushButton::clicked, this, [this] { versioncheck.goonline(); });
    mystatus2 = resultlabel(this, "mystatus2", "There is a new release available for download!", 0x8080FF);
    mystatus3 = resultlabel(this, "mystatus3", "There are no new releases of the software", 0xC0FFC0);
    tabla = new QPlainTextEdit(this);
    tabla->setObjectName("tabla");
    tabla->setGeometry(twipsrect(0, 480, 5415, 2535));
    tabla->setReadOnly(true);
    tabla->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mystatus = new QLabel(this);
    mystatus->setObjectName("mystatus");
    mystatus->setGeometry(twipsrect(0, 3060, 5415, 255));
    mystatus->setFrameShape(QFrame::Panel);
    mystatus->setFrameShadow(QFrame::Sunken);

    // Paints tabla and mystatus, so it must follow their creation; the result labels keep the
    // colours given above.
    settheme();
    centreonscreen(this);
}

void Form60::settheme()
{
    paintbackground(this, themepalette.windowback);
    paintcolors(tabla, themepalette.frameback, themepalette.frametext);
    paintcolors(mystatus, themepalette.valueback, themepalette.valuetext);
}

void Form60::setstatus(const QString &text) { mystatus->setText(text); }

void Form60::setgoonlineenabled(bool enabled) { Command1->setEnabled(enabled); }

void Form60::showresult(updateresult result)
{
    mystatus2->setVisible(result == updateresult::newrelease);
    mystatus3->setVisible(result == updateresult::uptodate);
}

void Form60::setlog(const QString &text) { tabla->setPlainText(QString(text).replace("\r\n", "\n")); }

// WA_DeleteOnClose deletes the window after the close, so the check must stop calling the view
// first.
void Form60::closeEvent(QCloseEvent *event)
{
    versioncheck.shutdown();
    event->accept();
}

Form60 *showupdatewindow()
{
    return showsinglewindow(openupdatewindow);
}

} // namespace kestrel
