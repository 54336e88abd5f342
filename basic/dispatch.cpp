// The statement dispatch: every source line is recognised by the pattern of
// its words and handed to the generator of its statement. The rows are
// tried in order; the first that matches decides.
#include "basic/compiler.h"

namespace kestrel {

namespace {

// Maps the words of a source line to the generator of its statement. Each table row holds a
// number, a test on the words and a call to the generator; dispatch returns the result of the
// matching row or fails with a message. compilestatement allows the whole table,
// compilethenstatement only the row numbers on its list. Words count from 1, and many tests
// require the word after the last expected one to be empty, which fixes the length of the
// statement.
bool is(const QString &word, const char *text)
{
    return word == QLatin1String(text);
}

// The name is passed with its opening parenthesis, so a longer name that merely starts with Peek
// does not match. Only the two ends of the word are tested; what lies between is left to the
// generator.
bool iscall(const QString &word, const char *name)
{
    return word.startsWith(QLatin1String(name)) && word.endsWith(u')');
}

// "Poke a, v" and the like: the keyword, a word ending in a comma, one more word.
bool listof(const wordlist &w, const char *keyword)
{
    // The fourth word must be empty, so Poke a, b + 1 matches no row and ends as a syntax error.
    // The comma stays on the second word and reaches the generator with it.
    return is(w[1], keyword) && w[2].endsWith(u',') && !w[3].isEmpty() && w[4].isEmpty();
}

bool islogic(const QString &word)
{
    // Not is absent because it takes a single operand and has a row of its own.
    static const QStringList operators = {"And", "Or", "Xor", "Nor", "Nand", "Nxor"};
    return operators.contains(word);
}

} // namespace

const std::vector<basiccompiler::statementrow> &basiccompiler::statementrows()
{
    using c = basiccompiler;
    using words = const wordlist &;
    // Order matters among the assignments: row 16 takes whatever has = as its second word and
    // something after it, so Peek, Get, Not, logic and the simple forms must stand before it. The
    // numbers are also used by compilethenstatement, so renumbering a row means changing its list
    // as well. Rows for Include and Const only accept the line and generate nothing; Dim calls its
    // generator in the final run only.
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
        {12, [](c &, words w) { return is(w[2], "=") && is(w[3], "Not") && !w[4].isEmpty() && w[5].isEmpty(); },
         [](c &b, words w) { return b.compilenot(w[1], w[4]); }},
        {13, [](c &, words w) { return is(w[2], "=") && islogic(w[4]) && !w[5].isEmpty() && w[6].isEmpty(); },
         [](c &b, words w) { return b.compilelogic(w[1], w[3], w[4], w[5]); }},
        {14, [](c &b, words w) { return is(w[2], "=") && !w[3].isEmpty() && !b.hasfunctioncall(w[3]) && w[4].isEmpty(); },
         [](c &b, words w) { return b.compileassignment(w[1], w[3], {}, {}); }},
        {15,
         [](c &b, words w) {
             // Takes one operator between two operands without function calls: x = a + 1 fills
             // words 3 to 5. A longer x = a + 1 - b also fills word 6 and falls through to row 16.
             return is(w[2], "=") && !w[3].isEmpty() && !b.hasfunctioncall(w[3]) && isarithoperator(w[4]) &&
                    !w[5].isEmpty() && !b.hasfunctioncall(w[5]) && w[6].isEmpty();
         },
         [](c &b, words w) { return b.compilearithmetic(w[1], w[3], w[4], w[5]); }},
        {16, [](c &, words w) { return is(w[2], "=") && !w[3].isEmpty(); },
         [](c &b, words w) { return b.compileexpression(w.from(1)); }},
        {17, [](c &, words w) { return is(w[1], "While") && !w[2].isEmpty() && w[3].isEmpty(); },
         [](c &b, words w) { return b.compilewhile(w[2], false); }},
        {18, [](c &, words w) { return is(w[1], "While") && is(w[2], "Not") && !w[3].isEmpty() && w[4].isEmpty(); },
         [](c &b, words w) { return b.compilewhile(w[3], true); }},
        {19, [](c &, words w) { return is(w[1], "While") && isrelation(w[3]) && !w[4].isEmpty() && w[5].isEmpty(); },
         [](c &b, words w) { return b.compilewhilecompare(w[2], w[3], w[4]); }},
        {20, [](c &, words w) { return is(w[1], "Wend") && w[2].isEmpty(); }, [](c &b, words) { return b.compilewend(); }},
        {21, [](c &, words w) { return is(w[1], "If") && is(w[3], "Then"); },
         [](c &b, words w) { return b.compileif(w[2], false, w.from(4)); }},
        {22, [](c &, words w) { return is(w[1], "If") && is(w[2], "Not") && is(w[4], "Then"); },
         [](c &b, words w) { return b.compileif(w[3], true, w.from(5)); }},
        {23, [](c &, words w) { return is(w[1], "If") && isrelation(w[3]) && is(w[5], "Then"); },
         [](c &b, words w) { return b.compileifcompare(w[2], w[3], w[4], w.from(6)); }},
        {24, [](c &, words w) { return is(w[1], "Else") && w[2].isEmpty(); }, [](c &b, words) { return b.compileelse(); }},
        {25, [](c &, words w) { return is(w[1], "Endif") && w[2].isEmpty(); },
         [](c &b, words) { return b.compileendif(); }},
        {26,
         [](c &, words w) {
             // For i = 1 To 10 ends at word 6; a Step 2 fills words 7 and 8, and word 9 must be
             // empty. Without Step the generator receives an empty word 8.
             return is(w[1], "For") && is(w[3], "=") && is(w[5], "To") &&
                    ((!w[6].isEmpty() && w[7].isEmpty()) || (is(w[7], "Step") && !w[8].isEmpty() && w[9].isEmpty()));
         },
         [](c &b, words w) { return b.compilefor(w[2], w[4], w[6], w[8]); }},
        {27, [](c &, words w) { return is(w[1], "Next") && !w[2].isEmpty() && w[3].isEmpty(); },
         [](c &b, words w) { return b.compilenext(w[2]); }},
        {28, [](c &, words w) { return is(w[1], "Exit") && is(w[2], "For") && w[3].isEmpty(); },
         [](c &b, words) { return b.compileexitfor(); }},
        {29, [](c &, words w) { return is(w[1], "Goto") && !w[2].isEmpty() && w[3].isEmpty(); },
         [](c &b, words w) { return b.compilegoto(w[2]); }},
        {30, [](c &, words w) { return is(w[1], "Gosub") && !w[2].isEmpty() && w[3].isEmpty(); },
         [](c &b, words w) { return b.compilegosub(w[2]); }},
        {31, [](c &, words w) { return is(w[1], "Return") && w[2].isEmpty(); },
         [](c &b, words) { return b.compilereturn(); }},
        {32, [](c &, words w) { return is(w[1], "End") && w[2].isEmpty(); }, [](c &b, words) { return b.compileend(); }},
        {33, [](c &, words w) { return is(w[1], "Proc") && !w[2].isEmpty(); },
         [](c &b, words w) { return b.compileunithead(w[2], true); }},
        {34, [](c &, words w) { return is(w[1], "Function") && !w[2].isEmpty(); },
         [](c &b, words w) { return b.compileunithead(w[2], false); }},
        {35, [](c &, words w) { return is(w[1], "Exit") && w[2].isEmpty(); }, [](c &b, words) { return b.compileexit(); }},
        {36, [](c &, words w) { return is(w[1], "End") && is(w[2], "Proc") && w[3].isEmpty(); },
         [](c &b, words) { return b.compileunitend(true); }},
        {37, [](c &, words w) { return is(w[1], "End") && is(w[2], "Function") && w[3].isEmpty(); },
         [](c &b, words) { return b.compileunitend(false); }},
        {38, [](c &, words w) { return is(w[1], "Call") && !w[2].isEmpty(); },
         [](c &b, words w) { return b.compilecall(w.from(2)); }},
        {39, [](c &, words w) { return is(w[1], "Print") && w[2].endsWith(u',') && !w[3].isEmpty(); },
         [](c &b, words w) { return b.compileprint(w[2], w.from(3)); }},
        {40, [](c &, words w) { return w[1].isEmpty(); }, [](c &, words) { return true; }},
    };
    return rows;
}

