// The Source Explorer's scanner and lists: a light line scanner that reads a
// BASIC program's text and the BASIC files it includes, and lists what they
// declare in five lists (variables, symbols and constants, subroutines,
// procedures, functions). It does not use the compiler's passes and never
// reports an error. The BASIC window shows the lists in its explorer pane
// and hands its code editor to the definition search.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace kestrel {

enum explorertabs : int { variablestab = 1, symbolstab = 2, subroutinestab = 3, procedurestab = 4, functionstab = 5 };

struct explorerlists {
    QStringList explorervariablelist;
    QStringList explorersymbollist;
    QStringList explorersubroutinelist;
    QStringList explorerprocedurelist;
    QStringList explorerfunctionlist;
};

// The lists of the last scan; they live as long as the process.
inline explorerlists sourceexplorer;

// Empties the five lists, then scans the text (lines separated by CR LF)
// and, after it, the BASIC files of its "Include" lines; a path without a
// folder is taken in lastpath (which ends in "/").
void buildsourceexplorer(const QString &text, const QString &lastpath);
void resetexplorerlists();

// The list on show: the tab's caption and a copy of its list, sorted by
// character codes when sorted is true. A tab outside 1 to 5 gives nothing.
struct explorerlist {
    QString caption;
    QStringList entries;
};
bool explorerlistoftab(int tab, bool sorted, explorerlist &list);

// The editor operations the definition search relies on: scrolltoline(n)
// shows line n (from 1) and makes it the place of the next search; findnext
// moves the caret to the next occurrence and leaves it when there is none;
// currentline is the caret's line.
class explorereditor {
public:
    virtual void scrolltoline(int line) = 0;
    virtual bool findnext(const QString &text) = 0;
    virtual int currentline() const = 0;

protected:
    ~explorereditor() = default;
};

// "Definition" on an entry of the tab's list: moves the editor's caret to
// the declaration. False when the entry names nothing to look for (empty,
// or from an included file): the focus then stays in the list.
bool finddefinition(explorereditor &editor, int tab, const QString &entry);

// "Insert Keyword": the name of an entry as it is inserted at the caret
// ("buf(10)   (short) (global)" gives "buf(").
QString explorerinsertname(const QString &entry);

// The width and font size commands: the answer's number rounded half to
// even when it lies in the range, else -1 (an empty answer counts as 0).
struct explorerprompt {
    const char *prompt;
    int lowest;
    int highest;
    const char *refusal;
};
inline constexpr explorerprompt explorerwidthprompt{"Enter new Source Explorer Width [100-250 pixels].", 100, 250,
                                                    "Allowed range 100-250."};
inline constexpr explorerprompt explorerfontsizeprompt{"Enter new Source Explorer Font Size [7-10].", 7, 10,
                                                       "Allowed range 7-10."};
int32_t explorerpromptvalue(const explorerprompt &prompt, const QString &answer);

} // namespace kestrel
