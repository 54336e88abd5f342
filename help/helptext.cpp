#include "help/helptext.h"

#include "common/apptitle.h"
#include "common/plaintext.h"

#include <algorithm>
#include <array>

namespace kestrel {

namespace {

const QString crlf = QStringLiteral("\r\n");
const QString fourblanks = QStringLiteral("    ");

struct linetag {
    const char *tag;
    int kind; // -1 and -2: a keyword list leading to the line two above, or to the next
};

constexpr linetag linetags[] = {
    {"<topic>", topicline},   {"<subtopic>", subtopicline}, {"<keywords1>", -1}, {"<keywords2>", -2},
    {"<style1>", style1line}, {"<style2>", style2line},     {"<style3>", style3line},
};

constexpr int32_t rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

// The looks of the kinds 0 to 5 and their colours as the export writes them.
const std::array<helplook, 6> looks = {{
    {},
    {rgb(0, 0, 200), true, true, false, false},
    {rgb(0, 0, 230), false, false, false, false},
    {rgb(0, 150, 200), false, false, true, true},
    {rgb(0, 150, 0), false, false, false, false},
    {rgb(100, 0, 200), false, true, false, false},
}};


void addkeywords(helpdocument &document, const QString &list, int32_t target)
{
    // Walked by position, so that a long list is not copied once per item.
    qsizetype start = 0;
    while (start < list.size()) {
        const qsizetype comma = list.indexOf(',', start);
        // An item without its comma is taken as the last one.
        const qsizetype end = comma < 0 ? list.size() : comma;
        document.helpentries.push_back({fourblanks + list.sliced(start, end - start), subtopicline, target});
        start = end + 1;
    }
}

// --- HTML -----------------------------------------------------------------------------------------------

QString htmlbodyline(const QString &line, int kind)
{
    switch (kind) {
    case topicline:
        return "<br><font color='#0000C8'><b>&#9679; <u>" + line + "</u></b></font>";
    case subtopicline:
        return "<br><font color='#0000E6'>" + line + "</font>";
    case style1line:
        return "<br><font face='Lucida Console' color='#0096C8'>&nbsp;&nbsp;&nbsp;" +
               QString(line).replace('\t', "&nbsp;&nbsp;&nbsp;").replace("  ", "&nbsp;&nbsp;") + "</font>";
    case style2line:
        return "<br><font color='#009600'>" + line + "</font>";
    case style3line: {
        const qsizetype head = style3headlength(line);
        return "<br><font color='#6400C8'><u>" + line.left(head) + "</u></font>" + line.mid(head);
    }
    default:
        return "<br>" + line;
    }
}

// --- RTF ------------------------------------------------------------------------------------------------

QString rtfescaped(const QString &text)
{
    QString escaped;
    for (const QChar c : text) {
        if (c == '\\' || c == '{' || c == '}')
            escaped += '\\' + QString(c);
        else if (c == '\t')
            escaped += "\\tab ";
        else if (c.unicode() > 127)
            escaped += "\\u" + QString::number(static_cast<int16_t>(c.unicode())) + '?';
        else
            escaped += c;
    }
    return escaped;
}

int rtfcolorindex(int32_t color)
{
    for (int kind = topicline; kind <= style3line; ++kind)
        if (looks[kind].color == color)
            return kind; // the colour table lists the kinds' colours in kind order
    return 0;
}

QString rtfrun(const QString &text, const helplook &look)
{
    if (text.isEmpty())
        return {};
    QString codes;
    if (look.color >= 0)
        codes += "\\cf" + QString::number(rtfcolorindex(look.color));
    if (look.bold)
        codes += "\\b";
    if (look.underline)
        codes += "\\ul";
    if (look.fixedfont)
        codes += "\\f1";
    return codes.isEmpty() ? rtfescaped(text) : "{" + codes + " " + rtfescaped(text) + "}";
}

} // namespace

helpdocument parsehelptext(const QString &text)
{
    helpdocument document;
    qsizetype offset = 0;
    for (const QString &line : text.split(crlf)) {
        const int number = static_cast<int>(document.helplines.size());
        int kind = plainline;
        QString kept = line;
        for (const linetag &entry : linetags) {
            if (!line.startsWith(QLatin1String(entry.tag)))
                continue;
            kind = entry.kind;
            kept = line.mid(qstrlen(entry.tag));
            break;
        }
        if (kind < 0) {
            addkeywords(document, kept, kind == -1 ? number - 2 : number);
            continue;
        }
        if (kind == topicline || kind == subtopicline)
            document.helpentries.push_back({kind == topicline ? kept : fourblanks + kept, kind, number});
        document.helplines << kept;
        document.linekinds.push_back(kind);
        document.lineoffsets.push_back(offset);
        offset += kept.size() + 2;
    }
    document.lastline = static_cast<int>(document.helplines.size()) - 1;
    return document;
}

QString stripdash(const QString &text)
{
    QString stripped = trimblanks(text);
    if (stripped.startsWith('-'))
        stripped.remove(0, 1);
    return trimblanks(stripped);
}

bool isentryline(const helpdocument &document, int line)
{
    return std::any_of(document.helpentries.begin(), document.helpentries.end(),
                       [line](const helpentry &entry) { return entry.target == line; });
}

int findkeywordentry(const helpdocument &document, const QString &text)
{
    const QString words = trimblanks(QString(text).replace('\t', ' '));
    if (words.isEmpty())
        return 0;
    const QString wanted = fourblanks + words.section(' ', 0, 0);
    for (int n = 1; n <= document.entrycount(); ++n)
        if (document.helpentries[n - 1].text == wanted)
            return n;
    return 0;
}

helplook lookofkind(int kind) { return kind >= 0 && kind < static_cast<int>(looks.size()) ? looks[kind] : helplook{}; }

qsizetype style3headlength(const QString &line)
{
    qsizetype head = line.indexOf(" - ");
    if (head < 0)
        head = line.indexOf(": ");
    return head < 0 ? line.size() : head;
}

std::vector<helpstyle> helpstyles(const helpdocument &document)
{
    std::vector<helpstyle> styles;
    for (int line = 0; line < document.lastline; ++line) {
        const int kind = document.linekinds[line];
        if (kind == plainline)
            continue;
        qsizetype length = document.lineoffsets[line + 1] - document.lineoffsets[line];
        if (kind == style3line && style3headlength(document.helplines[line]) < document.helplines[line].size())
            length = style3headlength(document.helplines[line]);
        styles.push_back({line, document.lineoffsets[line], length, kind});
    }
    return styles;
}

QString exporthtml(const helpdocument &document, const QString &caption, bool bodyonly)
{
    QStringList pieces;
    if (!bodyonly)
        pieces << "<html>" << "<head>" << "<meta http-equiv='Content-Type' content='text/html; charset=iso-8859-1'>"
               << "<title>" + apptitle + " " + caption + "</title>" << "</head>" << "<body>" << "<center>"
               << "<table width='600' border='0' cellpadding='5' cellspacing='0' cols='1'>" << "<tr><td valign='top'>"
               << "";
    pieces << "<p align='center'>" << "<font face='Microsoft Sans Serif' size=+2><b>" << "<br>" + apptitle
           << "<br>" + caption << "</b></font>" << "</p>" << "" << "<p align='left'>"
           << "<font face='Microsoft Sans Serif' size=-1>" << "<br><b>Table Of Contents:</b>";
    for (int n = 1; n <= document.entrycount(); ++n) {
        const helpentry &entry = document.helpentries[n - 1];
        const QString link = "<a href='#" + QString::number(entry.target) + "'>";
        const QString text = stripdash(entry.text);
        if (entry.kind == topicline) {
            pieces << "<br><br>" + link + "<font color='#0000C8'><b>" + text + "</b></font></a>";
            continue;
        }
        const bool newrun = n == 1 || document.helpentries[n - 2].kind == topicline;
        pieces << QString(newrun ? "<br>" : "") + link + "<font color='#0000E6'>" + text + "</font></a>,";
    }
    pieces << "</font>" << "</p>" << "" << "<p align='left'>" << "<font face='Microsoft Sans Serif' size=-1>";
    // The lines that entries lead to, looked up once rather than per line.
    std::vector<bool> entrylines(static_cast<size_t>(document.lastline + 1), false);
    for (const helpentry &entry : document.helpentries)
        if (entry.target >= 0 && entry.target <= document.lastline)
            entrylines[static_cast<size_t>(entry.target)] = true;
    for (int line = 0; line <= document.lastline; ++line) {
        if (entrylines[static_cast<size_t>(line)])
            pieces << "<a name='" + QString::number(line) + "'></a>";
        pieces << htmlbodyline(document.helplines[line], document.linekinds[line]);
    }
    pieces << "</font>" << "</p>";
    if (!bodyonly)
        pieces << "" << "</td></tr>" << "</table>" << "</center>" << "</body>" << "</html>";
    return pieces.join(crlf) + crlf;
}

QString exportrtf(const helpdocument &document, qsizetype start, qsizetype end, int pointsize)
{
    QString rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Microsoft Sans Serif;}{\\f1\\fmodern Lucida Console;}}"
                  "{\\colortbl ;";
    for (int kind = topicline; kind <= style3line; ++kind) {
        const int32_t color = looks[kind].color;
        rtf += QString("\\red%1\\green%2\\blue%3;").arg(color & 0xFF).arg((color >> 8) & 0xFF).arg((color >> 16) & 0xFF);
    }
    rtf += "}\n\\f0\\fs" + QString::number(pointsize * 2);
    for (int line = 0; line <= document.lastline; ++line) {
        const QString &text = document.helplines[line];
        const qsizetype offset = document.lineoffsets[line];
        if (offset + text.size() + 2 <= start || offset >= end)
            continue;
        const qsizetype from = std::max<qsizetype>(start - offset, 0);
        const qsizetype to = std::min<qsizetype>(end - offset, text.size());
        const int kind = line < document.lastline ? document.linekinds[line] : plainline;
        const helplook look = lookofkind(kind);
        const qsizetype head = kind == style3line ? style3headlength(text) : text.size();
        rtf += QString("\\pard") + (look.indented ? "\\li200" : "") + " ";
        if (from < head)
            rtf += rtfrun(text.mid(from, std::min(to, head) - from), look);
        if (to > head)
            rtf += rtfrun(text.mid(std::max(from, head), to - std::max(from, head)), {});
        if (end > offset + text.size() && line < document.lastline)
            rtf += "\\par\n";
    }
    return rtf + "}";
}

} // namespace kestrel
