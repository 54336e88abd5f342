/*
 * Compiles BASIC text in a temporary folder and hands the outcome to tests in a form they can
 * query. compilebasic() writes the extra files, runs the compiler and reads test.asm back into
 * asmlines, which usercode(), codeofline() and addressof() then search by the comments in the
 * generated source. compileandrun() builds on it: it stops at a failed compile, otherwise it
 * assembles and executes the file while the folder still exists.
 */
#include "tests/basic/basictesting.h"

#include "tests/tools/basicrun.h"

#include <QDir>
#include <QFile>

namespace kestrel::testing {

QStringList compiledprogram::errors() const
{
    QStringList texts;
    for (const auto &box : boxes->boxes)
        texts << box.first;
    return texts;
}

QStringList compiledprogram::usercode() const
{
    QStringList code;
    const qsizetype start = asmlines.indexOf("; User code start");
    const qsizetype end = asmlines.indexOf("; End of user code");
    // A missing marker has index -1: without the start marker the test on start fails, without the
    // end marker i < end does, and the list stays empty.
    for (qsizetype i = start + 1; start >= 0 && i < end; ++i)
        if (asmlines[i].startsWith(u'\t'))
            code << asmlines[i].mid(1);
    return code;
}

QStringList compiledprogram::codeofline(int n) const
{
    QStringList code;
    const QString head = "; " + QString::number(n) + ": ";
    qsizetype at = 0;
    while (at < asmlines.size() && !asmlines[at].startsWith(head))
        ++at;
    for (++at; at < asmlines.size() && !asmlines[at].startsWith(u';'); ++at)
        code << (asmlines[at].startsWith(u'\t') ? asmlines[at].mid(1) : asmlines[at]);
    return code;
}

int32_t compiledprogram::addressof(const QString &name) const
{
    // For a comment ending in " is FEFEH (-2)" the four digits after " is " give 0xFEFE.
    const QString head = ";       The address of '" + name + "' ";
    for (const QString &line : asmlines)
        if (line.startsWith(head))
            return line.section(" is ", 1).left(4).toInt(nullptr, 16);
    return -1;
}

compileroptions sourceorder()
{
    compileroptions options;
    options.optimizevariables = 0;
    return options;
}

compilerenvironment testenvironment(const QString &lastpath)
{
    return {QStringLiteral("8085 Kestrel"), QStringLiteral("3.36"), QStringLiteral("4.0MHz"), lastpath};
}

compiledprogram compilebasic(const QStringList &program, compileroptions options,
                             const QList<QPair<QString, QString>> &files)
{
    compiledprogram compiled;
    compiled.folder = std::make_unique<QTemporaryDir>();
    compiled.boxes = std::make_unique<recordingdialogs>();
    for (const auto &file : files) {
        QFile out(compiled.folderpath() + file.first);
        if (out.open(QIODevice::WriteOnly))
            out.write(file.second.toLatin1());
    }
    // The dialogs live on the heap, so the reference passed here stays valid when the struct is
    // moved to the caller.
    compiled.compiler = std::make_unique<basiccompiler>(*compiled.boxes, testenvironment(compiled.folderpath()), options);
    compiled.result = compiled.compiler->runbasiccompiler("test.bas", program.join("\r\n"));
    QFile written(compiled.folderpath() + "test.asm");
    if (written.open(QIODevice::ReadOnly)) {
        QString text = QString::fromLatin1(written.readAll());
        // Without this the split would leave an empty last line.
        if (text.endsWith("\r\n"))
            text.chop(2);
        compiled.asmlines = text.split("\r\n");
    }
    return compiled;
}

int32_t runresult::word(int32_t address) const
{
    // Low byte first, as the 8085 stores words; the mask wraps the address after FFFFH to 0000H.
    return memory[address] | memory[(address + 1) & 0xFFFF] << 8;
}

runresult compileandrun(const QStringList &program, int port, compileroptions options, uint64_t instructionlimit,
                         const QList<QPair<QString, QString>> &files)
{
    runresult run;
    run.program = compilebasic(program, options, files);
    run.compiled = !run.program.result.message.isEmpty();
    if (!run.compiled)
        return run;
    basicrunresult outcome = assembleandrun(run.program.result.outputpath, port, instructionlimit);
    run.asmerrors = outcome.asmerrors;
    run.output = outcome.output;
    run.instructions = outcome.instructions;
    run.halted = outcome.halted;
    run.memory = std::move(outcome.memory);
    return run;
}

} // namespace kestrel::testing
