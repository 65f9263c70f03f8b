// One redraw of the a*b* diagram of a 24-patch record at zoom 1 (the painted
// plane, the gamut outline, the markers, the ticks and the statistics).
// Run: tests/bin/bench_colorpiechart (the median is what counts).
#include "ResultPages/sekaresult/ColorPieChart.h"

#include "Color24Output.h"
#include "ScalarGrid.h"

#include "QuietBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>

static void BM_ColorPieChartRedraw(benchmark::State& state)
{
    Color24Output record; // 4 x 6 tables
    for (int k = 0; k < 24; ++k) {
        record.sbgr[k / 6][k % 6] = g_colorCheckerRef[0][k];
        CvScalar m = g_colorCheckerRef[0][k];
        m.val[2] = std::min(255.0, m.val[2] + 12);
        record.dbgr[k / 6][k % 6] = m;
    }
    record.saturation = 104.0f;
    ColorPieChart pie;
    pie.setResult(&record, 4);
    for (auto _ : state)
        pie.drawChart(490, 560);
}
BENCHMARK(BM_ColorPieChartRedraw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(21)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runQuietBenchmarks(argc, argv);
}
