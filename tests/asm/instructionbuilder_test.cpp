// Building instructions from templates: the placeholder walk, the chooser,
// the keypad with its modes and the ACCEPT rules; and every template, once
// completed, assembling to the opcode it names.
#include "asm/instructionbuilder.h"
#include "asm/instructiontemplates.h"
#include "asm/interactivelisting.h"

#include "engine/cpu/instructiontext.h"
#include "tests/asm/asmtesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace kestrel;
using kestrel::testing::assembled;

namespace {

// Keys of the keypad by their captions: "0"-"9", "A"-"F", "L", "HEX",
// "DEC", "LAB", "CLR", "ACCEPT".
int buttonof(const std::string &caption)
{
    static const std::map<std::string, int> named = {{"L", keypad::label}, {"HEX", keypad::hex},
                                                     {"DEC", keypad::dec}, {"LAB", keypad::lab},
                                                     {"CLR", keypad::clr}, {"ACCEPT", keypad::accept}};
    // The names are looked up before the single characters, since "DEC" would otherwise be taken
    // for the digit D by its first letter.
    if (const auto found = named.find(caption); found != named.end())
        return found->second;
    const char key = caption.at(0);
    // Digit keys have their own value as button number, and the letters follow on from digitA, so
    // "C" gives digitA + 2. The comparison with '9' works because the digits come before the
    // capital letters in the character set.
    return key <= '9' ? key - '0' : keypad::digitA + key - 'A';
}

// GoogleTest makes a new fixture for each test, so the listing and the builder start afresh and no
// label stays marked as used from one test to the next.
class Builder : public ::testing::Test {
protected:
    // Presses the keys given by their captions, blank-separated.
    void keys(const std::string &captions)
    {
        size_t start = 0;
        while (start < captions.size()) {
            // After the last caption find() gives npos, which min turns into the end of the
            // string, and start then passes the end and stops the loop. Captions must be separated
            // by exactly one blank: a second one would give an empty caption, on which at(0) in
            // buttonof throws.
            const size_t end = std::min(captions.find(' ', start), captions.size());
            const int button = buttonof(captions.substr(start, end - start));
            // ACCEPT goes its own way because it needs the listing, in which a label operand is
            // looked up and marked as used.
            if (button == keypad::accept)
                builder.accept(listing);
            else
                builder.press(button);
            start = end + 1;
        }
    }
    // Chooses the cell of that text.
    void choose(const QString &text)
    {
        // Turns the text into the index of its cell, which is what the builder takes. A text that
        // isn't offered fails here; the ASSERT leaves only this helper, so the test itself goes
        // on.
        const auto &cells = builder.choices();
        const auto found = std::find(cells.begin(), cells.end(), text);
        ASSERT_NE(found, cells.end()) << text.toStdString();
        builder.choose(static_cast<int>(found - cells.begin()));
    }

    // As constructed, this listing has a line with the label L007 but none with L031, and the
    // label cases below rest on that.
    interactivelisting listing;
    instructionbuilder builder;
};

} // namespace

TEST_F(Builder, TheChooserOffersTheRegistersOfEachPlaceholder)
{
    using cells = instructionbuilder::choicecells;
    // There are always eight cells, and those not needed are empty. The placeholder decides the
    // registers: ss offers SP as its fourth pair, pp offers PSW in that place, and qq has just B
    // and D.
    const std::pair<const char *, cells> cases[] = {
        {"MOV r, p", {"B", "C", "D", "E", "H", "L", "M", "A"}},
        {"RST m", {"0", "1", "2", "3", "4", "5", "6", "7"}},
        {"LXI ss, nn", {"B", "D", "H", "SP", "", "", "", ""}},
        {"STAX qq", {"B", "D", "", "", "", "", "", ""}},
        {"PUSH pp", {"B", "D", "H", "PSW", "", "", "", ""}},
    };
    for (const auto &[caption, expected] : cases) {
        builder.start(caption);
        EXPECT_EQ(builder.step(), builderstep::chooser) << caption;
        EXPECT_EQ(builder.choices(), expected) << caption;
    }
    builder.start("STAX qq");
    // STAX has choices in cells 0 and 1 only, so cell 2 is refused and the instruction stays
    // unchanged.
    EXPECT_FALSE(builder.choose(2)); // an empty cell
    EXPECT_EQ(builder.instruction(), "STAX qq");
}

