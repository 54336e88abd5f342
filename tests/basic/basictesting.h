// Compiling BASIC programs in tests: a scratch folder as lastpath, the
// boxes recorded, the generated file read back.
#pragma once

#include "basic/compiler.h"
#include "tests/support/fakefrontend.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace kestrel::testing {

struct compiledprogram {
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<recordingdialogs> boxes;
    std::unique_ptr<basiccompiler> compiler;
    compileresult result;
    QStringList asmlines; // the written .asm file's lines, empty when none was written

    QString folderpath() const { return folder->path() + u'/'; }
    // The box texts, in order.
    QStringList errors() const;
    // The code lines of the generated source, each without its TAB, from
    // "; User code start" to "; End of user code".
    QStringList usercode() const;
    // The lines generated for source line n (after its "; n: " comment, up
    // to the next comment line), code lines without their TAB.
    QStringList codeofline(int n) const;
    // The address of a variable from its address comment, -1 when none.
    int32_t addressof(const QString &name) const;
};

compilerenvironment testenvironment(const QString &lastpath);

// The options with the variables placed in source order.
compileroptions sourceorder();

// Compiles the lines (joined with CR LF) as "test.bas". Files to include
// can be written into the folder first with `files` (name, text).
compiledprogram compilebasic(const QStringList &program, compileroptions options = {},
                             const QList<QPair<QString, QString>> &files = {});

// Compiles, assembles the generated file with the integrated assembler and
// runs it on the executor from 0 to HLT. Returns the bytes the program sent
// to the port and, through memory, the machine's memory afterwards.
struct runresult {
    bool compiled = false;
    int32_t asmerrors = 0;
    QString output;
    uint64_t instructions = 0;
    bool halted = false; // false when the instruction bound ended the run
    std::vector<uint8_t> memory;
    compiledprogram program;
    int32_t word(int32_t address) const;
};
runresult compileandrun(const QStringList &program, int port = 1, compileroptions options = {},
                        uint64_t instructionlimit = 200000000, const QList<QPair<QString, QString>> &files = {});

} // namespace kestrel::testing
