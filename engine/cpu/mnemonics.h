// The 8085's mnemonic and operand spellings by their field values in the
// opcode, shared by the instruction text and the assembler.
#pragma once

#include <array>
#include <string_view>

namespace kestrel::mnemonics {

using namespace std::string_view_literals;

inline constexpr std::array registers{"B"sv, "C"sv, "D"sv, "E"sv, "H"sv, "L"sv, "M"sv, "A"sv}; // bits 2-0 or 5-3
inline constexpr std::array pairs{"B"sv, "D"sv, "H"sv, "SP"sv};        // LXI, DAD, INX, DCX
inline constexpr std::array stackpairs{"B"sv, "D"sv, "H"sv, "PSW"sv};  // PUSH, POP
inline constexpr std::array conditions{"NZ"sv, "Z"sv, "NC"sv, "C"sv, "PO"sv, "PE"sv, "P"sv, "M"sv};

// Bits 5-3 of the register (80H-BFH) and immediate (C6H + 8n) ALU groups
// and of the accumulator group (07H + 8n).
inline constexpr std::array aluregister{"ADD"sv, "ADC"sv, "SUB"sv, "SBB"sv, "ANA"sv, "XRA"sv, "ORA"sv, "CMP"sv};
inline constexpr std::array aluimmediate{"ADI"sv, "ACI"sv, "SUI"sv, "SBI"sv, "ANI"sv, "XRI"sv, "ORI"sv, "CPI"sv};
inline constexpr std::array accumulatorgroup{"RLC"sv, "RRC"sv, "RAL"sv, "RAR"sv, "DAA"sv, "CMA"sv, "STC"sv, "CMC"sv};

} // namespace kestrel::mnemonics