TEST_F(Builder, PlaceholdersAreFilledInTurn)
{
    builder.start("MOV r, p");
    // The placeholders are taken from left to right, and filling one moves the builder to the next
    // or, after the last, to complete.
    EXPECT_EQ(builder.placeholder(), "r");
    choose("B");
    EXPECT_EQ(builder.instruction(), "MOV B, p");
    EXPECT_EQ(builder.placeholder(), "p");
    choose("M");
    EXPECT_EQ(builder.instruction(), "MOV B, M");
    EXPECT_EQ(builder.step(), builderstep::complete);

    builder.start("LXI ss, nn");
    // One instruction can use both ways of input: the register pair comes from the chooser, then
    // the address from the keypad.
    choose("SP");
    EXPECT_EQ(builder.step(), builderstep::keypad);
    EXPECT_EQ(builder.placeholder(), "nn");
    keys("1 2 3 4 ACCEPT");
    EXPECT_EQ(builder.instruction(), "LXI SP, 1234H");
    EXPECT_EQ(builder.step(), builderstep::complete);

    // Without a placeholder there is nothing to ask for, so start() leads straight to complete.
    // Only clear() leads back to idle.
    builder.start("XCHG");
    EXPECT_EQ(builder.step(), builderstep::complete);
    builder.clear();
    EXPECT_EQ(builder.step(), builderstep::idle);
}

TEST_F(Builder, AcceptTakesHexDecimalAndLabelValuesByTheirRules)
{
    struct acceptcase {
        const char *caption;
        const char *keys;
        const char *result; // the instruction after the keys; unchanged when refused
    };
    // Hex values are padded to the operand's width, so 5 becomes 05H for a byte and 2 becomes
    // 0002H for an address. A value starting with a letter gets a further zero in front, as in
    // 0FFH, so that it reads as a number and not as a label. The limits are two hex digits or 255
    // for a byte, and four hex digits or 65535 for an address.
    const acceptcase cases[] = {
        {"MVI A, n", "5 ACCEPT", "MVI A, 05H"},
        {"MVI A, n", "F F ACCEPT", "MVI A, 0FFH"},
        {"MVI A, n", "1 2 3 ACCEPT", "MVI A, n"},     // three hex digits
        {"MVI A, n", "DEC 2 5 5 ACCEPT", "MVI A, 255"},
        {"MVI A, n", "DEC 0 ACCEPT", "MVI A, 0"},
        {"MVI A, n", "DEC 2 5 6 ACCEPT", "MVI A, n"}, // beyond a byte
        {"MVI A, n", "DEC 0 1 2 ACCEPT", "MVI A, n"}, // a leading zero
        {"MVI A, n", "DEC 1 A ACCEPT", "MVI A, 1AH"}, // a letter switches back to HEX
        {"MVI A, n", "L 0 0 1 LAB ACCEPT", "MVI A, n"}, // no labels for a byte
        {"MVI A, n", "ACCEPT", "MVI A, n"},
        {"LXI B, nn", "F F F F ACCEPT", "LXI B, 0FFFFH"},
        {"LXI B, nn", "1 2 3 4 5 ACCEPT", "LXI B, nn"},
        {"LXI B, nn", "DEC 6 5 5 3 5 ACCEPT", "LXI B, 65535"},
        {"LXI B, nn", "DEC 6 5 5 3 6 ACCEPT", "LXI B, nn"},
        {"JMP nn", "L 0 0 7 ACCEPT", "JMP L007"},
        {"JMP nn", "L 0 3 1 ACCEPT", "JMP nn"},       // no line has L031
        {"JMP nn", "L 0 0 7 HEX ACCEPT", "JMP nn"},   // "0L007" is no hex number
        {"JMP nn", "1 CLR 2 ACCEPT", "JMP 0002H"},
    };
    for (const acceptcase &entry : cases) {
        // start() empties the keypad and returns it to HEX, so a refused entry in one row doesn't
        // reach into the next.
        builder.start(entry.caption);
        keys(entry.keys);
        EXPECT_EQ(builder.instruction(), entry.result) << entry.caption << " / " << entry.keys;
    }
}

TEST_F(Builder, ALabelTakenAsOperandIsMarkedUsed)
{
    builder.start("JMP nn");
    // L031 belongs to no line, so ACCEPT refuses it and must not mark any line on the way. Line
    // numbers start at 1.
    keys("L 0 3 1 ACCEPT");
    for (int number = 1; number <= listing.linecount(); ++number)
        EXPECT_FALSE(listing.line(number).labelused);
    // The refused text is still in the keypad, so CLR has to come before the new label.
    keys("CLR L 0 0 7 ACCEPT");
    EXPECT_EQ(builder.instruction(), "JMP L007");
    EXPECT_TRUE(listing.line(7).labelused);
    EXPECT_FALSE(listing.line(6).labelused);
}

