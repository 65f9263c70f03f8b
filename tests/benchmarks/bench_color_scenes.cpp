// Detection count of the automatic colour-chart run (kind 4, colorMethod 0)
// on a fixed, seeded set of rendered photographs as users take them: 6 to
// 24 megapixels, the chart turned 0 to 180 degrees, keystone up to 10 %,
// uneven light, blur, noise, JPEG quality 85, the chart filling 15 % to most of the frame
// width, plain or cluttered backgrounds (framed boxes, cards, discs, bars),
// and pictures of the same kind without a chart.
//
// For every picture with a chart it reports whether the run measured it
// correctly (every sampling point within a quarter patch of the true centre)
// and the worst sampling offset in patches and the worst patch mean in DN
// against the mean of the inner half of the true patch in the picture; for pictures without one, any success is a
// false chart. The time is that of the runs alone (the rendering is not
// counted). "-v" prints one line per picture; "-v N" runs picture N alone,
// with the run's diagnostics.
// Run: tests/bin/bench_color_scenes [-v [N]]
#include "CallAlg.h"
#include "Color24Input.h"
#include "Color24Output.h"
#include "ColorChartFixture.h"
#include "ColorGridsFixture.h"

#include "QuietBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <opencv2/core/core_c.h>
#include <opencv2/imgcodecs.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

using namespace colorfixture;

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Set from the command line: a line per picture, and the one picture to run.
bool g_verbose = false;
int g_only = -1;

const cv::Size kSizes[] = {{3000, 2000}, {4000, 3000}, {3264, 2448}, {6000, 4000}};

cv::Scalar randomColour(cv::RNG& rng)
{
    return cv::Scalar(rng.uniform(0, 256), rng.uniform(0, 256), rng.uniform(0, 256));
}

// Objects scattered over IMG outside KEEP: framed boxes (some of a patch's
// size), plain cards, discs and bars.
void clutter(cv::Mat& img, const cv::Rect& keep, float patch, int count, cv::RNG& rng)
{
    int placed = 0;
    for (int attempt = 0; attempt < 40 * count && placed < count; ++attempt) {
        const int kind = rng.uniform(0, 4);
        const int side = kind == 0 ? static_cast<int>(patch * rng.uniform(0.7f, 1.4f))
                                   : rng.uniform(img.cols / 40, img.cols / 6);
        const cv::Rect r(rng.uniform(0, img.cols - side - 1), rng.uniform(0, img.rows - side - 1), side + side / 4,
                         side + side / 4);
        if ((r & keep).area() > 0 || (r & cv::Rect(0, 0, img.cols, img.rows)) != r)
            continue;
        switch (kind) {
        case 0:
            paintFramedBox(img, r.tl(), side, side / 8, randomColour(rng), cv::Scalar::all(rng.uniform(10, 60)));
            break;
        case 1:
            cv::rectangle(img, cv::Rect(r.x, r.y, side, side * 2 / 3), randomColour(rng), cv::FILLED);
            break;
        case 2:
            cv::circle(img, (r.tl() + r.br()) / 2, side / 2, randomColour(rng), cv::FILLED, cv::LINE_AA);
            break;
        default:
            cv::line(img, r.tl(), r.br(), randomColour(rng), std::max(3, side / 10), cv::LINE_AA);
            break;
        }
        ++placed;
    }
}

struct Scene
{
    cv::Mat image;
    bool hasChart = false;
    Chart chart;
    float patch = 0;
    double keystone = 0, angle = 0, fraction = 0;
    int spoiled = -1;   // a patch covered by a card or hit by glare: the run must refuse
};

