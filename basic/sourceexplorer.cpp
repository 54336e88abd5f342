/*
 * Turns BASIC source text into lists of declarations, hands them out by tab and finds an entry's
 * declaration again in an editor. buildsourceexplorer clears the shared sourceexplorer lists and
 * runs one scanner over the main text; Include lines met there collect file text, which a second
 * scanner reads afterwards with a fresh scope. Entries are plain text, and those of variables and
 * symbols end with their scope in brackets, before a possible "(included)". finddefinition and
 * explorerinsertname take that text apart again, so the wording of the entries and their parsing
 * must change together.
 */
#include "basic/sourceexplorer.h"

#include "common/filehelpers.h"
#include "common/numbertext.h"
#include "common/plaintext.h"

#include <QFile>

#include <algorithm>

namespace kestrel {

namespace {

const QString crlf = QStringLiteral("\r\n");

struct typetag {
    const char *dimtext; // what the text after a Dim name begins with
    const char *word;    // the lower-cased type word of an argument
    const char *tag;
};

constexpr typetag typetags[] = {
    {"As Boolean", "boolean", "   (boolean)"}, {"As Short", "short", "   (short)"},
    {"As Integer", "integer", "   (integer)"}, {"As Long", "long", "   (long)"},
    {"As Single", "single", "   (single)"},
};

// Compares the beginning, with case, because the text after a Dim name still has the blank that
// scanline appends. An unknown type gives no tag, and the variable is listed without one.
QString dimtag(const QString &text)
{
    for (const typetag &entry : typetags)
        if (text.startsWith(QLatin1String(entry.dimtext)))
            return entry.tag;
    return {};
}

// Expects the lower-cased type word alone, as heading prepares it, and compares it whole.
QString argumenttag(const QString &word)
{
    for (const typetag &entry : typetags)
        if (word == QLatin1String(entry.word))
            return entry.tag;
    return {};
}


// The lines of a text: leading TABs removed, comment lines emptied.
QStringList explorertextlines(const QString &text)
{
    QStringList lines = text.split(crlf);
    for (QString &line : lines) {
        qsizetype tabs = 0;
        while (tabs < line.size() && line[tabs] == '\t')
            ++tabs;
        line.remove(0, tabs);
        // A comment line is emptied rather than removed; scanline finds no keyword in it and
        // passes over it.
        if (line.startsWith('\''))
            line.clear();
    }
    return lines;
}

// A file that cannot be opened reads as empty text, so the scan goes on without it.
QString readbasicfile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? decodeplaintext(file.readAll()) : QString();
}

// One scan of a text; the main text and the included text differ in a few rules.
class scanner {
public:
    scanner(explorerlists &lists, bool included, const QString &lastpath)
        : lists(lists), included(included), lastpath(lastpath)
    {
    }

    // The lines must come in order, because scope and endpassed carry over from each line to the
    // next.
    void scan(const QString &text)
    {
        for (const QString &line : explorertextlines(text))
            scanline(line);
    }

    QString includetext;

private:
    // The "(included)" mark is what finddefinition uses to turn an entry down, since its text is
    // not in the editor.
    void add(QStringList &list, const QString &entry) { list << (included ? entry + " (included)" : entry); }

