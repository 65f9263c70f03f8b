// Dot-pattern analysis on photographs with and without dots: a 13-megapixel
// dot chart (pitch 40, dots of 16 pixels, barrel lens, blur and noise) and
// chessboard photographs in falling light (large ragged dark blobs and
// specks, no dot lattice) at 0.13 to 13 megapixels, which must be refused
// in about the time of the dot chart, not in a time that grows much faster
// than the picture.
// Run: tests/bin/bench_dotpattern (the median is what counts).
#include "CallAlg.h"
#include "DotPatternInput.h"
#include "DotPatternOutput.h"

#include "../TarvoLib/ChessboardPhoto.h"
#include "../TarvoLib/LensCharts.h"
#include "QuietBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>

#include <map>
#include <memory>

namespace {

// A 13-megapixel photograph is 4160 x 3120; smaller ones keep its shape.
cv::Size photoSize(double megapixels)
{
    const double scale = std::sqrt(megapixels * 1e6 / (4160.0 * 3120.0));
    return cv::Size(int(4160 * scale), int(3120 * scale));
}

cv::Mat toColour(const cv::Mat& grey)
{
    cv::Mat bgr;
    cv::cvtColor(grey, bgr, cv::COLOR_GRAY2BGR);
    return bgr;
}

// Squares of a tenth of the picture height in light falling off to nothing
// at the corners, with noise: large ragged dark blobs and countless specks.
const cv::Mat& chessboardPhoto(double megapixels)
{
    static std::map<double, cv::Mat> made;
    auto it = made.find(megapixels);
    if (it == made.end()) {
        const cv::Size size = photoSize(megapixels);
        it = made.emplace(megapixels, tarvotest::chessboardPhoto(size, size.height / 10, 0.0, 8.0)).first;
    }
    return it->second;
}

const cv::Mat& dotPhoto13MP()
{
    static const cv::Mat img = [] {
        const cv::Size size = photoSize(13.0);
        lenscharts::DotChart d;
        d.halfCols = int(size.width / 2 / d.pitch) - 2;
        d.halfRows = int(size.height / 2 / d.pitch) - 2;
        return toColour(lenscharts::drawDots(lenscharts::Lens{size, 0.05}, d));
    }();
    return img;
}

void runDots(benchmark::State& state, const cv::Mat& img)
{
    for (auto _ : state) {
        DotPatternInput in(nullptr);
        in.m_image = img;
        in.setRoi(cv::Rect(0, 0, img.cols, img.rows));
        in.setMaxCode(255.0f);
        ObjectBase* out = nullptr;
        const int hr = CallAlg(&in, &out);
        std::unique_ptr<ObjectBase> owned(out);
        state.counters["code"] = hr;
        if (auto* dots = dynamic_cast<DotPatternOutput*>(out))
            state.counters["dots"] = double(dots->dotVec().size());
    }
}

} // namespace

static void BM_DotChart13MP(benchmark::State& state)
{
    runDots(state, dotPhoto13MP());
}
BENCHMARK(BM_DotChart13MP)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1)->ReportAggregatesOnly(true);

// Argument: the picture's size in hundredths of a megapixel.
static void BM_ChessboardWithoutDots(benchmark::State& state)
{
    runDots(state, chessboardPhoto(state.range(0) / 100.0));
}
BENCHMARK(BM_ChessboardWithoutDots)
    ->Arg(13)->Arg(54)->Arg(120)->Arg(1300)
    ->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    return runQuietBenchmarks(argc, argv);
}
