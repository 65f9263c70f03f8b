// The eSFR automatic page in the real main window on a 24-megapixel
// photograph, from the press of the start button until the four result
// windows and the save window are shown. Needs an X display: run it under
// tests/run-gui.sh. BENCH_VERBOSE=1 keeps the program's log.
// Run: bash tests/run-gui.sh tests/bin/bench_autopage (the median is what counts).
#include "MainWindowRoad.h"

#include "BenchPhotographs.h"
#include "QuietBenchmarkMain.h"

#include <benchmark/benchmark.h>

using namespace mainroad;

static void BM_EsfrPageStartToResultWindows24MP(benchmark::State& state)
{
    const QString photo = benchphotos::esfr24MP();
    Road p;
    if (!p.ok || !QTest::qWaitForWindowExposed(p.main)) {
        state.SkipWithError("the main window did not start");
        return;
    }
    const char* windows[] = {"esfrTvlineResult", "esfrSfrResult", "esfrGrayStepResult", "esfrReColorResult", "saveWindow"};
    for (auto _ : state) {
        state.PauseTiming();
        QQuickWindow* dlg = p.choose(0, QStringLiteral("eSFR"));
        if (!dlg || !p.confirmAndOpen(dlg, photo)) {
            state.SkipWithError("the photograph could not be opened");
            break;
        }
        QQuickWindow* autoWin = waitWindow("autoAnalysisPage");
        QQuickItem* start = autoWin ? item(autoWin, "startAnalysis") : nullptr;
        if (!start || !waitLong([&] { return start->isVisible() && start->width() > 0; })) {
            state.SkipWithError("the eSFR page was not located");
            break;
        }
        state.ResumeTiming();
        click(autoWin, start);
        const bool shown = waitLong([&] {
            for (const char* w : windows)
                if (!visibleWindow(w))
                    return false;
            return true;
        });
        state.PauseTiming();
        if (!shown) {
            state.SkipWithError("the result windows did not open");
            break;
        }
        // Close everything for the next run: the save window's no button
        // and the result windows' close-all.
        if (QQuickWindow* save = visibleWindow("saveWindow"))
            click(save, item(save, "noButton"));
        for (const char* w : windows)
            if (QQuickWindow* win = visibleWindow(w))
                win->close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EsfrPageStartToResultWindows24MP)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("BENCH_VERBOSE"))
        return runQuietBenchmarks(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
