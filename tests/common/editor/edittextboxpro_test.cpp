/*
 * Drives the editor widget with simulated keys, mouse and wheel events and with its own methods,
 * then checks the text, caret, styles, margin, signals and saved bytes that result. Text goes in
 * by typed keys, by insertion at the caret or from files written to a temporary folder. Styles,
 * margin widths and scroll positions are read from the Scintilla view inside the editor. The last
 * test grabs the painted view and compares pixel colours by their contrast.
 */
#include "common/editor/edittextboxpro.h"

#include "asm/asmkeywords.h"
#include "common/editor/edittextboxprolexer.h"
#include "tests/support/widgettest.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace kestrel;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder and a
// new editor. The editor is declared after the folder and is therefore destroyed first, before the
// files are removed.
class EditTextBoxPro : public ::testing::Test {
protected:
    // The window is shown and made active before the inner widget gets the focus, because a widget
    // in an inactive window does not receive the focus until that window becomes active.
    void SetUp() override
    {
        editor.resize(400, 300);
        editor.show();
        QApplication::setActiveWindow(&editor);
        editor.windowhandle()->setFocus();
    }

    // The cast is unchecked: it holds only as long as windowhandle() returns the Scintilla widget
    // itself and not a container around it.
    QsciScintilla *view() const { return static_cast<QsciScintilla *>(editor.windowhandle()); }

    void type(const char *keys) { QTest::keyClicks(editor.windowhandle(), keys); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(editor.windowhandle(), key, modifiers);
    }

    // Writes the bytes as they are, without text mode, so line breaks are not translated. An
    // existing file of that name is overwritten. The file is closed when the function returns, so
    // the caller can load the path at once.
    QString file(const char *name, const QByteArray &bytes) const
    {
        const QString path = folder.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return path;
    }

    static QByteArray bytesof(const QString &path)
    {
        QFile in(path);
        in.open(QIODevice::ReadOnly);
        return in.readAll();
    }

    // The style of the character at the byte position, with styling brought up to date.
    int styleat(long position) const
    {
        // SCI_GETSTYLEAT only reads the stored style, and styling is normally done as text is
        // displayed. Colourising from 0 to -1, the end of the document, first brings every
        // position up to date.
        view()->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
        return static_cast<int>(view()->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(position)));
    }

    QTemporaryDir folder;
    edittextboxpro editor;
};

TEST_F(EditTextBoxPro, AnInsertionLeavesTheCaretAfterTheInsertedText)
{
    type("MOV A,B");
    // Home puts the caret at column 0, so the two tabs go in before MOV. A caret left in front of
    // them would give X, two tabs, then MOV A,B.
    press(Qt::Key_Home);
    editor.inserttext("\t\t");
    type("X");
    EXPECT_EQ(editor.text(), "\t\tXMOV A,B");
    EXPECT_TRUE(editor.modified());
}

TEST_F(EditTextBoxPro, TheNewLineEventSeesTheEndedLineAndInsertsAtTheStartOfTheNewOne)
{
    QStringList ended;
    // While the signal is raised, linetext() still gives the line that was ended, but inserttext()
    // already writes into the new one. The handler relies on both to carry the indentation over.
    QObject::connect(&editor, &edittextboxpro::newline, [&] {
        const QString line = editor.linetext();
        ended.append(line);
        qsizetype tabs = 0;
        // The size is tested first, so a line of tabs only, or an empty one, is not indexed past
        // its end.
        while (tabs < line.size() && line[tabs] == '\t')
            ++tabs;
        editor.inserttext(QString(tabs, '\t'));
    });
    editor.inserttext("\t\tMOV A,B");
    press(Qt::Key_Return);
    type("NOP");
    EXPECT_EQ(editor.text(), "\t\tMOV A,B\r\n\t\tNOP");
    EXPECT_EQ(editor.linetext(), "\t\tNOP");

    // A break inside a line ends its first part.
    press(Qt::Key_Left);
    // The caret stands between O and P. The handler sees two tabs and NO, and its two tabs land in
    // front of the P that moved down.
    press(Qt::Key_Return);
    EXPECT_EQ(ended, QStringList({"\t\tMOV A,B", "\t\tNO"}));
    EXPECT_EQ(editor.text(), "\t\tMOV A,B\r\n\t\tNO\r\n\t\tP");

    // Enter in a read-only editor types nothing and raises nothing.
    editor.setreadonly(true);
    press(Qt::Key_Return);
    EXPECT_EQ(ended.size(), 2);
}

