// The integrated two-pass 8085 assembler. Pass 1 finds the labels, forms
// each line's pattern and advances the location counter; pass 2 evaluates
// the operands and produces the object bytes; the output stage writes the
// listing (.lst), the OBJ image (.obj) and, when generatehex is "ON", the
// Intel HEX file (.hex) beside the source.
//
// An assembler keeps the tables of its last run until the next one; a run
// must not be started while another is in progress.
#pragma once

#include "asm/asmtables.h"
#include "asm/assemblyprogress.h"
#include "engine/intelhex.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kestrel {

enum class assemblymode {
    withprogress, // the assembler window's commands: stage and line shown
    silent,       // the BASIC window's assembly of generated source
};

// The source path less a final ".asm" (compared without case): the outputs
// are this base followed by ".lst", ".obj" and ".hex".
QString outputbase(const QString &sourcepath);

// "Generate HEX File Also" from the settings, "ON" when not set.
QString generatehexsetting();

class assembler {
public:
    // "ON": the output stage writes the HEX file too. The assembler window
    // keeps it in step with its menu item and the setting.
    QString generatehex = QStringLiteral("ON");

    // Assembles the file and writes its outputs, whatever the number of
    // errors; returns the number of errors. A source that cannot be read
    // writes nothing and counts as one error, as does an output that cannot
    // be written; their error entries belong to no line.
    int32_t assemblefile(const QString &sourcepath, assemblymode mode, assemblyprogress *progress = nullptr);

    // The silent run of base + ".asm" for generated source: stale outputs
    // are deleted first, and all outputs again when there were errors.
    // Reads generatehex from the settings.
    int32_t assemblegenerated(const QString &basepath, assemblyprogress *progress = nullptr);

    // The passes and the listing over source bytes, without any file.
    int32_t assemblesource(const QByteArray &bytes, assemblymode mode = assemblymode::silent,
                           assemblyprogress *progress = nullptr);

    // Deletes the source's ".lst" and ".obj" files, and its ".hex" file when
    // generatehex is "ON", each when present.
    void deleteoutputs(const QString &sourcepath) const;

    // The error texts of the last run, at most the first ten, each followed
    // by CR LF; headed by a line that says so when there were more; "" when
    // there were none.
    QString assemblererrorlist() const;

    const std::vector<asmline> &asmlinetable() const { return lines; }
    const std::vector<asmlabel> &asmlabels() const { return labels; }
    const std::vector<asmerror> &asmerrorlist() const { return errors; }
    int32_t asmerrortotal() const { return errortotal; }
    const QByteArray &listingtext() const { return listing; }
    const memoryimage &objimage() const { return image; }
    // The highest address written into objimage, -1 when none.
    int32_t objend() const { return lastaddress; }

    // Index from 1 of the label of that name (compared in upper case), 0 when none.
    int32_t findlabel(asmview name) const;
    // The value of an operand at the current location counter: a label
    // (with an optional sign), a number, or two of them joined by one of
    // "+", "-", "*", "/", "$" standing first for the location counter;
    // invalidvalue when it has none, or when the result does not fit in 32 bits.
    int32_t evaluateexpression(asmview text) const;

private:
    std::vector<asmline> lines;
    std::vector<asmlabel> labels;
    std::unordered_map<asmstring, int32_t> labelindex;
    std::vector<asmerror> errors;
    int32_t errortotal = 0;
    int32_t locationcounter = 0;
    QByteArray listing;
    memoryimage image{};
    int32_t lastaddress = -1;
    std::optional<int32_t> labellimit;

    assemblymode runmode = assemblymode::silent;
    assemblyprogress *runprogress = nullptr;
    QElapsedTimer progressclock; // since the line counter was last shown

    void startrun(assemblymode mode, assemblyprogress *progress);
    void showprogress(const QString &stage, const QString &line) const;
    void showlineprogress(const QString &stage, size_t line, size_t count);
    void yieldevents() const;
    void addfailure(const QString &text);

    void flag(asmline &line, const char *message);
    int32_t findsignedlabel(asmview text) const;
    int32_t operandside(asmview side) const;
    int32_t labellengthlimit();
    void addlabel(asmstring name, int32_t line);

    void pass1(asmline &line, int32_t number, asmview stored);
    void sizeinstruction(asmline &line);
    void advance(asmline &line, int32_t size);
    void pass2(asmline &line);
    void encodeinstruction(asmline &line, int32_t operandvalue);
    void encodelist(asmline &line, bool words);

    void writeoutputs(const QString &base);
};

} // namespace kestrel