TEST_F(Builder, TheKeypadModesToggleAsTheKeysSay)
{
    builder.start("JMP nn");
    EXPECT_EQ(builder.mode(), hexmode);
    keys("L");
    EXPECT_EQ(builder.keypadvalue(), "L");
    EXPECT_EQ(builder.mode(), labmode);
    keys("L"); // a second L removes the prefix and returns to HEX
    EXPECT_EQ(builder.keypadvalue(), "");
    EXPECT_EQ(builder.mode(), hexmode);
    keys("L 0 0 1");
    EXPECT_EQ(builder.mode(), labmode); // digits keep the mode
    // A hex letter can't be part of a label, so pressing A drops the L prefix, keeps the digits
    // and changes to HEX: "L001" becomes "001A".
    keys("A");
    EXPECT_EQ(builder.keypadvalue(), "001A");
    EXPECT_EQ(builder.mode(), hexmode);
    keys("DEC");
    EXPECT_EQ(builder.mode(), decmode);
    keys("CLR");
    EXPECT_EQ(builder.keypadvalue(), "");
    EXPECT_EQ(builder.mode(), decmode); // CLR keeps the mode
    keys("LAB");
    EXPECT_EQ(builder.mode(), labmode);
    keys("HEX");
    EXPECT_EQ(builder.mode(), hexmode);
    // The 6 and the B find five characters already there and are ignored.
    keys("1 2 3 4 5 6 B");
    EXPECT_EQ(builder.keypadvalue(), "12345"); // five characters at most
    // The L prefix doesn't count towards the five characters, so it can still be put in front of a
    // full entry.
    keys("L");
    EXPECT_EQ(builder.keypadvalue(), "L12345");

    builder.start("MVI A, n"); // a new placeholder starts empty in HEX
    EXPECT_EQ(builder.keypadvalue(), "");
    EXPECT_EQ(builder.mode(), hexmode);
}

TEST(Templates, SevenGroupsOfEightyTwoTemplatesWithTheirTooltips)
{
    const auto groups = templategroups();
    // The ASSERT stops the test before groups[6] is read from a shorter list.
    ASSERT_EQ(groups.size(), 7u);
    EXPECT_EQ(groups[0].caption, "Assembler Directives");
    EXPECT_EQ(groups[6].caption, "Special Function Group");
    size_t total = 0;
    for (const templategroup &group : groups) {
        for (const instructiontemplate &item : group.templates) {
            // Comparing addresses and not contents shows that the groups are stretches of the one
            // template table, in its order, without gaps or overlaps. The running total is the
            // index in that table.
            EXPECT_EQ(&item, &instructiontemplates()[total]) << item.caption;
            ++total;
            const std::string tooltip(item.tooltip);
            // The text must end in a formula in brackets with blanks inside them, as in "Restart (
            // -[SP]=PC, PC=m*8 )".
            EXPECT_TRUE(tooltip.find(" ( ") != std::string::npos && tooltip.ends_with(" )")) << tooltip;
        }
    }
    EXPECT_EQ(total, 82u);
    // For these three the whole wording is checked, not just its form.
    const std::map<std::string_view, std::string_view> given = {
        {"MVI r, n", "Move immediate to register ( r=n ), Move immediate to memory ( [HL]=n )"},
        {"JC nn", "Jump if carry to nn ( If CY=1 Then PC=nn )"},
        {"RST m", "Restart ( -[SP]=PC, PC=m*8 )"},
    };
    for (const instructiontemplate &item : instructiontemplates()) {
        if (given.contains(item.caption)) {
            EXPECT_EQ(item.tooltip, given.at(item.caption));
        }
    }
}

// Each template with sample operands: the choices or keys for its
// placeholders in turn, the finished instruction and its opcode.
struct completedtemplate {
    const char *caption;
    // One entry per placeholder, in the order in which the builder asks; empty for instructions
    // without operands.
    std::vector<const char *> operands; // a chooser cell, or keypad keys
    const char *instruction;
    // An int, so that -1 can't be mistaken for one of the opcodes 00 to FF.
    int opcode; // -1 for the directives
};

