// The one-line statements that move data: assignment with its Integer and
// Short conversions, arithmetic and Mod, Peek, Poke, Get, Put, SetBit and
// ResetBit, and the split of a Print item list.
#include "basic/compiler.h"

#include <cmath>

namespace kestrel {

namespace {

// The operand inside a word "Name(" ... ")".
QString inside(const QString &word)
{
    // Expects the closing bracket as the last character: "buf(i)" gives "i".
    const qsizetype open = word.indexOf(u'(');
    return word.mid(open + 1, word.size() - open - 2);
}

} // namespace

bool isarithoperator(const QString &word)
{
    return word == u'+' || word == u'-' || word == u'*' || word == u'/' || word == QLatin1String("Mod");
}

bool isrelation(const QString &word)
{
    static const QStringList relations = {"<>", "=", ">", ">=", "<", "<="};
    return relations.contains(word);
}

// Emits code that stores y in x. Each name is looked up in a scope of its own, so the two sides
// may belong to different routines.
bool basiccompiler::compileassignment(const QString &x, const QString &y, const QString &scopex, const QString &scopey)
{
    const operand to = lookup(x, scopex);
    const operand from = lookup(y, scopey);
    if (to.type == notype)
        return fail(": Incorrect argument: '" + x + "'.");
    if (from.type != notype && from.type != to.type) {
        // Boolean converts to and from no other type; Integer and Short convert by reading the
        // value in the source's type and storing it in the target's.
        if (from.type == booleantype || to.type == booleantype)
            return fail(": Boolean variables can not be used in data type conversions.");
        emitaddress(to.where, to.type);
        emitcodeline("PUSH H");
        if (!emitvalue(from.type, from))
            return false;
        emitcodeline("POP D");
        emitstoreresult(to.type); // a Short keeps the low byte of the Integer
        return true;
    }
    emitaddress(to.where, to.type);
    // The target address waits on the stack because working out the value needs HL; POP D then
    // brings it to DE for the store.
    emitcodeline("PUSH H");
    if (!emitvalue(to.type, from))
        return false;
    emitcodeline("POP D");
    emitstoreresult(to.type);
    return true;
}

// Leaves the left operand in DE and the right one in HL, as the runtime routines expect, with the
// result's address still on the stack. The caller has to pop that address after the operation.
bool basiccompiler::emitbinaryoperands(const operand &to, const operand &left, const operand &right)
{
    // An operand of notype is no variable and passes this check; emitvalue then deals with it in
    // the type of the result.
    if (left.type != notype && left.type != to.type)
        return fail(": The first argument must be of the same type as result.");
    if (right.type != notype && right.type != to.type)
        return fail(": The second argument must be of the same type as result.");
    emitaddress(to.where, to.type);
    emitcodeline("PUSH H");
    if (!emitvalue(to.type, left))
        return false;
    emitcodeline("PUSH H");
    if (!emitvalue(to.type, right))
        return false;
    emitcodeline("POP D");
    return true;
}

// Called with the target address in DE and the value in HL; an Integer is stored as a word and
// other types as a byte.
void basiccompiler::emitstoreresult(basictype type)
{
    if (type == integertype)
        emitstoreword();
    else
        emitstorebyte();
}

// Stores the byte in A at the address that the caller pushed, and takes that address off the
// stack. compilepeek and compileget both end with it.
void basiccompiler::emitstoreaccumulator(basictype type)
{
    if (type == integertype) {
        // The byte must leave A for HL before the word store, and H is cleared so that FFH becomes
        // 255 and not -1.
        emitcodeline("MOV L,A"); // the byte zero-extended
        emitcodeline("MVI H,00H");
        emitcodeline("POP D");
        emitstoreword();
    } else {
        emitcodeline("POP D");
        emitcodeline("STAX D");
    }
}

bool basiccompiler::compilearithmetic(const QString &x, const QString &y, const QString &op, const QString &z)
{
    const operand to = lookup(x);
    const operand left = lookup(y);
    const operand right = lookup(z);
    if (to.type == notype)
        return fail(": The result of arithmetic operation must be a valid variable.");
    if (to.type == booleantype)
        return fail(": The result of arithmetic operation can not be a boolean variable.");
    if (!emitbinaryoperands(to, left, right))
        return false;
    if (op == u'+') {
        // Addition needs no runtime routine, as DAD D adds DE to HL in one instruction.
        emitcodeline("DAD D");
    } else if (op == u'-') {
        emitcodeline("CALL S001");
        // emitruntimeroutines appends a routine when its flag is set; without the flag the CALL
        // would name a label that is never emitted.
        runtimeflags[1] = true;
    } else if (op == u'*') {
        emitcodeline("CALL M001");
        runtimeflags[2] = true;
    } else {
        // D001 leaves the quotient in HL and the remainder in DE. For 7 Mod 2 these are 3 and 1,
        // and XCHG puts the 1 into HL, where the store takes it.
        emitcodeline("CALL D001");
        runtimeflags[3] = true;
        if (op == QLatin1String("Mod"))
            emitcodeline("XCHG");
    }
    // Takes back the result's address that emitbinaryoperands left on the stack.
    emitcodeline("POP D");
    emitstoreresult(to.type);
    return true;
}

bool basiccompiler::compilepeek(const QString &x, const QString &w3)
{
    const QString a = inside(w3);
    const operand to = lookup(x);
    if (to.type != integertype && to.type != shorttype)
        return fail(": Incorrect argument: '" + x + "'.");
    const operand address = lookup(a);
    // A Boolean cannot serve as an address; an operand that is no variable goes on to
    // emitwidevalue, which may still refuse it.
    if (address.type == booleantype)
        return fail(": Incorrect argument: '" + a + "'.");
    // The target's address is pushed before the Peek address is worked out, because HL has to hold
    // the latter for MOV A,M.
    emitaddress(to.where, to.type);
    emitcodeline("PUSH H");
    if (!emitwidevalue(address))
        return false;
    emitcodeline("MOV A,M");
    emitstoreaccumulator(to.type);
    return true;
}

bool basiccompiler::compilepoke(const QString &w2, const QString &v)
{
    // w2 carries one character after the operand, which is cut off before the lookup.
    const QString a = w2.chopped(1);
    const operand address = lookup(a);
    if (address.type == booleantype)
        return fail(": Incorrect argument: '" + a + "'.");
    const operand value = lookup(v);
    if (value.type == booleantype)
        return fail(": Incorrect argument: '" + v + "'.");
    if (!emitwidevalue(address))
        return false;
    emitcodeline("PUSH H");
    if (!emitwidevalue(value))
        return false;
    // Poke writes one byte, so just the low half of the value counts: 300 is 012CH and stores 2CH,
    // or 44.
    emitcodeline("MOV A,L");
    emitcodeline("POP D");
    emitcodeline("STAX D");
    return true;
}

bool basiccompiler::checkport(QString text, int32_t &port)
{
    if (!checkconstant(text, integertype))
        return false;
    port = text.toInt();
    // IN and OUT hold the port in one byte of the instruction, so it has to be a constant of at
    // most 255 and cannot come from a variable.
    if (port > 255)
        return fail(": Incorrect port number.");
    return true;
}

bool basiccompiler::compileget(const QString &x, const QString &w3)
{
    int32_t port = 0;
    if (!checkport(inside(w3), port))
        return false;
    const operand to = lookup(x);
    if (to.type == notype)
        return fail(": Incorrect argument: '" + x + "'.");
    if (to.type == booleantype)
        return fail(": Boolean data type is not allowed in this statement.");
    emitaddress(to.where, to.type);
    emitcodeline("PUSH H");
    emitcodeline("IN " + asmhex2text(port) + "H");
    // IN leaves the byte in A, where emitstoreaccumulator expects it, with the target's address on
    // the stack.
    emitstoreaccumulator(to.type);
    return true;
}

bool basiccompiler::compileput(const QString &w2, const QString &v)
{
    int32_t port = 0;
    if (!checkport(w2.chopped(1), port))
        return false;
    const operand value = lookup(v);
    // A value that is no variable must be a Short constant and is loaded straight into A; for an
    // Integer variable the low byte is sent.
    if (value.type == notype) {
        QString text = v;
        if (!checkconstant(text, shorttype))
            return false;
        emitcodeline("MVI A," + asmhex2text(text.toInt()) + "H");
    } else if (value.type == booleantype) {
        return fail(": Boolean data type is not allowed in this statement.");
    } else {
        emitvalue(value.type, value);
        emitcodeline("MOV A,L");
    }
    emitcodeline("OUT " + asmhex2text(port) + "H");
    return true;
}

bool basiccompiler::compilebit(const QString &w2, const QString &n, bool set)
{
    QString bit = n;
    if (!checkconstant(bit, shorttype))
        return false;
    const int32_t number = bit.toInt();
    if (number > 7)
        return fail(": Incorrect bit number.");
    const operand target = lookup(w2.chopped(1));
    if (target.type != shorttype)
        return fail(set ? ": The first argument of SetBit statement must be short data type variable."
                        : ": The first argument of ResetBit statement must be short data type variable.");
    // HL keeps the address throughout, since ORI and ANI change A alone; the byte is read and
    // written back through M without a push.
    emitaddress(target.where, shorttype);
    emitcodeline("MOV A,M");
    // For bit 3 the mask is 8: SetBit ORs with 8, and ResetBit ANDs with 255 - 8 = 247, which
    // leaves the other seven bits as they were.
    const int32_t mask = 1 << number;
    emitcodeline(set ? "ORI " + asmhex2text(mask) + "H" : "ANI " + asmhex2text(255 - mask) + "H");
    emitcodeline("MOV M,A");
    return true;
}

// Replaces each literal of a Print list with "#" and its number from 1, and keeps the texts in
// printliterals. The items "Hi",CrLf,a become #1,#2,a, so that later splitting does not meet
// blanks or commas from within a text.
bool basiccompiler::splitprintitems(QString &items)
{
    printliterals.clear();
    // An even number of quotes ensures that a text opened in the loop is also closed, so no
    // literal is left without its reference.
    if (items.count(u'"') % 2 != 0)
        return fail(": Bad expression: Improper use of double quotes.");
    QString result;
    bool intext = false;
    const qsizetype length = items.size();
    auto reference = [&](const QString &literal) {
        printliterals << literal;
        result += u'#' + QString::number(printliterals.size());
    };
    for (qsizetype i = 0; i < length;) {
        const QString ahead = items.mid(i, 4).leftJustified(4);
        const QChar c = items[i];
        // Four quotes stand for one quote character. This test must come before the plain quote
        // branch, which would read them as two empty texts.
        if (!intext && ahead == QLatin1String("\"\"\"\"")) {
            reference(QStringLiteral("\""));
            i += 4;
        } else if (!intext && ahead.startsWith(QLatin1String("Qt"))) {
            reference(QStringLiteral("\""));
            i += 2;
        } else if (!intext && ahead == QLatin1String("CrLf")) {
            reference(QStringLiteral("\r\n"));
            i += 4;
        } else if (!intext && ahead.startsWith(QLatin1String("Lf"))) {
            reference(QStringLiteral("\n"));
            i += 2;
        } else if (!intext && c == u'"') {
            // The literal starts empty and grows by the characters up to the closing quote, where
            // its reference is written; keywords such as CrLf inside it are plain text.
            printliterals << QString();
            intext = true;
            ++i;
        } else if (intext && c == u'"') {
            result += u'#' + QString::number(printliterals.size());
            intext = false;
            ++i;
        } else if (intext) {
            printliterals.back() += c;
            ++i;
        } else {
            result += c;
            ++i;
        }
    }
    items = result;
    return true;
}

// Reads back a reference made by splitprintitems and gives its number, or 0 for another word. "#0"
// and "#01" are refused, and the limit of nine digits keeps toInt within range.
int printliteralindex(const QString &word)
{
    if (word.size() < 2 || word.front() != u'#' || word[1] == u'0' || word.size() > 10)
        return 0;
    for (qsizetype i = 1; i < word.size(); ++i)
        if (word[i] < u'0' || word[i] > u'9')
            return 0;
    return word.mid(1).toInt();
}

bool basiccompiler::hasfunctioncall(const QString &text) const
{
    // Any text that ends just before a "(" may be a Function's name.
    if (functionsnamed.isEmpty())
        return false;
    // Tries each start before each bracket, as operators may stand directly in front of a name: in
    // "x+area(2)" the bracket is at 6, and the start at 2 gives "area".
    for (qsizetype open = text.indexOf(u'('); open >= 0; open = text.indexOf(u'(', open + 1))
        for (qsizetype start = 0; start < open; ++start)
            if (functionsnamed.contains(text.mid(start, open - start)))
                return true;
    return false;
}

} // namespace kestrel
