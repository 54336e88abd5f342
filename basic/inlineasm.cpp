// Inline assembler lines: "ASM:" and one line of 8085 assembler, with the
// names of BASIC variables replaced by their addresses and the names of
// constants by their values.
#include "basic/compiler.h"

#include <algorithm>

namespace kestrel {

namespace {

// The body with every separator read as a blank, and a blank after it; its
// positions are those of the body.
QString asmtokenline(const QString &body)
{
    QString probe = body + u' ';
    for (QChar &c : probe)
        if (c == u'\t' || c == u',' || c == u'+' || c == u'-' || c == u'(' || c == u')')
            c = u' ';
    return probe;
}

// The mnemonic (the text before the first blank) in upper case.
QString uppermnemonic(const QString &instruction)
{
    const qsizetype blank = instruction.indexOf(u' ');
    return blank < 0 ? instruction : instruction.left(blank).toUpper() + instruction.mid(blank);
}

} // namespace

bool basiccompiler::compileasmline(const QString &line)
{
    QString body = line.mid(4);
    // Replaces the first occurrence of the name between separators by the text.
    auto replacename = [&body](const QString &name, auto &&replacement) {
        const qsizetype p = asmtokenline(body).indexOf(u' ' + name + u' ', 0, Qt::CaseInsensitive);
        if (p < 0)
            return;
        const QString text = replacement();
        if (!text.isEmpty())
            body = body.left(p + 1) + text + body.mid(p + 1 + name.size());
    };
    // Only a name that stands in the line as a word is replaced, and a
    // replacement puts in a number, never a name: so the words of the line as
    // written tell which variables and constants to try, still in table order.
    std::vector<int32_t> variables, constants;
    for (const QString &word : asmtokenline(body).split(u' ', Qt::SkipEmptyParts)) {
        const QString lower = word.toLower();
        for (const int32_t i : variablesbylowername.value(lower))
            if (i >= firstallocated && i < lastallocated)
                variables.push_back(i);
        for (const int32_t i : constantsbylowername.value(lower))
            constants.push_back(i);
    }
    for (std::vector<int32_t> *list : {&variables, &constants}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    for (const int32_t i : variables) {
        const QString name = variabletable[static_cast<size_t>(i)].name;
        replacename(name, [&] {
            const int32_t found = findvariable(name);
            return found ? asmhex4text(0xFF00 + variabletable[found - 1].addresscode) + u'H' : QString();
        });
    }
    for (const int32_t i : constants) {
        const QString name = constanttable[static_cast<size_t>(i)].name;
        replacename(name, [&] {
            const int32_t found = findconstant(name);
            return found ? asmhex4text(constanttable[found - 1].value.toInt()) + u'H' : QString();
        });
    }
    if (body.isEmpty())
        return true;
    if (body.front() == u' ') {
        emitcodeline(uppermnemonic(body.trimmed()));
        return true;
    }
    const qsizetype blank = body.indexOf(u' ');
    QString label = blank < 0 ? body : body.left(blank).trimmed();
    QString instruction;
    if (blank >= 0) {
        if (blank == body.size() - 1)
            return fail(": Syntax error.");
        instruction = uppermnemonic(body.mid(blank + 1).trimmed());
    }
    if (label.endsWith(u':'))
        label.chop(1);
    emitlabelline(label, instruction);
    return true;
}

} // namespace kestrel
