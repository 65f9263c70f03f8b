// One grid-chart distortion run on a 12-megapixel photograph (4000 x 3000):
// the frame's preparation (white level, ROI, pitch scan) and the grid run.
// Run: tests/bin/bench_grid_chart (the median is what counts).
#include "DistortInput.h"
#include "DistortOutput.h"
#include "distortion/DistortState.h"
#include "distortion/QDistortLib.h"
#include "distortion/grid/DistortGridRun.h"

#include "../TarvoLib/DistortFrameFixture.h"
#include "QuietBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <cmath>
#include <opencv2/core.hpp>

namespace {

// Grid of dark 6-pixel lines, pitch 100, one crossing at the centre, seen
// through a barrel lens ru = rd + 0.05 rd^3 (radii over the half diagonal).
cv::Mat photograph()
{
    const int w = 4000, h = 3000, pitch = 100;
    const double cx = w / 2.0, cy = h / 2.0, R = std::hypot(cx, cy), half = 3.0;
    cv::Mat img(h, w, CV_8UC1);
    for (int y = 0; y < h; ++y) {
        uchar* row = img.ptr<uchar>(y);
        for (int x = 0; x < w; ++x) {
            int dark = 0;
            for (int s = 0; s < 4; ++s) {
                const double dx = x - 0.25 + 0.5 * (s & 1) - cx, dy = y - 0.25 + 0.5 * (s >> 1) - cy;
                const double k = 1.0 + 0.05 * (dx * dx + dy * dy) / (R * R);
                const double u = dx * k, v = dy * k;
                const double fu = u - pitch * std::round(u / pitch), fv = v - pitch * std::round(v / pitch);
                if (std::fabs(fu) <= half || std::fabs(fv) <= half)
                    ++dark;
            }
            row[x] = cv::saturate_cast<uchar>(225.0 - 50.0 * dark);
        }
    }
    return img;
}

} // namespace

static void BM_GridRun12MP(benchmark::State& state)
{
    const cv::Mat gray = photograph();
    for (auto _ : state) {
        DistortFrame frame(gray, PIC_GRID);
        DistortGridRun grid(frame.lib.get());
        grid.doGridAnalysis();
        if (frame.lib->m_reErrCode != TARVO_OK)
            state.SkipWithError("the grid run failed");
        state.counters["matches"] = double(frame.lib->m_matchVec.size());
        state.counters["k1"] = g_thirdCoefs.empty() ? 0.0 : g_thirdCoefs[0];
    }
}
BENCHMARK(BM_GridRun12MP)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    return runQuietBenchmarks(argc, argv);
}
