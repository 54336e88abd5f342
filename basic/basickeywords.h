// The 47 words of the BASIC dialect in their fixed order. The BASIC editor
// windows register them with their code editor; the compiler's name check
// refuses a user name equal to one of them in any case; the developer panel
// can ask for the list's load log.
//
// The operations take the editor that receives each word; a caller passes
// nullptr when the BASIC compiler window is not open, and the list is then
// built without touching any control.
#pragma once

#include "common/keywordsink.h"

#include <QString>
#include <QStringList>

namespace kestrel {

struct basickeywordlist {
    QStringList words; // position i of the operations below is words[i - 1]
    QString lines;     // the log lines of the build under way, each ended by CR LF
    QString log;       // the finished load log; the developer panel shows and empties it
};

inline basickeywordlist basickeywords;

// The built-in keywords in list order, with their capitals.
const QStringList &builtinbasickeywords();

void resetbasickeywords();
// 1-based position of the first entry equal to the text when both are
// lower-cased, 0 when there is none.
int findbasickeyword(const QString &text);
void addbasickeyword(keywordsink *editor, const QString &text);
void listbasickeywords(keywordsink *editor);
void initbasickeywords(keywordsink *editor);
// Ends a build: keeps its load log when the developer panel asked for one.
void closebasickeywords();
void resendbasickeywords(keywordsink *secondeditor);

// The keyword of the built-in list that equals the word in any case, with
// its own capitals; an empty text when there is none. Independent of the
// list's build state, for the compiler's normaliser.
QString builtinbasickeyword(const QString &word);

} // namespace kestrel