TEST_F(EditTextBoxPro, FindNextSearchesOnFromTheCaretAndLeavesItWhenNothingIsFound)
{
    editor.inserttext("MOV A,B\r\nMVI B,5\r\nmov c,d");
    // The insertion left the caret at the end of the text, from where a forward search would find
    // nothing.
    editor.gotoline(1);
    EXPECT_TRUE(editor.findnext("mov"));
    EXPECT_EQ(editor.currentline(), 1);
    EXPECT_EQ(editor.wordatcaret(), "MOV");
    EXPECT_TRUE(editor.findnext("MOV"));
    EXPECT_EQ(editor.currentline(), 3);
    EXPECT_EQ(editor.wordatcaret(), "mov");

    const long caret = view()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    EXPECT_FALSE(editor.findnext("mov"));
    EXPECT_FALSE(editor.findnext("JMP"));
    EXPECT_FALSE(editor.findnext(""));
    EXPECT_EQ(view()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), caret);
    EXPECT_EQ(editor.wordatcaret(), "mov"); // still selected

    // scrolltoline sets where the next search starts.
    editor.scrolltoline(2);
    EXPECT_TRUE(editor.findnext("b"));
    EXPECT_EQ(editor.currentline(), 2);
}

TEST_F(EditTextBoxPro, TextJoinsTheLinesWithCrLfWhateverTheyEndIn)
{
    type("A");
    press(Qt::Key_Return);
    type("B");
    EXPECT_EQ(editor.text(), "A\r\nB");

    // The file mixes LF, a lone CR and CR LF. Each counts as one break, and the break at the end
    // is kept as a final CR LF.
    ASSERT_TRUE(editor.loadfile(file("mixed.asm", "a\nb\rc\r\nd\n")));
    EXPECT_EQ(editor.text(), "a\r\nb\r\nc\r\nd\r\n");
    EXPECT_FALSE(editor.isempty());
    editor.cleartext();
    EXPECT_TRUE(editor.isempty());
    EXPECT_EQ(editor.text(), "");
}

TEST_F(EditTextBoxPro, AFileLoadedAndSavedUnchangedKeepsItsBytes)
{
    // The samples cover CR LF, LF and lone CR breaks, valid UTF-8, bytes that are not valid UTF-8,
    // a byte order mark and a last line without a break. The sample with a NUL states its length
    // of 10, since a plain C string would end at the NUL.
    const QByteArray files[] = {
        "\tMVI A,5\r\n\tHLT\r\n",
        "\tMVI A,5\n\tHLT\n",
        "; caf\xC3\xA9 \xE2\x82\xAC\r\n\tNOP",
        "; caf\xE9\r\n\tNOP\r\n",
        "; caf\xE9\n\tNOP",
        "\xEF\xBB\xBF; marked\r\n",
        "old\rmac\r",
        QByteArray("nul\0byte\r\n", 10),
    };
    for (const QByteArray &bytes : files) {
        // One editor loads all samples in turn, so each load must replace the encoding and line
        // break style kept from the file before.
        ASSERT_TRUE(editor.loadfile(file("in.asm", bytes)));
        EXPECT_FALSE(editor.modified());
        const QString out = folder.filePath("out.asm");
        ASSERT_TRUE(editor.savefile(out));
        EXPECT_FALSE(editor.modified());
        EXPECT_EQ(bytesof(out), bytes) << bytes.toHex().constData();
    }
}

