// Median time of one automatic colour-chart run (kind 4, colorMethod 0) on a
// 12-megapixel photograph (4000 x 3000 JPEG): decoding, locating, sampling
// and evaluation. Diagnostics are silenced while timing.
#include "CallAlg.h"
#include "Color24Input.h"
#include "Color24Output.h"
#include "ColorChartFixture.h"
#include "ColorGridsFixture.h"

#include <QApplication>
#include <QDir>
#include <opencv2/imgcodecs.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unistd.h>
#include <fcntl.h>
#include <vector>

// Renders one synthetic chart, saves it as a JPEG in the temporary folder and passes that file
// through CallAlg eleven times. Each run gets a fresh input object and its own result, which is
// deleted before the next. The exit code is 1 as soon as one run reports a non-zero errCode, so a
// script can tell a failed measurement from a slow one.
static void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set first; the tool then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::vector<cv::Scalar> ref = colorfixture::referenceColours();
    colorfixture::ChartSpec spec;
    spec.image = cv::Size(4000, 3000);
    spec.centre = cv::Point2f(2100, 1450);
    spec.patch = 330;
    spec.gap = 60;
    spec.angleDeg = 12;
    spec.blurSigma = 2.0;
    spec.noiseSigma = 2.0;
    const colorfixture::Chart ch = colorfixture::renderChart(ref, 4, 6, spec);
    const std::string path = QDir::temp().absoluteFilePath("tarvo_bench_chart_12mp.jpg").toStdString();
    cv::imwrite(path, ch.image, {cv::IMWRITE_JPEG_QUALITY, 95});

    colorfixture::ColorGrids grids(4, 6, ref);

    qInstallMessageHandler(quiet);
    // The message handler only catches Qt's own messages. Text written straight to stderr is
    // caught by redirecting descriptor 2, and this duplicate is what restores it after each run.
    const int saved = dup(2);
    const int devnull = open("/dev/null", O_WRONLY);
    std::vector<double> ms;
    int failures = 0;
    for (int run = 0; run < 11; ++run) {
        Color24Input in;
        grids.prepareInput(in, QString::fromStdString(path), 0);
        ObjectBase* out = nullptr;
        dup2(devnull, 2);
        const auto t0 = std::chrono::steady_clock::now();
        CallAlg(&in, &out);
        const auto t1 = std::chrono::steady_clock::now();
        dup2(saved, 2);
        if (static_cast<Color24Output*>(out)->errCode != 0)
            ++failures;
        delete out;
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    // Sorting puts the median of the 11 times at index 5.
    std::sort(ms.begin(), ms.end());
    std::printf("automatic colour chart, 4000 x 3000 JPEG: median %.1f ms (min %.1f, max %.1f), %d failed runs\n",
                ms[ms.size() / 2], ms.front(), ms.back(), failures);
    return failures ? 1 : 0;
}
