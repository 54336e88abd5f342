/*
 * Asks for one line of text and blocks until it is answered. askinbox puts the prompt and default
 * into dialogexchange, lets prepare_display read them into a fresh Form07, and runs the box; both
 * buttons and Esc end in finish, which writes the answer back before the loop ends. The values
 * must be stored before prepare_display, and centring comes after it because it changes the
 * height.
 */
#include "common/ui/inputbox.h"

#include "common/apptitle.h"
#include "common/themepalette.h"
#include "common/twips.h"
#include "common/ui/alwaysontop.h"
#include "common/ui/autosizelabel.h"
#include "common/ui/dialogexchange.h"
#include "common/ui/themecolors.h"
#include "common/ui/twipsbutton.h"
#include "common/ui/windowdialogs.h"
#include "common/ui/windowfont.h"
#include "common/ui/windowplacement.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace kestrel {

namespace {

QPushButton *button(QWidget *parent, const char *name, const QString &caption, int left)
{
    return twipsbutton(parent, name, caption, left, 960, 855, 315);
}

} // namespace

Form07::Form07(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("Form07");
    setFont(windowfont(8.25));
    setFixedSize(twipstopixels(4695), twipstopixels(1335));

    lab_title = new QLabel(this);
    lab_title->setObjectName("lab_title");
    lab_title->setGeometry(twipsrect(120, 120, 4455, 315));
    lab_title->setFont(windowfont(9));
    lab_title->setWordWrap(true);
    lab_title->setTextFormat(Qt::PlainText);

    txt_input = new QLineEdit(this);
    txt_input->setObjectName("txt_input");
    txt_input->setGeometry(twipsrect(180, 540, 4335, 315));
    txt_input->setAlignment(Qt::AlignCenter);

    Command2 = button(this, "Command2", "Cancel", 2760);
    Command1 = button(this, "Command1", "OK", 3660);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, [this] { finish(txt_input->text(), Accepted); });
    connect(Command2, &QPushButton::clicked, this, &Form07::reject);

    setWindowTitle(apptitle);
    settheme();
}

void Form07::prepare_display()
{
    // The space from the buttons' top to the window's bottom, 1335 - 960 = 375 twips at first, is
    // taken before anything moves and added again below. With a label 315 twips high the buttons
    // land at 120 + 315 + 525 = 960, as in the constructor; a higher label pushes everything down
    // by the difference.
    const int bottom = height() - Command1->y();
    lab_title->setText(QString(dialogexchange.dialogtext).replace("\r\n", "\n"));
    lab_title->resize(lab_title->width(), autosizeheight(lab_title) + twipstopixels(60));
    const int below = lab_title->y() + lab_title->height();
    txt_input->move(txt_input->x(), below + twipstopixels(105));
    Command1->move(Command1->x(), below + twipstopixels(525));
    Command2->move(Command2->x(), below + twipstopixels(525));
    setFixedSize(width(), Command1->y() + bottom);

    txt_input->setText(dialogexchange.dialoginput);
    txt_input->selectAll();
    txt_input->setFocus();
}

void Form07::maskinput() { txt_input->setEchoMode(QLineEdit::Password); }

void Form07::settheme()
{
    paintbackground(this, themepalette.frameback);
    paintcolors(lab_title, themepalette.titleback, themepalette.titletext);
    paintcolors(txt_input, themepalette.valueback, themepalette.valuetext);
}

void Form07::changeEvent(QEvent *event)
{
    // Done on activation, and skipped when the stay-on-top flag is there already.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
        !windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        setalwaysontop(this);
    QDialog::changeEvent(event);
}

// Going through finish empties dialoginput; QDialog::reject alone would leave the default text
// there, and askinbox would return it as the answer.
void Form07::reject() { finish(QString(), Rejected); }

void Form07::finish(const QString &input, int result)
{
    dialogexchange.dialoginput = input;
    releasealwaysontop(this);
    done(result);
}

namespace {

QString askinbox(const QString &prompt, const QString &defaulttext, bool masked)
{
    Form07 box;
    dialogexchange.dialogtext = prompt;
    dialogexchange.dialoginput = defaulttext;
    box.prepare_display();
    if (masked)
        box.maskinput();
    centreonscreen(&box);
    box.exec();
    if (endedunanswered(box)) {
        // Without a finish, dialoginput still holds the default text, which must not pass for an
        // answer.
        dialogexchange.dialoginput.clear();
        return {};
    }
    // A masked answer is moved out, leaving dialoginput empty, while a plain one stays there after
    // the call.
    return masked ? std::exchange(dialogexchange.dialoginput, QString()) : dialogexchange.dialoginput;
}

} // namespace

QString myinputbox(const QString &prompt, const QString &, const QString &defaulttext)
{
    return askinbox(prompt, defaulttext, false);
}

QString mypasswordbox(const QString &prompt) { return askinbox(prompt, {}, true); }

} // namespace kestrel
