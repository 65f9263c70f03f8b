// One slanted-edge MTF run (kind 1) on a 100 x 100 ROI, all four planes.
// Run: tests/bin/bench_mtf_slanted_edge (the median is what counts).
#include "../TarvoLib/mtf_edge_render.h"

#include "Logger.h"
#include "MtfInput.h"
#include "MtfResult.h"
#include "mtf/MTFAlg.h"

#include "QuietBenchmarkMain.h"

#include <benchmark/benchmark.h>

static void BM_MtfRun100(benchmark::State& state)
{
    mtftest::EdgeSpec e;
    e.sigma = 1.0;
    const cv::Mat img = mtftest::renderEdge(e, 40.0, 200.0, 2.0, 3);
    for (auto _ : state) {
        MtfInput in;
        in.m_image = img;
        in.roi = cv::Rect(30, 30, 100, 100);
        in.overSample = 4;
        in.bFlag = false;
        in.fScale = 1.0f;
        MTFAlg alg(&in);
        benchmark::DoNotOptimize(alg.doExcute());
        delete alg.getOutput();
    }
}
BENCHMARK(BM_MtfRun100)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The same run with both log sinks off: the difference is the logging's share.
static void BM_MtfRun100NoLog(benchmark::State& state)
{
    Logger* log = Logger::instance();
    const int level = log->level();
    log->setLevel(LOG_ERROR + 1);
    BM_MtfRun100(state);
    log->setLevel(level);
}
BENCHMARK(BM_MtfRun100NoLog)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    return runQuietBenchmarks(argc, argv);
}
