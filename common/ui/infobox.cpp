/*
 * One frameless panel is kept in currentbox and reused: the free showmessage creates a Form03 only
 * when openinfobox finds none, then hands it the message. The member showmessage sizes and places
 * the panel and restarts the countdown, which tick compares with ticks every half second. A click
 * on the text leads through eventFilter to askduration, whose question runs an event loop of its
 * own. The timer goes on meanwhile, so unload and askduration share asking and isunloaded to
 * settle which of them deletes the box.
 */
#include "common/ui/infobox.h"

#include "common/apptitle.h"
#include "common/numbertext.h"
#include "common/settingsstore.h"
#include "common/twips.h"
#include "common/ui/inputbox.h"
#include "common/ui/windowfont.h"
#include "common/ui/windowplacement.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <array>

namespace kestrel {

namespace {

// Lines after the seventh do not widen the box; where they are longer, they wrap inside it.
constexpr int measuredlines = 7;
// Height of the text by the number of CR LF in it, in twips.
constexpr std::array<int, 7> textheights = {255, 435, 675, 855, 1035, 1215, 1395};

// The QPointer turns null once the box is deleted, so a closed box leaves no dangling pointer
// here.
QPointer<Form03> &currentbox()
{
    static QPointer<Form03> box;
    return box;
}

} // namespace

// Above the other windows: a tool window kept on top may lie where the box
// opens, below its caller, and must not hide the message.
Form03::Form03()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint)
{
    setObjectName("Form03");
    setWindowTitle("Confirmation");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(windowfont(8.25));
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    colors.setColor(QPalette::WindowText, Qt::white);
    setPalette(colors);
    resize(twipstopixels(4695), twipstopixels(2130));

    Text1 = new QLabel(this);
    Text1->setObjectName("Text1");
    Text1->setGeometry(twipsrect(60, 60, 4575, 1395));
    Text1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Text1->setTextFormat(Qt::PlainText);
    Text1->setWordWrap(true);
    Text1->setToolTip("Click to change info message display duration!");
    Text1->installEventFilter(this);

    ticks = 2 * getsettingnum(settings::messagesduration);
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &Form03::tick);
    Timer1->start();
}

void Form03::showmessage(QWidget *frm1, const QString &tekst1)
{
    const QStringList lines = tekst1.split("\r\n");
    const QFontMetrics metrics(font());
    int width = 0;
    for (qsizetype line = 0; line < std::min<qsizetype>(lines.size(), measuredlines); ++line)
        width = std::max(width, metrics.horizontalAdvance(lines[line]) + twipstopixels(300));

    countdown = 0;
    const QRect caller = frm1 ? frm1->frameGeometry() : QRect();
    const int boxwidth = std::max(caller.width(), width);
    const int breaks = static_cast<int>(lines.size()) - 1;
    // Text with two CR LF takes 675 twips; with nine, the last entry, 1395, serves and limits the
    // height. Splitting gives at least one line, so the index is never negative.
    const int textheight = twipstopixels(textheights[std::min<size_t>(breaks, textheights.size() - 1)]);
    Text1->setGeometry(twipstopixels(60), twipstopixels(60), boxwidth - twipstopixels(120), textheight);
    resize(boxwidth, textheight + twipstopixels(120));
    if (frm1)
        move(caller.left(), caller.top() + caller.height());
    else
        centreonscreen(this);
    Text1->setText(QString(tekst1).replace("\r\n", "\n"));

    // A box that is open already comes to the front with its new message.
    show();
    raise();
    if (frm1)
        frm1->activateWindow();
}

void Form03::tick()
{
    if (++countdown >= ticks) {
        countdown = 0;
        unload();
    }
}

bool Form03::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1 && event->type() == QEvent::MouseButtonRelease && !asking) {
        askduration();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Form03::askduration()
{
    asking = true;
    const QString answer =
        myinputbox("Enter new info message display duration [2-10 seconds].", apptitle, QString::number(ticks / 2));
    asking = false;
    const int32_t seconds = roundhalfeven(leadingnumber(answer.toStdString()));
    // 0 leaves the duration as it is; other numbers are brought into range, so 1 becomes 2 and 15
    // becomes 10. The new limit already counts for the message on show.
    if (seconds != 0) {
        const int32_t duration = std::clamp(seconds, 2, 10);
        ticks = 2 * duration;
        savesettingnum(settings::messagesduration, duration);
    }
    // The timer may have closed the box while the question was open.
    if (isunloaded)
        deleteLater();
}

// Hides the box at once but leaves the deletion to askduration while a question is open, since
// that method still uses the members when its answer comes.
void Form03::unload()
{
    isunloaded = true;
    Timer1->stop();
    hide();
    if (!asking)
        deleteLater();
}

Form03 *openinfobox()
{
    Form03 *box = currentbox();
    // After unload the pointer stays set until the deferred deletion has run, hence the second
    // test.
    return box && !box->unloaded() ? box : nullptr;
}

void showmessage(QWidget *frm1, const QString &tekst1)
{
    if (!openinfobox())
        currentbox() = new Form03;
    currentbox()->showmessage(frm1, tekst1);
}

} // namespace kestrel
