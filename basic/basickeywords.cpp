/*
 * Builds the shared basickeywords list and passes each accepted word on to a code editor. A build
 * runs from initbasickeywords to closebasickeywords: accepted words are noted in lines and
 * duplicates in log, and closing joins the two or drops both. The lookup in builtinbasickeyword
 * uses its own table and needs no build.
 */
#include "basic/basickeywords.h"

#include "common/developerflags.h"

#include <QHash>

namespace kestrel {

const QStringList &builtinbasickeywords()
{
    static const QStringList words = QStringLiteral(
        "Dim As Boolean Short Integer True False Mod Include IncludeASM Const ASM Not Or And Xor Nor Nand Nxor "
        "While Wend If Then Else Endif For To Step Next Goto Gosub Return End Proc Function Exit Call "
        "Print CrLf Lf Qt Peek Poke Get Put SetBit ResetBit").split(' ');
    return words;
}

void resetbasickeywords()
{
    basickeywords = {};
}

int findbasickeyword(const QString &text)
{
    const QString lower = text.toLower();
    for (int i = 0; i < basickeywords.words.size(); ++i)
        if (basickeywords.words[i].toLower() == lower)
            return i + 1;
    return 0;
}

void addbasickeyword(keywordsink *editor, const QString &text)
{
    // The check ignores case, so a second build without a reset would block every word.
    if (findbasickeyword(text) > 0) {
        basickeywords.log += "keyword blocked (main): " + text + "\r\n";
        return;
    }
    basickeywords.words.append(text);
    if (editor)
        editor->addkeyword(text);
    basickeywords.lines += "keyword (main): " + text + "\r\n";
}

void listbasickeywords(keywordsink *editor)
{
    for (const QString &word : builtinbasickeywords())
        addbasickeyword(editor, word);
}

void initbasickeywords(keywordsink *editor)
{
    resetbasickeywords();
    listbasickeywords(editor);
}

void closebasickeywords()
{
    if (developerflags.loadlogmode == 1) {
        if (!basickeywords.log.isEmpty())
            basickeywords.lines += "\r\n";
        // Accepted words come first, then a blank line and the blocked ones; the blank line is
        // left out when nothing was blocked.
        basickeywords.log = basickeywords.lines + basickeywords.log;
    } else {
        basickeywords.log.clear();
    }
    basickeywords.lines.clear();
}

void resendbasickeywords(keywordsink *secondeditor)
{
    if (!secondeditor)
        return;
    // Sends the list as it stands, so it must follow a build.
    for (const QString &word : basickeywords.words)
        secondeditor->addkeyword(word);
}

QString builtinbasickeyword(const QString &word)
{
    static const QHash<QString, QString> bylower = [] {
        QHash<QString, QString> table;
        for (const QString &keyword : builtinbasickeywords())
            table.insert(keyword.toLower(), keyword);
        return table;
    }();
    return bylower.value(word.toLower());
}

} // namespace kestrel
