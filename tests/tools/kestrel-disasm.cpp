// kestrel-disasm FILE [--source]
// Disassembles an OBJ image (any name) or an Intel HEX file (a name ending
// in ".hex", compared without case) as the disassembler window does, and
// prints the listing, or with --source the re-assemblable source, with CR LF
// line ends. Exit status 0 on success, 1 when the file cannot be loaded
// (its message on standard error), 2 for a wrong command line.
#include "asm/disassembler.h"
#include "common/filehelpers.h"

#include <QFile>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char *argv[])
{
    kestrel::ignorefilesizesignal();
    const bool source = argc == 3 && std::strcmp(argv[2], "--source") == 0;
    if (argc != 2 && !source) {
        std::fprintf(stderr, "usage: kestrel-disasm FILE [--source]\n");
        return 2;
    }
    using namespace kestrel;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const auto program = std::make_unique<disasmprogram>();
    const disasmloadresult loaded =
        path.endsWith(".hex", Qt::CaseInsensitive) ? loaddisasmhex(path, *program) : loaddisasmobj(path, *program);
    if (!loaded.loaded) {
        std::fprintf(stderr, "%s\n", loaded.message.toLocal8Bit().constData());
        return 1;
    }
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    disassembler engine;
    if (!engine.disassemble(*program, source ? disasmmode::source : disasmmode::listing, out)) {
        std::fprintf(stderr, "%s\n", engine.error().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
