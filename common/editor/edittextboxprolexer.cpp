/*
 * Colours the editor's text line by line: styleText widens the requested range to whole lines,
 * lets scanline cut each line into segments for the current mode, and asks styleof for the style
 * of each segment. Every setStyling call carries on where the last one stopped, so the segments of
 * a line and its line end must add up to the line's full length, or all later colours shift.
 */
#include "common/editor/edittextboxprolexer.h"

#include <Qsci/qsciscintilla.h>

namespace kestrel {

// The keywords are held by reference: they must outlive the lexer, and words added later count
// from the next styling on.
edittextboxprolexer::edittextboxprolexer(const keywordspellings &keywords, QObject *parent)
    : QsciLexerCustom(parent), keywords_(keywords)
{
}

const char *edittextboxprolexer::language() const { return "8085 Kestrel"; }

QString edittextboxprolexer::description(int style) const
{
    // Indexed by style number, so the order must follow the style enum.
    static const char *const names[stylecount] = {"Text", "Keyword", "Comment", "String", "ASM"};
    return style >= 0 && style < stylecount ? QString::fromLatin1(names[style]) : QString();
}

int edittextboxprolexer::styleof(const linesegment &segment, std::string_view line) const
{
    // Text is still styled with colouring off, so that colours from an earlier pass are
    // overwritten.
    if (!coloring_)
        return plainstyle;
    switch (segment.part) {
    case linepart::word:
        return keywords_.contains(asciilower(line.substr(segment.begin, segment.end - segment.begin))) ? keywordstyle
                                                                                                       : plainstyle;
    case linepart::comment:
        return commentstyle;
    case linepart::text:
        return mode_ == basicmode ? textstyle : plainstyle;
    case linepart::inlineasm:
        return inlineasmstyle;
    case linepart::code:
        break;
    }
    return plainstyle;
}

// Styles whole lines, from the line of start to the line of end.
void edittextboxprolexer::styleText(int start, int end)
{
    QsciScintilla *view = editor();
    if (!view)
        return;
    const long firstline = view->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    const long lastline = view->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, static_cast<unsigned long>(end));
    const long from = view->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, static_cast<unsigned long>(firstline));
    // Starts at the beginning of the line, even if start lies inside it, because the segments are
    // counted from there.
    startStyling(static_cast<int>(from));
    for (long line = firstline; line <= lastline; ++line) {
        const long linestart = view->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const long lineend = view->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
        // With CR LF after a line ending at byte 13, nextline is 15 and two bytes are styled plain
        // below; the last line has no successor and leaves none.
        const long nextline = line + 1 < view->lines()
                                  ? view->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1))
                                  : lineend;
        const auto *bytes = reinterpret_cast<const char *>(
            view->SendScintilla(QsciScintilla::SCI_GETRANGEPOINTER, static_cast<unsigned long>(linestart), lineend - linestart));
        const std::string_view text(bytes ? bytes : "", bytes ? static_cast<std::size_t>(lineend - linestart) : 0);
        for (const linesegment &segment : scanline(text, mode_))
            setStyling(static_cast<int>(segment.end - segment.begin), styleof(segment, text));
        if (nextline > lineend)
            setStyling(static_cast<int>(nextline - lineend), plainstyle);
    }
}

} // namespace kestrel
