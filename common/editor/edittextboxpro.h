// The syntax-colouring code editor of the assembler and BASIC windows.
//
// Lines are numbered from 1. The text keeps the line ends and the encoding
// of the file it was loaded from, so saving an unchanged text writes the
// same bytes; text() gives the lines joined by CR LF whatever they end in.
// New text and typed line breaks use CR LF until a file says otherwise.
// Colours are red + 256 * green + 65536 * blue.
//
// The control does not scroll on mouse-wheel turns by itself: its window
// passes them on with scrolldown and scrollup, one wheel step each.
#pragma once

#include "common/editor/editorlinerules.h"
#include "common/editor/textfilecodec.h"
#include "common/keywordsink.h"

#include <QWidget>

#include <cstdint>

namespace kestrel {

class edittextboxproview;
class edittextboxprolexer;

class edittextboxpro : public QWidget, public keywordsink {
    Q_OBJECT

public:
    explicit edittextboxpro(QWidget *parent = nullptr);
    ~edittextboxpro() override;

    // Error marks.
    void clearmarks();
    void markline(int line); // a line beyond the text is not marked
    void nextmark();         // after the last mark, the first one again

    // The whole text. loadfile and savefile report a file that could not be
    // read or written with false and then leave the text as it was; after
    // each of the three, modified is false.
    void cleartext();
    bool loadfile(const QString &path);
    bool savefile(const QString &path);

    // The words coloured as keywords (compared without regard to case).
    void resetkeywords();
    void addkeyword(const QString &word) override;

    void copy();
    void cut();
    void paste();
    void undo();
    // Removes blanks at line ends and gives keywords their spelling; in
    // BASIC mode a comment after code gets commentspace blanks before it.
    void formattext();
    // Inserts at the caret and leaves the caret after the inserted text.
    void inserttext(const QString &text);
    // Puts the text in place of the selection, as a paste does (at the caret
    // when nothing is selected), and leaves the caret after it.
    void replaceselection(const QString &text);
    // The selected text, else the word at the caret.
    QString wordatcaret() const;
    // Searches forward from the caret, without regard to case, and selects
    // the occurrence found; when there is none the caret and the selection
    // stay as they are and the result is false.
    bool findnext(const QString &text);
    // Replaces every occurrence (found as findnext finds them) as one undo
    // step; the number replaced.
    int replaceall(const QString &find, const QString &replacement);

    int currentline() const;
    void gotoline(int line);     // caret to the start of the line, line shown
    void scrolltoline(int line); // line shown at the top, caret to its start; beyond the text: the end
    void scrolldown();
    void scrollup();

    QString text() const;
    bool isempty() const;
    bool modified() const;
    void setreadonly(bool on);
    void setenabled(bool on);
    void setmode(int32_t mode); // basicmode or assemblermode
    // The caret's line; while newline is raised, the line just ended.
    QString linetext() const;
    // The editing widget itself: it has the keyboard focus and gets the wheel.
    QWidget *windowhandle() const;

    // Editor settings.
    void setfontname(const QString &name);
    void setfontsize(int32_t size);
    void setcoloring(bool on);
    void setlinenumbers(bool on);
    void setautoformat(bool on); // a line ended with Enter is formatted as by formattext
    void setautocase(bool on);   // a typed keyword takes its spelling when the word ends
    void settabsize(int32_t size);
    void setundolevels(int32_t levels); // 0: no undo
    void setwheelstep(int32_t lines);
    void setcommentspace(int32_t blanks);
    void setseparatorwidth(int32_t blanks); // BASIC: the line above each Proc and Function
    void setbackgroundcolor(int32_t color);
    void settextcolor(int32_t color);
    void setkeywordcolor(int32_t color);
    void setstringcolor(int32_t color);
    void setcommentcolor(int32_t color);
    void setasmcolor(int32_t color);
    void seterrorcolor(int32_t color);
    void setlinenumbersbackcolor(int32_t color);
    void setlinenumberstextcolor(int32_t color);

signals:
    // Buttons 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt;
    // x and y in pixels within windowhandle().
    void mousebutton(int button, int shift, int x, int y); // a button pressed
    void mouseclick(int button, int shift, int x, int y);  // a button released
    void keyevent(int keycode, int shift);                 // a key handled (Qt key code)
    // A line break typed: linetext gives the ended line and inserttext
    // writes at the start of the new one.
    void newline();

private:
    friend class edittextboxproview;

    void showerrormark();

    QByteArray documentbytes() const;
    QString documenttext() const;
    std::string rangebytes(long start, long end) const;
    std::string linebytes(int line) const; // 0-based, without its line end
    void replacedocument(const QString &text);
    void restyle();
    void updatelinenumberwidth();
    void formatlines(int first, int last, bool fixcase);
    void redo();
    void fixkeywordbefore(long position);
    void replacerange(long start, long end, const std::string &bytes);
    formatrules currentformatrules() const;
    void applyfont();

    // Called by the view.
    void keypressed(int key, Qt::KeyboardModifiers modifiers, bool textchanged);
    void characteradded(int character);
    void useraction(int modificationtype);
    void noteedit();
    void notechange();
    void paintseparators();

    edittextboxproview *view_;
    edittextboxprolexer *lexer_;
    keywordspellings keywords_;
    textencoding encoding_ = textencoding::utf8;
    QString fontname_ = QStringLiteral("Courier New");
    int32_t fontsize_ = 10;
    int32_t errorcolor_ = 0x0000FF;
    int32_t mode_ = assemblermode;
    bool linenumbers_ = true;
    bool autoformat_ = false;
    bool autocase_ = false;
    int32_t undolevels_ = 20;
    int32_t undodepth_ = 0;
    int32_t wheelstep_ = 5;
    int32_t commentspace_ = 2;
    int32_t separatorwidth_ = 50;
    int endedline_ = -1;      // 0-based line while newline is raised
    bool modified_ = false;   // any change since the text was cleared, loaded or saved
    long modifications_ = 0;  // changes counted, so that a key press can tell whether it changed the text
    bool linenumberwidthdue_ = false; // the line-number margin is to follow a change
};

} // namespace kestrel