    void scanline(const QString &line)
    {
        // The appended blank guarantees that the first word ends at a blank, so firstblank is
        // never -1, even for an empty line.
        const QString text = trimblanks(line) + ' ';
        const qsizetype firstblank = text.indexOf(' ');
        const QString word1 = text.left(firstblank);
        const qsizetype secondblank = text.indexOf(' ', firstblank + 1);
        const QString word2 = secondblank < 0 ? QString() : text.mid(firstblank + 1, secondblank - firstblank - 1);
        const QString afterword2 = secondblank < 0 ? QString() : text.mid(secondblank + 1);
        const QString afterword1 = text.mid(firstblank + 1);

        // An Include within included text is ignored, so includes go one level deep and cannot
        // loop.
        if (word1 == QLatin1String("Include")) {
            if (!included)
                follow(afterword1);
        } else if (word1 == QLatin1String("Dim")) {
            QString name = word2;
            if (included && name.contains('('))
                name.insert(name.indexOf('('), ' ');
            // "Dim a As Integer" outside a routine is listed as "a   (integer) (global)".
            add(lists.explorervariablelist, name + dimtag(afterword2) + " (" + scope + ")");
        } else if (word1 == QLatin1String("Symbol")) {
            add(lists.explorersymbollist, word2 + "   (" + scope + ")");
        } else if (word1 == QLatin1String("Const")) {
            // Skips the "= " before the value: "Const k = 5" gives "k   (const 5) (global)". The
            // word const in the entry later tells finddefinition which keyword to search for.
            const QString value = afterword2.mid(2);
            QString entry = word2;
            if (value.contains(' '))
                entry += "   (const " + value.left(value.indexOf(' ')) + ")";
            add(lists.explorersymbollist, entry + " (" + scope + ")");
        } else if (word1 == QLatin1String("Proc") || word1 == QLatin1String("Function")) {
            heading(afterword1, word1 == QLatin1String("Function"));
        } else if (word1.endsWith(':') && !word1.startsWith(QLatin1String("ASM:"))) {
            // In the main text a label counts as a subroutine after the main program's End; in
            // included text it counts from the start. A label inside an open scope is a jump
            // target and opens nothing.
            if (scope == QLatin1String("global") && (endpassed || included)) {
                scope = word1.chopped(1);
                add(lists.explorersubroutinelist, scope);
            }
            // A statement may follow the label on its line, so "L1: Return" lists L1 and closes
            // its scope at once.
            if (word2 == QLatin1String("End")) {
                endpassed = true;
                scope = "global";
            } else if (word2 == QLatin1String("Return") || word2 == QLatin1String("Resume")) {
                scope = "global";
            }
        } else if (word1 == QLatin1String("End")) {
            // "End Proc" and "End Function" close a scope, while another End in the main text ends
            // the main program and lets later labels count as subroutines.
            if (word2 == QLatin1String("Proc") || word2 == QLatin1String("Function"))
                scope = "global";
            else if (!included)
                endpassed = true;
        } else if (word1 == QLatin1String("Return") || word1 == QLatin1String("Resume")) {
            scope = "global";
        } else if (word1 == QLatin1String("On")) {
            // The interrupt scope lasts until a Return, a Resume or the like closes it, since
            // labels open a scope from global alone.
            scope = "interrupt";
            if (!included)
                lists.explorersubroutinelist << "interrupt";
        }
    }

    void follow(const QString &rest)
    {
        const qsizetype open = rest.indexOf('"');
        const qsizetype close = open < 0 ? -1 : rest.indexOf('"', open + 1);
        if (close < 0)
            return;
        QString path = rest.mid(open + 1, close - open - 1);
        // A name without a folder is looked for in lastpath; a path with either kind of slash is
        // taken as it stands.
        if (!path.contains('/') && !path.contains('\\'))
            path.prepend(lastpath);
        // A path for which safedir gives nothing is skipped without a message. The line end after
        // each file keeps its last line from running into the first line of the next.
        if (!path.isEmpty() && !safedir(path).isEmpty())
            includetext += readbasicfile(path) + crlf;
    }

    // Lists a Proc or Function and its arguments, and makes its name the scope for the lines that
    // follow.
    void heading(const QString &rest, bool function)
    {
        QStringList &list = function ? lists.explorerfunctionlist : lists.explorerprocedurelist;
        const qsizetype open = rest.indexOf('(');
        if (open < 0) {
            add(list, {});
            return;
        }
        const QString name = rest.left(open);
        scope = name;
        const QString signature = rest.mid(open);
        const qsizetype close = signature.indexOf(')');
        QString entry = close < 0 ? name : name + "   " + signature.left(close + 1);
        if (function) {
            // For "Area(w As Short) As Integer" the signature's ")" and the four characters after
            // it are passed, which leaves "Integer" and the closing blank.
            const QString type = signature.mid(close + 5); // past ") As "
            if (type.contains(' '))
                entry += ' ' + type.left(type.indexOf(' '));
        }
        // That heading ends up as "area   (w short) integer". The scope keeps the case of the
        // source because name was taken before.
        entry = entry.toLower().remove(QLatin1String(" as"));
        addarguments(entry, name);
        add(list, entry);
    }

    void addarguments(const QString &signature, const QString &owner)
    {
        const qsizetype open = signature.indexOf('(');
        const qsizetype close = open < 0 ? -1 : signature.indexOf(')', open);
        if (close < 0)
            return;
        QString arguments = signature.mid(open + 1, close - open - 1);
        while (!arguments.isEmpty()) {
            const qsizetype comma = arguments.indexOf(',');
            const QString item = comma < 0 ? arguments : arguments.left(comma);
            // Steps over the comma and the blank after it: "a short, b integer" leaves "b integer"
            // for the next turn.
            arguments = comma < 0 ? QString() : arguments.mid(comma + 2);
            const qsizetype blank = item.indexOf(' ');
            const QString name = blank < 0 ? item : item.left(blank);
            const QString type = blank < 0 ? QString() : item.mid(blank + 1);
            add(lists.explorervariablelist, name + argumenttag(type) + " (" + owner + ")");
        }
    }

