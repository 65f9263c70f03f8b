// One slanted-edge MTF run (kind 1) on a 100 x 100 ROI, all four planes.
// Run: tests/bin/bench_mtf_slanted_edge (the median is what counts).
#include "SlantedEdgeRender.h"

#include "Logger.h"
#include "MtfInput.h"
#include "MtfResult.h"
#include "mtf/MTFAlg.h"

#include "QuietBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

const cv::Mat& edgePicture()
{
    static const cv::Mat img = [] {
        mtftest::EdgeSpec e;
        e.sigma = 1.0;
        return mtftest::renderEdge(e, 40.0, 200.0, 2.0, 3);
    }();
    return img;
}

void runMtf100()
{
    MtfInput in;
    in.m_image = edgePicture();
    in.roi = cv::Rect(30, 30, 100, 100);
    in.overSample = 4;
    in.bFlag = false;
    in.fScale = 1.0f;
    MTFAlg alg(&in);
    benchmark::DoNotOptimize(alg.doExcute());
    delete alg.getOutput();
}

} // namespace

static void BM_MtfRun100(benchmark::State& state)
{
    for (auto _ : state)
        runMtf100();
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

// Runs with the log sinks on and off taken in turn (so that both see the
// same machine), 1000 of each: counter logPct is the share of the median
// run the logging takes.
static void BM_MtfRun100LogShare(benchmark::State& state)
{
    Logger* log = Logger::instance();
    const int level = log->level();
    for (auto _ : state) {
        std::vector<double> on, off;
        for (int i = 0; i < 2000; ++i) {
            const bool logging = i % 2 == 0;
            log->setLevel(logging ? level : LOG_ERROR + 1);
            const auto t0 = std::chrono::steady_clock::now();
            runMtf100();
            (logging ? on : off).push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
        log->setLevel(level);
        std::nth_element(on.begin(), on.begin() + on.size() / 2, on.end());
        std::nth_element(off.begin(), off.begin() + off.size() / 2, off.end());
        const double withLog = on[on.size() / 2], without = off[off.size() / 2];
        state.counters["runUs"] = withLog;
        state.counters["logPct"] = 100.0 * (withLog - without) / withLog;
    }
}
BENCHMARK(BM_MtfRun100LogShare)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int main(int argc, char** argv)
{
    return runQuietBenchmarks(argc, argv);
}
