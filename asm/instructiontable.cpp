/*
 * Translates the parts of a source statement into an opcode or directive through one hash table.
 * Its keys are patterns: the mnemonic, registers by name, and * for any other operand. formpattern
 * builds such a key and findpattern looks it up, so spacing and capitals in the table must agree
 * exactly with what formpattern produces. Most instruction keys are generated in loops, because
 * the 8085 keeps register, condition and operation numbers in fixed bit fields.
 */
#include "asm/instructiontable.h"

#include "engine/cpu/mnemonics.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace kestrel {

namespace {

using namespace std::string_view_literals;

using namespace mnemonics;

// Operands with these names stay in the pattern and all others become *. PUSH BC therefore turns
// into PUSH *, which is not in the table.
constexpr std::array registernames{"A"sv, "B"sv, "C"sv, "D"sv, "E"sv, "H"sv, "L"sv, "M"sv, "SP"sv, "PSW"sv};

struct fixedpattern {
    std::string_view pattern;
    uint8_t opcode;
    operandkind operand;
};

// Instructions that the loops in addinstructions do not generate.
constexpr fixedpattern fixedpatterns[] = {
    {"STAX B", 0x02, operandkind::none},   {"STAX D", 0x12, operandkind::none},
    {"LDAX B", 0x0A, operandkind::none},   {"LDAX D", 0x1A, operandkind::none},
    {"STA *", 0x32, operandkind::word},    {"LDA *", 0x3A, operandkind::word},
    {"SHLD *", 0x22, operandkind::word},   {"LHLD *", 0x2A, operandkind::word},
    {"XCHG", 0xEB, operandkind::none},     {"XTHL", 0xE3, operandkind::none},
    {"SPHL", 0xF9, operandkind::none},     {"PCHL", 0xE9, operandkind::none},
    {"JMP *", 0xC3, operandkind::address}, {"CALL *", 0xCD, operandkind::address},
    {"RET", 0xC9, operandkind::none},      {"IN *", 0xDB, operandkind::byte},
    {"OUT *", 0xD3, operandkind::byte},    {"EI", 0xFB, operandkind::none},
    {"DI", 0xF3, operandkind::none},       {"NOP", 0x00, operandkind::none},
    {"HLT", 0x76, operandkind::none},      {"RIM", 0x20, operandkind::none},
    {"SIM", 0x30, operandkind::none},
};

struct directivename {
    std::string_view name;
    directive what;
};

constexpr directivename directivenames[] = {
    {"ORG *", directive::org}, {"EQU *", directive::equ},  {"DB *", directive::db}, {"DEFB *", directive::db},
    {"DW *", directive::dw},   {"DEFW *", directive::dw},  {"DS *", directive::ds}, {"DEFS *", directive::ds},
    {"END", directive::end},
};


using patternmap = std::unordered_map<std::string, patterninfo>;

std::string join(std::string_view a, std::string_view b) { return std::string(a).append(b); }

void addinstructions(patternmap &table)
{
    const auto add = [&table](std::string pattern, int opcode, operandkind operand = operandkind::none) {
        // emplace keeps the first entry when a pattern comes twice, so a later duplicate would be
        // ignored without notice.
        table.emplace(std::move(pattern), patterninfo{directive::none, static_cast<uint8_t>(opcode), operand});
    };
    for (int d = 0; d < 8; ++d) {
        // The destination is in bits 3 to 5 and the source in bits 0 to 2: MOV A,B is 40H + 8 * 7
        // + 0 = 78H. This relies on the registers standing in the order of their codes.
        for (int s = 0; s < 8; ++s)
            if (d != 6 || s != 6) // 76H is HLT
                add(join("MOV ", registers[d]) + "," + std::string(registers[s]), 0x40 + 8 * d + s);
        add(join("MVI ", registers[d]) + ",*", 0x06 + 8 * d, operandkind::byte);
        add(join("INR ", registers[d]), 0x04 + 8 * d);
        add(join("DCR ", registers[d]), 0x05 + 8 * d);
        // Here d is the source register and k the operation: SUB C is 80H + 8 * 2 + 1 = 91H.
        for (int k = 0; k < 8; ++k)
            add(join(aluregister[k], " ") + std::string(registers[d]), 0x80 + 8 * k + d);
        // From here on d is no longer a register but the number of an operation, condition or
        // restart, held in the same bits. JC is C2H + 8 * 3 = DAH and RST 3 is C7H + 8 * 3 = DFH.
        add(join(aluimmediate[d], " *"), 0xC6 + 8 * d, operandkind::byte);
        add(std::string(accumulatorgroup[d]), 0x07 + 8 * d);
        add(join("J", conditions[d]) + " *", 0xC2 + 8 * d, operandkind::address);
        add(join("C", conditions[d]) + " *", 0xC4 + 8 * d, operandkind::address);
        add(join("R", conditions[d]), 0xC0 + 8 * d);
        add("RST " + std::to_string(d), 0xC7 + 8 * d);
    }
    // Register pairs use bits 4 and 5, hence the step of 16: LXI SP is 01H + 16 * 3 = 31H. PUSH
    // and POP need their own list, as code 3 means PSW there: F5H for PUSH PSW.
    for (int rp = 0; rp < 4; ++rp) {
        add(join("LXI ", pairs[rp]) + ",*", 0x01 + 16 * rp, operandkind::word);
        add(join("INX ", pairs[rp]), 0x03 + 16 * rp);
        add(join("DCX ", pairs[rp]), 0x0B + 16 * rp);
        add(join("DAD ", pairs[rp]), 0x09 + 16 * rp);
        add(join("PUSH ", stackpairs[rp]), 0xC5 + 16 * rp);
        add(join("POP ", stackpairs[rp]), 0xC1 + 16 * rp);
    }
    for (const fixedpattern &entry : fixedpatterns)
        add(std::string(entry.pattern), entry.opcode, entry.operand);
}

void adddirectives(patternmap &table)
{
    for (const directivename &entry : directivenames) {
        table.emplace(std::string(entry.name), patterninfo{entry.what, 0, operandkind::none});
        // Each directive is also accepted with a leading dot.
        table.emplace(join(".", entry.name), patterninfo{entry.what, 0, operandkind::none});
    }
}

const patternmap &patterntable()
{
    // Built on first use and constant afterwards, so the pointers findpattern returns stay valid
    // until the program ends.
    static const patternmap table = [] {
        patternmap t;
        addinstructions(t);
        adddirectives(t);
        return t;
    }();
    return table;
}

bool isregister(asmview operand)
{
    // Makes register names independent of case without changing the operand itself.
    const std::string name = narrow(uppercase(operand));
    return std::find(registernames.begin(), registernames.end(), name) != registernames.end();
}

bool isoneof(asmview mnemonic, std::initializer_list<std::u32string_view> names)
{
    return std::find(names.begin(), names.end(), mnemonic) != names.end();
}

} // namespace

