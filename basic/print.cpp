// Print to a port: texts as their characters, and the values of variables
// in decimal, converted by the generated program at run time.
#include "basic/compiler.h"

namespace kestrel {

bool basiccompiler::compileprint(const QString &portword, const QString &itemtext)
{
    QString porttext = portword.chopped(1);
    if (!checkconstant(porttext, integertype))
        return false;
    const int32_t port = porttext.toInt();
    if (port > 255)
        return fail(": Incorrect port number.");
    QString items = itemtext;
    if (!splitprintitems(items))
        return false;
    const QString out = "OUT " + asmhex2text(port) + u'H';
    while (!items.isEmpty()) {
        const QString item = splitfirstargument(items);
        // Literals are numbered from 1, so 0 means the item has to be a variable.
        const int literal = printliteralindex(item);
        if (literal == 0) {
            if (!printvariable(out, item))
                return false;
            continue;
        }
        // A "#n" typed by the user may name no literal of this statement.
        if (literal > printliterals.size())
            return fail(": Incorrect argument: '" + item + "'.");
        for (const QChar c : printliterals[literal - 1]) {
            if (c.unicode() > 0xFF)
                return fail(": Incorrect argument: '" + QString(c) + "'.");
            emitcodeline("MVI A," + asmhex2text(c.unicode()) + u'H');
            emitcodeline(out);
        }
    }
    return true;
}

// One digit stage: HL holds the divisor, DE the part still to print.
void basiccompiler::emitdigitstage(const QString &out, const QString &next)
{
    // B is 0 until the first nonzero digit and 30H from then on. A zero digit plus B = 0 sets the
    // zero flag and is skipped, so 305 prints no leading zeros but keeps its middle 0, sent as 00H
    // + 30H. PUSH B and POP B carry B across the division.
    const QString skipflag = newlabel();
    for (const char *line : {"PUSH B", "CALL D001", "POP B", "MOV A,L", "CPI 00H"})
        emitcodeline(line);
    emitcodeline("JZ " + skipflag);
    emitcodeline("MVI B,30H");
    emitlabelline(skipflag, "ADD B");
    const QString skipdigit = newlabel();
    emitcodeline("JZ " + skipdigit);
    emitcodeline(out);
    // The next instruction stands on the label, so it runs whether or not a digit was sent.
    emitlabelline(skipdigit, next);
}

bool basiccompiler::printvariable(const QString &out, const QString &item)
{
    const operand value = lookup(item);
    if (value.type == notype)
        return fail(": Incorrect argument: '" + item + "'.");
    if (value.type == booleantype) {
        const QString zero = newlabel();
        const QString done = newlabel();
        if (!emitvalue(booleantype, value))
            return false;
        // Bit 7 decides: FFH sends the character 1 and 00H sends 0.
        for (const QString &line : {QStringLiteral("MOV A,L"), QStringLiteral("RLC"), "JNC " + zero,
                                    QStringLiteral("MVI A,31H"), out, "JMP " + done})
            emitcodeline(line);
        emitlabelline(zero, "MVI A,30H");
        emitcodeline(out);
        emitlabelline(done, {});
        return true;
    }
    runtimeflags[3] = true;
    const bool integer = value.type == integertype;
    if (!emitvalue(value.type, value))
        return false;
    const QString positive = newlabel();
    // A negative value sends its minus and is negated, so the stages work on the magnitude. The JP
    // $+10 below spans itself, MVI, OUT and LXI (3 + 2 + 2 + 3 bytes) and must change with them.
    if (integer) {
        for (const QString &line : {QStringLiteral("MOV A,H"), QStringLiteral("RLC"), "JNC " + positive,
                                    QStringLiteral("MVI A,2DH"), out})
            emitcodeline(line);
        for (const char *line : {"MOV A,H", "CMA", "MOV H,A", "MOV A,L", "CMA", "MOV L,A", "INX H"})
            emitcodeline(line);
        // -32768 is still negative after the negation: its first digit is
        // sent here and the rest, 2768, goes through the stages.
        for (const QString &line : {QStringLiteral("MOV A,H"), QStringLiteral("ORA A"), QStringLiteral("JP $+10"),
                                    QStringLiteral("MVI A,33H"), out, QStringLiteral("LXI H,0AD0H")})
            emitcodeline(line);
    } else {
        for (const QString &line : {QStringLiteral("MOV A,L"), QStringLiteral("RLC"), "JNC " + positive,
                                    QStringLiteral("MVI A,2DH"), out})
            emitcodeline(line);
        // The value -128 needs no special case: 80H negates to 80H, and with H cleared HL holds
        // 128.
        for (const char *line : {"MOV A,L", "CMA", "MOV L,A", "INR L", "MVI H,00H"})
            emitcodeline(line);
    }
    emitlabelline(positive, "MVI B,00H");
    // Moves the value to DE, where the stages expect it, and frees HL for the divisors.
    emitcodeline("XCHG");
    // An integer needs the divisors 10000, 1000, 100 and 10, and each stage loads the divisor for
    // the one after it. A short reaches 128 at most and starts at 100.
    if (integer) {
        emitcodeline("LXI H,2710H");
        emitdigitstage(out, "LXI H,03E8H");
        emitdigitstage(out, "LXI H,0064H");
    } else {
        emitcodeline("LXI H,0064H");
    }
    emitdigitstage(out, "LXI H,000AH");
    emitdigitstage(out, "XCHG");
    // The last stage's XCHG brought the remainder into HL. This units digit is sent without a zero
    // test, so the value 0 prints as 0.
    for (const QString &line : {QStringLiteral("MOV A,L"), QStringLiteral("MVI B,30H"), QStringLiteral("ADD B"), out})
        emitcodeline(line);
    return true;
}

} // namespace kestrel
