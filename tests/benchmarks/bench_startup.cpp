// From starting the program to the first frame of its main window on a
// virtual X display (the program prints "main window first frame" when its
// window has swapped its first frame). Starts its own Xvfb.
// Run: tests/bin/bench_startup (the median is what counts).
#include "XSession.h"

#include "QuietBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

static void BM_StartToFirstFrame(benchmark::State& state)
{
    XSession x;
    if (!x.ok()) {
        state.SkipWithError("no Xvfb");
        return;
    }
    QTemporaryDir dir;
    if (!dir.isValid() || !XSession::prepareAppFolder(dir.path(), "Chinese")) {
        state.SkipWithError("cannot prepare the application folder");
        return;
    }
    for (auto _ : state) {
        const bool shown = x.startProgram(dir.path(), QStringLiteral("main window first frame"), 30000);
        state.PauseTiming();
        x.stopProgram();
        if (!shown) {
            state.SkipWithError(qPrintable(QStringLiteral("no first frame\n") + x.output()));
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(10)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runQuietBenchmarks(argc, argv);
}