TEST_F(EditTextBoxPro, TypedLineBreaksFollowTheFileAndNothingTypedIsLost)
{
    ASSERT_TRUE(editor.loadfile(file("unix.asm", "; caf\xE9\nNOP\n")));
    // Loading leaves the caret on the first line, so End goes behind the comment there.
    press(Qt::Key_End);
    type(" x");
    press(Qt::Key_Return);
    // The file was read as Latin-1, which has no code for this character. The whole text is then
    // saved as UTF-8, so the single byte E9 comes out as C3 A9, while the typed break becomes LF
    // like those of the file.
    editor.inserttext(QString(QChar(0x20AC))); // beyond Latin-1
    EXPECT_TRUE(editor.modified());
    const QString out = folder.filePath("out.asm");
    ASSERT_TRUE(editor.savefile(out));
    EXPECT_EQ(bytesof(out), "; caf\xC3\xA9 x\n\xE2\x82\xAC\nNOP\n");

    // A failed save reports it and leaves the text modified.
    type("y");
    EXPECT_FALSE(editor.savefile(folder.filePath("missing/out.asm")));
    EXPECT_TRUE(editor.modified());
    // A failed load leaves the current text in place, including the y just typed.
    EXPECT_FALSE(editor.loadfile(folder.filePath("none.asm")));
    EXPECT_TRUE(editor.text().contains("y"));
}

TEST_F(EditTextBoxPro, TheAssemblerKeywordsGetTheKeywordStyleAndColour)
{
    editor.setmode(assemblermode);
    // Colours are given with blue in the high byte: 150 * 65536 is 0x960000, which the lexer must
    // turn into QColor(0, 0, 150).
    editor.setkeywordcolor(150 * 65536);
    initasmkeywords(&editor);
    // The keywords must stay with the editor after this call, as the style checks below come
    // later.
    closeasmkeywords();

    const QString all = builtinasmkeywords().join("\r\n");
    editor.inserttext(all);
    long position = 0;
    for (const QString &word : builtinasmkeywords()) {
        EXPECT_EQ(styleat(position), edittextboxprolexer::keywordstyle) << word.toStdString();
        // The 2 steps over the CR LF between the words. Positions are bytes, so this counts on
        // keywords with one byte per character.
        position += word.size() + 2;
    }

    editor.cleartext();
    // The same word appears as an instruction at byte 6, in the comment at 16 and inside quotes at
    // 26. The searches below are case-sensitive, so "MOV" finds the quoted one.
    const QByteArray line = "loop: mov a,b ; mov\r\n\tDB \"MOV\"";
    editor.inserttext(QString::fromLatin1(line));
    EXPECT_EQ(styleat(line.indexOf("loop")), edittextboxprolexer::plainstyle);
    EXPECT_EQ(styleat(line.indexOf("mov")), edittextboxprolexer::keywordstyle);
    EXPECT_EQ(styleat(line.lastIndexOf("mov")), edittextboxprolexer::commentstyle);
    EXPECT_EQ(styleat(line.indexOf("DB")), edittextboxprolexer::keywordstyle);
    EXPECT_EQ(styleat(line.indexOf("MOV")), edittextboxprolexer::plainstyle);
    EXPECT_EQ(view()->lexer()->color(edittextboxprolexer::keywordstyle), QColor(0, 0, 150));

    // Without colouring, and after resetkeywords, nothing is a keyword.
    editor.setcoloring(false);
    EXPECT_EQ(styleat(line.indexOf("mov")), edittextboxprolexer::plainstyle);
    // Colouring is switched on again first, so that the plain style below can only come from
    // resetkeywords().
    editor.setcoloring(true);
    editor.resetkeywords();
    EXPECT_EQ(styleat(line.indexOf("mov")), edittextboxprolexer::plainstyle);
    resetasmkeywords();
}

TEST_F(EditTextBoxPro, BasicModeColoursTextsCommentsAndAssemblerLines)
{
    editor.setmode(basicmode);
    editor.addkeyword("Print");
    // The apostrophe at byte 8 is inside quotes and must not start a comment; the one at byte 12
    // does. The keyword was added as Print and is matched without regard to case.
    const QByteArray text = "print \"a'b\" ' c\r\nASM: MVI A,5";
    editor.inserttext(QString::fromLatin1(text));
    EXPECT_EQ(styleat(text.indexOf("print")), edittextboxprolexer::keywordstyle);
    EXPECT_EQ(styleat(text.indexOf("a'b")), edittextboxprolexer::textstyle);
    EXPECT_EQ(styleat(text.indexOf("' c")), edittextboxprolexer::commentstyle);
    EXPECT_EQ(styleat(text.indexOf("MVI")), edittextboxprolexer::inlineasmstyle);
}