Scene makeScene(int index, bool withChart, const std::vector<cv::Scalar>& ref)
{
    cv::RNG rng((static_cast<uint64>(index) * 2 + (withChart ? 1 : 0) + 1) * 0x9E3779B97F4A7C15ull);
    rng.next();
    Scene sc;
    sc.hasChart = withChart;
    ChartSpec spec;
    spec.image = kSizes[index % 4];
    spec.background = cv::Scalar::all(rng.uniform(90, 170));
    spec.angleDeg = rng.uniform(0.f, 180.f);
    const double a = spec.angleDeg * CV_PI / 180;
    // chart width = 6 * 1.2 p + 0.2 p, height = 4 * 1.2 p + 0.2 p
    const double wUnits = 7.4, hUnits = 5.0;
    const double ext = wUnits * std::fabs(std::cos(a)) + hUnits * std::fabs(std::sin(a));
    const double eyt = wUnits * std::fabs(std::sin(a)) + hUnits * std::fabs(std::cos(a));
    sc.fraction = rng.uniform(0.15, 0.8);
    double patch = sc.fraction * spec.image.width / wUnits;
    patch = std::min(patch, 0.85 * std::min(spec.image.width / ext, spec.image.height / eyt));
    spec.patch = static_cast<float>(patch);
    spec.gap = static_cast<float>(0.2 * patch);
    const double halfX = 0.5 * ext * patch * 1.1, halfY = 0.5 * eyt * patch * 1.1;
    spec.centre = cv::Point2f(static_cast<float>(rng.uniform(halfX, spec.image.width - halfX)),
                              static_cast<float>(rng.uniform(halfY, spec.image.height - halfY)));
    spec.keystone = index % 3 == 2 ? 0.f : rng.uniform(0.05f, 0.10f) * (rng.uniform(0, 2) ? 1.f : -1.f);
    spec.blurSigma = rng.uniform(0.7, 2.5);
    spec.noiseSigma = 0;
    sc.patch = spec.patch;
    sc.keystone = spec.keystone;
    sc.angle = spec.angleDeg;
    sc.chart = renderChart(ref, 4, 6, spec);
    cv::Rect keep = withChart ? sc.chart.area : cv::Rect();
    if (!withChart)
        sc.chart.image.setTo(spec.background);
    cv::Mat& img = sc.chart.image;
    const bool busy = !withChart || index % 2 == 1;
    if (busy) {
        if (withChart) {
            keep.x -= keep.width / 10;
            keep.y -= keep.height / 10;
            keep.width += keep.width / 5;
            keep.height += keep.height / 5;
        }
        clutter(img, keep, spec.patch, 6 + index % 7, rng);
    }
    if (withChart && index % 4 == 3) {
        // one framed box of a patch's size right beside the chart
        const int side = static_cast<int>(spec.patch);
        const cv::Point at(keep.br().x + side / 2, keep.y + keep.height / 3);
        if (at.x + side * 2 < img.cols)
            paintFramedBox(img, at, side, side / 5, cv::Scalar(200, 180, 90));
    }
    if (withChart && index % 8 == 5) {
        sc.spoiled = rng.uniform(0, 24);
        coverPatch(img, sc.chart, sc.spoiled, cv::Scalar(235, 240, 245));
    } else if (withChart && index % 8 == 6) {
        sc.spoiled = rng.uniform(0, 18);   // glare shows on the coloured patches
        const cv::Point2f c = sc.chart.centres[static_cast<size_t>(sc.spoiled)];
        cv::ellipse(img, cv::Point(cvRound(c.x - spec.patch / 6), cvRound(c.y)),
                    cv::Size(cvRound(spec.patch / 5), cvRound(spec.patch / 8)), 30, 0, 360, cv::Scalar::all(250),
                    cv::FILLED, cv::LINE_AA);
    }
    if (!withChart && index == 1) {
        // a tiled wall: hundreds of framed squares in a regular grid
        const int side = img.cols / 40;
        for (int y = side; y + side < img.rows; y += side * 6 / 5)
            for (int x = side; x + side < img.cols; x += side * 6 / 5)
                cv::rectangle(img, cv::Rect(x, y, side, side), cv::Scalar::all(200 + (x * 7 + y * 3) % 40), cv::FILLED);
    }
    if (!withChart && index % 5 == 0) {
        // a row of framed tiles, like a calendar or a keyboard
        const int side = img.cols / 20;
        for (int k = 0; k < 5; ++k)
            paintFramedBox(img, cv::Point(img.cols / 10 + k * side * 6 / 5, img.rows / 2), side, side / 10,
                           cv::Scalar::all(200));
    }
    // light falling off across the frame and towards the corners
    if (index % 3 != 1) {
        const double slope = rng.uniform(-0.25, 0.25), corners = rng.uniform(0.0, 0.3);
        cv::Mat gain(img.size(), CV_32F);
        const double cx = img.cols / 2.0, cy = img.rows / 2.0, r2 = cx * cx + cy * cy;
        for (int y = 0; y < img.rows; ++y) {
            float* g = gain.ptr<float>(y);
            for (int x = 0; x < img.cols; ++x)
                g[x] = static_cast<float>((1 + slope * (x - cx) / img.cols)
                                          * (1 - corners * ((x - cx) * (x - cx) + (y - cy) * (y - cy)) / r2));
        }
        cv::Mat f;
        img.convertTo(f, CV_32FC3);
        cv::Mat gains[] = {gain, gain, gain}, g3;
        cv::merge(gains, 3, g3);
        cv::multiply(f, g3, f);
        f.convertTo(img, CV_8UC3);
    }
    // blur and noise of the camera over the whole scene
    cv::GaussianBlur(img, img, cv::Size(0, 0), spec.blurSigma);
    tarvotest::addNoise(img, rng.uniform(1.0, 4.0), static_cast<uint64>(index + 1));
    std::vector<uchar> jpeg;
    cv::imencode(".jpg", img, jpeg, {cv::IMWRITE_JPEG_QUALITY, 85});
    sc.image = cv::imdecode(jpeg, cv::IMREAD_COLOR);
    return sc;
}

} // namespace

