// The statement dispatch: every source line is recognised by the pattern of
// its words and handed to the generator of its statement. The rows are
// tried in order; the first that matches decides.
#include "basic/compiler.h"

namespace kestrel {

namespace {

bool is(const QString &word, const char *text)
{
    return word == QLatin1String(text);
}

bool iscall(const QString &word, const char *name)
{
    return word.startsWith(QLatin1String(name)) && word.endsWith(u')');
}

// "Poke a, v" and the like: the keyword, a word ending in a comma, one more word.
bool listof(const wordlist &w, const char *keyword)
{
    return is(w[1], keyword) && w[2].endsWith(u',') && !w[3].isEmpty() && w[4].isEmpty();
}

} // namespace

const std::vector<basiccompiler::statementrow> &basiccompiler::statementrows()
{
    using c = basiccompiler;
    using words = const wordlist &;
    static const std::vector<statementrow> rows = {
        {1, [](c &, words w) { return is(w[1], "Dim") && is(w[3], "As") && typefromword(w[4]) != notype && w[5].isEmpty(); },
         [](c &b, words w) { return !b.finalrun || b.compiledim(w[2]); }},
        {2, [](c &, words w) { return is(w[1], "Include") && !w[2].isEmpty(); }, [](c &, words) { return true; }},
        {3, [](c &, words w) { return is(w[1], "IncludeASM") && !w[2].isEmpty(); }, [](c &, words) { return true; }},
        {4, [](c &, words w) { return is(w[1], "Const") && is(w[3], "=") && !w[4].isEmpty() && w[5].isEmpty(); },
         [](c &, words) { return true; }},
        {5, [](c &, words w) { return w[1].startsWith(QLatin1String("ASM:")); },
         [](c &b, words w) { return b.compileasmline(w.from(1)); }},
        {6, [](c &, words w) { return is(w[2], "=") && iscall(w[3], "Peek(") && w[4].isEmpty(); },
         [](c &b, words w) { return b.compilepeek(w[1], w[3]); }},
        {7, [](c &, words w) { return listof(w, "Poke"); }, [](c &b, words w) { return b.compilepoke(w[2], w[3]); }},
        {8, [](c &, words w) { return is(w[2], "=") && iscall(w[3], "Get(") && w[4].isEmpty(); },
         [](c &b, words w) { return b.compileget(w[1], w[3]); }},
        {9, [](c &, words w) { return listof(w, "Put"); }, [](c &b, words w) { return b.compileput(w[2], w[3]); }},
        {10, [](c &, words w) { return listof(w, "SetBit"); },
         [](c &b, words w) { return b.compilebit(w[2], w[3], true); }},
        {11, [](c &, words w) { return listof(w, "ResetBit"); },
         [](c &b, words w) { return b.compilebit(w[2], w[3], false); }},
        {14, [](c &b, words w) { return is(w[2], "=") && !w[3].isEmpty() && !b.hasfunctioncall(w[3]) && w[4].isEmpty(); },
         [](c &b, words w) { return b.compileassignment(w[1], w[3], {}, {}); }},
        {15,
         [](c &b, words w) {
             return is(w[2], "=") && !w[3].isEmpty() && !b.hasfunctioncall(w[3]) && isarithoperator(w[4]) &&
                    !w[5].isEmpty() && !b.hasfunctioncall(w[5]) && w[6].isEmpty();
         },
         [](c &b, words w) { return b.compilearithmetic(w[1], w[3], w[4], w[5]); }},
        {32, [](c &, words w) { return is(w[1], "End") && w[2].isEmpty(); }, [](c &b, words) { return b.compileend(); }},
        {40, [](c &, words w) { return w[1].isEmpty(); }, [](c &, words) { return true; }},
    };
    return rows;
}

bool basiccompiler::dispatch(const wordlist &w, const std::vector<int> *only)
{
    for (const statementrow &row : statementrows()) {
        if (only && std::find(only->begin(), only->end(), row.number) == only->end())
            continue;
        if (row.matches(*this, w))
            return row.compile(*this, w);
    }
    if (!only || w[1].isEmpty())
        return fail(": Syntax error.");
    return fail(": Invalid statement in IF THEN line.");
}

bool basiccompiler::compilestatement(const wordlist &w)
{
    return dispatch(w, nullptr);
}

// The statement after Then or Else of a one-line If.
bool basiccompiler::compilethenstatement(const wordlist &w)
{
    static const std::vector<int> thenrows = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 27, 28, 29, 30, 31, 35, 38, 39};
    return dispatch(w, &thenrows);
}

} // namespace kestrel
