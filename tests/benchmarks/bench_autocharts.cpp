// The automatic eSFR and SFRplus objects on a 24-megapixel photograph of
// each chart: the whole road from the file to every record (decode and
// display scale, locate, hand the chart to the analyser, measure every ROI)
// and, on its own, decoding the file. TARVO_BENCH_PHOTOS names a folder
// to keep the photographs in.
// Run: tests/bin/bench_autocharts (the median is what counts).
#include "AutoChartRoads.h"
#include "EsfrResult.h"
#include "MainPage/ScreenArea.h"
#include "ReadImg.h"
#include "SFRplusOutput.h"

#include "BenchPhotographs.h"
#include "QuietBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QLoggingCategory>

namespace {

// The status of a record; the analyser keeps and frees the record.
template <class Record>
int freeRecord(QObject* o)
{
    auto* r = qobject_cast<Record*>(o);
    if (!r)
        return -100;
    return r->m_nResult;
}

// One whole run of the eSFR object and its analyser; the record's status.
int esfrRun(const QString& path, int* records)
{
    EsfrRoad road;
    road.esfr.setImgPath(path);
    road.esfr.autoAnalysis();
    QObject* out = nullptr;
    QObject::connect(&road.analyser, &PatchBase::analysisFinished, [&](QObject* o) { out = o; });
    road.analyser.startAnalysis();
    *records = out ? int(qobject_cast<EsfrResult*>(out)->subResults.size()) : 0;
    return freeRecord<EsfrResult>(out);
}

int sfrplusRun(const QString& path, int* records)
{
    PlusRoad road;
    road.open(path);
    road.plus.autoAnalysis();
    QObject* out = nullptr;
    QObject::connect(&road.analyser, &PatchBase::analysisFinished, [&](QObject* o) { out = o; });
    road.analyser.startAnalysis();
    *records = out ? int(qobject_cast<SFRplusOutput*>(out)->subResults.size()) : 0;
    return freeRecord<SFRplusOutput>(out);
}

template <class Run>
void fileToRecords(benchmark::State& state, const QString& path, Run run)
{
    int code = 0, records = 0;
    for (auto _ : state)
        code = run(path, &records);
    state.counters["status"] = code;
    state.counters["sub_records"] = records;
    if (code != 0)
        state.SkipWithError("the run did not succeed");
}

void decode(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        QImage img;
        readImgFromPath(path, img);
        benchmark::DoNotOptimize(img.bits());
    }
}

} // namespace

static void BM_EsfrFileToRecords24MP(benchmark::State& state) { fileToRecords(state, benchphotos::esfr24MP(), esfrRun); }
static void BM_EsfrDecodeAlone24MP(benchmark::State& state) { decode(state, benchphotos::esfr24MP()); }
static void BM_SfrplusFileToRecords24MP(benchmark::State& state) { fileToRecords(state, benchphotos::sfrplus24MP(), sfrplusRun); }
static void BM_SfrplusDecodeAlone24MP(benchmark::State& state) { decode(state, benchphotos::sfrplus24MP()); }
BENCHMARK(BM_EsfrFileToRecords24MP)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EsfrDecodeAlone24MP)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SfrplusFileToRecords24MP)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SfrplusDecodeAlone24MP)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    setAvailableScreenSize(QSize(1920, 1040));
    return runQuietBenchmarks(argc, argv);
}
