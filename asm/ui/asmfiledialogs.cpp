/*
 * Puts the common source file dialogs under the assembler window's interface: opening, saving and
 * printing are handed on to one standardsourcefiledialogs object, and only the search for TASM
 * shows a dialog of its own.
 */
#include "asm/ui/asmfiledialogs.h"

#include <QFileDialog>

namespace kestrel {

namespace {

class standarddialogs : public asmfiledialogs {
public:
    QString opensource(QWidget *parent, const QString &folder) override { return files->opensource(parent, folder); }
    QString savesourceas(QWidget *parent, const QString &folder) override
    {
        return files->savesourceas(parent, folder);
    }
    void print(QWidget *parent, const QString &title, const QString &text) override
    {
        files->print(parent, title, text);
    }
    QString locatetasm(QWidget *parent, const QString &folder) override
    {
        // Gives an empty string when the user cancels, which menutasm takes as no file chosen.
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Please Locate TASM Assembler Executable File"),
                                            folder, QStringLiteral("All files (*)"));
    }

private:
    std::unique_ptr<sourcefiledialogs> files = standardsourcefiledialogs(
        {QStringLiteral("Open Assembler Source File"), QStringLiteral("Save Assembler Source As"),
         QStringLiteral("Assembler ASM files (*.asm);;All files (*.*)")});
};

} // namespace

std::unique_ptr<asmfiledialogs> standardasmfiledialogs() { return std::make_unique<standarddialogs>(); }

} // namespace kestrel
