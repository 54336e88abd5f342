/*
 * Keeps the menu of 8085 instruction captions and tooltips as one constant table and cuts it into
 * named groups, which are views of the rows rather than copies. Two accessors hand out the same
 * rows, once by group and once as a flat run, so a template's flat index is its group's start plus
 * its place in the group. interactiveeditor::choosetemplate takes that flat index and starts its
 * builder with the caption found there, which makes the order of the rows part of what callers
 * rely on. All of it is constexpr data, so no set-up call is needed and nothing has to be freed.
 */
#include "asm/instructiontemplates.h"

namespace kestrel {

namespace {

// [HL] is the memory cell at HL, -[SP]=x pushes x, x=[SP]+ pops it.
constexpr instructiontemplate templates[] = {
    // Assembler directives
    {".ORG nn", "Set the address of the following code ( Location counter=nn )"},
    {".END", "End of the assembler source ( Assembly stops here )"},
    // Data transfer group
    {"MOV r, p", "Move register to register ( r=p ), Move memory to register ( r=[HL] ), "
                 "Move register to memory ( [HL]=p )"},
    {"MVI r, n", "Move immediate to register ( r=n ), Move immediate to memory ( [HL]=n )"},
    {"LXI ss, nn", "Load register pair immediate ( ss=nn )"},
    {"STAX qq", "Store accumulator indirect ( [qq]=A )"},
    {"LDAX qq", "Load accumulator indirect ( A=[qq] )"},
    {"STA nn", "Store accumulator direct ( [nn]=A )"},
    {"LDA nn", "Load accumulator direct ( A=[nn] )"},
    {"SHLD nn", "Store H and L direct ( [nn]=L, [nn+1]=H )"},
    {"LHLD nn", "Load H and L direct ( L=[nn], H=[nn+1] )"},
    {"XCHG", "Exchange DE with HL ( D<->H, E<->L )"},
    {"PUSH pp", "Push register pair onto stack ( -[SP]=pp ), Push accumulator and flags onto stack ( -[SP]=PSW )"},
    {"POP pp", "Pop register pair off stack ( pp=[SP]+ ), Pop accumulator and flags off stack ( PSW=[SP]+ )"},
    {"XTHL", "Exchange top of stack with HL ( L<->[SP], H<->[SP+1] )"},
    {"SPHL", "Move HL to stack pointer ( SP=HL )"},
    // Arithmetic group
    {"INX ss", "Increment register pair ( ss=ss+1 )"},
    {"DCX ss", "Decrement register pair ( ss=ss-1 )"},
    {"INR r", "Increment register ( r=r+1 ), Increment memory ( [HL]=[HL]+1 )"},
    {"DCR r", "Decrement register ( r=r-1 ), Decrement memory ( [HL]=[HL]-1 )"},
    {"ADD r", "Add register to accumulator ( A=A+r ), Add memory to accumulator ( A=A+[HL] )"},
    {"ADI n", "Add immediate to accumulator ( A=A+n )"},
    {"ADC r", "Add register to accumulator with carry ( A=A+r+CY ), "
              "Add memory to accumulator with carry ( A=A+[HL]+CY )"},
    {"ACI n", "Add immediate to accumulator with carry ( A=A+n+CY )"},
    {"DAD ss", "Add register pair to HL ( HL=HL+ss )"},
    {"SUB r", "Subtract register from accumulator ( A=A-r ), Subtract memory from accumulator ( A=A-[HL] )"},
    {"SUI n", "Subtract immediate from accumulator ( A=A-n )"},
    {"SBB r", "Subtract register from accumulator with borrow ( A=A-r-CY ), "
              "Subtract memory from accumulator with borrow ( A=A-[HL]-CY )"},
    {"SBI n", "Subtract immediate from accumulator with borrow ( A=A-n-CY )"},
    {"DAA", "Decimal adjust accumulator ( A=BCD(A) )"},
    // Logical group
    {"ANA r", "AND register with accumulator ( A=A AND r ), AND memory with accumulator ( A=A AND [HL] )"},
    {"ANI n", "AND immediate with accumulator ( A=A AND n )"},
    {"XRA r", "Exclusive OR register with accumulator ( A=A XOR r ), "
              "Exclusive OR memory with accumulator ( A=A XOR [HL] )"},
    {"XRI n", "Exclusive OR immediate with accumulator ( A=A XOR n )"},
    {"ORA r", "OR register with accumulator ( A=A OR r ), OR memory with accumulator ( A=A OR [HL] )"},
    {"ORI n", "OR immediate with accumulator ( A=A OR n )"},
    {"CMP r", "Compare register with accumulator ( Flags=A-r ), Compare memory with accumulator ( Flags=A-[HL] )"},
    {"CPI n", "Compare immediate with accumulator ( Flags=A-n )"},
    {"RLC", "Rotate accumulator left ( A=A<<1, A0=A7, CY=A7 )"},
    {"RRC", "Rotate accumulator right ( A=A>>1, A7=A0, CY=A0 )"},
    {"RAL", "Rotate accumulator left through carry ( A=A<<1, A0=CY, CY=A7 )"},
    {"RAR", "Rotate accumulator right through carry ( A=A>>1, A7=CY, CY=A0 )"},
    {"CMA", "Complement accumulator ( A=NOT A )"},
    {"STC", "Set carry ( CY=1 )"},
    {"CMC", "Complement carry ( CY=NOT CY )"},
    // Jump group
    {"JMP nn", "Jump to nn ( PC=nn )"},
    {"JC nn", "Jump if carry to nn ( If CY=1 Then PC=nn )"},
    {"JNC nn", "Jump if no carry to nn ( If CY=0 Then PC=nn )"},
    {"JZ nn", "Jump if zero to nn ( If Z=1 Then PC=nn )"},
    {"JNZ nn", "Jump if not zero to nn ( If Z=0 Then PC=nn )"},
    {"JP nn", "Jump if plus to nn ( If S=0 Then PC=nn )"},
    {"JM nn", "Jump if minus to nn ( If S=1 Then PC=nn )"},
    {"JPE nn", "Jump if parity even to nn ( If P=1 Then PC=nn )"},
    {"JPO nn", "Jump if parity odd to nn ( If P=0 Then PC=nn )"},
    {"PCHL", "Jump to the address in HL ( PC=HL )"},
    // Call and return group
    {"CALL nn", "Call subroutine at nn ( -[SP]=PC, PC=nn )"},
    {"CC nn", "Call if carry to nn ( If CY=1 Then -[SP]=PC, PC=nn )"},
    {"CNC nn", "Call if no carry to nn ( If CY=0 Then -[SP]=PC, PC=nn )"},
    {"CZ nn", "Call if zero to nn ( If Z=1 Then -[SP]=PC, PC=nn )"},
    {"CNZ nn", "Call if not zero to nn ( If Z=0 Then -[SP]=PC, PC=nn )"},
    {"CP nn", "Call if plus to nn ( If S=0 Then -[SP]=PC, PC=nn )"},
    {"CM nn", "Call if minus to nn ( If S=1 Then -[SP]=PC, PC=nn )"},
    {"CPE nn", "Call if parity even to nn ( If P=1 Then -[SP]=PC, PC=nn )"},
    {"CPO nn", "Call if parity odd to nn ( If P=0 Then -[SP]=PC, PC=nn )"},
    {"RET", "Return from subroutine ( PC=[SP]+ )"},
    {"RC", "Return if carry ( If CY=1 Then PC=[SP]+ )"},
    {"RNC", "Return if no carry ( If CY=0 Then PC=[SP]+ )"},
    {"RZ", "Return if zero ( If Z=1 Then PC=[SP]+ )"},
    {"RNZ", "Return if not zero ( If Z=0 Then PC=[SP]+ )"},
    {"RP", "Return if plus ( If S=0 Then PC=[SP]+ )"},
    {"RM", "Return if minus ( If S=1 Then PC=[SP]+ )"},
    {"RPE", "Return if parity even ( If P=1 Then PC=[SP]+ )"},
    {"RPO", "Return if parity odd ( If P=0 Then PC=[SP]+ )"},
    // Special function group
    {"RST m", "Restart ( -[SP]=PC, PC=m*8 )"},
    {"IN n", "Input from port n ( A=Port[n] )"},
    {"OUT n", "Output to port n ( Port[n]=A )"},
    {"EI", "Enable interrupts ( IE=1 )"},
    {"DI", "Disable interrupts ( IE=0 )"},
    {"NOP", "No operation ( Nothing changes )"},
    {"HLT", "Halt ( Wait for an interrupt or RESET )"},
    {"RIM", "Read interrupt mask ( A=SID, I7.5, I6.5, I5.5, IE, M7.5, M6.5, M5.5 )"},
    {"SIM", "Set interrupt mask ( If A3=1 Then M7.5, M6.5, M5.5=A2, A1, A0, If A4=1 Then reset RST 7.5, "
            "If A6=1 Then SOD=A7 )"},
};

// One span over the whole table, from which the groups are cut and which instructiontemplates()
// returns. It has to stay below the table, since its length comes from the array, whose size in
// turn comes from the number of rows. The span refers to the rows and copies none of them.
constexpr std::span<const instructiontemplate> all{templates};

// Each subspan takes a start and a row count, and each start is the sum of the counts before it:
// 2, 2+14=16, 16+14=30, 30+15=45, 45+10=55, 55+18=73, and 73+9=82 ends the table. A row added to a
// group raises its count and the start of each later group: with one more jump, Jump becomes (45,
// 11), Call and Return (56, 18), Special Function (74, 9). Otherwise rows turn up under a
// neighbouring caption. The order here is also that of the group list, where the first group is
// entry 1.
constexpr templategroup groups[] = {
    {"Assembler Directives", all.subspan(0, 2)},
    {"Data Transfer Group", all.subspan(2, 14)},
    {"Arithmetic Group", all.subspan(16, 14)},
    {"Logical Group", all.subspan(30, 15)},
    {"Jump Group", all.subspan(45, 10)},
    {"Call and Return Group", all.subspan(55, 18)},
    {"Special Function Group", all.subspan(73, 9)},
};

// Stops the build when a row is added or dropped, as a reminder to adjust the group offsets above.
// It compares the row total only: moving a row across a group border, or adding one and dropping
// another, still compiles, so the subspan numbers must then be checked by hand. subspan itself
// expects start plus count to stay within the table.
static_assert(std::size(templates) == 82);

} // namespace

// Position g in this span is entry g+1 of the group list, and interactiveeditor::choosegroup takes
// the span's size, 7, as its highest valid index. The view points at constants that live as long
// as the program, so a caller may keep it.
std::span<const templategroup> templategroups() { return groups; }

// An index into this view is what choosetemplate expects. "ADD r", for example, is at place 4 of
// the Arithmetic Group, counted from 0, and that group starts at 16, so its index is 20. A panel
// that counts from its own first row has to add the start of its group.
std::span<const instructiontemplate> instructiontemplates() { return all; }

} // namespace kestrel