    explorerlists &lists;
    bool included;
    QString lastpath;
    // The routine that the current line belongs to, or "global"; it is written into the entries
    // and decides whether a label opens a subroutine.
    QString scope = QStringLiteral("global");
    bool endpassed = false;
};

const std::array<const char *, 5> captions = {"Variables", "Symbols & Constants", "Subroutines", "Procedures",
                                               "Functions"};

} // namespace

void resetexplorerlists() { sourceexplorer = {}; }

void buildsourceexplorer(const QString &text, const QString &lastpath)
{
    resetexplorerlists();
    // Included text is scanned after the main text, so its entries follow the main ones in each
    // list, and a scope left open in the main text does not reach it.
    scanner main(sourceexplorer, false, lastpath);
    main.scan(text);
    if (!main.includetext.isEmpty())
        scanner(sourceexplorer, true, lastpath).scan(main.includetext);
}

bool explorerlistoftab(int tab, bool sorted, explorerlist &list)
{
    // The order of these pointers and of captions must follow explorertabs, because tab - 1
    // indexes both.
    const QStringList *lists[] = {&sourceexplorer.explorervariablelist, &sourceexplorer.explorersymbollist,
                                  &sourceexplorer.explorersubroutinelist, &sourceexplorer.explorerprocedurelist,
                                  &sourceexplorer.explorerfunctionlist};
    if (tab < variablestab || tab > functionstab)
        return false;
    list.caption = captions[tab - 1];
    list.entries = *lists[tab - 1];
    if (sorted)
        std::stable_sort(list.entries.begin(), list.entries.end()); // by character codes, capitals first
    return true;
}

// Rebuilds the source wording of a declaration from the entry and searches for it with a chain of
// findnext calls. A search that finds nothing leaves the caret in place, so the next one goes on
// from there.
bool finddefinition(explorereditor &editor, int tab, const QString &entry)
{
    if (entry.isEmpty())
        return false;
    const qsizetype blank = entry.indexOf(' ');
    const QString name = blank < 0 ? entry : entry.left(blank);
    const QString rest = blank < 0 ? QString() : trimblanks(entry.mid(blank + 1));
    if (name.isEmpty() || rest.contains(QLatin1String("(included)")))
        return false;
    switch (tab) {
    case variablestab:
    case symbolstab: {
        // The scope is the last bracketed part: "(short) (global)" gives "(global)", and without
        // its brackets "global".
        QString scope = rest.mid(std::max<qsizetype>(rest.lastIndexOf('('), 0));
        scope = scope.mid(1, scope.size() - 2);
        editor.scrolltoline(1);
        if (scope != QLatin1String("global")) {
            // Passes the main program's End first, then tries the three forms a routine's start
            // can have; those that do not occur leave the caret alone.
            for (const QString &start : {QString("End"), scope + ":", "Proc " + scope + "(", "Function " + scope + "("})
                editor.findnext(start);
            if (scope == QLatin1String("interrupt"))
                editor.findnext("Interrupt");
            // Goes back one line so that the last search also covers the line on which the scope
            // starts.
            editor.scrolltoline(editor.currentline() - 1);
        }
        if (tab == variablestab)
            editor.findnext(name.contains('(') ? "Dim " + name : "Dim " + name + " As ");
        else
            editor.findnext((rest.contains(QLatin1String("const")) ? "Const " : "Symbol ") + name + " =");
        break;
    }
    case subroutinestab:
        editor.scrolltoline(1);
        // Subroutines of the main text are listed from behind its End, so the search passes that
        // first and skips earlier uses of the name.
        editor.findnext("End");
        editor.findnext(name + ":");
        if (name == QLatin1String("interrupt"))
            editor.findnext("On Interrupt");
        break;
    case procedurestab:
    case functionstab:
        editor.scrolltoline(1);
        editor.findnext("End");
        editor.findnext((tab == procedurestab ? "Proc " : "Function ") + name + "(");
        break;
    default:
        break;
    }
    return true;
}

QString explorerinsertname(const QString &entry)
{
    QString name = entry.left(entry.indexOf(' ')); // all of it without a blank
    if (const qsizetype open = name.indexOf('('); open >= 0)
        name = name.left(open + 1);
    return name;
}

// The range is tested after rounding, so for the width 99.5 becomes 100 and is accepted. -1 can
// stand for a refusal because both prompts have a lowest value above it.
int32_t explorerpromptvalue(const explorerprompt &prompt, const QString &answer)
{
    const int32_t value = roundhalfeven(leadingnumber(answer.toStdString()));
    return value >= prompt.lowest && value <= prompt.highest ? value : -1;
}

} // namespace kestrel
