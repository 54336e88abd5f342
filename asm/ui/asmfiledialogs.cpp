#include "asm/ui/asmfiledialogs.h"

#include "common/ui/printtext.h"

#include <QFileDialog>

namespace kestrel {

namespace {

const QString sourcefilter = QStringLiteral("Assembler ASM files (*.asm);;All files (*.*)");

} // namespace

QString standardasmfiledialogs::opensource(QWidget *parent, const QString &folder)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Open Assembler Source File"), folder, sourcefilter);
}

QString standardasmfiledialogs::savesourceas(QWidget *parent, const QString &folder)
{
    // The window asks itself before it replaces a file.
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save Assembler Source As"), folder, sourcefilter,
                                        nullptr, QFileDialog::DontConfirmOverwrite);
}

QString standardasmfiledialogs::locatetasm(QWidget *parent, const QString &folder)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Please Locate TASM Assembler Executable File"), folder,
                                        QStringLiteral("All files (*)"));
}

void standardasmfiledialogs::print(QWidget *parent, const QString &title, const QString &text)
{
    printwithdialog(parent, title, text);
}

} // namespace kestrel
