// The 8085's operand names by their field values in the opcode.
#pragma once

#include <array>
#include <string_view>

namespace kestrel::operandnames {

using namespace std::string_view_literals;

inline constexpr std::array registers{"B"sv, "C"sv, "D"sv, "E"sv, "H"sv, "L"sv, "M"sv, "A"sv}; // bits 2-0 or 5-3
inline constexpr std::array pairs{"B"sv, "D"sv, "H"sv, "SP"sv};        // LXI, DAD, INX, DCX
inline constexpr std::array stackpairs{"B"sv, "D"sv, "H"sv, "PSW"sv};  // PUSH, POP
inline constexpr std::array conditions{"NZ"sv, "Z"sv, "NC"sv, "C"sv, "PO"sv, "PE"sv, "P"sv, "M"sv};

} // namespace kestrel::operandnames
