// The words that the assembler window's panes colour as keywords: the 8085
// mnemonics and the assembler directives. The list refuses duplicates and
// can keep a load log for the developer panel.
//
// The operations take the pane that receives each word; a caller passes
// nullptr when the assembler window is not open, and the list is then built
// without touching any control.
#pragma once

#include "common/keywordsink.h"

#include <QString>
#include <QStringList>

namespace kestrel {

struct asmkeywordlist {
    QStringList words;    // index i of the operations below is words[i - 1]
    int builtincount = 0; // the number of words when the list was last closed; 0 while it is built
};

struct asmkeywordloadlog {
    QString text;    // the load log, lines ended by CR LF; the developer panel shows and empties it
    QString pending; // the lines collected while the built-in words are added
};

inline asmkeywordlist asmkeywords;
inline asmkeywordloadlog asmkeywordlog;

// The 89 built-in words: 80 mnemonics, then 9 directives.
const QStringList &builtinasmkeywords();

void resetasmkeywords();
void addasmkeyword(keywordsink *control, const QString &word);
// 1-based index of the word, 0 when it is absent.
int findasmkeyword(const QString &word);
void listasmkeywords(keywordsink *control);
void initasmkeywords(keywordsink *sourcepane);
// Ends a build: the built-in count becomes the count, and the load log keeps
// the build's lines when the developer panel asks for a load log.
void closeasmkeywords();
void resendasmkeywords(keywordsink *listingpane);

} // namespace kestrel
