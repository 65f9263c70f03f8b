// Timing tool (not a test): the eSFR automatic page in the real main window
// on a 24-megapixel photograph, from the press of the start button until the
// four result windows and the save window are shown. Needs an X display
// (tests/run-gui.sh). Prints the median and every run:
//   Tarvotest_bench_autopage [runs] [folder-for-the-photograph]
#include "ChartPhotograph.h"
#include "MainWindowRoad.h"

#include <QDir>
#include <QLoggingCategory>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace mainroad;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("BENCH_VERBOSE")) QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\nqml=false"));
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir tmp;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : tmp.path();
    QDir().mkpath(folder);

    const ChartPhotograph::Conditions c = ChartPhotograph::timing24MP();
    const QString photo = QDir(folder).filePath(QStringLiteral("esfr_24mp.jpg"));
    ChartPhotograph(ChartLayout::make(ChartLayout::Esfr), c).write(photo);

    Road p;
    if (!p.ok || !QTest::qWaitForWindowExposed(p.main)) {
        std::fprintf(stderr, "the main window did not start\n");
        return 1;
    }
    const char* windows[] = {"esfrTvlineResult", "esfrSfrResult", "esfrGrayStepResult", "esfrReColorResult", "saveWindow"};
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        QQuickWindow* dlg = p.choose(0, QStringLiteral("eSFR"));
        if (!dlg || !p.confirmAndOpen(dlg, photo)) {
            std::fprintf(stderr, "the photograph could not be opened\n");
            return 1;
        }
        QQuickWindow* autoWin = waitWindow("autoAnalysisPage");
        QQuickItem* start = autoWin ? item(autoWin, "startAnalysis") : nullptr;
        if (!start || !waitLong([&] { return start->isVisible() && start->width() > 0; })) {
            std::fprintf(stderr, "the eSFR page was not located\n");
            return 1;
        }
        QElapsedTimer t;
        t.start();
        click(autoWin, start);
        const bool shown = waitLong([&] {
            for (const char* w : windows)
                if (!visibleWindow(w))
                    return false;
            return true;
        });
        ms.push_back(t.nsecsElapsed() / 1e6);
        if (!shown) {
            std::fprintf(stderr, "the result windows did not open\n");
            return 1;
        }
        // Close everything for the next run: the save window's no button
        // and the result windows' close-all.
        if (QQuickWindow* save = visibleWindow("saveWindow"))
            click(save, item(save, "noButton"));
        for (const char* w : windows)
            if (QQuickWindow* win = visibleWindow(w))
                win->close();
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    std::printf("eSFR 24 MP: start button to result windows %.0f ms median over %d runs (", sorted[sorted.size() / 2], runs);
    for (size_t i = 0; i < ms.size(); ++i)
        std::printf("%s%.0f", i ? ", " : "", ms[i]);
    std::printf(" ms)\n");
    return 0;
}
