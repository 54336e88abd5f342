// The disassembler: a program image from address 0000 upward becomes a
// listing (line numbers, addresses, opcode bytes, generated labels,
// instruction texts and a list of the labels) or source that the
// integrated assembler assembles back into the same bytes (the same labels,
// ".EQU" lines for labels that fall on no instruction line, the undefined
// opcodes as ".DB" bytes).
//
// A run makes two passes: the first writes one line per instruction into a
// work file in a private temporary folder, the second streams it into the
// result, so that only the label tables are held in memory. The result
// goes to a device the caller chooses (a buffer for a viewer, a QSaveFile
// for a listing beside a program).
#pragma once

#include "asm/assemblyprogress.h"
#include "engine/intelhex.h"

#include <QString>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class QFile;
class QIODevice;

namespace kestrel {

// disasmbuffer and disasmlength: the image and the number of program bytes
// from address 0000. Every cell beyond the program holds 0. A run covers
// disasmstart .. disasmlength - 1 (the last instruction may reach past it);
// disasmstart is 0 except for a program that was loaded higher up.
struct disasmprogram {
    memoryimage disasmbuffer{};
    int32_t disasmlength = 0;
    int32_t disasmstart = 0;
};

enum class disasmmode { listing, source };

// The label of number n (from 1): "L0001" .. "L9999", then "L10000" and
// longer, so that no two labels of a run share a name.
std::string disasmlabelname(int32_t number);

// Reads an OBJ image (from address 0000) or an Intel HEX file into the
// program. On success the program is replaced; otherwise the message to
// show is returned and the program stays as it was.
struct disasmloadresult {
    bool loaded = false;
    QString message;
    int32_t style = 0; // the message box style of the message
};
disasmloadresult loaddisasmobj(const QString &path, disasmprogram &program);
disasmloadresult loaddisasmhex(const QString &path, disasmprogram &program);

class disassembler {
public:
    // Writes the disassembly of the program to out (CR LF line ends). With
    // a progress view, shows the pass and the line counter and yields at the
    // first and the last line of pass 1 and every 10 ms between; without
    // one, runs silently. At least one instruction is
    // disassembled, also from an empty program. Returns false when the work
    // file could not be made or the result could not be written, or when
    // the progress view abandoned the run (wasabandoned()); error() then
    // says why.
    bool disassemble(const disasmprogram &program, disasmmode mode, QIODevice &out,
                     assemblyprogress *progress = nullptr);
    QString error() const { return failure; }
    bool wasabandoned() const { return abandoned; }

    // The text and size of the instruction at the address, creating labels
    // for the targets of jumps and calls.
    struct instruction {
        std::string text;
        int size = 1;
    };
    instruction disassembleone(const memoryimage &cells, uint16_t address, disasmmode mode);

    // The number of the label for the target, created when there is none yet.
    int32_t disasmlabel(uint16_t target);
    // The target addresses by label number - 1, in the order of creation.
    const std::vector<uint16_t> &disasmlabels() const { return labels; }

private:
    bool pass1(const disasmprogram &program, disasmmode mode, QFile &work, assemblyprogress *progress);
    std::vector<bool> labelsonlines(QIODevice &work);
    bool pass2(QIODevice &work, disasmmode mode, QIODevice &out, const std::vector<bool> &online);

    std::vector<uint16_t> labels;
    std::unordered_map<uint16_t, int32_t> labelnumbers;
    std::vector<int32_t> byaddress; // label numbers in ascending order of target
    QString failure;
    bool abandoned = false;
};

} // namespace kestrel
