// The manuals' text format: plain text with line tags, parsed into the kept
// lines with their kinds and offsets and the entries of the topic grid; the
// look of each line kind; and the manual's HTML and rich text forms.
//
// Tags, at the very first character of a line, tested in this order:
// "<topic>" (kind 1, a grid entry), "<subtopic>" (kind 2, an indented entry),
// "<keywords1>" and "<keywords2>" (removed from the text; each comma-ended
// item becomes an indented entry leading two kept lines up, or to the next
// kept line), "<style1>" to "<style3>" (kinds 3 to 5). Other lines are plain.
//
// Offsets count every kept line with its CR LF, as in the text that the
// manual shows (the kept lines joined by CR LF).
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kestrel {

enum helplinekind : int { plainline = 0, topicline = 1, subtopicline = 2, style1line = 3, style2line = 4, style3line = 5 };

struct helpentry {
    QString text; // the topic title, or four blanks and the subtopic title or keyword
    int kind;     // 1 topic, 2 subtopic or keyword
    int32_t target; // the kept line it leads to (negative before the first line)
};

struct helpdocument {
    QStringList helplines;
    std::vector<int> linekinds;
    std::vector<qsizetype> lineoffsets;
    std::vector<helpentry> helpentries; // entry n is helpentries[n - 1]
    int lastline = -1;                  // -1: no line at all

    int entrycount() const { return static_cast<int>(helpentries.size()); }
    // The kept lines joined by CR LF.
    QString text() const { return helplines.join("\r\n"); }
};

// The whole file's text (lines separated by CR LF) as a document.
helpdocument parsehelptext(const QString &text);

// Blanks at both ends removed, then one leading "-", then blanks again.
QString stripdash(const QString &text);

bool isentryline(const helpdocument &document, int line);

// The keyword focus: the first word of the text (TABs as blanks) as an
// entry "    " + word, case-sensitive; its number, or 0 when there is none.
int findkeywordentry(const helpdocument &document, const QString &text);

// The look of a stretch of the text.
struct helplook {
    int32_t color = -1; // red + 256 green + 65536 blue; -1: the pane's own
    bool bold = false;
    bool underline = false;
    bool fixedfont = false; // "Lucida Console"
    bool indented = false;  // 200 twips from the left
};

// The look of a line kind.
helplook lookofkind(int kind);

// The stretch of a style3 line that wears its look: up to the first " - ",
// else up to the first ": ", else the whole line.
qsizetype style3headlength(const QString &line);

struct helpstyle {
    int line;
    qsizetype start;  // offset in the text
    qsizetype length; // the line and its CR LF (the head of a style3 line)
    int kind;
};

// The styled stretches: lines 0 to lastline - 1 (the last keeps the plain
// look), plain lines left out.
std::vector<helpstyle> helpstyles(const helpdocument &document);

// The HTML page of the manual (only its body part with bodyonly), pieces
// ended by CR LF; caption is the manual's name.
QString exporthtml(const helpdocument &document, const QString &caption, bool bodyonly);

// The rich text form of the text from start to end (offsets in text()),
// with each line's look, in the given point size.
QString exportrtf(const helpdocument &document, qsizetype start, qsizetype end, int pointsize);

} // namespace kestrel