// The rows must stand in the order of instructiontemplates(), since the test below pairs the two
// by index. The opcode includes the chosen registers: MOV B, M is 40H + 0 * 8 + 6 = 46H and RST 5
// is C7H + 5 * 8 = EFH. A new template needs a row at the same place here.
const completedtemplate completed[] = {
    {".ORG nn", {"0 1 0 0 ACCEPT"}, ".ORG 0100H", -1},
    {".END", {}, ".END", -1},
    {"MOV r, p", {"B", "M"}, "MOV B, M", 0x46},
    {"MVI r, n", {"A", "5 ACCEPT"}, "MVI A, 05H", 0x3E},
    {"LXI ss, nn", {"SP", "1 2 3 4 ACCEPT"}, "LXI SP, 1234H", 0x31},
    {"STAX qq", {"D"}, "STAX D", 0x12},
    {"LDAX qq", {"B"}, "LDAX B", 0x0A},
    {"STA nn", {"2 0 0 0 ACCEPT"}, "STA 2000H", 0x32},
    {"LDA nn", {"DEC 2 5 6 ACCEPT"}, "LDA 256", 0x3A},
    {"SHLD nn", {"F F F E ACCEPT"}, "SHLD 0FFFEH", 0x22},
    {"LHLD nn", {"L 0 0 1 ACCEPT"}, "LHLD L001", 0x2A},
    {"XCHG", {}, "XCHG", 0xEB},
    {"PUSH pp", {"PSW"}, "PUSH PSW", 0xF5},
    {"POP pp", {"H"}, "POP H", 0xE1},
    {"XTHL", {}, "XTHL", 0xE3},
    {"SPHL", {}, "SPHL", 0xF9},
    {"INX ss", {"H"}, "INX H", 0x23},
    {"DCX ss", {"SP"}, "DCX SP", 0x3B},
    {"INR r", {"M"}, "INR M", 0x34},
    {"DCR r", {"C"}, "DCR C", 0x0D},
    {"ADD r", {"E"}, "ADD E", 0x83},
    {"ADI n", {"1 0 ACCEPT"}, "ADI 10H", 0xC6},
    {"ADC r", {"A"}, "ADC A", 0x8F},
    {"ACI n", {"DEC 9 ACCEPT"}, "ACI 9", 0xCE},
    {"DAD ss", {"D"}, "DAD D", 0x19},
    {"SUB r", {"L"}, "SUB L", 0x95},
    {"SUI n", {"7 F ACCEPT"}, "SUI 7FH", 0xD6},
    {"SBB r", {"H"}, "SBB H", 0x9C},
    {"SBI n", {"8 0 ACCEPT"}, "SBI 80H", 0xDE},
    {"DAA", {}, "DAA", 0x27},
    {"ANA r", {"B"}, "ANA B", 0xA0},
    {"ANI n", {"0 F ACCEPT"}, "ANI 0FH", 0xE6},
    {"XRA r", {"A"}, "XRA A", 0xAF},
    {"XRI n", {"F F ACCEPT"}, "XRI 0FFH", 0xEE},
    {"ORA r", {"M"}, "ORA M", 0xB6},
    {"ORI n", {"DEC 1 2 8 ACCEPT"}, "ORI 128", 0xF6},
    {"CMP r", {"D"}, "CMP D", 0xBA},
    {"CPI n", {"3 A ACCEPT"}, "CPI 3AH", 0xFE},
    {"RLC", {}, "RLC", 0x07},
    {"RRC", {}, "RRC", 0x0F},
    {"RAL", {}, "RAL", 0x17},
    {"RAR", {}, "RAR", 0x1F},
    {"CMA", {}, "CMA", 0x2F},
    {"STC", {}, "STC", 0x37},
    {"CMC", {}, "CMC", 0x3F},
    {"JMP nn", {"L 0 0 2 ACCEPT"}, "JMP L002", 0xC3},
    {"JC nn", {"0 1 0 0 ACCEPT"}, "JC 0100H", 0xDA},
    {"JNC nn", {"0 1 0 0 ACCEPT"}, "JNC 0100H", 0xD2},
    {"JZ nn", {"0 1 0 0 ACCEPT"}, "JZ 0100H", 0xCA},
    {"JNZ nn", {"0 1 0 0 ACCEPT"}, "JNZ 0100H", 0xC2},
    {"JP nn", {"0 1 0 0 ACCEPT"}, "JP 0100H", 0xF2},
    {"JM nn", {"0 1 0 0 ACCEPT"}, "JM 0100H", 0xFA},
    {"JPE nn", {"0 1 0 0 ACCEPT"}, "JPE 0100H", 0xEA},
    {"JPO nn", {"0 1 0 0 ACCEPT"}, "JPO 0100H", 0xE2},
    {"PCHL", {}, "PCHL", 0xE9},
    {"CALL nn", {"A B C D ACCEPT"}, "CALL 0ABCDH", 0xCD},
    {"CC nn", {"0 2 0 0 ACCEPT"}, "CC 0200H", 0xDC},
    {"CNC nn", {"0 2 0 0 ACCEPT"}, "CNC 0200H", 0xD4},
    {"CZ nn", {"0 2 0 0 ACCEPT"}, "CZ 0200H", 0xCC},
    {"CNZ nn", {"0 2 0 0 ACCEPT"}, "CNZ 0200H", 0xC4},
    {"CP nn", {"0 2 0 0 ACCEPT"}, "CP 0200H", 0xF4},
    {"CM nn", {"0 2 0 0 ACCEPT"}, "CM 0200H", 0xFC},
    {"CPE nn", {"0 2 0 0 ACCEPT"}, "CPE 0200H", 0xEC},
    {"CPO nn", {"0 2 0 0 ACCEPT"}, "CPO 0200H", 0xE4},
    {"RET", {}, "RET", 0xC9},
    {"RC", {}, "RC", 0xD8},
    {"RNC", {}, "RNC", 0xD0},
    {"RZ", {}, "RZ", 0xC8},
    {"RNZ", {}, "RNZ", 0xC0},
    {"RP", {}, "RP", 0xF0},
    {"RM", {}, "RM", 0xF8},
    {"RPE", {}, "RPE", 0xE8},
    {"RPO", {}, "RPO", 0xE0},
    {"RST m", {"5"}, "RST 5", 0xEF},
    {"IN n", {"0 1 ACCEPT"}, "IN 01H", 0xDB},
    {"OUT n", {"DEC 2 0 0 ACCEPT"}, "OUT 200", 0xD3},
    {"EI", {}, "EI", 0xFB},
    {"DI", {}, "DI", 0xF3},
    {"NOP", {}, "NOP", 0x00},
    {"HLT", {}, "HLT", 0x76},
    {"RIM", {}, "RIM", 0x20},
    {"SIM", {}, "SIM", 0x30},
};

