/*
 * Shows a text with one or two buttons and blocks until it is answered. mymsgbox builds a fresh
 * Form08, stores text and style in dialogexchange, and has prepare_display lay the box out from
 * them. Buttons, Esc and closing pass through finish, which stores the result in dialogexchange,
 * where mymsgbox reads it after exec. The box is constructed before the style is stored, so the
 * constructor must not depend on the style.
 */
#include "common/ui/messagebox.h"

#include "common/apptitle.h"
#include "common/dialogs.h"
#include "common/themepalette.h"
#include "common/twips.h"
#include "common/ui/alwaysontop.h"
#include "common/ui/autosizelabel.h"
#include "common/ui/dialogexchange.h"
#include "common/ui/themecolors.h"
#include "common/ui/twipsbutton.h"
#include "common/ui/windowfont.h"
#include "common/ui/windowdialogs.h"
#include "common/ui/windowplacement.h"
#include "common/ui/wraplongwords.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace kestrel {

namespace {

// The pictures share one place and start hidden; prepare_display shows the one for the style.
QLabel *picture(QWidget *parent, const char *name, QStyle::StandardPixmap pixmap)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(twipsrect(60, 60, 720, 720));
    label->setPixmap(parent->style()->standardIcon(pixmap).pixmap(label->size()));
    label->hide();
    return label;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, int left)
{
    return twipsbutton(parent, name, caption, left, 540, 855, 315);
}

QString shown(QString text) { return text.replace("\r\n", "\n"); }

} // namespace

Form08::Form08(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("Form08");
    setFont(windowfont(8.25));
    setFixedSize(twipstopixels(6615), twipstopixels(915));

    lab_title = new QLabel(this);
    lab_title->setObjectName("lab_title");
    lab_title->setGeometry(twipsrect(900, 120, 5655, 315));
    lab_title->setFont(windowfont(9));
    lab_title->setWordWrap(true);
    lab_title->setTextFormat(Qt::PlainText);
    lab_title->setToolTip("Click to copy to Clipboard...");
    lab_title->installEventFilter(this);

    Command2 = button(this, "Command2", "No", 4800);
    Command2->hide();
    Command1 = button(this, "Command1", "OK", 5700);
    Command1->setDefault(true);
    // The style is read at the click, not captured here, where dialogexchange still holds that of
    // the box before.
    connect(Command1, &QPushButton::clicked, this,
            [this] { finish(dialogexchange.dialogstyle == msgyesno ? resultyes : resultok); });
    connect(Command2, &QPushButton::clicked, this, [this] { finish(resultno); });

    img_info = picture(this, "img_info", QStyle::SP_MessageBoxInformation);
    img_err = picture(this, "img_err", QStyle::SP_MessageBoxCritical);
    img_ok = picture(this, "img_ok", QStyle::SP_DialogOkButton);
    img_ask = picture(this, "img_ask", QStyle::SP_MessageBoxQuestion);

    setWindowTitle(apptitle);
    settheme();
}

void Form08::prepare_display()
{
    // The margin under the buttons, 915 - 540 = 375 twips, is read before they move so that it
    // stays the same for any text height.
    const int bottom = height() - Command1->y();
    lab_title->setText(shown(wraplongwords(dialogexchange.dialogtext)));
    lab_title->resize(lab_title->width(), autosizeheight(lab_title) + twipstopixels(60));
    // Judged by the caller's text, not by what wraplongwords returned, so only its own CR LF lead
    // to left alignment.
    const bool severallines = dialogexchange.dialogtext.contains("\r\n");
    lab_title->setAlignment((severallines ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop);

    const int buttontop = lab_title->y() + lab_title->height() + twipstopixels(105);
    Command1->move(Command1->x(), buttontop);
    Command2->move(Command2->x(), buttontop);
    setFixedSize(width(), buttontop + bottom);

    // A style outside this table shows no picture and keeps the single OK button.
    const struct {
        int32_t style;
        QLabel *picture;
    } pictures[] = {{msgok, img_ok}, {msgerror, img_err}, {msginfo, img_info}, {msgyesno, img_ask}};
    for (const auto &entry : pictures)
        entry.picture->setVisible(entry.style == dialogexchange.dialogstyle);
    if (dialogexchange.dialogstyle == msgyesno) {
        Command2->show();
        Command1->setText("Yes");
        // Yes and No trade places, putting Yes at 4800 twips and No at 5700. A second
        // prepare_display on the same box would trade them back, so it runs once per box.
        const int yesleft = Command2->x();
        Command2->move(Command1->x(), buttontop);
        Command1->move(yesleft, buttontop);
    }
    // Space or Enter then answers OK or Yes.
    Command1->setFocus();
}

void Form08::settheme()
{
    paintbackground(this, themepalette.windowback);
    paintcolors(lab_title, themepalette.titleback, themepalette.titletext);
}

void Form08::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
        !windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        setalwaysontop(this);
    QDialog::changeEvent(event);
}

bool Form08::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lab_title && event->type() == QEvent::MouseButtonRelease) {
        QClipboard *clipboard = QApplication::clipboard();
        clipboard->clear();
        // Taken from dialogexchange instead of the label, where CR LF have become plain LF.
        clipboard->setText(wraplongwords(dialogexchange.dialogtext));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// QDialog::reject alone would leave dialogresult with the answer to an earlier box.
void Form08::reject() { finish(dialogexchange.dialogstyle == msgyesno ? resultno : resultok); }

void Form08::finish(int32_t result)
{
    dialogexchange.dialogresult = result;
    releasealwaysontop(this);
    done(result);
}

int32_t mymsgbox(const QString &text, int32_t style, const QString &)
{
    Form08 box;
    dialogexchange.dialogtext = text;
    dialogexchange.dialogstyle = style;
    box.prepare_display();
    centreonscreen(&box);
    box.exec();
    endedunanswered(box);
    return dialogexchange.dialogresult;
}

} // namespace kestrel
