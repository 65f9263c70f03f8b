// Chessboard distortion on a 12-megapixel photograph (4000 x 3000, squares
// of 160 pixels, 21 x 15 inner corners, barrel lens, blur and noise): the
// board's corners alone, the same with OpenCV's chessboard finder and its
// sub-pixel refinement for comparison, and the whole chessboard analysis
// (frame preparation, corners, matching, radial fit) and the whole run from
// the picture file.
// Run: tests/bin/bench_chessboard (the median is what counts).
#include "CallAlg.h"
#include "DistortInput.h"
#include "DistortOutput.h"
#include "distortion/ChessboardLattice.h"
#include "distortion/DistortChBrdAlg.h"
#include "distortion/DistortState.h"
#include "distortion/QDistortLib.h"

#include "../TarvoLib/DistortFrameFixture.h"
#include "../TarvoLib/LensCharts.h"
#include "DistortionChildRun.h"
#include "FreshProcessRun.h"
#include "QuietBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <opencv2/calib3d.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace {

const lenscharts::ChessChart& chart()
{
    static lenscharts::ChessChart b = [] {
        lenscharts::ChessChart c;
        c.square = 160.0;
        c.halfCols = 10;
        c.halfRows = 7;
        return c;
    }();
    return b;
}

const cv::Mat& photograph()
{
    static const cv::Mat img = lenscharts::drawChessboard(lenscharts::Lens{cv::Size(4000, 3000), 0.05}, chart());
    return img;
}

} // namespace

static void BM_ChessboardCorners12MP(benchmark::State& state)
{
    const cv::Mat& gray = photograph();
    for (auto _ : state) {
        const auto corners = ChessboardLattice::find(gray, cv::Point2d(2000, 1500));
        state.counters["corners"] = double(corners.size());
    }
}
BENCHMARK(BM_ChessboardCorners12MP)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1)->ReportAggregatesOnly(true);

static void BM_OpenCvChessboardCorners12MP(benchmark::State& state)
{
    const cv::Mat& gray = photograph();
    const cv::Size pattern(2 * chart().halfCols + 1, 2 * chart().halfRows + 1);
    for (auto _ : state) {
        std::vector<cv::Point2f> corners;
        const bool found = cv::findChessboardCorners(gray, pattern, corners);
        if (found)
            cv::cornerSubPix(gray, corners, cv::Size(11, 11), cv::Size(-1, -1),
                             cv::TermCriteria(cv::TermCriteria::EPS + cv::TermCriteria::COUNT, 30, 0.01));
        state.counters["corners"] = double(corners.size());
    }
}
BENCHMARK(BM_OpenCvChessboardCorners12MP)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1)->ReportAggregatesOnly(true);

static void BM_ChessboardAnalysis12MP(benchmark::State& state)
{
    const cv::Mat& gray = photograph();
    for (auto _ : state) {
        DistortFrame frame(gray, PIC_CHESSBOARD);
        DistortChBrdAlg board(frame.lib.get());
        board.doChBrdAnalysis();
        if (frame.lib->m_reErrCode != TARVO_OK)
            state.SkipWithError("the chessboard analysis failed");
        state.counters["matches"] = double(frame.lib->m_matchVec.size());
        state.counters["tv"] = g_tvDistortion;
    }
}
BENCHMARK(BM_ChessboardAnalysis12MP)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1)->ReportAggregatesOnly(true);

// The whole run as the program starts it: the picture read from a file, the
// analysis, the corrected picture and the distortion tables.
static void BM_ChessboardWholeRun12MP(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("board.png"));
    if (!cv::imwrite(path.toStdString(), photograph())) {
        state.SkipWithError("the picture cannot be written");
        return;
    }
    for (auto _ : state) {
        DistortInput in;
        in.imgPath = path;
        in.picType = PIC_CHESSBOARD;
        in.corrMe = CORR_THIRD_ORDER;
        ObjectBase* out = nullptr;
        if (CallAlg(&in, &out) != TARVO_OK)
            state.SkipWithError("the chessboard run failed");
        delete out;
    }
}
BENCHMARK(BM_ChessboardWholeRun12MP)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1)->ReportAggregatesOnly(true);

// The same at 24 megapixels (6000 x 4000, 29 x 19 inner corners) in a fresh
// process: its time (process start included, about the idle child's) and
// its peak resident memory (counter peakMB; the decoded picture is 72 MB).
namespace {

QString photograph24MP(QTemporaryDir& dir)
{
    lenscharts::ChessChart c;
    c.square = 160.0;
    c.halfCols = 14;
    c.halfRows = 9;
    const QString path = dir.filePath(QStringLiteral("board24.png"));
    return cv::imwrite(path.toStdString(), lenscharts::drawChessboard(lenscharts::Lens{cv::Size(6000, 4000), 0.05}, c))
        ? path
        : QString();
}

} // namespace

static void BM_ChessboardWholeRun24MP(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = photograph24MP(dir);
    if (path.isEmpty()) {
        state.SkipWithError("the picture cannot be written");
        return;
    }
    timeFreshProcess(state, distortionRunCommand(path, PIC_CHESSBOARD), idleChildCommand());
}
BENCHMARK(BM_ChessboardWholeRun24MP)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1)->UseManualTime()->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    const int child = distortionChildMain(argc, argv);
    if (child >= 0)
        return child;
    return runQuietBenchmarks(argc, argv);
}
