// The heads pass and the declaration pass: procedure and function heads,
// line labels, subroutines, Dim and Const lines, their scopes and names, and
// the warnings about unused elements.
#include "basic/compiler.h"

#include "basic/basickeywords.h"

namespace kestrel {

namespace {

// Turns the parsed lines into tables of callables, subroutines, constants and declarations, and
// resolves names against them. scandeclarationheads has to run before declarationpass, which looks
// up heads in proctable and functiontable and uses the labels already set on the lines.
// declarationpass keeps currentscope up to date as it walks the lines, and ends in
// allocatevariables. Usage recorded while finalrun is false decides in the final run which
// elements are warned about or left out. Lookups try the current scope first, then the global one.
bool isdimline(const wordlist &w)
{
    return w[1] == QLatin1String("Dim") && w[3] == QLatin1String("As") && typefromword(w[4]) != notype &&
           w[5].isEmpty();
}

const QString global = QStringLiteral("global");

} // namespace

// Lower case ASCII letters, digits and underscores pass, with no digit in front: a_1 is accepted,
// while 1a, A1 and the empty string are not.
bool isidentifier(const QString &name)
{
    if (name.isEmpty())
        return false;
    const QChar first = name.front();
    if (first != u'_' && (first < u'a' || first > u'z'))
        return false;
    for (const QChar c : name)
        if (c != u'_' && (c < u'a' || c > u'z') && (c < u'0' || c > u'9'))
            return false;
    return true;
}

// Cuts the first argument off and leaves the rest in the caller's string, so repeated calls walk
// through the list. From a, b it returns a and leaves b.
QString splitfirstargument(QString &list)
{
    QString first;
    // A comma inside quotes must not split: "a,b", c returns "a,b" with its quotes and leaves c.
    // Without a closing quote the search gives -1 and the list is split at the comma like plain
    // text.
    const qsizetype secondquote = list.startsWith(u'"') ? list.indexOf(u'"', 1) : -1;
    if (secondquote > 0) {
        first = list.left(secondquote + 1);
        list = list.mid(secondquote + 1).trimmed();
        if (list.startsWith(u','))
            list = list.mid(1).trimmed();
    } else if (const qsizetype comma = list.indexOf(u','); comma < 0) {
        first = list;
        list.clear();
    } else {
        first = list.left(comma);
        list = list.mid(comma + 1).trimmed();
    }
    return first;
}

QString typeword(basictype type)
{
    switch (type) {
    case integertype: return QStringLiteral("Integer");
    case shorttype: return QStringLiteral("Short");
    case booleantype: return QStringLiteral("Boolean");
    default: return {};
    }
}

// Case sensitive. An unknown or empty word gives notype, which isdimline relies on to reject a
// line.
basictype typefromword(const QString &word)
{
    if (word == QLatin1String("Integer"))
        return integertype;
    if (word == QLatin1String("Short"))
        return shorttype;
    if (word == QLatin1String("Boolean"))
        return booleantype;
    return notype;
}

QString basiccompiler::newlabel()
{
    ++labelcounter;
    // Four digits as far as they go, then more: a label is never repeated.
    return u'L' + QString::number(labelcounter).rightJustified(4, u'0');
}

// Splits the text between the parentheses into entry.arguments. On failure the entry may be partly
// filled, so it must not be put into a table.
bool basiccompiler::readarguments(callable &entry, QString list, const QString &limitmessage)
{
    while (!list.isEmpty()) {
        QString argument;
        const qsizetype comma = list.indexOf(u',');
        if (comma < 0) {
            argument = list;
            list.clear();
        } else {
            argument = list.left(comma);
            // Skips the comma and the one blank after it: from a As Short, b As Integer the rest
            // starts at b.
            list = list.mid(comma + 2);
        }
        // Tested before adding, so a fifth argument is accepted and a sixth fails.
        if (entry.arguments.size() == 5)
            return fail(limitmessage);
        const qsizetype blank = argument.indexOf(u' ');
        // Without a blank the whole argument stands for both parts, so a bare a passes as a name
        // and then fails as a declaration.
        const QString name = blank < 0 ? argument : argument.left(blank);
        const QString declared = blank < 0 ? argument : argument.mid(blank + 1);
        if (!isidentifier(name))
            return fail(": Incorrect argument name: '" + name + "'.");
        if (declared != QLatin1String("As Short") && declared != QLatin1String("As Boolean") &&
            declared != QLatin1String("As Integer"))
            return fail(": Incorrect argument declaration: '" + declared + "'.");
        entry.arguments.push_back({name, declared.mid(3)});
    }
    return true;
}

bool basiccompiler::scandeclarationheads()
{
    const auto count = static_cast<int32_t>(lines.size());
    for (currentline = 1; currentline <= count; ++currentline) {
        sourceline &line = lines[currentline - 1];
        const wordlist w(line.parsetext);
        if (w.count() > 300)
            return fail(": Line too long.");
        if (w[1] == QLatin1String("Dim"))
            continue;
        // An ASM: word also ends in a colon but opens an assembler statement, so it must not be
        // taken for a label.
        if (w[1].endsWith(u':') && !w[1].startsWith(QLatin1String("ASM:"))) {
            if (w[1] == QLatin1String(":"))
                return fail(": Label name missing.");
            const QString name = w[1].chopped(1);
            if (!isidentifier(name))
                return fail(": Incorrect line label name.");
            line.asmlabel = newlabel();
            line.linelabel = name;
            // The size still counts the colon, so one more character removes the blank: loop: x =
            // 1 becomes x = 1.
            line.parsetext = line.parsetext.mid(w[1].size() + 1);
            continue;
        }
        const bool isproc = w[1] == QLatin1String("Proc") && !w[2].isEmpty();
        const bool isfunction = !isproc && w[1] == QLatin1String("Function") && !w[2].isEmpty();
        if (!isproc && !isfunction)
            continue;
        const QString head = line.parsetext.mid(isproc ? 5 : 9);
        const qsizetype open = head.indexOf(u'(');
        callable entry;
        QString list;
        if (isproc) {
            if (!head.endsWith(u')') || open < 0)
                return fail(": Incorrect procedure declaration.");
            entry.name = head.left(open);
            // The 2 takes off both parentheses: add(a As Short) has 15 characters with open at 3,
            // which gives a length of 10.
            list = head.mid(open + 1, head.size() - open - 2);
            if (!isidentifier(entry.name))
                return fail(": Incorrect procedure name.");
        } else {
            const qsizetype close = head.indexOf(u')');
            if (close < 0 || open < 0)
                return fail(": Incorrect function declaration.");
            entry.name = head.left(open);
            list = head.mid(open + 1, close - open - 1);
            // Steps over the closing parenthesis and one blank. A function without a result type
            // leaves an empty text here and fails the test below.
            const QString resultpart = head.mid(close + 2);
            if (resultpart != QLatin1String("As Short") && resultpart != QLatin1String("As Boolean") &&
                resultpart != QLatin1String("As Integer"))
                return fail(": Incorrect function declaration: '" + resultpart + "'.");
            if (!isidentifier(entry.name))
                return fail(": Incorrect function name.");
            entry.resulttype = resultpart.mid(3);
        }
        entry.asmlabel = newlabel();
        if (!readarguments(entry, list,
                           isproc ? ": Too many arguments of the procedure (5 max)."
                                  : ": Too many arguments of the function (5 max)."))
            return false;
        // The name is mapped to the position the entry is about to take, so size() has to be read
        // before push_back. One name can collect several positions.
        std::vector<callable> &table = isproc ? proctable : functiontable;
        (isproc ? procsnamed : functionsnamed)[entry.name].push_back(static_cast<int32_t>(table.size()));
        table.push_back(entry);
    }
    return true;
}

void basiccompiler::adddeclaration(const QString &name, const QString &type)
{
    declarationlist.push_back({name, type, currentscope, currentline, 0});
}

// Returns false only when the element is to be left out: in the final run, unused, and with
// donotcompileunused at 1. With another setting the warning is written and the element is still
// compiled.
bool basiccompiler::warnunused(bool used, int32_t line, const QString &what)
{
    if (!finalrun || used)
        return true;
    const bool leaveout = settings.donotcompileunused == 1;
    lastresult.compilerwarnings += "Line " + QString::number(line) + ": Unused " + what +
                                   (leaveout ? ". Not compiled: " : ": ") + lines[line - 1].listtext + "\r\n";
    return !leaveout;
}

// The index counts from 1. One beyond usagecounts has no count to consult and is taken as used,
// which also avoids reading past the end.
bool basiccompiler::warnunuseddeclaration(int32_t index, int32_t line)
{
    const bool used = index > static_cast<int32_t>(usagecounts.size()) || usagecounts[index - 1] != 0;
    return warnunused(used, line, QStringLiteral("declaration"));
}

// Opens a scope at a head or subroutine label and closes it at End Proc, End Function or Return.
// Meanwhile leaveout marks the lines of an unused element and endofunit its last line. Usage is
// looked up by position, so elements must take the same positions in every run.
bool basiccompiler::declarationpass()
{
    declarationlist.clear();
    appendheader();
    currentscope = global;
    bool leaveout = false;
    bool endofunit = false;
    const auto count = static_cast<int32_t>(lines.size());
    for (currentline = 1; currentline <= count; ++currentline) {
        sourceline &line = lines[currentline - 1];
        // Taken before the line can change the scope, so a head belongs to the scope around it and
        // End Proc to the one it closes.
        line.linescope = currentscope;
        if (!line.linelabel.isEmpty() && !checkusername(line.linelabel))
            return fail(": Incorrect line label name.");
        // Only a label after End and outside other units starts a subroutine; a further label
        // before its Return does not open another.
        if (currentscope == global && afterend && !line.linelabel.isEmpty()) {
            currentscope = line.linelabel;
            const size_t index = subroutinetable.size();
            subroutinetable.push_back({line.linelabel, line.asmlabel});
            indexfirst(subroutineindex, line.linelabel, static_cast<int32_t>(index));
            const bool used = index < subroutineused.size() && subroutineused[index];
            if (!warnunused(used, currentline, QStringLiteral("subroutine")))
                leaveout = true;
        }
        const wordlist w(line.parsetext);
        const QString &w1 = w[1];
        if (isdimline(w)) {
            if (leaveout) {
                // The empty entry holds the place, so later declarations keep the numbers under
                // which their usage was counted.
                adddeclaration({}, {});
            } else if (warnunuseddeclaration(static_cast<int32_t>(declarationlist.size()) + 1, currentline)) {
                adddeclaration(w[2], w[4]);
            } else {
                // Setting both flags limits the omission to this one line: it is blanked below,
                // and both are reset straight after.
                leaveout = endofunit = true;
                adddeclaration({}, {});
            }
        } else if (w1 == QLatin1String("Const") && w[3] == QLatin1String("=") && !w[4].isEmpty() && w[5].isEmpty()) {
            if (!leaveout && !declareconstant(w[2], w[4]))
                return false;
        } else if (w1 == QLatin1String("Return") && w[2].isEmpty()) {
            currentscope = global;
            endofunit = true;
        } else if (w1 == QLatin1String("End") && w[2].isEmpty()) {
            afterend = true;
        } else if (w1 == QLatin1String("End") && (w[2] == QLatin1String("Proc") || w[2] == QLatin1String("Function")) &&
                   w[3].isEmpty()) {
            currentscope = global;
            endofunit = true;
        } else if ((w1 == QLatin1String("Proc") || w1 == QLatin1String("Function")) && !w[2].isEmpty()) {
            const bool isproc = w1 == QLatin1String("Proc");
            const QString name = w[2].section(u'(', 0, 0);
            const std::vector<callable> &table = isproc ? proctable : functiontable;
            const std::vector<bool> &usedflags = isproc ? procused : functionused;
            for (const int32_t position : (isproc ? procsnamed : functionsnamed).value(name)) {
                const auto i = static_cast<size_t>(position);
                const callable &entry = table[i];
                const bool used = i < usedflags.size() && usedflags[i];
                if (!warnunused(used, currentline, isproc ? QStringLiteral("procedure") : QStringLiteral("function"))) {
                    leaveout = true;
                    // A function also declares its result: with two arguments it needs three
                    // placeholders, a procedure two.
                    const size_t placeholders = entry.arguments.size() + (isproc ? 0 : 1);
                    for (size_t k = 0; k < placeholders; ++k)
                        adddeclaration({}, {});
                    continue;
                }
                if (isproc) {
                    // A second procedure of the same name fails here, because the first has
                    // already made that name the current scope, which checkusername refuses.
                    if (!checkusername(name))
                        return fail(": Incorrect procedure name.");
                } else {
                    adddeclaration(name, entry.resulttype);
                }
                // The switch comes after the name is declared, so the name lies in the outer scope
                // and the arguments in the unit's own.
                currentscope = name;
                for (const argumentslot &argument : entry.arguments)
                    adddeclaration(argument.name, argument.type);
            }
        }
        // The line is blanked, not removed, so line numbers stay valid; dispatch accepts the empty
        // text and generates nothing. The reset of the flags follows, so that the closing line of
        // a unit is left out too.
        if (leaveout) {
            line.listtext = "'NOT COMPILED: " + line.listtext;
            line.parsetext.clear();
            line.asmlabel.clear();
            line.linelabel.clear();
            line.linescope.clear();
        }
        if (endofunit)
            leaveout = endofunit = false;
    }
    afterend = false;
    // Earlier runs start with clear flags; the final run keeps them, since it reads them above.
    if (!finalrun) {
        procused.assign(proctable.size(), false);
        functionused.assign(functiontable.size(), false);
        subroutineused.assign(subroutinetable.size(), false);
    }
    return allocatevariables();
}

bool basiccompiler::declareconstant(const QString &name, const QString &value)
{
    if (!checkusername(name) || !isidentifier(name))
        return fail(": Incorrect constant name.");
    QString text = value;
    if (!checkconstant(text, integertype))
        return false;
    constanttable.push_back({name, text, currentscope});
    // Read after push_back, size() counts from 1, so 0 can mean not found. The next table counts
    // from 0: the first constant is 1 here and 0 there.
    indexfirst(constantlookup, namescope{name, currentscope}, static_cast<int32_t>(constanttable.size()));
    constantsbylowername[name.toLower()].push_back(static_cast<int32_t>(constanttable.size()) - 1);
    emitline(";       The value of '" + name + "' (" + currentscope + ") is " + text);
    return true;
}

// The keys are lower case, but the value keeps the listed spelling, which checkusername quotes in
// its message.
void basiccompiler::indexkeywords()
{
    const QStringList &keywords = basickeywords.words.isEmpty() ? builtinbasickeywords() : basickeywords.words;
    keywordindex.clear();
    for (const QString &keyword : keywords)
        indexfirst(keywordindex, keyword.toLower(), keyword);
}

// Also reserves the name on success, so a second call for the same element fails. The same name
// may be used in different scopes.
bool basiccompiler::checkusername(const QString &name)
{
    // Keeps a unit's own name from being reused inside it. No message is set here; that is left to
    // the caller.
    if (name == currentscope)
        return false;
    if (const auto keyword = keywordindex.constFind(name.toLower()); keyword != keywordindex.cend()) {
        fail(": Reserved keyword '" + *keyword + "' used for user element name.");
        return false;
    }
    if (usernametable.contains({name, currentscope})) {
        fail(": User element name already used within the same scope.");
        return false;
    }
    usernametable.insert({name, currentscope});
    return true;
}

// Returns a number counted from 1, or 0 if neither scope knows the name. A local variable hides a
// global one.
int32_t basiccompiler::findvariable(const QString &name)
{
    int32_t found = variableindex.value({name, currentscope});
    if (!found)
        found = variableindex.value({name, global});
    // Counting stops in the final run, which reads the counts for its warnings. The upper bound is
    // exclusive: found 3 is position 2 and needs lastallocated of at least 3.
    if (found && !finalrun && found - 1 >= firstallocated && found - 1 < lastallocated) {
        int32_t &usage = usagecounts[found - 1];
        if (usage < 255)
            ++usage;
    }
    return found;
}

int32_t basiccompiler::findconstant(const QString &name) const
{
    if (const int32_t found = constantlookup.value({name, currentscope}))
        return found;
    return constantlookup.value({name, global});
}

} // namespace kestrel