// A null only means no restriction. The matching row is final: if its generator returns false, no
// later row is tried.
bool basiccompiler::dispatch(const wordlist &w, const std::vector<int> *only)
{
    for (const statementrow &row : statementrows()) {
        if (only && std::find(only->begin(), only->end(), row.number) == only->end())
            continue;
        if (row.matches(*this, w))
            return row.compile(*this, w);
    }
    // With the whole table an empty line matches row 40 and does not get here. After Then that row
    // is not allowed, so an empty statement is reported as a syntax error.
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
    // Among the rows left off are declarations, unit heads and ends, ASM lines, End, and While,
    // Wend, If, Else, Endif and For. A second If after Then is therefore refused with the IF THEN
    // message.
    static const std::vector<int> thenrows = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 27, 28, 29, 30, 35, 38, 39};
    // A Return after Then keeps the current scope.
    if (w[1] == QLatin1String("Return") && w[2].isEmpty()) {
        // The call takes no arguments, so the flag has to be set beforehand to tell this Return
        // from one on its own line. It is cleared after success so that a later Return is treated
        // as an ordinary one.
        returnafterthen = true;
        const bool ok = compilereturn();
        if (ok)
            returnafterthen = false;
        return ok;
    }
    return dispatch(w, &thenrows);
}

} // namespace kestrel
