// The operand emitters: the address of a variable or element into HL, the
// value of an operand of each type into HL (a Boolean into L), and the word
// and byte loads and stores between them.
#include "basic/compiler.h"

namespace kestrel {

// Address codes are offsets from FF00H, so the operand written is FF00H plus the code.
QString basiccompiler::addressline(int32_t addresscode)
{
    return "LXI H," + asmhex4text(0xFF00 + addresscode) + "H";
}

void basiccompiler::emitaddress(const reference &where, basictype elementtype)
{
    // A plain variable needs one LXI; an element goes on to add its scaled index to the array's
    // base, which overwrites DE.
    if (!where.indexed) {
        emitcodeline(addressline(where.addresscode));
        return;
    }
    emitcodeline(addressline(where.arraycode));
    emitcodeline("PUSH H");
    emitcodeline(addressline(where.indexcode));
    if (where.indextype == shorttype) {
        emitcodeline("MOV L,M"); // the index byte counts 0 to 255
        emitcodeline("MVI H,00H");
    } else {
        emitloadword();
    }
    // Integers take two bytes, so the index is doubled: element 3 lies 6 bytes past the base.
    if (elementtype == integertype)
        emitcodeline("DAD H");
    emitcodeline("POP D");
    emitcodeline("DAD D");
}

bool basiccompiler::emitvalue(basictype type, const operand &value)
{
    if (value.type == notype) {
        QString text = value.text;
        if (!checkconstant(text, type))
            return false;
        int32_t constant = text.toInt();
        if (type == booleantype) {
            emitcodeline(constant == 255 ? "MVI L,0FFH" : "MVI L,00H");
            return true;
        }
        // A short from 128 to 255 stands for a negative byte and is sign-extended like a loaded
        // one: 200 (C8H) becomes FFC8H.
        if (type == shorttype && constant > 127)
            constant += 0xFF00;
        emitcodeline("LXI H," + asmhex4text(constant) + "H");
        return true;
    }
    emitaddress(value.where, type);
    if (type == integertype)
        emitloadword();
    else if (type == shorttype)
        emitloadshort();
    else
        emitloadboolean();
    return true;
}

bool basiccompiler::emitwidevalue(const operand &value)
{
    return emitvalue(value.type == shorttype ? shorttype : integertype, value);
}

void basiccompiler::emitloadword()
{
    // HL is the pointer until the high byte is read, so the low byte waits in A.
    for (const char *line : {"MOV A,M", "INX H", "MOV H,M", "MOV L,A"})
        emitcodeline(line);
}

void basiccompiler::emitstoreword()
{
    // The address must be in DE; the value in HL survives, and DE ends on the high byte.
    for (const char *line : {"MOV A,L", "STAX D", "INX D", "MOV A,H", "STAX D"})
        emitcodeline(line);
}

void basiccompiler::emitloadshort()
{
    // RLC puts the sign bit in carry and SBB A spreads it over H: 80H gives FF80H, 7FH gives
    // 007FH.
    for (const char *line : {"MOV A,M", "MOV L,A", "RLC", "SBB A", "MOV H,A"})
        emitcodeline(line);
}

void basiccompiler::emitloadboolean()
{
    emitcodeline("MOV A,M");
    emitcodeline("MOV L,A");
}

void basiccompiler::emitstorebyte()
{
    emitcodeline("MOV A,L");
    emitcodeline("STAX D");
}

basiccompiler::operand basiccompiler::lookup(const QString &text, const QString &scope)
{
    // The names resolve in currentscope, so another scope is swapped in for the two queries and
    // put back; an empty one leaves the current scope in force.
    const QString saved = currentscope;
    if (!scope.isEmpty())
        currentscope = scope;
    operand result{text, referencetype(text), referenceaddress(text)};
    currentscope = saved;
    return result;
}

} // namespace kestrel
