// One automatic colour-chart run (kind 4, colorMethod 0) on a 12-megapixel
// photograph (4000 x 3000 JPEG): decoding, locating, sampling and evaluation.
// Diagnostics are silenced while timing.
// Run: tests/bin/bench_color_auto (the median is what counts).
#include "CallAlg.h"
#include "Color24Input.h"
#include "Color24Output.h"
#include "ColorChartFixture.h"
#include "ColorGridsFixture.h"

#include "QuietBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <opencv2/imgcodecs.hpp>
#include <fcntl.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

// Times CallAlg on a rendered chart photograph under the benchmark library. The picture is made on
// the first call and its path kept in a static, so the repetitions read the same file. The
// benchmark pauses the clock around everything but the CallAlg call, counts failed runs and
// reports them as a counter and an error.
const std::string& photograph()
{
    static const std::string path = [] {
        const std::vector<cv::Scalar> ref = colorfixture::referenceColours();
        colorfixture::ChartSpec spec;
        spec.image = cv::Size(4000, 3000);
        spec.centre = cv::Point2f(2100, 1450);
        spec.patch = 330;
        spec.gap = 60;
        spec.angleDeg = 12;
        spec.blurSigma = 2.0;
        spec.noiseSigma = 2.0;
        const colorfixture::Chart ch = colorfixture::renderChart(ref, 4, 6, spec);
        const std::string p = QDir::temp().absoluteFilePath("tarvo_bench_chart_12mp.jpg").toStdString();
        cv::imwrite(p, ch.image, {cv::IMWRITE_JPEG_QUALITY, 95});
        return p;
    }();
    return path;
}

} // namespace

static void BM_ColorChartAuto12MP(benchmark::State& state)
{
    // Fetched before the loop, so rendering and JPEG encoding stay out of the measured time.
    const std::string& path = photograph();
    colorfixture::ColorGrids grids(4, 6, colorfixture::referenceColours());
    // The run's own diagnostics go to stderr: they are sent to /dev/null
    // while the clock runs.
    const int saved = dup(2);
    const int devnull = open("/dev/null", O_WRONLY);
    int failures = 0;
    for (auto _ : state) {
        // Building the input and switching stderr are not part of the run, so the clock stands
        // still for them.
        state.PauseTiming();
        Color24Input in;
        grids.prepareInput(in, QString::fromStdString(path), 0);
        ObjectBase* out = nullptr;
        dup2(devnull, 2);
        state.ResumeTiming();
        CallAlg(&in, &out);
        state.PauseTiming();
        dup2(saved, 2);
        // A missing result counts as a failure too, and testing it first keeps errCode from being
        // read through a null pointer.
        if (!out || static_cast<Color24Output*>(out)->errCode != 0)
            ++failures;
        delete out;
        // The clock has to be running again when the iteration ends, because the library stops it
        // itself after the last one.
        state.ResumeTiming();
    }
    // The function runs once per repetition, so descriptors left open would pile up.
    close(devnull);
    close(saved);
    state.counters["failures"] = failures;
    if (failures)
        state.SkipWithError("some runs did not measure the chart");
}
// One iteration per repetition makes each of the 11 samples a single run, and the median is taken
// over those.
BENCHMARK(BM_ColorChartAuto12MP)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(11)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt removes the arguments it knows from argv; the rest go on to the benchmark library.
    QApplication app(argc, argv);
    return runQuietBenchmarks(argc, argv);
}
