// The BASIC compiler on a 1,000-line program: both runs, the output file
// written. Reports source lines per second.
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

} // namespace

BENCHMARK_MAIN();
