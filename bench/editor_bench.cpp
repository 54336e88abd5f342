// Lines per second of the code editor on a generated assembler source:
// colouring the whole text, Replace All with one replacement per line,
// Undo and Redo of such a Replace All, Format Text, and loading and saving
// the file; and keys per second typed at the start and at the end of it.
#include "asm/asmkeywords.h"
#include "common/editor/edittextboxpro.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kestrel;

namespace {

QByteArray generatedsource(int lines)
{
    QByteArray source;
    for (int n = 0; n < lines; ++n)
        source += "loop" + QByteArray::number(n) + ":\tmvi a,\"x;\" ; comment " + QByteArray::number(n) + "   \r\n";
    return source;
}

// Members are destroyed in reverse order, so the editor goes before the temporary folder deletes
// the file it loaded.
struct editorfixture {
    explicit editorfixture(int lines) : source(generatedsource(lines))
    {
        path = folder.filePath("source.asm");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(source);
        // Closing flushes the buffered bytes; loadfile opens the file by its path and could
        // otherwise read it short.
        file.close();
        editor.resize(600, 400);
        editor.setmode(assemblermode);
        initasmkeywords(&editor);
        closeasmkeywords();
        editor.loadfile(path);
    }

    QByteArray source;
    QTemporaryDir folder;
    QString path;
    edittextboxpro editor;
};

// sendEvent returns only after the widget has handled the event and takes no ownership, so the
// events can live on the stack and the handling falls inside the timed loop.
void presskey(edittextboxpro &editor, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(editor.windowhandle(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(editor.windowhandle(), &release);
}

// For benchmarks that go through the text once per iteration: 10 iterations at 2000 lines count
// 20,000 lines, which kIsRate divides by the measured time.
void setlinecounter(benchmark::State &state)
{
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}

void BM_colourall(benchmark::State &state)
{
    editorfixture fixture(static_cast<int>(state.range(0)));
    // The cast is unchecked: windowhandle must return the QsciScintilla widget itself.
    auto *view = static_cast<QsciScintilla *>(fixture.editor.windowhandle());
    // An end position of -1 means the end of the document. The UL and L suffixes select the
    // overload that takes plain numbers.
    for (auto _ : state)
        view->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    setlinecounter(state);
}

void BM_replaceall(benchmark::State &state)
{
    editorfixture fixture(static_cast<int>(state.range(0)));
    // The second call puts the original word back, so every iteration starts from the same text.
    // That makes two replacements per line: 4000 for 2000 lines.
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.editor.replaceall("comment", "remark"));
        benchmark::DoNotOptimize(fixture.editor.replaceall("remark", "comment"));
    }
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(2 * state.iterations() * state.range(0)),
                                                   benchmark::Counter::kIsRate);
}

// One Replace All, then its Undo and Redo in turn, as the user gives them.
void BM_undoredoreplaceall(benchmark::State &state)
{
    editorfixture fixture(static_cast<int>(state.range(0)));
    // Done once, untimed, so that the first undo has a step to revert; the redo then sets up the
    // next undo.
    fixture.editor.replaceall("comment", "remark");
    for (auto _ : state) {
        fixture.editor.undo();
        presskey(fixture.editor, Qt::Key_Y, Qt::ControlModifier);
    }
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(2 * state.iterations() * state.range(0)),
                                                   benchmark::Counter::kIsRate);
}

// A letter typed and rubbed out again, on the first or on the last line.
void typeonline(benchmark::State &state, bool lastline)
{
    editorfixture fixture(static_cast<int>(state.range(0)));
    fixture.editor.windowhandle()->setFocus();
    if (lastline)
        fixture.editor.scrolltoline(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        presskey(fixture.editor, Qt::Key_X, Qt::NoModifier, "x");
        presskey(fixture.editor, Qt::Key_Backspace);
    }
    // Two keys per iteration; the release events are not counted.
    state.counters["keys/s"] =
        benchmark::Counter(static_cast<double>(2 * state.iterations()), benchmark::Counter::kIsRate);
}

void BM_typeatstart(benchmark::State &state) { typeonline(state, false); }

void BM_typeatend(benchmark::State &state) { typeonline(state, true); }

void BM_formattext(benchmark::State &state)
{
    editorfixture fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Reloading, kept out of the measured time, gives each pass unformatted text.
        state.PauseTiming();
        fixture.editor.loadfile(fixture.path);
        state.ResumeTiming();
        fixture.editor.formattext();
    }
    setlinecounter(state);
}

void BM_loadandsave(benchmark::State &state)
{
    editorfixture fixture(static_cast<int>(state.range(0)));
    // Saving to a second file leaves source.asm as generated for the next load.
    const QString copy = fixture.folder.filePath("copy.asm");
    for (auto _ : state) {
        fixture.editor.loadfile(fixture.path);
        fixture.editor.savefile(copy);
    }
    setlinecounter(state);
}

// Each Arg value reaches the benchmark as state.range(0), the number of lines.
BENCHMARK(BM_colourall)->Arg(2000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_replaceall)->Arg(2000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_undoredoreplaceall)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_typeatstart)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_typeatend)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_formattext)->Arg(2000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_loadandsave)->Arg(2000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, which loads the platform plugin; it replaces
    // any value from the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
