// A 24-megapixel grid chart (6000 x 4000, grey, JPEG and PNG) through the
// roads of a distortion run: decoding against cv::imdecode of the same
// bytes, the picture correction alone, and the whole run with its peak
// memory (measured in a child process that does nothing else).
// Run: tests/bin/bench_distortion_run (the medians are what count).
#include "CallAlg.h"
#include "DistortInput.h"
#include "DistortOutput.h"
#include "ReadImg.h"
#include "distortion/DistortCorrectAlg.h"
#include "distortion/DistortState.h"
#include "distortion/QDistortLib.h"

#include "DistortionChildRun.h"
#include "FreshProcessRun.h"
#include "QuietBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace {

// Grid of dark 8-pixel lines, pitch 150, seen through a barrel lens
// ru = rd + 0.05 rd^3 (radii over the half diagonal).
cv::Mat gridChart(int w, int h)
{
    const int pitch = 150;
    const double cx = w / 2.0, cy = h / 2.0, R = std::hypot(cx, cy), half = 4.0;
    cv::Mat img(h, w, CV_8UC1);
    cv::parallel_for_(cv::Range(0, h), [&](const cv::Range& rows) {
        for (int y = rows.start; y < rows.end; ++y) {
            uchar* row = img.ptr<uchar>(y);
            for (int x = 0; x < w; ++x) {
                const double dx = x - cx, dy = y - cy;
                const double k = 1.0 + 0.05 * (dx * dx + dy * dy) / (R * R);
                const double u = dx * k, v = dy * k;
                const double fu = u - pitch * std::round(u / pitch), fv = v - pitch * std::round(v / pitch);
                row[x] = (std::fabs(fu) <= half || std::fabs(fv) <= half) ? 40 : 215;
            }
        }
    });
    return img;
}

struct Files
{
    QTemporaryDir dir;
    QString jpeg, png;
    QByteArray jpegBytes;
    Files()
    {
        const cv::Mat chart = gridChart(6000, 4000);
        jpeg = dir.filePath(QStringLiteral("grid.jpg"));
        png = dir.filePath(QStringLiteral("grid.png"));
        std::vector<uchar> bytes;
        cv::imencode(".jpg", chart, bytes, {cv::IMWRITE_JPEG_QUALITY, 92});
        jpegBytes = QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
        QFile f(jpeg);
        if (f.open(QIODevice::WriteOnly))
            f.write(jpegBytes);
        cv::imwrite(png.toStdString(), chart);
    }
};

Files& files()
{
    static Files f;
    return f;
}

// The same bytes as a colour JPEG (a photograph of a camera is colour).
const QByteArray& colourJpeg()
{
    static QByteArray bytes;
    if (bytes.isEmpty()) {
        cv::Mat grey = gridChart(6000, 4000), colour;
        cv::cvtColor(grey, colour, cv::COLOR_GRAY2BGR);
        std::vector<uchar> b;
        cv::imencode(".jpg", colour, b, {cv::IMWRITE_JPEG_QUALITY, 92});
        bytes = QByteArray(reinterpret_cast<const char*>(b.data()), int(b.size()));
    }
    return bytes;
}

QString writeTemp(const QString& name, const QByteArray& bytes)
{
    const QString path = files().dir.filePath(name);
    QFile f(path);
    if (!QFile::exists(path) && f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

} // namespace

static void BM_ImdecodeColourJpeg24MP(benchmark::State& state)
{
    const QByteArray& bytes = colourJpeg();
    for (auto _ : state) {
        cv::Mat buf(1, bytes.size(), CV_8UC1, const_cast<char*>(bytes.constData()));
        benchmark::DoNotOptimize(cv::imdecode(buf, cv::IMREAD_COLOR).data);
    }
}
BENCHMARK(BM_ImdecodeColourJpeg24MP)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1)->ReportAggregatesOnly(true);

