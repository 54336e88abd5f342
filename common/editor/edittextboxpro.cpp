/*
 * Wraps a QScintilla view as a code editor with its own undo limit, keyword spelling, line
 * formatting, error marks and separator lines. Keys and mouse events reach the inner view first,
 * which lets Scintilla act and then tells the control, so the control's signals go out after the
 * text and caret have changed. Ordinary changes are counted from the report Scintilla sends before
 * each one, while bulk changes, undo and redo switch the reports off and do the counting
 * themselves. Both ways must keep the undo depth, the modified flag and the change counter in
 * step. Colour setters store into the lexer and then work out the error mark again, since it
 * depends on paper, text and error colours together.
 */
#include "common/editor/edittextboxpro.h"

#include "common/editor/edittextboxprolexer.h"
#include "common/ui/windowfont.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kestrel {

namespace {

// The number of the one marker in use; nextmark turns it into the bit mask 1 << 0.
constexpr int errormarker = 0;

using sci = QsciScintillaBase;

// Red sits in the lowest byte, so 0x960000 is a blue of 150 and 0x0000FF is pure red, the reverse
// of the usual web notation.
QColor colorof(int32_t value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

// The relative luminance of a colour and the contrast of two, as the
// accessibility guidelines for text define them.
double luminance(const QColor &color)
{
    // Undoes the gamma curve of a channel between 0 and 1, because the weighted sum below only
    // holds for linear light.
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

// Ranges from 1 for equal colours to 21 for black on white, (1 + 0.05) / (0 + 0.05). Taking the
// larger luminance as numerator makes the order of the arguments irrelevant.
double contrast(const QColor &one, const QColor &other)
{
    const double first = luminance(one);
    const double second = luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

constexpr double readablecontrast = 4.5;
// The share of its contrast on the paper that a weakly contrasting text must keep on the mark.
constexpr double keptcontrast = 0.85;

// The colour of an error line's mark: the error colour laid over the paper,
// as strongly as the text colours allow while each stays readable on it (a
// contrast of 4.5 to 1, or for a text less readable on the paper itself,
// most of the contrast it has there).
QColor errormarkcolor(const QColor &error, const QColor &paper, const std::vector<QColor> &texts)
{
    // A share of 0 gives the paper and 1 the error colour, mixed channel by channel.
    const auto blend = [&](double share) {
        return QColor::fromRgbF(static_cast<float>(share * error.redF() + (1 - share) * paper.redF()),
                                static_cast<float>(share * error.greenF() + (1 - share) * paper.greenF()),
                                static_cast<float>(share * error.blueF() + (1 - share) * paper.blueF()));
    };
    const auto readable = [&](const QColor &mark) {
        // Black on white has a contrast of 21, so the limit is 4.5. A text with only 3 on the
        // paper needs 0.85 * 3 = 2.55 instead; asking 4.5 of it could never be met near the paper
        // colour and would push each mark to the faintest step.
        return std::all_of(texts.begin(), texts.end(), [&](const QColor &text) {
            return contrast(mark, text) >= std::min(readablecontrast, keptcontrast * contrast(paper, text));
        });
    };
    double share = 0.5;
    // Starts at an even mix and weakens it in steps of 0.05. The lower bound ends the search near
    // a tenth even when some text is still not readable, so that the mark does not fade into the
    // paper.
    while (share > 0.1 && !readable(blend(share)))
        share -= 0.05;
    return blend(share);
}

int buttoncode(Qt::MouseButton button)
{
    // One bit per button; a button other than these three is reported as 0.
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// Adds up 1 for Shift, 2 for Ctrl and 4 for Alt, so Ctrl+Shift gives 3.
int shiftcode(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

// Keys that belong to the windows' menus (New, Open, Save, Print, Find,
// Replace All, Definition) or that the control handles itself (undo, redo).
constexpr QKeyCombination releasedkeys[] = {
    Qt::CTRL | Qt::Key_N, Qt::CTRL | Qt::Key_O, Qt::CTRL | Qt::Key_S, Qt::CTRL | Qt::Key_P,
    Qt::CTRL | Qt::Key_F, Qt::CTRL | Qt::Key_H, Qt::CTRL | Qt::Key_D, Qt::CTRL | Qt::Key_Z,
    Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::ALT | Qt::Key_Backspace,
    Qt::ALT | Qt::SHIFT | Qt::Key_Backspace,
};

// A command can hold the key as its main or its alternate binding, and more than one command may
// hold it, so the search repeats until nothing is bound to it. Each round must remove a binding;
// the final return keeps the loop from running forever when a command was found but neither of its
// keys matches.
void releasekey(QsciCommandSet &commands, int key)
{
    while (QsciCommand *command = commands.boundTo(key)) {
        if (command->key() == key)
            command->setKey(0);
        else if (command->alternateKey() == key)
            command->setAlternateKey(0);
        else
            return;
    }
}

bool isbreakkey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

bool iswordbyte(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }

} // namespace

// QScintilla turns the place of every change it reports after the fact
// into a character count from the start of the text, so each such report
// costs time in proportion to where the change lies. The control asks only
// for the reports sent before a change (changemask), which cost nothing of
// the kind, and a command that changes many places runs without any report
// and accounts for itself once (noteedit).
constexpr unsigned long changemask = sci::SC_MOD_BEFOREINSERT | sci::SC_MOD_BEFOREDELETE;

// Switches the change reports off for as long as it lives. Guards must not be nested, since the
// inner one would switch the reports on again while the outer one still counts on silence. Whoever
// uses one calls noteedit or notechange for the change, because useraction does not see it.
class quietchanges {
public:
    explicit quietchanges(const QsciScintillaBase &view) : view_(view)
    {
        view_.SendScintilla(sci::SCI_SETMODEVENTMASK, 0UL);
    }
    ~quietchanges() { view_.SendScintilla(sci::SCI_SETMODEVENTMASK, changemask); }
    quietchanges(const quietchanges &) = delete;
    quietchanges &operator=(const quietchanges &) = delete;

private:
    const QsciScintillaBase &view_;
};

// The editing widget: passes the user's input on to the control.
class edittextboxproview : public QsciScintilla {
public:
    explicit edittextboxproview(edittextboxpro *owner) : QsciScintilla(owner), owner_(owner) {}

    long send(unsigned int message, unsigned long wparam = 0, long lparam = 0) const
    {
        return SendScintilla(message, wparam, lparam);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Undo and redo go through the control rather than Scintilla's own command, so that the
        // undo limit and the counters apply.
        if (event->matches(QKeySequence::Undo)) {
            owner_->undo();
        } else if (event->matches(QKeySequence::Redo)) {
            owner_->redo();
        } else {
            // The counter moves with each reported change, so comparing it before and after tells
            // whether this key altered the text. Enter in a read-only text leaves it alone and is
            // then not taken for a new line.
            const long before = owner_->modifications_;
            QsciScintilla::keyPressEvent(event);
            owner_->keypressed(event->key(), event->modifiers(), owner_->modifications_ != before);
            return;
        }
        event->accept();
        // The last argument is false although the text may have changed: undo and redo must not
        // set off the handling of a typed line break.
        owner_->keypressed(event->key(), event->modifiers(), false);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        QsciScintilla::mousePressEvent(event);
        // The event's position is relative to the viewport, which starts beside the margins;
        // mapping it gives coordinates in the whole view. The signal follows the base call, so a
        // receiver finds the caret already moved.
        const QPoint at = viewport()->mapTo(this, event->position().toPoint());
        emit owner_->mousebutton(buttoncode(event->button()), shiftcode(event->modifiers()), at.x(), at.y());
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QsciScintilla::mouseReleaseEvent(event);
        const QPoint at = viewport()->mapTo(this, event->position().toPoint());
        emit owner_->mouseclick(buttoncode(event->button()), shiftcode(event->modifiers()), at.x(), at.y());
    }

    // The window scrolls the editor on wheel turns (scrolldown, scrollup);
    // the turn goes on to it unhandled.
    void wheelEvent(QWheelEvent *event) override { event->ignore(); }

    // The window shows its own Edit menu on a right-button press.
    void contextMenuEvent(QContextMenuEvent *event) override { event->accept(); }

    void paintEvent(QPaintEvent *event) override
    {
        // The text is painted first, since the separators would otherwise be covered by the line
        // backgrounds.
        QsciScintilla::paintEvent(event);
        owner_->paintseparators();
    }

private:
    edittextboxpro *owner_;
};

edittextboxpro::edittextboxpro(QWidget *parent) : QWidget(parent), view_(new edittextboxproview(this))
{
    // The lexer is built on the control's own keyword table, so later changes to the table need
    // only a restyle and no new lexer.
    lexer_ = new edittextboxprolexer(keywords_, view_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    // Focus given to the control goes straight to the view, where typing takes place.
    setFocusProxy(view_);

    view_->setUtf8(true);
    view_->setLexer(lexer_);
    view_->setEolMode(QsciScintilla::EolWindows);
    view_->setIndentationsUseTabs(true);
    view_->setMarginLineNumbers(0, true);
    view_->setMarginWidth(1, 0);
    view_->markerDefine(QsciScintilla::Background, errormarker);
    for (const QKeyCombination combination : releasedkeys)
        releasekey(*view_->standardCommands(), combination.toCombined());

    view_->send(sci::SCI_SETMODEVENTMASK, changemask);
    // The lambdas drop the arguments the handlers don't need; of a change only its type is passed
    // on.
    connect(view_, &QsciScintillaBase::SCN_MODIFIED, this, [this](int, int type) { useraction(type); });
    connect(view_, &QsciScintillaBase::SCN_CHARADDED, this, [this](int character) { characteradded(character); });

    // Defaults that hold until the settings are applied. The error mark is worked out again with
    // each colour, so only the result after the last one counts.
    applyfont();
    settabsize(3);
    setbackgroundcolor(0xFFFFFF);
    settextcolor(0);
    setkeywordcolor(0x960000);
    setstringcolor(0x000096);
    setcommentcolor(0x009600);
    setasmcolor(0x969600);
    seterrorcolor(0x0000FF);
    setlinenumbersbackcolor(0xDCFFFF);
    setlinenumberstextcolor(0x006450);
}

// Qt would delete child widgets only in the base class destructor, when the members of this class
// are already gone.
edittextboxpro::~edittextboxpro()
{
    // The view and its lexer go first: the lexer reads this control's keywords.
    delete view_;
}

// ---- error marks ----

void edittextboxpro::clearmarks() { view_->markerDeleteAll(errormarker); }

// Lines count from 1 here and from 0 in Scintilla; a number outside the text is ignored.
void edittextboxpro::markline(int line)
{
    if (line >= 1 && line <= view_->lines())
        view_->markerAdd(line - 1, errormarker);
}

void edittextboxpro::nextmark()
{
    const unsigned long mask = 1UL << errormarker;
    const long caretline = currentline() - 1;
    long next = view_->send(sci::SCI_MARKERNEXT, static_cast<unsigned long>(caretline + 1), static_cast<long>(mask));
    if (next < 0)
        next = view_->send(sci::SCI_MARKERNEXT, 0, static_cast<long>(mask));
    if (next >= 0)
        gotoline(static_cast<int>(next) + 1);
}

// ---- text and files ----

QByteArray edittextboxpro::documentbytes() const
{
    const long length = view_->send(sci::SCI_GETLENGTH);
    const auto *bytes = static_cast<const char *>(view_->SendScintillaPtrResult(sci::SCI_GETCHARACTERPOINTER));
    // Copied at once, because Scintilla's pointer is only good until the next call that changes
    // the text.
    return QByteArray(bytes, length);
}

QString edittextboxpro::documenttext() const { return QString::fromUtf8(documentbytes()); }

std::string edittextboxpro::rangebytes(long start, long end) const
{
    // An empty or reversed range, or a negative position, gives an empty string. Positions are
    // byte offsets into the UTF-8 text, not character counts.
    if (start < 0 || end <= start)
        return {};
    const auto *bytes = reinterpret_cast<const char *>(
        view_->send(sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
    return bytes ? std::string(bytes, static_cast<std::size_t>(end - start)) : std::string();
}

// The line counts from 0, and its line end characters are not part of the result.
std::string edittextboxpro::linebytes(int line) const
{
    return rangebytes(view_->send(sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)),
                      view_->send(sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)));
}

// New text: no marks, no undo history, unmodified, caret at the start, shown
// from its first column, and typed line breaks like the text's first line end.
void edittextboxpro::replacedocument(const QString &text)
{
    // Scintilla refuses changes to a read-only text, the program's own included, so the state is
    // lifted for the swap and put back after it.
    const bool readonly = view_->isReadOnly();
    view_->setReadOnly(false);
    view_->send(sci::SCI_CLEARALL);
    const QByteArray bytes = text.toUtf8();
    view_->SendScintilla(sci::SCI_APPENDTEXT, static_cast<uintptr_t>(bytes.size()), bytes.constData());
    view_->setReadOnly(readonly);
    clearmarks();
    // The history can be emptied only after the new text is in; otherwise an undo would bring back
    // the text before.
    view_->send(sci::SCI_EMPTYUNDOBUFFER);
    view_->send(sci::SCI_SETSAVEPOINT);
    view_->send(sci::SCI_GOTOPOS, 0);
    view_->send(sci::SCI_SETXOFFSET, 0); // not the sideways scroll of the text before
    // Clearing and appending were reported to useraction like any edit, so the count and the flag
    // are reset after them and not before.
    undodepth_ = 0;
    modified_ = false;

    const qsizetype cr = text.indexOf('\r');
    const qsizetype lf = text.indexOf('\n');
    // The break that comes first decides. "a\r\nb" has cr 1 and lf 2, next to each other, so it is
    // Windows; "a\rb\n" has 1 and 3, so it is Mac; a text without breaks falls back to Windows.
    QsciScintilla::EolMode eol = QsciScintilla::EolWindows;
    if (cr >= 0 && (lf < 0 || cr < lf))
        eol = cr + 1 == lf ? QsciScintilla::EolWindows : QsciScintilla::EolMac;
    else if (lf >= 0)
        eol = QsciScintilla::EolUnix;
    view_->setEolMode(eol);
}

void edittextboxpro::cleartext()
{
    replacedocument(QString());
    encoding_ = textencoding::utf8;
}

bool edittextboxpro::loadfile(const QString &path)
{
    // The file is read completely before the document is touched, so a failed load leaves text,
    // marks and undo history as they were.
    const std::optional<textfilecontent> content = readtextfile(path);
    if (!content)
        return false;
    replacedocument(content->text);
    encoding_ = content->encoding;
    return true;
}

bool edittextboxpro::savefile(const QString &path)
{
    // Works on a copy that is taken over only after a successful write; a failed save changes
    // neither the remembered encoding nor the modified flag.
    textencoding encoding = encoding_;
    if (!writetextfile(path, documenttext(), encoding))
        return false;
    encoding_ = encoding;
    view_->send(sci::SCI_SETSAVEPOINT);
    modified_ = false;
    return true;
}

// ---- keywords ----

// Styles go stale from the start of the text; what is shown is styled again
// when it is painted, the rest when it comes into view.
void edittextboxpro::restyle()
{
    view_->send(sci::SCI_COLOURISE, 0, 0);
    view_->viewport()->update();
}

void edittextboxpro::resetkeywords()
{
    keywords_.clear();
    restyle();
}

void edittextboxpro::addkeyword(const QString &word)
{
    // The lower-case form is the key and the given spelling the value, so a lookup ignores case
    // and fixkeywordbefore can put the wanted spelling into the text.
    const std::string spelling = word.toUtf8().toStdString();
    keywords_.emplace(asciilower(spelling), spelling);
    restyle();
}

// ---- editing ----

void edittextboxpro::copy() { view_->copy(); }

void edittextboxpro::cut() { view_->cut(); }

void edittextboxpro::paste() { view_->paste(); }

// Undo goes back at most undolevels steps. One step may change many places
// (Replace All): it runs without change reports.
void edittextboxpro::undo()
{
    // Both limits must allow it: the control's own count of steps, which may run out first, and
    // Scintilla's history.
    if (undodepth_ <= 0 || !view_->send(sci::SCI_CANUNDO))
        return;
    {
        const quietchanges quiet(*view_);
        view_->send(sci::SCI_UNDO);
    }
    --undodepth_;
    notechange();
}

void edittextboxpro::redo()
{
    if (undolevels_ <= 0 || !view_->send(sci::SCI_CANREDO))
        return;
    {
        const quietchanges quiet(*view_);
        view_->send(sci::SCI_REDO);
    }
    // A redone step can be undone again, so it goes back into the count, up to the limit.
    undodepth_ = std::min(undodepth_ + 1, undolevels_);
    notechange();
}

formatrules edittextboxpro::currentformatrules() const { return {mode_, true, commentspace_}; }

// Replaces only the bytes that differ, so that marks and a caret outside
// the change stay where they are.
void edittextboxpro::replacerange(long start, long end, const std::string &bytes)
{
    // Strips the common start and end and replaces what is left. Going from "print x" to "PRINT x"
    // the prefix is 0 and the suffix " x", so only the five letters change.
    const std::string old = rangebytes(start, end);
    std::size_t prefix = 0;
    while (prefix < old.size() && prefix < bytes.size() && old[prefix] == bytes[prefix])
        ++prefix;
    std::size_t suffix = 0;
    // The suffix may not run into the prefix. From "aa" to "aaa" the prefix takes both old
    // letters, the suffix stays 0, and one "a" is inserted behind them.
    while (suffix < old.size() - prefix && suffix < bytes.size() - prefix &&
           old[old.size() - 1 - suffix] == bytes[bytes.size() - 1 - suffix])
        ++suffix;
    view_->send(sci::SCI_SETTARGETSTART, static_cast<unsigned long>(start + static_cast<long>(prefix)));
    view_->send(sci::SCI_SETTARGETEND, static_cast<unsigned long>(end - static_cast<long>(suffix)));
    const std::string middle = bytes.substr(prefix, bytes.size() - prefix - suffix);
    view_->SendScintilla(sci::SCI_REPLACETARGET, static_cast<uintptr_t>(middle.size()), middle.c_str());
}

// Takes line indexes from 0, both ends included. All lines form one undo action, matched by the
// single noteedit at the end; when no line differs, the text does not count as modified.
void edittextboxpro::formatlines(int first, int last, bool fixcase)
{
    formatrules rules = currentformatrules();
    rules.fixcase = fixcase;
    bool changed = false;
    const quietchanges quiet(*view_);
    view_->send(sci::SCI_BEGINUNDOACTION);
    for (int line = first; line <= last; ++line) {
        const std::string old = linebytes(line);
        const std::string formatted = formatline(old, keywords_, rules);
        if (formatted != old) {
            // Asked anew for each line, since formatting the lines above may have moved its start.
            const long start = view_->send(sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
            replacerange(start, start + static_cast<long>(old.size()), formatted);
            changed = true;
        }
    }
    view_->send(sci::SCI_ENDUNDOACTION);
    if (changed)
        noteedit();
}

void edittextboxpro::formattext()
{
    // A read-only text has to be turned away here: the replacements would be refused, yet
    // formatlines would still count them as an edit.
    if (!view_->isReadOnly())
        formatlines(0, view_->lines() - 1, true);
}

void edittextboxpro::inserttext(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    view_->SendScintilla(sci::SCI_ADDTEXT, static_cast<uintptr_t>(bytes.size()), bytes.constData());
    // Adding text moves the caret behind it but does not scroll, so the view is made to follow.
    view_->send(sci::SCI_SCROLLCARET);
}

void edittextboxpro::replaceselection(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // With nothing selected the text is inserted at the caret.
    view_->SendScintilla(sci::SCI_REPLACESEL, uintptr_t{0}, bytes.constData());
    view_->send(sci::SCI_SCROLLCARET);
}

QString edittextboxpro::wordatcaret() const
{
    // A selection wins over the word and is returned as it is, even when it spans several words or
    // lines.
    if (view_->hasSelectedText())
        return view_->selectedText();
    const long caret = view_->send(sci::SCI_GETCURRENTPOS);
    // The 1 limits the search to word characters, so a caret between two blanks gives start equal
    // to end and an empty result.
    const long start = view_->send(sci::SCI_WORDSTARTPOSITION, static_cast<unsigned long>(caret), 1);
    const long end = view_->send(sci::SCI_WORDENDPOSITION, static_cast<unsigned long>(caret), 1);
    return view_->text(static_cast<int>(start), static_cast<int>(end));
}

bool edittextboxpro::findnext(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QByteArray bytes = text.toUtf8();
    // Searches from the caret to the end of the text without wrapping. A hit is selected with the
    // caret at its end, so that the next call goes on behind it.
    view_->send(sci::SCI_SETTARGETSTART, static_cast<unsigned long>(view_->send(sci::SCI_GETCURRENTPOS)));
    view_->send(sci::SCI_SETTARGETEND, static_cast<unsigned long>(view_->send(sci::SCI_GETLENGTH)));
    // No flags means that upper and lower case are treated alike and parts of words match.
    view_->send(sci::SCI_SETSEARCHFLAGS, 0);
    if (view_->SendScintilla(sci::SCI_SEARCHINTARGET, static_cast<uintptr_t>(bytes.size()), bytes.constData()) < 0)
        return false;
    view_->send(sci::SCI_SETSEL, static_cast<unsigned long>(view_->send(sci::SCI_GETTARGETSTART)),
                view_->send(sci::SCI_GETTARGETEND));
    return true;
}

int edittextboxpro::replaceall(const QString &find, const QString &replacement)
{
    if (find.isEmpty() || view_->isReadOnly())
        return 0;
    const QByteArray findbytes = find.toUtf8();
    const QByteArray newbytes = replacement.toUtf8();
    int count = 0;
    long from = 0;
    view_->send(sci::SCI_SETSEARCHFLAGS, 0);
    const quietchanges quiet(*view_);
    view_->send(sci::SCI_BEGINUNDOACTION);
    for (;;) {
        // The end is read again in each round because every replacement can change the length of
        // the text.
        view_->send(sci::SCI_SETTARGETSTART, static_cast<unsigned long>(from));
        view_->send(sci::SCI_SETTARGETEND, static_cast<unsigned long>(view_->send(sci::SCI_GETLENGTH)));
        if (view_->SendScintilla(sci::SCI_SEARCHINTARGET, static_cast<uintptr_t>(findbytes.size()), findbytes.constData()) < 0)
            break;
        view_->SendScintilla(sci::SCI_REPLACETARGET, static_cast<uintptr_t>(newbytes.size()), newbytes.constData());
        // After a replacement the target spans the new text, and the search goes on behind it.
        // Replacing "a" by "aa" in "aba" goes on from 2, then from 5, and ends with "aabaa" and a
        // count of 2; searching the new text again would never end.
        from = view_->send(sci::SCI_GETTARGETEND);
        ++count;
    }
    view_->send(sci::SCI_ENDUNDOACTION);
    if (count > 0)
        noteedit();
    return count;
}

// ---- caret and view ----

int edittextboxpro::currentline() const
{
    return static_cast<int>(view_->send(sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(view_->send(sci::SCI_GETCURRENTPOS)))) + 1;
}

void edittextboxpro::gotoline(int line)
{
    // Numbers below 1 go to the first line and numbers past the end to the last.
    const int target = std::clamp(line, 1, view_->lines()) - 1;
    view_->send(sci::SCI_ENSUREVISIBLEENFORCEPOLICY, static_cast<unsigned long>(target));
    view_->send(sci::SCI_GOTOLINE, static_cast<unsigned long>(target));
}

void edittextboxpro::scrolltoline(int line)
{
    if (line > view_->lines()) {
        view_->send(sci::SCI_DOCUMENTEND);
        return;
    }
    // The caret moves first, as that may scroll the view by itself; setting the first visible line
    // afterwards brings the line to the top.
    const int target = std::max(line, 1) - 1;
    view_->send(sci::SCI_GOTOLINE, static_cast<unsigned long>(target));
    view_->setFirstVisibleLine(target);
}

void edittextboxpro::scrolldown() { view_->send(sci::SCI_LINESCROLL, 0, wheelstep_); }

void edittextboxpro::scrollup() { view_->send(sci::SCI_LINESCROLL, 0, -wheelstep_); }

// ---- properties ----

QString edittextboxpro::text() const
{
    QString text = documenttext();
    // Pairs are reduced to one LF before single CRs are converted; otherwise each CR LF would turn
    // into two breaks. The last step then gives every break the form CR LF, whatever mixture the
    // document holds.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace('\r', '\n');
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return text;
}

bool edittextboxpro::isempty() const { return view_->send(sci::SCI_GETLENGTH) == 0; }

bool edittextboxpro::modified() const { return modified_; }

void edittextboxpro::setreadonly(bool on) { view_->setReadOnly(on); }

void edittextboxpro::setenabled(bool on) { setEnabled(on); }

void edittextboxpro::setmode(int32_t mode)
{
    // The mode is kept in the lexer for the colouring and here for formatting, keyword spelling
    // and the separators, so both must change together.
    mode_ = mode;
    lexer_->setmode(mode);
    restyle();
}

QString edittextboxpro::linetext() const
{
    // While newline is being emitted this is the line just finished; at other times it is the
    // caret's line.
    return QString::fromUtf8(linebytes(endedline_ >= 0 ? endedline_ : currentline() - 1));
}

QWidget *edittextboxpro::windowhandle() const { return view_; }

// ---- settings ----

void edittextboxpro::applyfont()
{
    // Sizes below 1 are raised to 1. The margin is measured again at the end because its width
    // depends on the font.
    const QFont font = namedfont(fontname_, std::max(fontsize_, 1));
    lexer_->setDefaultFont(font);
    lexer_->setFont(font);
    view_->setMarginsFont(font);
    updatelinenumberwidth();
}

void edittextboxpro::updatelinenumberwidth()
{
    if (!linenumbers_) {
        view_->setMarginWidth(0, 0);
        return;
    }
    // Room for at least three digits and one more as spacing: 250 lines give the width of "9999",
    // 1200 lines that of "99999".
    const int digits = std::max(3, static_cast<int>(QString::number(view_->lines()).size()));
    view_->setMarginWidth(0, QString(digits + 1, '9'));
}

void edittextboxpro::setfontname(const QString &name)
{
    fontname_ = name;
    applyfont();
}

void edittextboxpro::setfontsize(int32_t size)
{
    fontsize_ = size;
    applyfont();
}

void edittextboxpro::setcoloring(bool on)
{
    lexer_->setcoloring(on);
    restyle();
}

void edittextboxpro::setlinenumbers(bool on)
{
    linenumbers_ = on;
    updatelinenumberwidth();
}

void edittextboxpro::setautoformat(bool on) { autoformat_ = on; }

void edittextboxpro::setautocase(bool on) { autocase_ = on; }

void edittextboxpro::settabsize(int32_t size) { view_->setTabWidth(std::max(size, 1)); }

void edittextboxpro::setundolevels(int32_t levels)
{
    // A negative limit counts as 0, which makes undo and redo do nothing. A lower limit takes
    // effect at once by cutting down the steps already counted.
    undolevels_ = std::max(levels, 0);
    undodepth_ = std::min(undodepth_, undolevels_);
    view_->send(sci::SCI_SETUNDOCOLLECTION, undolevels_ > 0 ? 1 : 0);
}

void edittextboxpro::setwheelstep(int32_t lines) { wheelstep_ = lines; }

void edittextboxpro::setcommentspace(int32_t blanks) { commentspace_ = blanks; }

void edittextboxpro::setseparatorwidth(int32_t blanks)
{
    // The separators are drawn over the text and are not part of it, so a repaint is enough.
    separatorwidth_ = blanks;
    view_->viewport()->update();
}

void edittextboxpro::setbackgroundcolor(int32_t color)
{
    const QColor paper = colorof(color);
    // The paper is set for the lexer's default, its styles and Scintilla's default style, so that
    // the area beside and below the text matches the lines.
    lexer_->setDefaultPaper(paper);
    lexer_->setPaper(paper);
    view_->SendScintilla(sci::SCI_STYLESETBACK, static_cast<unsigned long>(QsciScintillaBase::STYLE_DEFAULT), paper);
    showerrormark();
}

void edittextboxpro::settextcolor(int32_t color)
{
    lexer_->setDefaultColor(colorof(color));
    lexer_->setColor(colorof(color), edittextboxprolexer::plainstyle);
    // The caret takes the text colour and so stays visible on a paper chosen to suit the text.
    view_->setCaretForegroundColor(colorof(color));
    showerrormark();
}

void edittextboxpro::setkeywordcolor(int32_t color)
{
    lexer_->setColor(colorof(color), edittextboxprolexer::keywordstyle);
    showerrormark();
    // The separators are drawn in the keyword colour and need a repaint of their own.
    view_->viewport()->update();
}

void edittextboxpro::setstringcolor(int32_t color)
{
    lexer_->setColor(colorof(color), edittextboxprolexer::textstyle);
    showerrormark();
}

void edittextboxpro::setcommentcolor(int32_t color)
{
    lexer_->setColor(colorof(color), edittextboxprolexer::commentstyle);
    showerrormark();
}

void edittextboxpro::setasmcolor(int32_t color)
{
    lexer_->setColor(colorof(color), edittextboxprolexer::inlineasmstyle);
    showerrormark();
}

void edittextboxpro::seterrorcolor(int32_t color)
{
    errorcolor_ = color;
    showerrormark();
}

void edittextboxpro::showerrormark()
{
    // The mark lies behind the whole line, where a text of any of these styles may stand, so each
    // of their colours has a say in its strength.
    std::vector<QColor> texts;
    for (const int style : {edittextboxprolexer::plainstyle, edittextboxprolexer::keywordstyle,
                            edittextboxprolexer::commentstyle, edittextboxprolexer::textstyle,
                            edittextboxprolexer::inlineasmstyle})
        texts.push_back(lexer_->color(style));
    view_->setMarkerBackgroundColor(errormarkcolor(colorof(errorcolor_), lexer_->defaultPaper(), texts), errormarker);
}

void edittextboxpro::setlinenumbersbackcolor(int32_t color) { view_->setMarginsBackgroundColor(colorof(color)); }

void edittextboxpro::setlinenumberstextcolor(int32_t color) { view_->setMarginsForegroundColor(colorof(color)); }

// ---- events of the view ----

// Reported before each change. Scintilla joins a run of typing into one
// undo step without saying where a step begins, so every change the user
// makes counts as a step of its own: the count only caps how far undo goes
// back, and each step is counted at least once.
void edittextboxpro::useraction(int modificationtype)
{
    if (!(modificationtype & (sci::SC_MOD_BEFOREINSERT | sci::SC_MOD_BEFOREDELETE)))
        return;
    // Only changes flagged as the user's add an undo step; the counter and the modified flag below
    // follow every reported change.
    if (modificationtype & sci::SC_PERFORMED_USER)
        undodepth_ = std::min(undodepth_ + 1, undolevels_);
    ++modifications_;
    modified_ = true;
    if (!linenumberwidthdue_) {
        // The change itself is still to come: the margin follows it later.
        linenumberwidthdue_ = true;
        // Runs once control is back in the event loop, when the line count is up to date. The flag
        // folds a burst of changes into one update, and passing this as context drops the call if
        // the control is gone by then.
        QTimer::singleShot(0, this, [this] {
            linenumberwidthdue_ = false;
            updatelinenumberwidth();
        });
    }
}

// One undoable change made without change reports.
void edittextboxpro::noteedit()
{
    undodepth_ = std::min(undodepth_ + 1, undolevels_);
    notechange();
}

// A change made without change reports, whether undoable or not.
void edittextboxpro::notechange()
{
    ++modifications_;
    modified_ = true;
    updatelinenumberwidth();
}

// A keyword that the user has just finished typing takes its spelling.
void edittextboxpro::fixkeywordbefore(long position)
{
    const int line = static_cast<int>(view_->send(sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    const long linestart = view_->send(sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const std::string bytes = linebytes(line);
    // The scanned segments count from the start of the line, so the position is made relative to
    // it.
    const auto offset = static_cast<std::size_t>(position - linestart);
    for (const linesegment &segment : scanline(bytes, mode_)) {
        // Only a word that ends exactly at the position qualifies; a segment of another kind
        // ending there is left as typed.
        if (segment.end != offset || segment.part != linepart::word)
            continue;
        const std::string word = bytes.substr(segment.begin, segment.end - segment.begin);
        const auto found = keywords_.find(asciilower(word));
        if (found != keywords_.end() && found->second != word)
            replacerange(linestart + static_cast<long>(segment.begin), position, found->second);
    }
}

void edittextboxpro::characteradded(int character)
{
    // A word character means the word is still growing, and line breaks are dealt with in
    // keypressed.
    if (!autocase_ || character == '\r' || character == '\n' || iswordbyte(character))
        return;
    // The caret already stands behind the typed character, so the word ends one character before
    // it. After "print(" that is the place before the bracket.
    fixkeywordbefore(view_->send(sci::SCI_POSITIONBEFORE, static_cast<unsigned long>(view_->send(sci::SCI_GETCURRENTPOS))));
}

void edittextboxpro::keypressed(int key, Qt::KeyboardModifiers modifiers, bool textchanged)
{
    if (isbreakkey(key) && textchanged) {
        // A typed line break ends the run of typing that one undo takes back.
        view_->send(sci::SCI_BEGINUNDOACTION);
        view_->send(sci::SCI_ENDUNDOACTION);
        const int ended = currentline() - 2;
        if (ended >= 0) {
            if (autocase_)
                fixkeywordbefore(view_->send(sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(ended)));
            if (autoformat_)
                formatlines(ended, ended, autocase_);
            // Set only around the signal, so that a receiver calling linetext gets the finished
            // line, with its spelling and format already corrected.
            endedline_ = ended;
            emit newline();
            endedline_ = -1;
        }
    }
    emit keyevent(key, shiftcode(modifiers));
}

// BASIC: a line above each procedure and function head.
void edittextboxpro::paintseparators()
{
    if (mode_ != basicmode || separatorwidth_ <= 0)
        return;
    QPainter painter(view_->viewport());
    painter.setPen(lexer_->color(edittextboxprolexer::keywordstyle));
    const long blank = view_->SendScintilla(sci::SCI_TEXTWIDTH, static_cast<uintptr_t>(QsciScintillaBase::STYLE_DEFAULT), " ");
    // The width counts blanks of the default style and is capped at 1000 of them.
    const long length = blank * std::min(separatorwidth_, 1000);
    const long first = view_->send(sci::SCI_GETFIRSTVISIBLELINE);
    // One line more than fits, so that a line cut off at the lower edge gets its separator too.
    const long shown = view_->send(sci::SCI_LINESONSCREEN) + 1;
    for (long visible = first; visible <= first + shown; ++visible) {
        // Rows on the screen and lines of the document can differ, so each row is translated
        // before its text is read.
        const long line = view_->send(sci::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(visible));
        if (line >= view_->lines())
            break;
        const std::string head = asciilower(linebytes(static_cast<int>(line)));
        const std::size_t start = head.find_first_not_of(" \t");
        // The blank after the word is part of the test, so a name that merely begins with "proc"
        // does not match. Indentation and case don't matter, as the line was lowered and its
        // leading blanks and tabs skipped.
        if (start == std::string::npos ||
            !(head.compare(start, 5, "proc ") == 0 || head.compare(start, 9, "function ") == 0))
            continue;
        const long position = view_->send(sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        // Measured at the start of the line, so the separator moves along when the text is
        // scrolled sideways; y is the upper edge of the line.
        const int x = static_cast<int>(view_->send(sci::SCI_POINTXFROMPOSITION, 0, position));
        const int y = static_cast<int>(view_->send(sci::SCI_POINTYFROMPOSITION, 0, position));
        painter.drawLine(x, y, x + static_cast<int>(length), y);
    }
}

} // namespace kestrel
