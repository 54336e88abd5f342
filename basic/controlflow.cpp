// The statements that change the flow of the program, with the stacks of
// open While, For and If blocks.
#include "basic/compiler.h"

#include <QHash>

namespace kestrel {

// Wend, Next, Else and Endif match the innermost entry of these stacks, so emptying them makes
// sure that a block opened in earlier text can't be closed by a later statement.
void basiccompiler::resetblocks()
{
    whilestack.clear();
    forstack.clear();
    ifstack.clear();
}

// A stack that still has an entry means a block without its closing word. Only one message is
// returned, with While tested before For and For before If; an empty text means that no block is
// open.
QString basiccompiler::openblockmessage() const
{
    if (!whilestack.empty())
        return QStringLiteral(": Wend is missing.");
    if (!forstack.empty())
        return QStringLiteral(": Next is missing.");
    if (!ifstack.empty())
        return QStringLiteral(": Endif is missing.");
    return {};
}

// Besides emitting the halt, this sets afterend, which compilereturn requires: a Return is
// accepted only once END has been compiled. The same flag makes a second END an error.
bool basiccompiler::compileend()
{
    if (afterend)
        return fail(": Duplicate END statement.");
    afterend = true;
    emitcodeline("HLT");
    return true;
}

} // namespace kestrel