static void BM_ReadImgColourJpeg24MP(benchmark::State& state)
{
    const QString path = writeTemp(QStringLiteral("colour.jpg"), colourJpeg());
    for (auto _ : state) {
        QImage img;
        readImgFromPath(path, img);
        if (img.isNull())
            state.SkipWithError("not decoded");
    }
}
BENCHMARK(BM_ReadImgColourJpeg24MP)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1)->ReportAggregatesOnly(true);

// The reader the distortion and field-of-view runs use: B, G, R decoded
// straight into the run's picture, against cv::imdecode of the same bytes.
// Reads PATH with readBgrFromPath on every iteration.
static void readBgrEachTime(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        cv::Mat bgr;
        if (!readBgrFromPath(path, [&bgr](int w, int h) {
                bgr.create(h, w, CV_8UC3);
                return bgr;
            }))
            state.SkipWithError("not decoded");
    }
}

static void BM_ReadBgrColourJpeg24MP(benchmark::State& state)
{
    readBgrEachTime(state, writeTemp(QStringLiteral("colour.jpg"), colourJpeg()));
}
BENCHMARK(BM_ReadBgrColourJpeg24MP)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1)->ReportAggregatesOnly(true);

static void BM_ImdecodeGreyPngAsColour24MP(benchmark::State& state)
{
    const QByteArray bytes = [] {
        QFile f(files().png);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    for (auto _ : state) {
        cv::Mat buf(1, bytes.size(), CV_8UC1, const_cast<char*>(bytes.constData()));
        benchmark::DoNotOptimize(cv::imdecode(buf, cv::IMREAD_COLOR).data);
    }
}
BENCHMARK(BM_ImdecodeGreyPngAsColour24MP)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1)->ReportAggregatesOnly(true);

static void BM_ReadBgrGreyPng24MP(benchmark::State& state)
{
    readBgrEachTime(state, files().png);
}
BENCHMARK(BM_ReadBgrGreyPng24MP)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1)->ReportAggregatesOnly(true);

static void BM_CorrectPicture24MP(benchmark::State& state)
{
    cv::Mat grey = gridChart(6001, 4001), colour;
    cv::cvtColor(grey, colour, cv::COLOR_GRAY2BGR);
    IplImage header = cvIplImage(colour);
    for (auto _ : state) {
        DistortInput in;
        QDistortLib lib(&in);
        resetDistortState();
        g_roiTopLeft = cvPoint(0, 0);
        DistortCorrectAlg corrector(&lib);
        const TARVORETURN hr = state.range(0) == 0 ? corrector.distortCorrectPic(0.05f, 0.95f, &header)
                                                   : corrector.distortCorrectPic({-0.05f, 0.0f, 1.0f, 0.0f}, &header);
        if (hr != TARVO_OK)
            state.SkipWithError("the correction failed");
        delete lib.getOutput();
    }
}
BENCHMARK(BM_CorrectPicture24MP)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1)->ReportAggregatesOnly(true);

// The whole run in a fresh process: its time (process start included, about
// the idle child's) and its peak resident memory (counter peakMB; the
// decoded picture is 72 MB as B, G, R, 24 MB as grey).
static void BM_GridWholeRun24MP(benchmark::State& state)
{
    timeFreshProcess(state, distortionRunCommand(files().png, PIC_GRID), idleChildCommand());
}
BENCHMARK(BM_GridWholeRun24MP)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1)->UseManualTime()->ReportAggregatesOnly(true);

static void BM_IdleProcess(benchmark::State& state)
{
    for (auto _ : state) {
        const FreshProcessResult r = runFreshProcess({idleChildCommand()});
        state.SetIterationTime(r.wallMs / 1000.0);
        state.counters["peakMB"] = r.peakMB;
    }
}
BENCHMARK(BM_IdleProcess)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1)->UseManualTime()->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    const int child = distortionChildMain(argc, argv);
    if (child >= 0)
        return child;
    return runQuietBenchmarks(argc, argv);
}