TEST_F(Builder, EveryTemplateCompletedAssemblesToTheOpcodeItNames)
{
    // Equal sizes are required first, because the loop reads the template table with an index that
    // only the rows of completed limit.
    ASSERT_EQ(std::size(completed), instructiontemplates().size());
    size_t index = 0;
    for (const completedtemplate &entry : completed) {
        const std::string_view caption = instructiontemplates()[index++].caption;
        EXPECT_EQ(caption, entry.caption);
        builder.start(entry.caption);
        for (const char *operand : entry.operands) {
            // The builder's own step decides how an operand is entered, so the table needs no mark
            // for it: "B" is a cell for MOV but would be a digit key on the keypad.
            if (builder.step() == builderstep::chooser)
                choose(operand);
            else
                keys(operand);
        }
        // Stops the test if an operand was refused or a placeholder is left over, since the
        // unfinished text would only cause further errors in the assembler.
        ASSERT_EQ(builder.step(), builderstep::complete) << entry.caption;
        EXPECT_EQ(builder.instruction(), entry.instruction);

        // Behind two labelled lines, as the editor saves its lines.
        const std::string line = ('\t' + builder.instruction()).toStdString();
        const assembled program({"L001:\tNOP", "L002:\tNOP", line, "\tNOP"});
        ASSERT_EQ(program.asmerrortotal(), 0) << line << ": " << program.error(3);
        const std::vector<uint8_t> &bytes = program.line(3).objectbytes;
        // .ORG and .END must give no object bytes, and there is nothing to read back for them.
        if (entry.opcode < 0) {
            EXPECT_TRUE(bytes.empty()) << line;
            continue;
        }
        ASSERT_FALSE(bytes.empty()) << line;
        EXPECT_EQ(bytes[0], entry.opcode) << line;
        // With hex or register operands the bytes read back as the
        // instruction, less the blank after the comma.
        const bool plainoperands = std::ranges::none_of(entry.operands, [](std::string_view keys) {
            return keys.starts_with("DEC") || keys.starts_with("L ");
        });
        if (plainoperands) {
            // instructiontext takes three bytes whatever the length, so operand bytes that a
            // shorter instruction doesn't have are passed as zero.
            const uint8_t byte2 = bytes.size() > 1 ? bytes[1] : 0;
            const uint8_t byte3 = bytes.size() > 2 ? bytes[2] : 0;
            EXPECT_EQ(QString::fromStdString(instructiontext(bytes[0], byte2, byte3)),
                      QString(entry.instruction).replace(", ", ","));
        }
    }
    // .ORG leaves no bytes of its own to check, so its effect is read from the address of the line
    // after it.
    const assembled origin({"\t.ORG 0100H", "\tNOP"});
    EXPECT_EQ(origin.line(2).address, 0x100);
}
