// The chart locators on a 24-megapixel photograph of each chart: locating
// (which decodes the file) and, for comparison, decoding the same file alone.
// TARVO_BENCH_PHOTOS names a folder to keep the photographs in.
// Run: tests/bin/bench_locate (the median is what counts).
#include "SFRplusStudy.h"
#include "eSFRStudy.h"

#include "BenchPhotographs.h"
#include "QuietBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <opencv2/imgcodecs.hpp>

namespace {

template <class Study>
void locate(benchmark::State& state, const QString& path)
{
    int code = 0;
    for (auto _ : state) {
        Study s(path);
        code = s.locate();
    }
    state.counters["code"] = code;
}

void decode(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        const cv::Mat m = cv::imread(path.toStdString(), cv::IMREAD_GRAYSCALE);
        benchmark::DoNotOptimize(m.data);
    }
}

} // namespace

static void BM_EsfrLocate24MP(benchmark::State& state) { locate<eSFRStudy>(state, benchphotos::esfr24MP()); }
static void BM_EsfrDecodeAlone24MP(benchmark::State& state) { decode(state, benchphotos::esfr24MP()); }
static void BM_SfrplusLocate24MP(benchmark::State& state) { locate<SFRplusStudy>(state, benchphotos::sfrplus24MP()); }
static void BM_SfrplusDecodeAlone24MP(benchmark::State& state) { decode(state, benchphotos::sfrplus24MP()); }
BENCHMARK(BM_EsfrLocate24MP)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_EsfrDecodeAlone24MP)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_SfrplusLocate24MP)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_SfrplusDecodeAlone24MP)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runQuietBenchmarks(argc, argv);
}
