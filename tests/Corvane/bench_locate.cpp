// Timing tool for the chart locators (not a test): renders a 24-megapixel
// photograph of each chart, decodes it once, then times locating on the
// decoded picture and prints the median. Optionally writes the photographs:
//   Corvane_bench_locate [runs] [folder-for-photographs]
#include "ChartPhotograph.h"
#include "SFRplusStudy.h"
#include "eSFRStudy.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <opencv2/imgcodecs.hpp>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Median time of locating, and of decoding the same file alone.
template <class Study>
void timeLocate(const QString& path, int runs, int& code, double& locateMs, double& decodeMs)
{
    std::vector<double> total, decode;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const cv::Mat m = cv::imread(path.toStdString(), cv::IMREAD_GRAYSCALE);
        decode.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        Study s(path);
        code = s.locate();
        total.push_back(t.nsecsElapsed() / 1e6);
    }
    decodeMs = median(decode);
    locateMs = median(total);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    QTemporaryDir tmp;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : tmp.path();
    QDir().mkpath(folder);

    const ChartPhotograph::Conditions c = ChartPhotograph::timing24MP();

    const ChartPhotograph esfr(ChartLayout::make(ChartLayout::Esfr), c);
    const QString esfrPath = QDir(folder).filePath("esfr_24mp.jpg");
    esfr.write(esfrPath);
    int code = 0;
    double total = 0, decode = 0;
    timeLocate<eSFRStudy>(esfrPath, runs, code, total, decode);
    std::printf("eSFR    24 MP: locate %.1f ms median, decoding alone %.1f ms, beyond decoding %.1f ms (%d runs, code %d)\n",
                total, decode, total - decode, runs, code);

    const ChartPhotograph sfrplus(ChartLayout::make(ChartLayout::SfrPlus9), c);
    const QString sfrPath = QDir(folder).filePath("sfrplus_24mp.jpg");
    sfrplus.write(sfrPath);
    timeLocate<SFRplusStudy>(sfrPath, runs, code, total, decode);
    std::printf("SFRplus 24 MP: locate %.1f ms median, decoding alone %.1f ms, beyond decoding %.1f ms (%d runs, code %d)\n",
                total, decode, total - decode, runs, code);
    return 0;
}