static void BM_ColorChartScenes(benchmark::State& state)
{
    const bool verbose = g_verbose;
    const int only = g_only;
    const std::vector<cv::Scalar> ref = referenceColours();
    const int charts = 32, empty = 26;
    const int saved = dup(2);
    const int devnull = open("/dev/null", O_WRONLY);
    const QString path = QDir::temp().absoluteFilePath("tarvo_bench_scene.jpg");
    for (auto _ : state) {
        int found = 0, wrong = 0, falseCharts = 0, spoiled = 0, refused = 0;
        double worstOffset = 0, worstDn = 0, totalMs = 0;
        for (int i = 0; i < charts + empty; ++i) {
            if (only >= 0 && i != only)
                continue;
            const bool withChart = i < charts;
            const Scene sc = makeScene(withChart ? i : i - charts, withChart, ref);
            cv::imwrite(path.toStdString(), sc.image, {cv::IMWRITE_JPEG_QUALITY, 100});
            ColorGrids grids(4, 6, ref);
            Color24Input in;
            grids.prepareInput(in, path, 0);
            ObjectBase* obj = nullptr;
            if (only < 0)
                dup2(devnull, 2);
            const auto t0 = std::chrono::steady_clock::now();
            CallAlg(&in, &obj);
            const auto t1 = std::chrono::steady_clock::now();
            dup2(saved, 2);
            totalMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
            Color24Output* out = static_cast<Color24Output*>(obj);
            const int code = out->errCode;
            double offset = 0, dn = 0;
            if (sc.spoiled >= 0) {
                ++spoiled;
                if (code != 0)
                    ++refused;
            } else if (code == 0 && withChart) {
                const cv::Mat points = cv::cvarrToMat(out->pChecker->points);
                for (int p = 0; p < 24; ++p) {
                    const cv::Vec2f q = points.at<cv::Vec2f>(p / 6, p % 6);
                    const cv::Point2f t = sc.chart.centres[static_cast<size_t>(p)];
                    offset = std::max(offset, static_cast<double>(std::hypot(q[0] - t.x, q[1] - t.y) / sc.patch));
                    // against the picture's own patch (the light changes the painted colour)
                    const cv::Scalar own = cv::mean(sc.image(sc.chart.rects[static_cast<size_t>(p)]));
                    for (int k = 0; k < 3; ++k)
                        dn = std::max(dn, std::fabs(out->dbgr[p / 6][p % 6].val[k] - own[k]));
                }
                if (offset < 0.25) {
                    ++found;
                    worstOffset = std::max(worstOffset, offset);
                    worstDn = std::max(worstDn, dn);
                } else {
                    ++wrong;
                }
            } else if (code == 0) {
                ++falseCharts;
            }
            if (verbose)
                std::printf("%s %2d %5dx%-5d angle %6.1f keystone %+5.2f fraction %.2f patch %6.1f: code %d offset %.3f "
                            "dn %.1f%s %s\n",
                            withChart ? "chart" : "empty", withChart ? i : i - charts, sc.image.cols, sc.image.rows,
                            sc.angle, sc.keystone, sc.fraction, sc.patch, code, offset, dn,
                            sc.spoiled >= 0 ? qPrintable(QString(" (patch %1 spoiled)").arg(sc.spoiled + 1)) : "",
                            qPrintable(out->errText));
            delete out;
        }
        state.SetIterationTime(totalMs / 1000.0);
        state.counters["clean_charts"] = charts - spoiled;
        state.counters["found"] = found;
        state.counters["wrongly_placed"] = wrong;
        state.counters["worst_offset_patch"] = worstOffset;
        state.counters["worst_patch_dn"] = worstDn;
        state.counters["spoiled"] = spoiled;
        state.counters["spoiled_refused"] = refused;
        state.counters["false_charts"] = falseCharts;
        state.counters["empty_pictures"] = empty;
    }
    close(devnull);
    close(saved);
}
BENCHMARK(BM_ColorChartScenes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv)
{
    g_verbose = argc > 1 && std::strcmp(argv[1], "-v") == 0;
    g_only = g_verbose && argc > 2 ? std::atoi(argv[2]) : -1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    return runQuietBenchmarks(argc, argv);
}
