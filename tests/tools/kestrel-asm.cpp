// kestrel-asm FILE.asm
// Assembles the file as the assembler window's Assemble command does: the
// old .lst, .obj and (with "Generate HEX File Also" on) .hex files beside it
// are deleted, the source is assembled into new ones, and they are deleted
// again when there were errors. Prints the error texts, one per line, and
// then the number of errors. Exit status 0 without errors, 1 with errors,
// 2 for a wrong command line.
#include "asm/assembler.h"
#include "common/filehelpers.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    kestrel::ignorefilesizesignal();
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrel-asm FILE.asm\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    kestrel::assembler assembler;
    assembler.generatehex = kestrel::generatehexsetting();
    assembler.deleteoutputs(path);
    const int32_t errors = assembler.assemblefile(path, kestrel::assemblymode::withprogress);
    if (errors != 0)
        assembler.deleteoutputs(path);
    for (const kestrel::asmerror &error : assembler.asmerrorlist())
        std::printf("%s\n", error.text.toLocal8Bit().constData());
    std::printf("Number of errors = %d\n", static_cast<int>(errors));
    return errors == 0 ? 0 : 1;
}
