// The BASIC compiler on a 1,000-line program: both runs, the output file
// written. Reports source lines per second. Then programs of many names
// (variables, constants, constants in "ASM:" lines, line labels) at 10,000, 50,000 and 100,000, whose
// compile time should grow in step with the number of names.
#include "basic/compiler.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace kestrel;

class silentdialogs : public dialogs {
public:
    int32_t mymsgbox(const QString &, int32_t) override { return resultok; }
    QString myinputbox(const QString &, const QString &) override { return {}; }
    void showmessage(int, const QString &) override {}
    void showtext(const QString &, const QString &) override {}
};

// Forty variables, then blocks of statements of every kind until the
// program has 1,000 lines.
QString thousandlines()
{
    QStringList program;
    for (int i = 0; i < 20; ++i)
        program << QString("Dim v%1 As Integer").arg(i) << QString("Dim s%1 As Short").arg(i);
    program << "Dim flag As Boolean" << "Dim a(50) As Integer" << "Dim i As Integer";
    for (int block = 0; program.size() < 990; ++block) {
        const QString v = QString("v%1").arg(block % 20);
        const QString w = QString("v%1").arg((block + 7) % 20);
        const QString s = QString("s%1").arg(block % 20);
        program << v + " = " + w + " + 12" << s + " = " + s + " - 1" << v + " = " + v + " * " + w + " + 3 * (" + w + " - 5)"
                << "For i = 0 To 49" << "a(i) = i * 2" << "Next i" << "If " + v + " > 100 Then " + v + " = 0 Else " + v +
                       " = " + v + " + 1"
                << "While flag" << "flag = Not flag" << "Wend" << "Print 1, \"Value \", " + v + ", CrLf"
                << "ASM: LDA " + s << "SetBit " + s + ", 3" << "Poke 8000H, " + s;
    }
    program << "End";
    return program.join("\r\n");
}

void BM_CompileThousandLines(benchmark::State &state)
{
    const QString text = thousandlines();
    const auto lines = text.count("\r\n") + 1;
    QTemporaryDir folder;
    silentdialogs boxes;
    basiccompiler compiler(boxes, {"8085 Kestrel", "3.36", "4.0MHz", folder.path() + "/"});
    for (auto _ : state) {
        const compileresult &result = compiler.runbasiccompiler("bench.bas", text);
        if (result.message.isEmpty())
            state.SkipWithError("the program did not compile");
        benchmark::DoNotOptimize(result.asmsource.size());
    }
    state.SetItemsProcessed(state.iterations() * lines);
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_CompileThousandLines)->Unit(benchmark::kMillisecond);

// n Dim lines, each variable used once.
QString declarations(int n)
{
    QStringList program;
    for (int i = 0; i < n; ++i)
        program << QString("Dim v%1 As Boolean").arg(i);
    for (int i = 0; i < n; ++i)
        program << QString("v%1 = v%2").arg(i).arg((i * 7919) % n);
    program << "End";
    return program.join("\r\n");
}

// n Const lines, each constant used once.
QString constants(int n)
{
    QStringList program = {"Dim x As Integer"};
    for (int i = 0; i < n; ++i)
        program << QString("Const c%1 = %2").arg(i).arg(i % 30000);
    for (int i = 0; i < n; ++i)
        program << QString("x = c%1").arg((i * 7919) % n);
    program << "End";
    return program.join("\r\n");
}

// n Const lines, each constant named once in an "ASM:" line.
QString asmlines(int n)
{
    QStringList program;
    for (int i = 0; i < n; ++i)
        program << QString("Const c%1 = %2").arg(i).arg(i % 30000);
    for (int i = 0; i < n; ++i)
        program << QString("ASM: LXI H,c%1").arg((i * 7919) % n);
    program << "End";
    return program.join("\r\n");
}

// n labelled lines, each jumping to another label, then n subroutines
// called from the main part.
QString labels(int n)
{
    QStringList program;
    for (int i = 0; i < n; ++i)
        program << QString("l%1: Goto l%2").arg(i).arg((i * 7919) % n);
    for (int i = 0; i < n; ++i)
        program << QString("Gosub s%1").arg((i * 7919) % n);
    program << "End";
    for (int i = 0; i < n; ++i)
        program << QString("s%1: Return").arg(i);
    return program.join("\r\n");
}

// Programs this large do not fit in the 8085's memory: a compile that ends
// with the message saying so has still gone through both runs.
class recordingdialogs : public silentdialogs {
public:
    QString last;
    int32_t mymsgbox(const QString &text, int32_t) override
    {
        last = text;
        return resultok;
    }
};

void compilemany(benchmark::State &state, QString (*make)(int))
{
    const QString text = make(static_cast<int>(state.range(0)));
    QTemporaryDir folder;
    recordingdialogs boxes;
    basiccompiler compiler(boxes, {"8085 Kestrel", "3.36", "4.0MHz", folder.path() + "/"});
    for (auto _ : state) {
        boxes.last.clear();
        const compileresult &result = compiler.runbasiccompiler("bench.bas", text);
        if (result.message.isEmpty() && !boxes.last.contains("Program too large"))
            state.SkipWithError(("the program did not compile: " + boxes.last).toStdString().c_str());
        benchmark::DoNotOptimize(result.asmsource.size());
    }
    state.counters["names"] = static_cast<double>(state.range(0));
}

void BM_CompileDeclarations(benchmark::State &state)
{
    compilemany(state, declarations);
}
void BM_CompileConstants(benchmark::State &state)
{
    compilemany(state, constants);
}
void BM_CompileAsmLines(benchmark::State &state)
{
    compilemany(state, asmlines);
}
void BM_CompileLabels(benchmark::State &state)
{
    compilemany(state, labels);
}
BENCHMARK(BM_CompileDeclarations)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CompileConstants)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CompileAsmLines)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CompileLabels)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