TEST_F(EditTextBoxPro, UndoGoesBackAtMostTheUndoLevels)
{
    // Four changes follow, but only the last two can be undone: d goes back to c, then to b, and
    // the third undo does nothing. The undo() method and Ctrl+Z draw on the same steps.
    editor.setundolevels(2);
    editor.inserttext("a");
    editor.replaceall("a", "b");
    editor.replaceall("b", "c");
    editor.replaceall("c", "d");
    editor.undo();
    EXPECT_EQ(editor.text(), "c");
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.text(), "b");
    editor.undo();
    EXPECT_EQ(editor.text(), "b");

    // With no undo levels nothing is undone, and a change still counts as one.
    editor.cleartext();
    editor.setundolevels(0);
    type("MOV");
    EXPECT_TRUE(editor.modified());
    editor.undo();
    EXPECT_EQ(editor.text(), "MOV");
}

TEST_F(EditTextBoxPro, ReplaceAllCountsTheReplacementsAndUndoesAsOneStep)
{
    editor.inserttext("mov a,b\r\nMOV c,d\r\nmovx");
    // Case is ignored and parts of words count too, so movx is the third replacement.
    EXPECT_EQ(editor.replaceall("mov", "MVI"), 3);
    EXPECT_EQ(editor.text(), "MVI a,b\r\nMVI c,d\r\nMVIx");
    EXPECT_EQ(editor.replaceall("x", "xx"), 1); // the replacement is not searched again
    // A replacement that finds nothing must not add an undo step. The first undo below turns xx
    // back into x and the second restores all three words with their old case; an extra step would
    // leave MVI in the text.
    EXPECT_EQ(editor.replaceall("JMP", "CALL"), 0);
    editor.undo();
    editor.undo();
    EXPECT_EQ(editor.text(), "mov a,b\r\nMOV c,d\r\nmovx");
}

TEST_F(EditTextBoxPro, OneUndoTakesBackOneTypedLineAtMost)
{
    type("MOV A,B");
    press(Qt::Key_Return);
    type("NOP");
    press(Qt::Key_Return);
    type("HLT");
    // A step holds the letters of one line together with the Enter that ended it. The first undo
    // removes HLT, the second NOP and its break, the third the rest.
    const char *const steps[] = {"MOV A,B\r\nNOP\r\n", "MOV A,B\r\n", ""};
    for (const char *expected : steps) {
        press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(editor.text(), expected);
    }
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor.text(), "MOV A,B\r\n");

    // Within a line, the letters typed and rubbed out in turn are steps of their own.
    editor.cleartext();
    type("JMP");
    // Rubbing out the P starts a new step. The first undo brings the P back, the second takes away
    // the three letters typed in a row.
    press(Qt::Key_Backspace);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.text(), "JMP");
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.text(), "");
}

TEST_F(EditTextBoxPro, UndoAndRedoOfAReplaceAllOverALongTextRestoreEveryPlace)
{
    QByteArray source;
    for (int line = 0; line < 20000; ++line)
        source += "\tMVI A,'x' ; comment " + QByteArray::number(line) + "\r\n";
    ASSERT_TRUE(editor.loadfile(file("long.asm", source)));
    // text() gives CR LF breaks whatever the file holds, so the comparisons below are made between
    // two results of text() and not with the source bytes.
    const QString original = editor.text();
    ASSERT_EQ(editor.replaceall("comment", "remark"), 20000);
    const QString replaced = editor.text();
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.text(), original);
    // Undoing back to the loaded text does not clear the modified state.
    EXPECT_TRUE(editor.modified());
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor.text(), replaced);

    // Typing at the end still counts as a change, and undoes as such.
    ASSERT_TRUE(editor.savefile(folder.filePath("saved.asm")));
    // The source ends in a line break, so the caret goes to an empty last line and NOP becomes the
    // very end of the text.
    press(Qt::Key_End, Qt::ControlModifier);
    type("NOP");
    EXPECT_TRUE(editor.modified());
    EXPECT_EQ(editor.text(), replaced + "NOP");
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.text(), replaced);
}

