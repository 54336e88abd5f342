// Source lines, labels, patterns, directives and the two passes.
#include "common/settingsstore.h"
#include "tests/asm/asmtesting.h"

#include <gtest/gtest.h>

using namespace kestrel;
using namespace kestrel::testing;

namespace {

// Compared in full with the assembler's error texts, so a change of wording there must be repeated
// here.
constexpr char unrecognized[] = "Unrecognized instruction.";
constexpr char badargument[] = "Invalid argument of the instruction.";
constexpr char baddb[] = "Invalid argument of the .DB directive.";
constexpr char baddw[] = "Invalid argument of the .DW directive.";

// One source line with its expected outcome. When both bytes and error are empty, the line is
// accepted and produces no object bytes, as END does.
struct linecase {
    std::string_view source;
    std::string_view bytes; // the object bytes, when error is empty
    std::string_view error;
};

// Leading blanks matter, since a word in column 1 is read as a label. Words are stored low byte
// first: 1234H becomes 34 12. A byte operand may run from -128 to 255, so -1 gives FF and 256 is
// refused. LDA takes -1 as FFFF, but JMP refuses it. A semicolon survives in double quotes and
// starts a comment in single ones. DB takes up to 16 items and DW up to 8, which is 16 bytes
// either way.
const linecase linecases[] = {
    // patterns and operand forms
    {"      MVI A,5", "3E 05", ""},
    {"      mov a,m", "7E", ""},
    {"\tMVI\tA,\t5\t; tabs and a comment", "3E 05", ""},
    {"      PUSH psw", "F5", ""},
    {"      LXI SP,1234H", "31 34 12", ""},
    {"      RST 7", "FF", ""},
    {"      MOV M,M", "", unrecognized},
    {"      RST 8", "", unrecognized},
    {"      RST 07", "", unrecognized},
    {"      RST X", "", unrecognized},
    {"      JMP B", "", unrecognized},
    {"      MVI B", "", unrecognized},
    {"      NOP 5", "", unrecognized},
    {"      END START", "", unrecognized},
    {"      END", "", ""},
    {"      .END", "", ""},
    {"MVI A,5", "", unrecognized},   // from column 1: the label "MVI"
    {"   X: NOP", "", unrecognized}, // an indented label
    {"LOOP:MOV A,B", "", unrecognized},
    // byte, word and address operands
    {"      MVI A,-1", "3E FF", ""},
    {"      MVI A,-128", "3E 80", ""},
    {"      MVI A,256", "", badargument},
    {"      MVI A,-129", "", badargument},
    {"      MVI A,UNDEFINED", "", badargument},
    {"      IN -1", "DB FF", ""},
    {"      OUT 0FEH", "D3 FE", ""},
    {"      LDA -1", "3A FF FF", ""},
    {"      JMP -1", "", badargument},
    {"      JMP 0FFFFH", "C3 FF FF", ""},
    {"      JMP 10000H", "", badargument},
    {"      LXI H,-32768", "21 00 80", ""},
    {"      LXI H,-32769", "", badargument},
    // the comment cut and the first comma
    {"      MVI A,\";\"", "3E 3B", ""},
    {"      MVI A,';'", "", badargument},
    {"      MVI A,','", "3E 2C", ""},
    {"      CPI ','", "", unrecognized},
    // DB and DW items
    {"      DB -128,255", "80 FF", ""},
    {"      DB 256", "", baddb},
    {"      DB UNDEFINED", "", baddb},
    {"      DB 'AB',0", "41 42 00", ""},
    {"      DB \"HI\",0", "48 49 00", ""},
    {"      DB \"A;B\"", "41 3B 42", ""},
    {"      DB \"A,B\"", "", baddb},
    {"      DB 1 , 2", "01 02", ""},
    {"      DB B", "", unrecognized},
    {"      DEFB 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", "01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10", ""},
    {"      DB 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17", "", baddb},
    {"      DW 1234H,5", "34 12 05 00", ""},
    {"      .DEFW -1,-32768", "FF FF 00 80", ""},
    {"      DW -32769", "", baddw},
    {"      DW 1,2,3,4,5,6,7,8", "01 00 02 00 03 00 04 00 05 00 06 00 07 00 08 00", ""},
    {"      DW 1,2,3,4,5,6,7,8,9", "", baddw},
    // directives
    {"      ORG 0FFFFH", "", ""},
    {"      ORG 10000H", "", "Invalid argument of the .ORG directive."},
    {"      .ORG -1", "", "Invalid argument of the .ORG directive."},
    {"      ORG LATER", "", "Invalid argument of the .ORG directive."},
    {"      DS -1", "", "Invalid argument of the .DS directive."},
    {"      .EQU 5", "", "Label missing."},
    {"      EQU 5", "", unrecognized}, // the label "EQU" and the mnemonic "5"
};

TEST(AssemblerLine, PatternsOperandsAndTheirErrors)
{
    for (const linecase &c : linecases) {
        // A new assembler for each row, so no label or error carries over to the next one.
        const assembled a({c.source});
        EXPECT_EQ(a.error(1), c.error) << c.source;
        EXPECT_EQ(a.bytes(1), c.bytes) << c.source;
        EXPECT_EQ(a.asmerrortotal(), c.error.empty() ? 0 : 1) << c.source;
    }
}

TEST(AssemblerLine, EveryDirectiveSpelling)
{
    const assembled a({"      ORG 10H", "      .ORG 20H", "X     EQU 1", "Y     .EQU 2", "      DB 1", "      .DB 2",
                       "      DEFB 3", "      .DEFB 4", "      DW 5", "      .DW 6", "      DEFW 7", "      .DEFW 8",
                       "      DS 1", "      .DS 2", "      DEFS 3", "      .DEFS 4", "      END", "      .END"});
    EXPECT_EQ(a.asmerrortotal(), 0);
    EXPECT_EQ(a.label(U"X") + a.label(U"Y"), 3);
    EXPECT_EQ(a.line(5).address, 0x20);
    EXPECT_EQ(a.line(9).address, 0x24);
    EXPECT_EQ(a.line(13).address, 0x2C);
    EXPECT_EQ(a.line(17).address, 0x2C + 10);
}

TEST(AssemblerLabels, DefinitionsAndTheirErrors)
{
    const std::string label33 = std::string(33, 'L') + " NOP";
    const std::string label32 = std::string(32, 'L') + ": NOP";
    const assembled a({"LOOP:", "loop: NOP", "      NOP", "   X EQU 5", "_UNDER NOP", "B:    NOP", "      MVI A,B", label33,
                       label32, "ORGLABEL: ORG 40H", "NAME:: NOP"});
    EXPECT_EQ(a.label(U"LOOP"), 0);           // defined alone, with the current address
    EXPECT_EQ(a.error(2), "Duplicate label."); // case does not tell labels apart...
    EXPECT_EQ(a.line(3).address, 0);           // ...and the duplicate line takes no space
    // A label in front of EQU may be indented, unlike the one before an instruction in the table
    // above.
    EXPECT_EQ(a.label(U"X"), 5);
    EXPECT_EQ(a.label(U"_UNDER"), 1);
    EXPECT_EQ(a.label(U"B"), 2);
    EXPECT_EQ(a.error(7), unrecognized); // "MVI A,B" is the register form
    EXPECT_EQ(a.error(8), "Labels can't be longer than 32 characters.");
    // Exactly 32 characters are accepted, and the colon is not counted among them.
    EXPECT_EQ(a.bytes(9), "00");
    EXPECT_EQ(a.label(U"ORGLABEL"), 4); // the address before the ORG
    EXPECT_EQ(a.label(U"NAME:"), 0x40); // only one ":" goes
}

TEST(AssemblerLabels, TheLengthLimitFollowsTheSetting)
{
    const std::string longlabel = std::string(33, 'L') + " NOP";
    savesettingnum("Assembler Label 32 Characters Limit", 0);
    const assembled unlimited({longlabel});
    // Assembled again after the change, since the limit applies to the assembly that follows it.
    // This also leaves the limit on for later tests, which share the same settings.
    savesettingnum("Assembler Label 32 Characters Limit", 1);
    const assembled limited({longlabel});
    EXPECT_EQ(unlimited.error(1), "");
    EXPECT_EQ(limited.error(1), "Labels can't be longer than 32 characters.");
}

TEST(AssemblerLabels, ALabelIsLookedUpBeforeTheNumberForms)
{
    const assembled a({"      ORG 1234H", "FFH:  MVI A,0FFH", "      LXI H,FFH"});
    EXPECT_EQ(a.bytes(2), "3E FF");
    EXPECT_EQ(a.bytes(3), "21 34 12");
}

// The addresses by hand: START is 100H, JMP $ stands at 103H and LXI at 106H, so $+3 is 109H. EQU
// takes no space, MVI stands at 109H and FORWARD at 10BH. SIZE is therefore 10BH - 100H = 0BH, and
// $-100H on the FORWARD line gives the same.
TEST(AssemblerPasses, ForwardReferencesDollarAndEqu)
{
    const assembled a({"      ORG 100H", "START: JMP FORWARD", "      JMP $", "      LXI H,$+3", "SIZE  EQU FORWARD-START",
                       "      MVI A,SIZE", "FORWARD: DB $-100H", "      END", "      NOP"});
    EXPECT_EQ(a.asmerrortotal(), 0);
    EXPECT_EQ(a.bytes(2), "C3 0B 01");
    EXPECT_EQ(a.bytes(3), "C3 03 01");
    EXPECT_EQ(a.bytes(4), "21 09 01");
    EXPECT_EQ(a.bytes(6), "3E 0B");
    EXPECT_EQ(a.bytes(7), "0B");
    EXPECT_EQ(a.bytes(9), "00"); // END does not end the source
}

TEST(AssemblerPasses, EquChainsResolveInSourceOrder)
{
    const assembled a({"      MVI A,X", "X     EQU Y", "Y     EQU 5", "      MVI B,X"});
    EXPECT_EQ(a.error(1), badargument); // X was still undefined when line 1 was encoded
    EXPECT_EQ(a.label(U"X"), 5);
    EXPECT_EQ(a.bytes(4), "06 05");

    const assembled negated({"X     EQU -Z", "Z     EQU W", "W     EQU 5", "      MVI A,X", "      DW X"});
    EXPECT_EQ(negated.error(1), ""); // the minus sign makes the undefined value -100000
    // Z reaches 5 in the end, but X keeps the value it was first given. -100000 fits neither a
    // byte nor a word, so the MVI and the DW that use X are refused.
    EXPECT_EQ(negated.label(U"X"), -100000);
    EXPECT_EQ(negated.label(U"Z"), 5);
    EXPECT_EQ(negated.error(4), badargument);
    EXPECT_EQ(negated.error(5), baddw);

    const assembled nowhere({"X     EQU -Z"});
    // The EQU itself is reported when Z is defined nowhere; above, where Z is defined on a later
    // line, it is not.
    EXPECT_EQ(nowhere.error(1), "Invalid argument of the .EQU directive.");
}

TEST(AssemblerPasses, AnErrorInPass2KeepsItsSpace)
{
    const assembled a({"      MVI A,300", "      NOP", "      DB 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17", "      NOP"});
    // The refused MVI still counts for its two bytes, so addresses fixed in pass 1 stay valid; its
    // place in the image is 0.
    EXPECT_EQ(a.line(2).address, 2);
    EXPECT_EQ(a.objimage()[0], 0);
    EXPECT_EQ(a.line(4).address, 3); // a DB list that is too long takes no space
}

TEST(AssemblerRanges, NoByteBeyondFFFFH)
{
    const assembled a({"      ORG 0FFFDH", "      JMP 0", "      NOP", "      DB 1", "END:", "      ORG 0FFF0H",
                       "      DS 15", "      DS 1", "      ORG 0FFF0H", "      DS 16", "      ORG 0FFFEH", "      DW 1"});
    EXPECT_EQ(a.bytes(2), "C3 00 00");
    // JMP fills FFFDH to FFFFH, which leaves the current address at 10000H. A label may still take
    // that address, as END does, but nothing can be stored there.
    EXPECT_EQ(a.error(3), "Address out of range.");
    EXPECT_EQ(a.error(4), "Address out of range.");
    EXPECT_EQ(a.label(U"END"), 0x10000);
    EXPECT_EQ(a.error(7), "");
    // DS must leave the next address at FFFFH or below. From FFF0H, 15 bytes lead to FFFFH and
    // pass; one more, or 16 at once, would lead to 10000H.
    EXPECT_EQ(a.error(8), "Invalid argument of the .DS directive.");
    EXPECT_EQ(a.error(10), "Invalid argument of the .DS directive.");
    EXPECT_EQ(a.bytes(12), "01 00");
    EXPECT_EQ(a.objend(), 0xFFFF);
}

TEST(AssemblerSource, LineEndsAndEncodings)
{
    assembler crlf, lf, cr;
    // C3 A9 is the UTF-8 form of the character whose Latin-1 code is E9. All three sources must
    // give the operand E9, and the line end after the last line must not add a third line.
    crlf.assemblesource("START: MVI A,'\xC3\xA9'\r\n  JMP START\r\n");
    lf.assemblesource("START: MVI A,'\xC3\xA9'\n  JMP START\n");
    cr.assemblesource("START: MVI A,'\xE9'\r  JMP START"); // Latin-1, lone CR
    for (const assembler *a : {&crlf, &lf, &cr}) {
        ASSERT_EQ(a->asmlinetable().size(), 2u);
        EXPECT_EQ(bytestext(a->asmlinetable()[0].objectbytes), "3E E9");
        EXPECT_EQ(bytestext(a->asmlinetable()[1].objectbytes), "C3 00 00");
    }
    assembler bom;
    bom.assemblesource("\xEF\xBB\xBFSTART: NOP\r\n");
    EXPECT_EQ(bom.asmerrortotal(), 0);
    // The byte order mark must not become part of the label in column 1, though rawtext keeps it
    // as it was read.
    EXPECT_EQ(bom.findlabel(U"START"), 1);
    EXPECT_TRUE(bom.asmlinetable()[0].rawtext.startsWith("\xEF\xBB\xBF"));
}

TEST(AssemblerSource, EmptySource)
{
    const assembled a({});
    EXPECT_TRUE(a.asmlinetable().empty());
    EXPECT_EQ(a.asmerrortotal(), 0);
    // objend is the last address used, FFFFH in the range test. Address 0 is a valid end, so -1
    // stands for no object bytes.
    EXPECT_EQ(a.objend(), -1);
}

} // namespace
