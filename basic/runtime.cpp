// The runtime routines that the compiled program calls for 16-bit
// subtraction, multiplication, signed division and comparison. Each is
// appended after the user code, once, when some statement called it.
#include "basic/compiler.h"

namespace kestrel {

namespace {

struct routine {
    const char *comment;
    const char *rows; // "LABEL:INSTRUCTION" or ":INSTRUCTION", one a line
};

// Left operand in DE, right operand in HL, result in HL.
const routine routines[] = {
    {"; Integer Subtraction Routine",
     "S001:MOV A,E\n:SUB L\n:MOV L,A\n:MOV A,D\n:SBB H\n:MOV H,A\n:RET"},
    {"; Integer Multiplication Routine",
     "M001:MOV B,H\n:MOV C,L\n:LXI H,0000H\nM002:MOV A,C\n:RRC\n:JNC M003\n:DAD D\nM003:XRA A\n:MOV A,B\n:RAR\n"
     ":MOV B,A\n:MOV A,C\n:RAR\n:MOV C,A\n:ORA B\n:RZ\n:XRA A\n:MOV A,E\n:RAL\n:MOV E,A\n:MOV A,D\n:RAL\n"
     ":MOV D,A\n:ORA E\n:RZ\n:JMP M002"},
    {"; Integer Division Routine",
     "D001:MOV B,H\n:MOV C,L\n:MOV A,D\n:XRA B\n:PUSH PSW\n:MOV A,D\n:ORA A\n:CM D005\n:MOV A,B\n:ORA A\n"
     ":CM D006\n:MVI A,10H\n:PUSH PSW\n:XCHG\n:LXI D,0000H\nD002:DAD H\n:CALL D007\n:JZ D003\n:CALL D008\n"
     ":JM D003\n:MOV A,L\n:ORI 01H\n:MOV L,A\n:MOV A,E\n:SUB C\n:MOV E,A\n:MOV A,D\n:SBB B\n:MOV D,A\n"
     "D003:POP PSW\n:DCR A\n:JZ D004\n:PUSH PSW\n:JMP D002\nD004:POP PSW\n:RP\n:CALL D005\n:XCHG\n:CALL D005\n"
     ":XCHG\n:RET\nD005:MOV A,D\n:CMA\n:MOV D,A\n:MOV A,E\n:CMA\n:MOV E,A\n:INX D\n:RET\nD006:MOV A,B\n:CMA\n"
     ":MOV B,A\n:MOV A,C\n:CMA\n:MOV C,A\n:INX B\n:RET\nD007:MOV A,E\n:RAL\n:MOV E,A\n:MOV A,D\n:RAL\n:MOV D,A\n"
     ":ORA E\n:RET\nD008:MOV A,E\n:SUB C\n:MOV A,D\n:SBB B\n:RET"},
    // C007 leaves HL = 1, Z set when DE = HL, and CY set when DE < HL in
    // the signed order: the sign of the difference, corrected when the
    // subtraction overflowed (operands of unlike signs).
    {"; Integer Comparison Routine",
     "C001:CALL C007\n:RZ\n:DCX H\n:RET\nC002:CALL C007\n:RNZ\n:DCX H\n:RET\nC003:XCHG\n:CALL C007\n:RC\n:DCX H\n"
     ":RET\nC004:CALL C007\n:RNC\n:DCX H\n:RET\nC005:CALL C007\n:RC\n:DCX H\n:RET\nC006:CALL C007\n:RZ\n:RC\n"
     ":DCX H\n:RET\nC007:MOV A,D\n:XRA H\n:JM C009\n:MOV A,E\n:SUB L\n:MOV E,A\n:MOV A,D\n:SBB H\n"
     ":LXI H,0001H\n:JM C008\n:ORA E\n:RET\nC008:ORA E\n:STC\n:RET\nC009:MOV A,D\n:LXI H,0001H\n:RAL\n:RET"},
};

} // namespace

void basiccompiler::emitruntimeroutines()
{
    for (int i = 0; i < 4; ++i) {
        if (!runtimeflags[i + 1])
            continue;
        emitline(routines[i].comment);
        for (const QString &row : QString::fromLatin1(routines[i].rows).split(u'\n')) {
            const qsizetype colon = row.indexOf(u':');
            if (colon == 0)
                emitcodeline(row.mid(1));
            else
                emitlabelline(row.left(colon), row.mid(colon + 1));
        }
    }
    emitline(";crypt_start");
    emitline(";crypt_stop");
}

} // namespace kestrel
