// Timing tool: from starting the program to the first frame of its main
// window on a virtual X display (the program prints "main window first
// frame" when its window has swapped its first frame). Prints each of ten
// runs and their median. Usage: bench_startup
#include "XSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    XSession x;
    if (!x.ok()) {
        std::fprintf(stderr, "no Xvfb\n");
        return 1;
    }
    QTemporaryDir dir;
    if (!dir.isValid() || !XSession::prepareAppFolder(dir.path(), "Chinese")) {
        std::fprintf(stderr, "cannot prepare the application folder\n");
        return 1;
    }
    std::vector<double> ms;
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer clock;
        clock.start();
        const bool shown = x.startProgram(dir.path(), QStringLiteral("main window first frame"), 30000);
        const double t = clock.nsecsElapsed() / 1e6;
        x.stopProgram();
        if (!shown) {
            std::fprintf(stderr, "run %d: no first frame\n%s\n", i + 1, qPrintable(x.output()));
            return 1;
        }
        ms.push_back(t);
        std::printf("run %2d: %.0f ms\n", i + 1, t);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("start to first frame, median of 10: %.0f ms\n", (ms[4] + ms[5]) / 2);
    return 0;
}