// Returns null when the pattern is unknown. The match is exact, so the text should come from
// formpattern.
const patterninfo *findpattern(std::string_view pattern)
{
    const patternmap &table = patterntable();
    const auto found = table.find(std::string(pattern));
    return found == table.end() ? nullptr : &found->second;
}

// The mnemonic is taken as it is, so the caller must have put it in capitals; only register
// operands are capitalised here.
formedpattern formpattern(asmview mnemonic, asmview a, asmview b)
{
    formedpattern result{narrow(mnemonic), asmstring(a), asmstring(b)};
    if (!a.empty()) {
        result.pattern += ' ';
        // The blank has just been added, hence the comparison with "RST " including it. The
        // restart number belongs to the opcode, so it stays in the pattern and is no longer an
        // operand.
        if (result.pattern == "RST " || isregister(a)) {
            result.pattern += narrow(uppercase(a));
            result.operand1.clear();
        } else {
            result.pattern += '*';
        }
    }
    if (!b.empty()) {
        result.pattern += ',';
        if (isregister(b)) {
            result.pattern += narrow(uppercase(b));
            result.operand2.clear();
        } else {
            result.pattern += '*';
        }
    }
    // Moves a lone remaining value to the front: MVI with a and 5 gives the pattern MVI A,* and
    // leaves 5 in operand1, so one-value instructions can be handled alike.
    if (!result.operand2.empty() && result.operand1.empty())
        std::swap(result.operand1, result.operand2);
    return result;
}

// Compares exactly, so the mnemonic must already be in capitals.
bool isdbmnemonic(asmview mnemonic) { return isoneof(mnemonic, {U"DB", U".DB", U"DEFB", U".DEFB"}); }
bool isdwmnemonic(asmview mnemonic) { return isoneof(mnemonic, {U"DW", U".DW", U"DEFW", U".DEFW"}); }

int32_t countitems(asmview list, int32_t limit)
{
    // Items are commas plus one, so even an empty list counts as 1. That leaves 0 free to mean too
    // many: 1,2,3 gives 3, but 0 with a limit of 2.
    const auto count = static_cast<int32_t>(std::count(list.begin(), list.end(), U',')) + 1;
    return count > limit ? 0 : count;
}

} // namespace kestrel
