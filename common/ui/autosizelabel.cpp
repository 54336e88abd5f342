#include "common/ui/autosizelabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextDocument>
#include <QtMath>

#include <algorithm>

namespace kestrel {

int autosizeheight(const QLabel *label)
{
    return std::max(label->heightForWidth(label->width()), label->fontMetrics().height());
}

namespace {

constexpr double smallestpoints = 4;
constexpr double pointstep = 0.25;

// What fittowidth keeps on a caption it made smaller: the font it set, and
// the font the caption had before (invalid when it was the parent's).
constexpr const char *fittedfont = "kestrelfittedfont";
constexpr const char *ownfont = "kestrelownfont";

// The plain caption that a control shows, each of its lines on a line of
// its own, or "" when it shows none (wrapped, rich text, a picture,
// another kind of control).
QString plaincaption(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        const QString text = label->text();
        const bool rich = label->textFormat() == Qt::RichText
                          || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        if (label->wordWrap() || rich || !label->pixmap().isNull())
            return {};
        return text;
    }
    if (qobject_cast<const QCheckBox *>(widget) || qobject_cast<const QRadioButton *>(widget))
        return static_cast<const QAbstractButton *>(widget)->text();
    return {};
}

// The width the caption's text may take in the control.
int textroom(const QWidget *widget, const QString &text)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->contentsRect().width();
    const int frame = widget->sizeHint().width() - widget->fontMetrics().size(Qt::TextShowMnemonic, text).width();
    return widget->width() - frame;
}

int textwidth(const QWidget *widget, const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    return qobject_cast<const QLabel *>(widget) ? metrics.size(0, text).width()
                                                : metrics.size(Qt::TextShowMnemonic, text).width();
}

// The font the caption starts from: its own, or the one it had before it
// was made smaller here (its parent's when it had none of its own).
QFont startingfont(const QWidget *widget, bool &inherited)
{
    const QVariant fitted = widget->property(fittedfont);
    const bool shrunk = fitted.isValid() && fitted.value<QFont>() == widget->font()
                        && widget->testAttribute(Qt::WA_SetFont);
    if (!shrunk) {
        inherited = !widget->testAttribute(Qt::WA_SetFont);
        return widget->font();
    }
    const QVariant own = widget->property(ownfont);
    inherited = !own.isValid();
    if (inherited)
        return widget->parentWidget() ? widget->parentWidget()->font() : QApplication::font(widget);
    return own.value<QFont>();
}

class captionfitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::Paint || event->type() == QEvent::Show) && watched->isWidgetType())
            fittowidth(static_cast<QWidget *>(watched));
        return false;
    }
};

} // namespace

void fittowidth(QWidget *widget)
{
    const QString text = plaincaption(widget);
    if (text.isEmpty() || widget->width() <= 0)
        return;
    bool inherited = false;
    const QFont start = startingfont(widget, inherited);
    const int room = textroom(widget, text);
    QFont font = start;
    while (textwidth(widget, font, text) > room && font.pointSizeF() - pointstep >= smallestpoints)
        font.setPointSizeF(font.pointSizeF() - pointstep);
    const bool shrunk = widget->property(fittedfont).isValid();
    if (font == start) {
        if (!shrunk)
            return;
        widget->setProperty(fittedfont, {});
        widget->setProperty(ownfont, {});
        widget->setFont(inherited ? QFont() : start);
        return;
    }
    if (shrunk && widget->font() == font)
        return;
    widget->setProperty(ownfont, inherited ? QVariant() : QVariant(start));
    widget->setProperty(fittedfont, font);
    widget->setFont(font);
}

void fitlines(QPlainTextEdit *box)
{
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QStringList lines = box->toPlainText().split('\n');
    const int margins = qCeil(2 * box->document()->documentMargin()) + 2; // and the caret
    const QRect room = box->contentsRect();
    QFont font = box->parentWidget() ? box->parentWidget()->font() : box->font();
    const auto fits = [&] {
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        return widest + margins <= room.width() && lines.size() * metrics.lineSpacing() + margins <= room.height();
    };
    while (!fits() && font.pointSizeF() - pointstep >= smallestpoints)
        font.setPointSizeF(font.pointSizeF() - pointstep);
    box->setFont(font);
}

void keepcaptionswhole()
{
    static captionfitter *fitter = nullptr;
    if (fitter)
        return;
    fitter = new captionfitter(qApp);
    qApp->installEventFilter(fitter);
}

} // namespace kestrel
