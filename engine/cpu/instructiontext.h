// The assembler text of one 8085 instruction from its bytes.
#pragma once

#include <cstdint>
#include <string>

namespace kestrel {

// "MOV B,C", "MVI A,0FFH", "JMP 0100H", "RST 7", or "UNRECOGNIZED" for the
// ten opcodes that the 8085 does not define. byte2 is read only by two- and
// three-byte instructions, byte3 only by three-byte ones.
std::string instructiontext(uint8_t opcode, uint8_t byte2, uint8_t byte3);

} // namespace kestrel
