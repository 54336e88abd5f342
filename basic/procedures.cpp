// Procedures and functions: their heads and ends, Exit, and Call with its
// arguments copied into the callee's static argument variables.
#include "basic/compiler.h"

namespace kestrel {

bool basiccompiler::compileunithead(const QString &word, bool isproc)
{
    if (!afterend)
        return fail(isproc ? ": Procedures must be placed after END statement in program."
                           : ": Functions must be placed after END statement in program.");
    // Units cannot nest: currentscope holds a single name, and compileunitend returns to global,
    // not to an outer unit.
    if (insideproc)
        return fail(": End Proc is missing.");
    if (insidefunction)
        return fail(": End Function is missing.");
    const QString name = word.section(u'(', 0, 0);
    // A name without a table entry gets no label here, though its scope still opens.
    if (const std::vector<int32_t> entries = (isproc ? procsnamed : functionsnamed).value(name); !entries.empty())
        emitlabelline((isproc ? proctable : functiontable)[static_cast<size_t>(entries.front())].asmlabel, {});
    // Names are looked up under the unit's name from here on, until compileunitend puts global
    // back.
    currentscope = name;
    (isproc ? insideproc : insidefunction) = true;
    return true;
}

bool basiccompiler::compileexit()
{
    if (!insideproc && !insidefunction)
        return fail(": Exit without Proc or Function declaration.");
    emitcodeline("RET");
    return true;
}

bool basiccompiler::compileunitend(bool isproc)
{
    bool &inside = isproc ? insideproc : insidefunction;
    if (!inside)
        return fail(isproc ? ": End Proc without Proc declaration." : ": End Function without Function declaration.");
    // Emitted even when an Exit has already returned, because the body can also run through to its
    // end.
    emitcodeline("RET");
    inside = false;
    currentscope = QStringLiteral("global");
    return true;
}

bool basiccompiler::compilecall(const QString &text)
{
    const qsizetype open = text.indexOf(u'(');
    if (!text.endsWith(u')') || open < 0)
        return fail(": Incorrect procedure or function call.\r\nParentheses '()' missing.");
    const QString name = text.left(open);
    // Both outer parentheses go: F(a, b) leaves a, b.
    QString list = text.mid(open + 1, text.size() - open - 2);

    auto lastnamed = [&name](const QHash<QString, std::vector<int32_t>> &index) {
        const auto found = index.constFind(name);
        return found == index.cend() ? -1 : found->back();
    };
    const int proc = lastnamed(procsnamed);
    // Functions are searched only when no procedure has the name, so a procedure wins over a
    // function of the same name.
    const int function = proc < 0 ? lastnamed(functionsnamed) : -1;
    if (proc < 0 && function < 0)
        return fail(": Incorrect procedure or function name.");
    const callable &callee = proc >= 0 ? proctable[proc] : functiontable[function];

    for (size_t k = 0; !list.isEmpty(); ++k) {
        const QString argument = splitfirstargument(list);
        if (k >= callee.arguments.size())
            return fail(": Too many arguments (" + QString::number(callee.arguments.size()) + " max).");
        // The argument is assigned straight to the callee's variable, whose name is resolved in
        // the callee's scope. These variables are static, so a second call made before the first
        // returns overwrites them.
        if (!compileassignment(callee.arguments[k].name, argument, callee.name, {}))
            return false;
    }
    emitcodeline("CALL " + callee.asmlabel);
    // Use is recorded in the runs before the last; the final run leaves the marks as they are.
    if (!finalrun) {
        std::vector<bool> &used = proc >= 0 ? procused : functionused;
        const size_t index = static_cast<size_t>(proc >= 0 ? proc : function);
        if (index < used.size())
            used[index] = true;
    }
    return true;
}

} // namespace kestrel
