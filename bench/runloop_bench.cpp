// Instructions per second of a whole run through Start and the run loop at
// the Ultimate rate, logging off and no views open.
#include "tests/tools/runlooprunner.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Set by main before any benchmark runs, because the temporary folder it names exists only while
// main's home object lives.
QString datafolder;

void BM_RunLoopExerciser(benchmark::State &state)
{
    const auto path = std::filesystem::path(KESTREL_TESTDATA_DIR) / "cpu" / "8085EXER-INDEP.COM";
    // SkipWithError marks the run as failed but does not leave the function, so the return is
    // needed.
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("8085EXER-INDEP.COM is absent");
        return;
    }
    uint64_t instructions = 0;
    for (auto _ : state) {
        kestrel::testing::cpmresult result;
        kestrel::testing::runthroughrunloop({QString::fromStdString(path.string()), kestrel::testing::loadkind::raw,
                                             0x0100, datafolder},
                                            result);
        instructions += result.instructions;
    }
    // kIsRate divides the total over the iterations by the elapsed time, which UseRealTime below
    // makes wall clock time.
    state.counters["instructions/s"] = benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunLoopExerciser)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Declared first so that the folder outlives the application object, and the settings paths
    // are redirected before anything can read them.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    datafolder = home.path() + '/';
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
