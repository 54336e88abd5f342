// The expression compiler: an assignment whose right-hand side has several
// operators, parentheses or Function calls is turned into postfix order and
// broken into steps of the simple forms, with temporaries for the results
// in between.
#include "basic/compiler.h"

#include "common/developerflags.h"

namespace kestrel {

namespace {

int operatorprecedence(const QString &word)
{
    if (word == u'*' || word == u'/' || word == QLatin1String("Mod"))
        return 3;
    if (word == u'+' || word == u'-')
        return 2;
    return 0;
}

} // namespace

bool basiccompiler::isvariablename(const QString &name) const
{
    return variablenames.contains(name);
}

// Inside a function its own name counts as the variable holding its result, not as a call, so the
// answer there is null.
const basiccompiler::callable *basiccompiler::functionnamed(const QString &name) const
{
    if (name == currentscope)
        return nullptr;
    const auto found = functionsnamed.constFind(name);
    return found == functionsnamed.cend() ? nullptr : &functiontable[static_cast<size_t>(found->front())];
}

// The table size supplies the number, so entries must not be removed, or a name could come up
// twice. The variable is global, which lets different scopes share it; an empty name reports
// failure.
QString basiccompiler::newtemp(basictype type)
{
    const QString name = "quillbyte_temp_" + QString::number(temptable.size());
    if (!declarevariable(name, typeword(type), QStringLiteral("global")))
        return {};
    temptable.push_back({name, type});
    return name;
}

// A temporary is free when its name does not occur in the pending stack. The substring test errs
// on the careful side: quillbyte_temp_12 on the stack also blocks quillbyte_temp_1, which costs a
// variable but overwrites nothing.
QString basiccompiler::findtemp(basictype type, const QString &stacktext)
{
    for (size_t i = tempsearchstart; i < temptable.size(); ++i)
        if (temptable[i].type == type && !temptable[i].name.isEmpty() && !stacktext.contains(temptable[i].name))
            return temptable[i].name;
    return newtemp(type);
}

// Operators and function names wait on a stack while operands go straight out, so a + b * c
// becomes a b c * +, and f(a, b) becomes a b f.
bool basiccompiler::topostfix(const QStringList &infix, QStringList &postfix, QStringList &operands)
{
    QStringList stack;
    for (const QString &token : infix) {
        if (token == u'(' || functionnamed(token)) {
            stack << token;
        } else if (isarithoperator(token)) {
            // Equal precedence also pops, which makes operators group from the left: a - b - c
            // becomes a b - c -.
            while (!stack.isEmpty() && isarithoperator(stack.back()) &&
                   operatorprecedence(stack.back()) >= operatorprecedence(token))
                postfix << stack.takeLast();
            stack << token;
        } else if (token == u',') {
            while (!stack.isEmpty() && stack.back() != u'(')
                postfix << stack.takeLast();
            if (stack.isEmpty())
                return fail(": Bad expression: Improper use of parentheses or commas.");
        } else if (token == u')') {
            while (!stack.isEmpty() && stack.back() != u'(')
                postfix << stack.takeLast();
            if (stack.isEmpty())
                return fail(": Bad expression: Improper use of parentheses.");
            stack.removeLast();
            // A function name directly below the parenthesis owns the argument list that just
            // closed, so it follows its arguments.
            if (!stack.isEmpty() && functionnamed(stack.back()))
                postfix << stack.takeLast();
        } else {
            postfix << token;
            operands << token;
        }
    }
    while (!stack.isEmpty()) {
        if (stack.back() == u'(')
            return fail(": Bad expression: Improper use of parentheses.");
        postfix << stack.takeLast();
    }
    return true;
}

bool basiccompiler::compileexpression(const QString &text)
{
    const qsizetype equals = text.indexOf(" = ");
    if (equals < 0)
        return fail(": Bad expression: Arguments missing.");
    const QString destination = text.left(equals);
    const QString expression = text.mid(equals + 3);

    QString spaced = expression;
    spaced.replace(u'(', " ( ").replace(u')', " ) ").replace(u',', " , ");
    while (spaced.contains("  "))
        spaced.replace("  ", " ");
    spaced = spaced.trimmed();
    if (spaced.count(u')') != spaced.count(u'('))
        return fail(": Bad expression: Improper use of parentheses.");
    QStringList tokens = spaced.split(u' ');
    const qsizetype last = tokens.size() - 3;
    for (qsizetype i = 0; i < last; ++i) {
        // An element with a one-word index is put back together, so v ( i ) becomes the single
        // operand v(i). The bound in last keeps i + 3 within the list.
        if (!functionnamed(tokens[i]) && isvariablename(tokens[i]) && tokens[i + 1] == u'(' && tokens[i + 3] == u')') {
            tokens[i] += u'(' + tokens[i + 2] + u')';
            tokens[i + 1].clear();
            tokens[i + 2].clear();
            tokens[i + 3].clear();
        }
    }
    tokens.removeAll(QString());
    QStringList postfix, operands;
    if (!topostfix(tokens, postfix, operands))
        return false;

    const basictype type = referencetype(destination);
    referenceaddress(destination);
    if (type == notype)
        return fail(": The result of complex math expression must be a valid variable.");
    // When the destination is no operand it serves as the first temporary: x = a + b * c puts b *
    // c into x, then a + x into x. In a = a + b * c that would destroy a too early, so slot 0 is
    // skipped.
    if (!operands.contains(destination)) {
        temptable[0] = {destination, type};
        tempsearchstart = 0;
    } else {
        tempsearchstart = 1;
    }

    QStringList trace;
    QStringList stack;
    bool ok = true;
    for (const QString &token : postfix) {
        if (const callable *function = functionnamed(token)) {
            const auto count = static_cast<qsizetype>(function->arguments.size());
            if (stack.size() < count) {
                ok = fail(": Bad expression: Arguments missing.");
                break;
            }
            const QStringList arguments = stack.mid(stack.size() - count);
            stack.resize(stack.size() - count);
            // The consumed arguments have left the stack, so the result may reuse one of their
            // temporaries.
            const QString temp = findtemp(type, stack.join(u' '));
            const QString call = token + u'(' + arguments.join(", ") + u')';
            // The result sits in a variable under the function's name and is copied at once, since
            // f(a) + f(b) calls f again before adding.
            if (temp.isEmpty() || !compilecall(call) || !compileassignment(temp, token, {}, {})) {
                ok = false;
                break;
            }
            trace << "Call " + call << temp + " = " + token;
            stack << temp;
        } else if (isarithoperator(token)) {
            if (stack.size() < 2) {
                ok = fail(": Bad expression: Arguments missing.");
                break;
            }
            const QString right = stack.takeLast();
            const QString left = stack.takeLast();
            const QString temp = findtemp(type, stack.join(u' '));
            if (temp.isEmpty() || !compilearithmetic(temp, left, token, right)) {
                ok = false;
                break;
            }
            trace << temp + " = " + left + u' ' + token + u' ' + right;
            stack << temp;
        } else {
            stack << token;
        }
    }
    // Surplus operands show up here: f(a, b) for a one-argument f consumes b and leaves a beneath
    // the result.
    if (ok && stack.size() != 1)
        ok = fail(": Bad expression: Too many arguments.");
    // A copy remains to be made when the destination was an operand, or when the right-hand side
    // had neither operator nor call.
    if (ok && stack.front() != destination) {
        ok = compileassignment(destination, stack.front(), {}, {});
        trace << destination + " = " + stack.front();
    }
    // Reset even after a failure, so that a later search cannot hand out this destination as a
    // temporary.
    tempsearchstart = 1;
    temptable[0] = {};
    if (!ok)
        return false;
    if (developerflags.printdebuglines == 1) {
        const QStringList head = {"Original: " + destination + " = " + expression, "Infix: " + tokens.join(u' '),
                                  "Postfix: " + postfix.join(u' '), "Execution:"};
        for (const QString &line : head + trace)
            emitline(";       " + line);
    }
    return true;
}

} // namespace kestrel
