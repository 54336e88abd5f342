// The instruction templates of the interactive assembler editor, in seven
// groups. A template's caption is an instruction in which upper-case words
// are fixed text and lower-case words are operand placeholders:
//   r, p  a register B, C, D, E, H, L, M or A     ss  B, D, H or SP
//   m     a restart number 0 to 7                 qq  B or D
//   n     a byte, hex or decimal                  pp  B, D, H or PSW
//   nn    a word, hex, decimal or a listing label
// Each carries a tooltip "description ( effect )".
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace kestrel {

struct instructiontemplate {
    std::string_view caption;
    std::string_view tooltip;
};

struct templategroup {
    std::string_view caption;
    std::span<const instructiontemplate> templates;
};

// The first entry of the group list, which shows no group.
inline constexpr std::string_view selectgroup = "Select Group";

// The seven groups in the order of the group list.
std::span<const templategroup> templategroups();

// Every template, the groups one after the other (82 in all).
std::span<const instructiontemplate> instructiontemplates();

} // namespace kestrel
