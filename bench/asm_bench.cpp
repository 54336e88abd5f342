// Source lines per second of the assembler on a generated 2,000-line
// program: the two passes and the listing in memory, and a whole run with
// its three output files.
#include "asm/assembler.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kestrel;

namespace {

constexpr int blocks = 200; // of ten lines each

// Labels, forward and backward references, EQU, DB strings, DW lists,
// comments and blank lines.
QByteArray generatedprogram()
{
    QByteArray source;
    for (int n = 0; n < blocks; ++n) {
        const QByteArray k = QByteArray::number(n);
        source += "L" + k + ":  MVI A," + QByteArray::number(n % 256) + "\t; block " + k + "\r\n";
        source += "        LXI H,T" + k + "+2\r\n";
        source += "        MOV B,A\r\n";
        source += "        CALL L" + QByteArray::number((n + 1) % blocks) + "\r\n";
        source += "T" + k + ":  DB \"TEXT\",0DH,0AH,0\r\n";
        source += "        DW L" + k + ",1234H,$\r\n";
        source += "C" + k + "     EQU " + k + "*2\r\n";
        source += "        ADI C" + k + "/2\r\n";
        source += "        JNZ L" + k + "\r\n";
        source += "\r\n";
    }
    return source;
}

void setlinecounter(benchmark::State &state)
{
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * blocks * 10, benchmark::Counter::kIsRate);
}

void BM_AssembleInMemory(benchmark::State &state)
{
    const QByteArray source = generatedprogram();
    assembler a;
    for (auto _ : state)
        benchmark::DoNotOptimize(a.assemblesource(source));
    if (a.asmerrortotal() != 0)
        state.SkipWithError("the generated program has errors");
    setlinecounter(state);
}
BENCHMARK(BM_AssembleInMemory);

void BM_AssembleFile(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("bench.asm");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(generatedprogram()) < 0) {
        state.SkipWithError("cannot write the source");
        return;
    }
    file.close();
    assembler a;
    for (auto _ : state)
        benchmark::DoNotOptimize(a.assemblefile(path, assemblymode::silent));
    if (a.asmerrortotal() != 0)
        state.SkipWithError("the generated program has errors");
    setlinecounter(state);
}
BENCHMARK(BM_AssembleFile);

} // namespace

// The assembler reads settings: keep them in a private folder.
int main(int argc, char **argv)
{
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
