// One dynamic-range analysis (kind 3) of a 36-patch chart in a 12-megapixel
// photograph, and the patch statistics alone. Console logging is silenced
// while timing.
// Run: tests/bin/bench_dr (the median is what counts).
#include "CallAlg.h"
#include "DynamicRangeInput.h"
#include "DynamicRangeOutput.h"
#include "dynamicrange/PatchesBase.h"

#include "QuietBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <opencv2/core.hpp>
#include <cmath>
#include <vector>

namespace {

// 6 x 6 patches of known density (0.05 to 3.55 in steps of 0.1) with
// noise of 2 DN, and the measuring rectangle inside each.
struct Chart
{
    cv::Mat img;
    std::vector<float> dens;
    // Parallel to dens: entry i of both describes patch i, counted row by row.
    std::vector<cv::Rect> rects;
};

// Built on the first call and then shared by both benchmarks, which call it before their loops so
// that drawing the picture is not timed.
const Chart& chart()
{
    static const Chart c = [] {
        const int W = 4000, H = 3000, cols = 6, rows = 6, side = 400;
        Chart ch;
        ch.img = cv::Mat(H, W, CV_8UC3, cv::Scalar(128, 128, 128));
        // The fixed seed gives the same noise in every run, so timings stay comparable.
        cv::RNG rng(1);
        for (int i = 0; i < rows * cols; ++i) {
            const float D = 0.05f + 0.1f * i;
            // Density to grey level through a 2.2 gamma: D = 0.05 gives about 242, D = 3.55 about
            // 6.
            const double L = 255.0 * std::pow(10.0, -D / 2.2);
            const cv::Rect r(500 + (i % cols) * (side + 100), 100 + (i / cols) * (side + 80), side, side);
            // A view into ch.img, so the noise lands in the photograph itself.
            cv::Mat patch = ch.img(r);
            cv::randn(patch, cv::Scalar::all(L), cv::Scalar::all(2.0));
            ch.dens.push_back(D);
            // Moves the corner in by 50 and takes 100 off each side: the first patch, 400 wide at
            // (500, 100), is measured over 300 x 300 at (550, 150).
            ch.rects.push_back(r + cv::Point(50, 50) - cv::Size(100, 100));
        }
        return ch;
    }();
    return c;
}

} // namespace

static void BM_DynamicRange36Patches12MP(benchmark::State& state)
{
    const Chart& c = chart();
    for (auto _ : state) {
        state.PauseTiming();
        DynamicRangeInput in;
        in.m_image = c.img;
        in.densityVec = c.dens;
        for (const cv::Rect& r : c.rects) {
            SDrPatch p;
            p.rect = r;
            p.image = c.img(r);
            in.patchVec.push_back(p);
        }
        in.incidentLux = 240;
        in.aperture = 8;
        in.shotTime = 0.8f;
        // Stays null if the call sets no result, which keeps the delete below harmless.
        ObjectBase* out = nullptr;
        state.ResumeTiming();
        const int hr = CallAlg(&in, &out);
        state.PauseTiming();
        delete out;
        if (hr != 0)
            state.SkipWithError("the dynamic-range run failed");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DynamicRange36Patches12MP)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(21)->ReportAggregatesOnly(true);

static void BM_PatchStatistics36Patches(benchmark::State& state)
{
    const Chart& c = chart();
    for (auto _ : state) {
        cv::Mat mean, sd;
        PatchesBase::calcMeanStd(c.img, c.rects, mean, sd);
        benchmark::DoNotOptimize(mean.data);
    }
}
// With no fixed iteration count, the library repeats this short call until the time is measurable.
BENCHMARK(BM_PatchStatistics36Patches)->Unit(benchmark::kMillisecond)->Repetitions(21)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    // Must come before QApplication, whose constructor picks the platform plugin; offscreen needs
    // no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runQuietBenchmarks(argc, argv);
}