TEST_F(EditTextBoxPro, TheLineNumbersWidenAsTypedLinesAddADigit)
{
    // 998 breaks make 999 lines, the most that three digits can number. Two more breaks give 1001
    // lines and need a fourth digit.
    ASSERT_TRUE(editor.loadfile(file("lines.asm", QByteArray(998, '\n'))));
    // Pending events are handled before the width is read, so a margin update that is still queued
    // is included.
    QCoreApplication::processEvents();
    const int narrow = view()->marginWidth(0);
    press(Qt::Key_End, Qt::ControlModifier);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_GT(view()->marginWidth(0), narrow);
    press(Qt::Key_Z, Qt::ControlModifier);
    press(Qt::Key_Z, Qt::ControlModifier);
    // Here no events are processed first: the margin must be narrow again as soon as the undo
    // returns.
    EXPECT_EQ(view()->marginWidth(0), narrow);
}

TEST_F(EditTextBoxPro, MarksAreVisitedInTurnAndLinesAreKeptWithinTheText)
{
    editor.inserttext("1\r\n2\r\n3\r\n4\r\n5");
    editor.markline(2);
    editor.markline(4);
    editor.markline(99);
    editor.gotoline(1);
    editor.nextmark();
    EXPECT_EQ(editor.currentline(), 2);
    editor.nextmark();
    EXPECT_EQ(editor.currentline(), 4);
    editor.nextmark();
    EXPECT_EQ(editor.currentline(), 2);
    editor.clearmarks();
    // Without marks the caret stays where it is.
    editor.nextmark();
    EXPECT_EQ(editor.currentline(), 2);

    editor.gotoline(0);
    // Line numbers start at 1. A number below that leads to the first line, one beyond the end to
    // the last line, for scrolltoline() too.
    EXPECT_EQ(editor.currentline(), 1);
    editor.gotoline(99);
    EXPECT_EQ(editor.currentline(), 5);
    editor.scrolltoline(1);
    EXPECT_EQ(editor.currentline(), 1);
    editor.scrolltoline(1000000);
    EXPECT_EQ(editor.currentline(), 5);
    EXPECT_EQ(editor.linetext(), "5");
}

TEST_F(EditTextBoxPro, FormatTextAndTypingGiveKeywordsTheirSpelling)
{
    editor.setmode(basicmode);
    for (const char *word : {"Dim", "As", "Integer"})
        editor.addkeyword(word);
    editor.inserttext("dim x as integer    ' x   \r\nx = 1   ");
    editor.formattext();
    // Keywords take the spelling they were added with, the four spaces before the comment shrink
    // to two, and spaces at line ends go. The name x stays as it was.
    EXPECT_EQ(editor.text(), "Dim x As Integer  ' x\r\nx = 1");

    editor.cleartext();
    editor.setautocase(true);
    editor.setautoformat(true);
    type("dim y as integer   'y");
    press(Qt::Key_Return);
    type("dim");
    // The line is formatted when Enter ends it. The second dim is on a line not yet ended and
    // keeps its lower case.
    EXPECT_EQ(editor.text(), "Dim y As Integer  'y\r\ndim");
}

TEST_F(EditTextBoxPro, MouseAndKeyEventsReachTheWindow)
{
    QSignalSpy pressed(&editor, &edittextboxpro::mousebutton);
    QSignalSpy released(&editor, &edittextboxpro::mouseclick);
    QSignalSpy keys(&editor, &edittextboxpro::keyevent);
    QWidget *viewport = view()->viewport();
    QTest::mousePress(viewport, Qt::RightButton, Qt::ShiftModifier, QPoint(50, 10));
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::ShiftModifier, QPoint(50, 10));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(60, 10));
    // The signals give positions relative to the whole view, while the events are sent to the
    // viewport inside it, so the expected points are mapped.
    const QPoint right = viewport->mapTo(view(), QPoint(50, 10));
    const QPoint left = viewport->mapTo(view(), QPoint(60, 10));
    ASSERT_EQ(pressed.size(), 2);
    // The arguments are button, modifiers, x and y. The right button is 2 and the left 1; Shift is
    // 1, and Ctrl is 2 in the key events below.
    EXPECT_EQ(pressed[0], QVariantList({2, 1, right.x(), right.y()}));
    EXPECT_EQ(pressed[1][0], 1);
    ASSERT_EQ(released.size(), 2);
    EXPECT_EQ(released[1], QVariantList({1, 0, left.x(), left.y()}));
    type("a");
    press(Qt::Key_F1, Qt::ControlModifier);
    // QTest presses the Ctrl key itself before F1, which may raise an event of its own. Hence only
    // the first and last events are compared.
    ASSERT_GE(keys.size(), 2);
    EXPECT_EQ(keys.first(), QVariantList({int(Qt::Key_A), 0}));
    EXPECT_EQ(keys.last(), QVariantList({int(Qt::Key_F1), 2}));
}

