// Timing tool (not a test): one redraw of the a*b* diagram of a 24-patch
// record at zoom 1 (the painted plane, the gamut outline, the markers, the
// ticks and the statistics). Prints the median of N redraws in milliseconds.
//   bench_colorpiechart [N]
#include "ResultPages/sekaresult/ColorPieChart.h"

#include "Color24Output.h"
#include "ScalarGrid.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    Color24Output record;   // 4 x 6 tables
    for (int k = 0; k < 24; ++k) {
        record.sbgr[k / 6][k % 6] = g_colorCheckerRef[0][k];
        CvScalar m = g_colorCheckerRef[0][k];
        m.val[2] = std::min(255.0, m.val[2] + 12);
        record.dbgr[k / 6][k % 6] = m;
    }
    record.saturation = 104.0f;
    ColorPieChart pie;
    pie.setResult(&record, 4);
    std::vector<double> ms;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        pie.drawChart(490, 560);
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("a*b* diagram redraw, %d runs: median %.1f ms (min %.1f, max %.1f)\n", n, ms[ms.size() / 2], ms.front(),
                ms.back());
    return 0;
}
