/*
 * Shows texts in one window that showviewer reuses while it is open. The constructor builds the
 * text box and menu, applies theme, placement and font, and registers the window under
 * viewerwindow, which is how later calls find it. Closing removes the registration, stores the
 * placement, resets the font settings and lets Qt delete the window, so a pointer from showviewer
 * holds only until then.
 */
#include "common/ui/textviewer.h"

#include "common/settingsstore.h"
#include "common/themepalette.h"
#include "common/twips.h"
#include "common/ui/printtext.h"
#include "common/ui/themecolors.h"
#include "common/ui/windowfont.h"
#include "common/ui/windowplacement.h"
#include "common/ui/windowregistry.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kestrel {

Form63::Form63()
{
    setObjectName("Form63");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Viewer");

    auto *area = new QWidget(this);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, twipstopixels(60), 0, 0);
    Text1 = new QPlainTextEdit(area);
    Text1->setObjectName("Text1");
    layout->addWidget(Text1);
    setCentralWidget(area);

    QAction *print = menuBar()->addAction("&Print");
    print->setObjectName("menuprint");
    connect(print, &QAction::triggered, this, &Form63::menuprint);
    QAction *copy = menuBar()->addAction("&Copy");
    copy->setObjectName("menucopy");
    connect(copy, &QAction::triggered, this, &Form63::menucopy);

    setMinimumSize(twipstopixels(4000), twipstopixels(5000));
    resize(twipstopixels(6375), twipstopixels(7215));

    settheme();
    // Comes after resize, since a missing stored size or one below a pixel falls back to the
    // present size.
    place();
    registerwindow(viewerwindow, this);
    // Read once per window, and closeEvent restores the defaults, so another font must be stored
    // before the opening it is meant for.
    Text1->setFont(namedfont(getsetting(settings::viewerfontname), getsettingnum(settings::viewerfontsize)));
}

void Form63::place() { restoreplacement(this, viewerwindow, keeps::positionandsize); }

void Form63::settheme()
{
    paintbackground(this, themepalette.windowback);
    paintcolors(Text1, themepalette.valueback, themepalette.valuetext);
}

// The replace works on a copy, as text is const; text(), Copy and Print then give lines ending in
// LF alone.
void Form63::settext(const QString &text) { Text1->setPlainText(QString(text).replace("\r\n", "\n")); }

QString Form63::text() const { return Text1->toPlainText(); }

void Form63::menucopy()
{
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(Text1->toPlainText());
}

void Form63::menuprint() { printwithdialog(this, windowTitle(), Text1->toPlainText()); }

void Form63::closeEvent(QCloseEvent *event)
{
    // Unregistered first, so that openwindow no longer returns a window that is closing.
    unregisterwindow(viewerwindow);
    saveplacement(this, viewerwindow, keeps::positionandsize);
    // Every close gives the next opening the default font again.
    savesetting(settings::viewerfontname, settings::viewerfontname.defaultvalue);
    savesettingnum(settings::viewerfontsize, settings::viewerfontsize.defaultvalue);
    event->accept();
}

Form63 *showviewer(const QString &caption, const QString &text)
{
    auto *viewer = qobject_cast<Form63 *>(openwindow(viewerwindow));
    if (!viewer)
        viewer = new Form63;
    viewer->show();
    viewer->setWindowTitle(caption);
    viewer->settext(text);
    return viewer;
}

} // namespace kestrel