TEST_F(EditTextBoxPro, TheWheelScrollsOnlyThroughTheWindowInWheelSteps)
{
    QString lines;
    for (int i = 1; i <= 200; ++i)
        lines += QString::number(i) + "\r\n";
    editor.inserttext(lines);
    editor.gotoline(1);
    editor.setwheelstep(7);
    const QPoint centre = view()->viewport()->rect().center();
    // The angle of -120 is one notch of a usual wheel, turned towards the user.
    QWheelEvent turn(centre, view()->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view()->viewport(), &turn);
    // The view must not scroll by itself on a wheel event; only scrolldown() and scrollup() move
    // it, by 7 lines a call: 0, 7, 14 and back to 7.
    EXPECT_EQ(view()->firstVisibleLine(), 0);
    editor.scrolldown();
    editor.scrolldown();
    EXPECT_EQ(view()->firstVisibleLine(), 14);
    editor.scrollup();
    EXPECT_EQ(view()->firstVisibleLine(), 7);
}

TEST_F(EditTextBoxPro, ItsCourierNewFallsBackToAFixedPitchFont)
{
    const QFont font = view()->lexer()->font(edittextboxprolexer::plainstyle);
    // The pitch is checked and not the family, since Courier New may not be installed. QFontInfo
    // names the font really used when the check fails.
    EXPECT_TRUE(kestreltest::fixedpitch(font)) << QFontInfo(font).family().toStdString();
}

} // namespace

namespace {

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. The channels are
// converted to linear light before they are weighted.
double luminanceof(const QColor &color)
{
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

// The lighter colour goes on top, so the order of the arguments does not matter. The result runs
// from 1 for equal colours to 21 for black on white: 1.05 / 0.05.
double contrastof(const QColor &one, const QColor &other)
{
    const double first = luminanceof(one);
    const double second = luminanceof(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The colour painted right of a line's text, in the editor as shown.
QColor lineback(QsciScintilla *view, int line)
{
    // Samples the pixel 10 from the right edge at half the line's height, so the line's text must
    // be too short to reach it. Lines count from 0 here, unlike in markline().
    const QImage shot = view->viewport()->grab().toImage();
    const int y = static_cast<int>(view->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL,
                                                       view->positionFromLineIndex(line, 0)))
                  + view->textHeight(line) / 2;
    return shot.pixelColor(shot.width() - 10, y);
}

} // namespace

// An error line's mark shows in the error colour, light enough that every
// text colour stays readable on it (4.5 to 1, or most of the contrast of a
// text that has less on the paper), also for a dark error colour.
TEST_F(EditTextBoxPro, AnErrorLinesMarkKeepsItsTextReadable)
{
    editor.inserttext("1\r\n2\r\n3");
    editor.markline(2);
    // The colours have red in the low byte: pure red, a dark blue and black. The mark is set
    // before the colour changes, so an existing mark must take on each new colour.
    for (const int32_t error : {0x0000FF, 0x800000, 0x000000}) {
        editor.seterrorcolor(error);
        QApplication::processEvents();
        const QColor paper = lineback(view(), 0);
        const QColor mark = lineback(view(), 1);
        EXPECT_NE(mark, paper) << error;
        for (const int32_t text : {0x000000, 0x960000, 0x000096, 0x009600, 0x969600}) {
            const QColor ink(text & 0xFF, (text >> 8) & 0xFF, (text >> 16) & 0xFF);
            // A text with a contrast of 10 on the paper needs 4.5 on the mark, since 0.85 * 10 is
            // more; one with only 4 needs 3.4.
            EXPECT_GE(contrastof(mark, ink), std::min(4.5, 0.85 * contrastof(paper, ink))) << error << " " << text;
        }
    }
}
