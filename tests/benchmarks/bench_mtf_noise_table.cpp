// Slanted edges with 1 % noise (2.55 grey levels of the 8-bit range), 30
// seeds per cell: the 95th percentile of |MTF50 error| of the luminance
// plane for ROIs of 100 x 100 and 200 x 200 and true MTF50 of 0.1, 0.2 and
// 0.3 cycles per pixel (point-sampled Gaussian edges at 5 degrees), and the
// median time of one run per ROI size.
// Run: tests/bin/bench_mtf_noise_table (counters p95_<size>_<mtf50> in percent).
#include "SlantedEdgeRender.h"

#include "Logger.h"
#include "MtfInput.h"
#include "MtfResult.h"
#include "mtf/MTFAlg.h"

#include "QuietBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

const int kSeeds = 30;

// The edge of seed SEED for a ROI of SIZE pixels and a true MTF50 of TRUTH,
// as the noise test of the MTF tests draws it.
cv::Mat noisyEdge(int size, double truth, int seed)
{
    mtftest::EdgeSpec e;
    e.width = size + 40;
    e.height = size + 40;
    e.cx = e.width / 2.0 + 0.37 * seed / kSeeds;
    e.cy = e.height / 2.0;
    e.sigma = 0.18739 / truth;
    return mtftest::renderEdge(e, 40.0, 200.0, 2.55, 1000 + seed);
}

// MTF50 of the luminance plane (0 for a failed run) and the run's time in
// microseconds.
double runOnce(const cv::Mat& img, int size, double& us)
{
    MtfInput in;
    in.m_image = img;
    in.roi = cv::Rect(20, 20, size, size);
    in.overSample = 4;
    in.bFlag = false;
    in.fScale = 1.0f;
    const auto t0 = std::chrono::steady_clock::now();
    MTFAlg alg(&in);
    const int code = alg.doExcute();
    us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    MtfResult* out = static_cast<MtfResult*>(alg.getOutput());
    const double v = code == 0 && out->mtf50.size() == 4 ? out->mtf50[3] : 0.0;
    delete out;
    return v;
}

} // namespace

static void BM_MtfNoiseTable(benchmark::State& state)
{
    Logger* log = Logger::instance();
    const int level = log->level();
    log->setLevel(LOG_ERROR + 1);
    for (auto _ : state) {
        for (int size : { 100, 200 }) {
            std::vector<double> times;
            for (double truth : { 0.1, 0.2, 0.3 }) {
                std::vector<double> errors;
                for (int seed = 0; seed < kSeeds; ++seed) {
                    const cv::Mat img = noisyEdge(size, truth, seed);
                    double us = 0.0;
                    errors.push_back(100.0 * std::fabs(runOnce(img, size, us) / truth - 1.0));
                    times.push_back(us);
                }
                std::sort(errors.begin(), errors.end());
                const size_t k = static_cast<size_t>(std::ceil(0.95 * kSeeds)) - 1;
                state.counters["p95_" + std::to_string(size) + "_" + std::to_string(int(std::lround(truth * 10)))]
                    = errors[k];
            }
            std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
            state.counters["us_" + std::to_string(size)] = times[times.size() / 2];
        }
    }
    log->setLevel(level);
}
BENCHMARK(BM_MtfNoiseTable)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    return runQuietBenchmarks(argc, argv);
}
