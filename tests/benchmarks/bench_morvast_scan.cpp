// Timing tool (not a test): the tester's dead-pixel scan of a large grey
// frame, decoding included, as the operator's "Analyse" runs it. The frame is
// SIDE x SIDE pixels (default 20000: 400 megapixels) with a few planted
// defects; the scan walks the picture in memory order, so it takes seconds,
// not the tens of seconds a walk down the columns takes.
//   tests/bin/bench_morvast_scan [--side=N] [Google Benchmark options]
#include "Morvast.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int g_side = 20000;
QString g_path;

void BM_ScanGreyFrame(benchmark::State& state)
{
    for (auto _ : state) {
        const DefectScanResult r = Morvast::scanBlackFrame(g_path, 60, 250);
        if (!r.error.isEmpty() || r.darkCount != 2 || r.brightCount != 1) {
            state.SkipWithError("the scan did not find the planted defects");
            break;
        }
        benchmark::DoNotOptimize(r.darkCount);
    }
    state.counters["megapixels"] = double(g_side) * g_side / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--side=", 7) == 0)
            g_side = std::max(16, std::atoi(argv[i] + 7));
        else
            args.push_back(argv[i]);
    }
    int n = int(args.size());
    QCoreApplication app(n, args.data());
    QTemporaryDir dir;
    g_path = QDir(dir.path()).filePath(QStringLiteral("frame.png"));
    {
        cv::Mat frame(g_side, g_side, CV_8UC1, cv::Scalar(0));
        frame.at<uchar>(g_side / 2, 3) = 255;          // dark defects
        frame.at<uchar>(g_side - 1, g_side - 1) = 251;
        frame.at<uchar>(0, g_side / 3) = 100;          // bright defect
        if (!cv::imwrite(g_path.toStdString(), frame, {cv::IMWRITE_PNG_COMPRESSION, 1}))
            return 1;
    }
    benchmark::RegisterBenchmark("Morvast/ScanGreyFrame", BM_ScanGreyFrame)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
