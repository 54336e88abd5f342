/*
 * Rebuilds a source line with uniform spacing and keyword capitals. The line loses its leading
 * blanks, its comment is set aside, and the code before it is cut into tokens; each minus is then
 * judged to be a sign or an operator, and the tokens are joined with or without a blank depending
 * on each neighbouring pair. Signs must be marked before joining, because the spacing rule reads
 * the mark. An assembler line leaves early and skips all of this.
 */
#include "basic/normaliser.h"

#include "basic/basickeywords.h"

#include <vector>

namespace kestrel {

namespace {

enum class tokenkind { word, text, op, open, close, comma, colon };

struct token {
    tokenkind kind;
    QString text;
    bool spacebefore = false; // the source had white space before it
    bool sign = false;        // a "-" that belongs to what follows
};

bool isblank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isoperatorchar(QChar c)
{
    return c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'=' || c == u'<' || c == u'>';
}

bool endsword(QChar c)
{
    return isblank(c) || isoperatorchar(c) || c == u'(' || c == u')' || c == u',' || c == u'"' || c == u'\'' ||
           c == u':';
}

// Keywords that act as operators or introduce an operand: a "(" after them
// opens a group, not an argument list.
bool isoperatorkeyword(const QString &word)
{
    static const QStringList words = {"Mod", "Not", "And", "Or", "Xor", "Nor", "Nand", "Nxor", "To", "Step",
                                      "Then", "Else", "If", "While", "Print", "Return", "Goto", "Gosub"};
    return words.contains(word);
}

// The test is wider than the name: a keyword in its listed spelling passes too, which is how a
// minus after a word such as To becomes a sign.
bool isrelationoroperator(const token &t)
{
    return t.kind == tokenkind::op || (t.kind == tokenkind::word && builtinbasickeyword(t.text) == t.text &&
                                       !t.text.isEmpty());
}

// Splits the code part of a line (no comment) into tokens.
std::vector<token> tokenize(const QString &code)
{
    std::vector<token> tokens;
    bool space = false;
    // An apostrophe outside quotes must be cut off beforehand: it ends a word but starts no token
    // of its own, so i would not advance.
    for (qsizetype i = 0; i < code.size();) {
        const QChar c = code[i];
        if (isblank(c)) {
            space = true;
            ++i;
            continue;
        }
        token t{tokenkind::word, {}, space};
        space = false;
        if (c == u'"') {
            // A text with no closing quote runs to the end of the line.
            const qsizetype close = code.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? code.size() : close + 1;
            t = {tokenkind::text, code.mid(i, end - i), t.spacebefore};
            i = end;
        } else if (isoperatorchar(c)) {
            qsizetype length = 1;
            if (i + 1 < code.size()) {
                const QChar next = code[i + 1];
                // Just <>, <= and >= are joined; =< stays two operators.
                if ((c == u'<' && (next == u'>' || next == u'=')) || (c == u'>' && next == u'='))
                    length = 2;
            }
            t = {tokenkind::op, code.mid(i, length), t.spacebefore};
            i += length;
        } else if (c == u'(' || c == u')' || c == u',' || c == u':') {
            t.kind = c == u'(' ? tokenkind::open : c == u')' ? tokenkind::close : c == u',' ? tokenkind::comma : tokenkind::colon;
            t.text = c;
            ++i;
        } else {
            qsizetype end = i;
            while (end < code.size() && !endsword(code[end]))
                ++end;
            t.text = code.mid(i, end - i);
            const QString keyword = builtinbasickeyword(t.text);
            if (!keyword.isEmpty())
                t.text = keyword;
            i = end;
        }
        tokens.push_back(t);
    }
    return tokens;
}

void marksigns(std::vector<token> &tokens)
{
    for (size_t i = 0; i < tokens.size(); ++i) {
        token &t = tokens[i];
        // A minus that ends the line has nothing to belong to and is left an operator.
        if (t.kind != tokenkind::op || t.text != "-" || i + 1 == tokens.size())
            continue;
        if (i == 0) {
            t.sign = true;
            continue;
        }
        const token &before = tokens[i - 1];
        // After a variable, a number or a closing parenthesis the minus subtracts: in a(1) - -2
        // only the second one is a sign.
        t.sign = before.kind == tokenkind::open || before.kind == tokenkind::comma || before.kind == tokenkind::colon ||
                 isrelationoroperator(before);
    }
}

bool blankbetween(const token &before, const token &t)
{
    if (t.kind == tokenkind::comma || t.kind == tokenkind::close || t.kind == tokenkind::colon)
        return false;
    if (before.kind == tokenkind::open || before.sign)
        return false;
    // Foo (x) closes up to Foo(x), while If (x) keeps its blank because If takes no argument list.
    if (t.kind == tokenkind::open)
        return !(before.kind == tokenkind::word && !isoperatorkeyword(before.text));
    const bool operand = [](const token &x) { return x.kind == tokenkind::word || x.kind == tokenkind::text; }(t);
    const bool operandbefore = before.kind == tokenkind::word || before.kind == tokenkind::text;
    if (operand && operandbefore)
        return t.spacebefore;
    return true;
}

// The position of the comment's apostrophe outside quoted texts, or -1.
qsizetype commentstart(const QString &line)
{
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'"')
            quoted = !quoted;
        else if (line[i] == u'\'' && !quoted)
            return i;
    }
    return -1;
}

} // namespace

QString pb_cleanline_mode1(const QString &line, int, int)
{
    qsizetype start = 0;
    while (start < line.size() && isblank(line[start]))
        ++start;
    const QString rest = line.mid(start);
    // Tested before the comment search, so apostrophes in the assembler body stay part of it.
    if (rest.left(4).compare(QLatin1String("ASM:"), Qt::CaseInsensitive) == 0)
        return "ASM:" + rest.mid(4);

    const qsizetype comment = commentstart(rest);
    const QString code = comment < 0 ? rest : rest.left(comment);
    std::vector<token> tokens = tokenize(code);
    marksigns(tokens);

    QString result;
    // As an example, if a(1)=-3 then comes out as If a(1) = -3 Then: the relation and the minus
    // get blanks before them, and the 3 stays against its sign.
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (i > 0 && blankbetween(tokens[i - 1], tokens[i]))
            result += u' ';
        result += tokens[i].text;
    }
    if (comment >= 0) {
        // A line that holds only a comment starts with the apostrophe, without a blank.
        if (!result.isEmpty())
            result += u' ';
        result += rest.mid(comment);
    }
    return result;
}

} // namespace kestrel