namespace kestrel {

namespace {

// The position of the relation in the first list is the index into the second, so both must keep
// the same order. The relation has to be one of the six texts, because the index isn't checked.
const char *comparecall(const QString &relation)
{
    static const QStringList relations = {"=", "<>", ">", ">=", "<", "<="};
    static const char *calls[] = {"CALL C001", "CALL C002", "CALL C003", "CALL C004", "CALL C005", "CALL C006"};
    return calls[relations.indexOf(relation)];
}

} // namespace

bool basiccompiler::compilenot(const QString &x, const QString &y)
{
    const operand to = lookup(x);
    if (to.type != shorttype && to.type != booleantype)
        return fail(": The result of NOT operation must be boolean or short data type.");
    const operand from = lookup(y);
    // A constant has notype and takes the type of the result; a variable must already have that
    // type, as nothing is converted here.
    if (from.type != notype && from.type != to.type)
        return fail(": The argument of NOT operation must be of the same type as result.");
    // The destination's address goes on the stack first because loading the value needs HL. It
    // comes back in DE, where STAX D can store through it. CMA inverts one byte: Boolean 0FFH
    // becomes 00H, and Short 5 becomes 0FAH, which is -6.
    emitaddress(to.where, to.type);
    emitcodeline("PUSH H");
    if (!emitvalue(to.type, from))
        return false;
    for (const char *line : {"POP D", "MOV A,L", "CMA", "STAX D"})
        emitcodeline(line);
    return true;
}

bool basiccompiler::compilelogic(const QString &x, const QString &y, const QString &op, const QString &z)
{
    const operand to = lookup(x);
    if (to.type != shorttype && to.type != booleantype)
        return fail(": The result of logic operation must be boolean or short data type.");
    if (!emitbinaryoperands(to, lookup(y), lookup(z)))
        return false;
    // emitbinaryoperands has left the destination's address on the stack, the left operand in DE
    // and the right one in HL. Both permitted types fit a byte, so only E and L take part.
    emitcodeline("MOV A,E");
    // The negated operators are the plain ones followed by CMA. With both operands true, Nand
    // gives 0FFH AND 0FFH = 0FFH, then 00H, so the result is again a proper Boolean value.
    static const QHash<QString, QStringList> operations = {
        {"And", {"ANA L"}},         {"Or", {"ORA L"}},         {"Xor", {"XRA L"}},
        {"Nand", {"ANA L", "CMA"}}, {"Nor", {"ORA L", "CMA"}}, {"Nxor", {"XRA L", "CMA"}}};
    for (const QString &line : operations.value(op))
        emitcodeline(line);
    emitcodeline("POP D");
    emitcodeline("STAX D");
    return true;
}

bool basiccompiler::emitbooleantest(const QString &b, bool jumpiftrue, const QString &target)
{
    const operand value = lookup(b);
    if (!emitvalue(booleantype, value))
        return false;
    // True is 255 and false is 0, so RLC brings the deciding bit 7 into the carry, and one
    // conditional jump is enough.
    emitcodeline("MOV A,L");
    emitcodeline("RLC");
    emitcodeline((jumpiftrue ? "JC " : "JNC ") + target);
    return true;
}

// Constants carry no type of their own, so the variable decides how both sides are loaded. Two
// constants are refused because there would be nothing to take the type from.
bool basiccompiler::comparisontype(const operand &a, const operand &b, basictype &type)
{
    if (a.type == notype && b.type == notype)
        return fail(": There has to be at least one variable in the test expression.");
    if (a.type != notype && b.type != notype && a.type != b.type)
        return fail(": Arguments in test expression must be of the same type.");
    type = a.type != notype ? a.type : b.type;
    return true;
}

// Jumps to the target when "a relation b" does not hold.
bool basiccompiler::emitcomparison(const operand &a, const QString &relation, const operand &b, basictype type,
                                   const QString &target)
{
    if (type == booleantype) {
        if (relation != u'=' && relation != QLatin1String("<>"))
            return fail(": Comparison operator not allowed for boolean data type.");
        if (!emitvalue(booleantype, a))
            return false;
        emitcodeline("PUSH H");
        if (!emitvalue(booleantype, b))
            return false;
        emitcodeline("POP D");
        emitcodeline("MOV A,E");
        emitcodeline("SUB L");
        // The jump is taken when the test fails, so the condition is the reverse of the relation:
        // after SUB, "=" leaves on a nonzero difference and "<>" on a zero one.
        emitcodeline((relation == u'=' ? "JNZ " : "JZ ") + target);
        return true;
    }
    // Records that the comparison routines called below are used; the flags last from the first
    // run to the final run.
    runtimeflags[4] = true;
    if (!emitvalue(type, a))
        return false;
    emitcodeline("PUSH H");
    if (!emitvalue(type, b))
        return false;
    emitcodeline("POP D");
    emitcodeline(comparecall(relation));
    // The called routine's answer is read from HL as a whole: zero means that the relation does
    // not hold, and the jump to the target is taken.
    emitcodeline("MOV A,H");
    emitcodeline("ORA L");
    emitcodeline("JZ " + target);
    return true;
}

// A constant condition passes the type check, so a loop on True is possible. The negated flag is
// handed on as jumpiftrue: "While Not b" must leave the loop when b is true.
bool basiccompiler::compilewhile(const QString &b, bool negated)
{
    const basictype type = referencetype(b);
    if (type != notype && type != booleantype)
        return fail(": Argument must be boolean data type.");
    whilestack.push_back({newlabel(), {}});
    whilestack.back().exit = newlabel();
    // The top label stands before the test, so the jump emitted by compilewend evaluates the
    // condition again on every pass.
    emitlabelline(whilestack.back().top, {});
    return emitbooleantest(b, negated, whilestack.back().exit);
}

// compilefor also uses this for a Short running variable. The level pushed here is then closed by
// compilenext through compilewend, not by a Wend in the program.
bool basiccompiler::compilewhilecompare(const QString &a, const QString &relation, const QString &b)
{
    const operand left = lookup(a);
    const operand right = lookup(b);
    basictype type = notype;
    if (!comparisontype(left, right, type))
        return false;
    whilestack.push_back({newlabel(), {}});
    whilestack.back().exit = newlabel();
    if (type == booleantype && relation != u'=' && relation != QLatin1String("<>"))
        return fail(": Comparison operator not allowed for boolean data type.");
    emitlabelline(whilestack.back().top, {});
    return emitcomparison(left, relation, right, type, whilestack.back().exit);
}

bool basiccompiler::compilewend()
{
    if (whilestack.empty())
        return fail(": Wend without While.");
    emitcodeline("JMP " + whilestack.back().top);
    emitlabelline(whilestack.back().exit, {});
    whilestack.pop_back();
    return true;
}

// Unlike While, a constant is refused here. The false branch goes to elselabel, which compileelse
// or compileendif places later; one of them has to follow, or the jump would have no target.
bool basiccompiler::compileif(const QString &b, bool negated, const QString &rest)
{
    if (referencetype(b) != booleantype)
        return fail(": Argument must be a Boolean variable.");
    ifstack.push_back({newlabel(), {}, false});
    if (!emitbooleantest(b, negated, ifstack.back().elselabel))
        return false;
    return compileifthenline(rest);
}

bool basiccompiler::compileifcompare(const QString &a, const QString &relation, const QString &b, const QString &rest)
{
    const operand left = lookup(a);
    const operand right = lookup(b);
    basictype type = notype;
    if (!comparisontype(left, right, type))
        return false;
    ifstack.push_back({newlabel(), {}, false});
    if (!emitcomparison(left, relation, right, type, ifstack.back().elselabel))
        return false;
    return compileifthenline(rest);
}

bool basiccompiler::compileelse()
{
    if (ifstack.empty())
        return fail(": Else without If.");
    iflevel &level = ifstack.back();
    if (level.haselse)
        return fail(": Duplicate Else.");
    // The end label is created only when an Else appears. The jump must come before elselabel is
    // placed, so that the Then part skips the Else part instead of running into it.
    level.endiflabel = newlabel();
    level.haselse = true;
    emitcodeline("JMP " + level.endiflabel);
    emitlabelline(level.elselabel, {});
    return true;
}

bool basiccompiler::compileendif()
{
    if (ifstack.empty())
        return fail(": Endif without If.");
    const iflevel &level = ifstack.back();
    // Without an Else, the failed test jumps straight to elselabel, so that label marks the end of
    // the block.
    emitlabelline(level.haselse ? level.endiflabel : level.elselabel, {});
    ifstack.pop_back();
    return true;
}

// An empty rest means a block If, whose level stays open for a later Endif. Otherwise the whole If
// stands on one line and its level is closed here.
bool basiccompiler::compileifthenline(const QString &rest)
{
    if (rest.isEmpty())
        return true;
    // The separator is six characters long with its blanks. In "X = 1 Else X = 2" it is found at
    // 5, so the Then part is "X = 1" and the Else part starts at 11.
    const qsizetype at = rest.indexOf(" Else ");
    const QString thenpart = at < 0 ? rest : rest.left(at);
    if (!compilethenstatement(wordlist(thenpart)))
        return false;
    if (at >= 0 && !(compileelse() && compilethenstatement(wordlist(rest.mid(at + 6)))))
        return false;
    return compileendif();
}

bool basiccompiler::compilefor(const QString &v, const QString &s, const QString &e, const QString &t)
{
    const QString step = t.isEmpty() ? QStringLiteral("1") : t;
    // The direction is fixed at compile time from the text of the step: "-2" counts down with
    // magnitude 2, and a variable without a minus sign counts up whatever its value is.
    const bool down = step.startsWith(u'-');
    const QString magnitude = down ? step.mid(1) : step;
    const basictype type = referencetype(v);
    if (type != integertype && type != shorttype)
        return fail(": The running variable in For statement must be Short or Integer data type.");
    for (const QString &text : {s, e, magnitude}) {
        const basictype other = referencetype(text);
        if (other != notype && other != type)
            return fail(": Variables in For statement must be of the same data type as running variable.");
    }
    forstack.push_back({newlabel(), {}, v, step});
    forstack.back().exit = newlabel();
    // The start value is stored before the first test, so a loop whose start is already past its
    // end runs no pass at all.
    if (!compileassignment(v, s, {}, {}))
        return false;
    // A Short loop is built as a While on the running variable. Its exit label is copied to the
    // For level, so that Exit For and the range check in compilenext jump to the label compilewend
    // will place.
    if (type == shorttype) {
        if (!compilewhilecompare(v, down ? ">=" : "<=", e))
            return false;
        forstack.back().exit = whilestack.back().exit;
        return true;
    }
    runtimeflags[4] = true;
    // The end value is loaded after the top label, so a variable used as the limit is read again
    // on each pass.
    emitlabelline(forstack.back().top, {});
    if (!emitvalue(integertype, lookup(v)))
        return false;
    emitcodeline("PUSH H");
    if (!emitvalue(integertype, lookup(e)))
        return false;
    emitcodeline("POP D");
    // C004 tests ">=" and C006 tests "<=", as in comparecall, with the running variable in DE and
    // the limit in HL.
    emitcodeline(down ? "CALL C004" : "CALL C006");
    emitcodeline("MOV A,H");
    emitcodeline("ORA L");
    emitcodeline("JZ " + forstack.back().exit);
    return true;
}

// Next adds the step and jumps back to the loop's test. A step that would
// carry the variable out of its type's range ends the loop instead, before
// the store: the wrapped value would pass the test again and the loop
// would never end. The variable keeps the value of the last pass.
bool basiccompiler::compilenext(const QString &v)
{
    if (forstack.empty())
        return fail(": Next without For.");
    const forlevel level = forstack.back();
    // The name is compared as text with the one kept by For, so only the innermost loop can be
    // closed.
    if (v != level.variable)
        return fail(": Incorrect argument: '" + v + "'.");
    const bool down = level.step.startsWith(u'-');
    const QString magnitude = down ? level.step.mid(1) : level.step;
    const operand variable = lookup(v);
    if (variable.type == shorttype) {
        // v = v + m (or v - m) of two sign-extended bytes is exact in HL; it
        // fits a Short when H is the sign extension of L.
        const operand to = lookup(v);
        const operand left = lookup(v);
        if (!emitbinaryoperands(to, left, lookup(magnitude)))
            return false;
        if (down) {
            emitcodeline("CALL S001");
            runtimeflags[1] = true;
        } else {
            emitcodeline("DAD D");
        }
        // SBB A spreads bit 7 of L over A, and XRA H gives zero only if H equals it. 127 + 1 =
        // 0080H gives 0FFH against 00H, so the loop ends; 100 + 1 = 0065H gives zero. POP D leaves
        // the flags alone and clears the address from the stack on both paths.
        for (const char *line : {"MOV A,L", "RLC", "SBB A", "XRA H", "POP D"})
            emitcodeline(line);
        emitcodeline("JNZ " + level.exit);
        emitstorebyte();
        if (!compilewend())
            return false;
        forstack.pop_back();
        return true;
    }
    emitaddress(variable.where, integertype);
    emitcodeline("PUSH H");
    if (!emitvalue(integertype, lookup(v)))
        return false;
    if (magnitude == u'1') {
        // A step of one leaves the range only from 7FFFH upward or from 8000H downward.
        emitcodeline("POP D");
        // These lines give zero only for HL = 8000H; INX and DCX set no usable flags themselves.
        // Counting up, the test follows INX, so 7FFFH is caught after becoming 8000H. Counting
        // down, it precedes DCX, so 8000H is caught before it wraps.
        const char *const limittest[] = {"MOV A,H", "XRI 80H", "ORA L"};
        if (!down)
            emitcodeline("INX H");
        for (const char *line : limittest)
            emitcodeline(line);
        emitcodeline("JZ " + level.exit);
        if (down)
            emitcodeline("DCX H");
    } else {
        // With v in DE and m in HL, the sum v + m overflows when v and m have
        // the same sign and the result another; the difference v - m when
        // they differ in sign and the result's sign is not v's. A's bit 7
        // ends as that test.
        emitcodeline("PUSH H");
        if (!emitvalue(integertype, lookup(magnitude)))
            return false;
        emitcodeline("POP D");
        emitcodeline("MOV A,D");
        emitcodeline("XRA H");
        if (down) {
            // The sign comparison in A is kept on the stack across the call to S001. DAD changes
            // no register but HL, so the other branch needs no saving.
            emitcodeline("PUSH PSW");
            emitcodeline("CALL S001");
            runtimeflags[1] = true;
            emitcodeline("POP PSW");
        } else {
            emitcodeline("DAD D");
            emitcodeline("CMA");
        }
        // For 32000 + 1000, 7D00H + 03E8H = 80E8H. The signs agree, so A is 7EH, inverted to 81H;
        // 7DH XOR 80H is 0FDH, and ANDed with 81H it leaves bit 7 set, so JM ends the loop. POP D
        // keeps the flags and restores the address for the store.
        for (const char *line : {"MOV E,A", "MOV A,D", "XRA H", "ANA E", "POP D"})
            emitcodeline(line);
        emitcodeline("JM " + level.exit);
    }
    emitstoreword();
    emitcodeline("JMP " + level.top);
    emitlabelline(level.exit, {});
    forstack.pop_back();
    return true;
}

bool basiccompiler::compileexitfor()
{
    // An Exit For outside every For has no loop to leave: refused.
    if (forstack.empty())
        return fail(": Exit For without For.");
    // The innermost open For is the one left.
    emitcodeline("JMP " + forstack.back().exit);
    return true;
}

// The line labels as the declaration pass left them, for Goto and Gosub.
void basiccompiler::indexlinelabels()
{
    labelline.clear();
    scopedlabelline.clear();
    for (int32_t i = 0; i < static_cast<int32_t>(lines.size()); ++i) {
        const sourceline &line = lines[static_cast<size_t>(i)];
        if (line.linelabel.isEmpty())
            continue;
        // When a label occurs more than once, both indexes keep its first line, so a jump goes to
        // the earliest match.
        indexfirst(labelline, line.linelabel, i);
        indexfirst(scopedlabelline, namescope{line.linelabel, line.linescope}, i);
    }
}

bool basiccompiler::compilegoto(const QString &label)
{
    // A label of the current scope first, then the label that opened the
    // current subroutine, then a label of any scope, with a warning.
    int32_t target = scopedlabelline.value({label, currentscope}, -1);
    // A missing label is -1, because 0 is the index of a valid line.
    if (target < 0 && label == currentscope)
        target = labelline.value(label, -1);
    if (target < 0) {
        target = labelline.value(label, -1);
        if (target < 0)
            return fail(": Incorrect line label name.");
        lastresult.compilerwarnings += "Line " + QString::number(currentline) +
                                       ": Goto branch to a label with an incorrect scope: " + label + "\r\n";
    }
    emitcodeline("JMP " + lines[static_cast<size_t>(target)].asmlabel);
    return true;
}

bool basiccompiler::compilegosub(const QString &label)
{
    if (const auto found = subroutineindex.constFind(label); found != subroutineindex.cend()) {
        const auto i = static_cast<size_t>(*found);
        emitcodeline("CALL " + subroutinetable[i].asmlabel);
        // Use is recorded in the first run only; the final run relies on these marks to know which
        // subroutines are needed.
        if (!finalrun && i < subroutineused.size())
            subroutineused[i] = true;
        return true;
    }
    // A plain line label can also be called, but only when no subroutine has that name, and the
    // call adds a warning.
    const auto line = labelline.constFind(label);
    if (line == labelline.cend())
        return fail(": Incorrect subroutine name.");
    emitcodeline("CALL " + lines[static_cast<size_t>(*line)].asmlabel);
    lastresult.compilerwarnings += "Line " + QString::number(currentline) +
                                   ": Gosub call to a label with an incorrect scope: " + label + "\r\n";
    return true;
}

bool basiccompiler::compilereturn()
{
    if (!afterend)
        return fail(": Subroutines must be placed after END statement in program.");
    emitcodeline("RET");
    // A Return that is the Then part of an If may be skipped at run time, so the lines after it
    // still belong to the subroutine. Any other Return ends it and puts the scope back to global.
    if (!returnafterthen)
        currentscope = QStringLiteral("global");
    return true;
}

} // namespace kestrel
