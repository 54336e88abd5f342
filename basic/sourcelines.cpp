// The source line store: the program text and its included files as
// normalised lines, each with a listing text and a parse text.
#include "basic/compiler.h"

#include "basic/normaliser.h"
#include "common/filehelpers.h"

#include <QFile>
#include <QStringDecoder>

namespace kestrel {

namespace {

const QString bannerrule = u'\'' + QString(50, u'=');

// A file's text: UTF-8 when its bytes are valid UTF-8, else Latin-1.
QString readtext(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

// The text's lines; CR LF and LF both end a line. A text that ends with a
// line end gives no empty line after it, an empty text one empty line.
QStringList splitlines(QString text)
{
    text.replace("\r\n", "\n");
    if (!text.endsWith(u'\n'))
        text += u'\n';
    QStringList result = text.split(u'\n');
    result.removeLast();
    return result;
}

// The text the passes split into words: tabs read as blanks, the comment
// cut off at its first mark outside a double-quoted text. BASIC comments
// begin with "'"; an included assembler file's with ";", as the assembler
// reads them, so that its character constants ('Z', 'Hi') stay whole.
QString parsetextof(const QString &listtext, QChar commentmark)
{
    QString result;
    bool quoted = false;
    for (const QChar c : listtext) {
        if (c == commentmark && !quoted)
            break;
        if (c == u'"')
            quoted = !quoted;
        result += c == u'\t' ? QChar(u' ') : c;
    }
    return result.trimmed();
}

QString striplefttabs(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == u'\t')
        ++start;
    return text.mid(start);
}

} // namespace

void basiccompiler::addsourcetext(const QString &text, bool assemblerfile)
{
    for (const QString &raw : splitlines(text)) {
        sourceline line;
        line.listtext = striplefttabs(pb_cleanline_mode1(raw, 2, 0));
        // The banner of an included assembler file is BASIC comment lines;
        // the file's own lines are the ones that carry "ASM:".
        const bool assemblerline = assemblerfile && line.listtext.startsWith(QLatin1String("ASM:"));
        line.parsetext = parsetextof(line.listtext, assemblerline ? u';' : u'\'');
        lines.push_back(line);
    }
}

bool basiccompiler::scanincludes()
{
    includes.assign(1, includedfile{});
    includes[0].lastline = static_cast<int32_t>(lines.size());
    const int32_t maincount = includes[0].lastline;
    for (currentline = 1; currentline <= maincount; ++currentline) {
        const wordlist w(lines[currentline - 1].parsetext);
        if (w.count() > 300)
            return fail(": Line too long.");
        if (w[1] == QLatin1String("Include") && !w[2].isEmpty() && !checkinclude(w.from(2), false))
            return false;
        if (w[1] == QLatin1String("IncludeASM") && !w[2].isEmpty() && !checkinclude(w.from(2), true))
            return false;
    }
    for (size_t k = 1; k < includes.size(); ++k) {
        addsourcetext(includes[k].text, includes[k].assemblerfile);
        includes[k].lastline = static_cast<int32_t>(lines.size());
    }
    return true;
}

bool basiccompiler::checkinclude(const QString &argument, bool assemblerfile)
{
    QString rest = argument;
    const QString first = splitfirstargument(rest);
    if (!first.startsWith(u'"') || !first.endsWith(u'"') || !rest.isEmpty() || first.size() < 3)
        return fail(": Incorrect argument: '" + first + "'.");
    QString path = first.mid(1, first.size() - 2);
    if (!path.startsWith(u'/'))
        path = env.lastpath + path;
    if (path.right(4).toLower() != (assemblerfile ? QLatin1String(".asm") : QLatin1String(".bas")))
        return fail(assemblerfile ? ": Include file must have .ASM extension." : ": Include file must have .BAS extension.");
    if (safedir(path).isEmpty())
        return fail(": Include file not found.");

    QString content = readtext(path);
    if (assemblerfile) {
        content.replace("\r\n", "\n");
        content = "ASM:" + content.replace("\n", "\r\nASM:");
    }
    const QString banner = bannerrule + "\r\n'INCLUDED FROM FILE: " + path + "\r\n" + bannerrule + "\r\n";
    includes.push_back({path, banner + content, 0, assemblerfile});
    return true;
}

} // namespace kestrel
