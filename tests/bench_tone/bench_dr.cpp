// Median time of one dynamic-range analysis (kind 3) of a 36-patch chart in
// a 12-megapixel photograph. Console logging is silenced while timing.
#include "CallAlg.h"
#include "DynamicRangeInput.h"
#include "DynamicRangeOutput.h"
#include "dynamicrange/PatchesBase.h"

#include <QApplication>
#include <QtGlobal>
#include <opencv2/core.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

// Paints 36 noisy grey patches into one picture, then times two things on it: the whole analysis
// through CallAlg, and PatchesBase::calcMeanStd alone on the same rectangles. Comparing the two
// medians shows how much of a run goes into the patch statistics. The first failing run ends the
// program with exit code 1.
static void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int W = 4000, H = 3000, cols = 6, rows = 6, side = 400;
    cv::Mat img(H, W, CV_8UC3, cv::Scalar(128, 128, 128));
    cv::RNG rng(1);
    std::vector<float> dens;
    std::vector<cv::Rect> rects;
    for (int i = 0; i < rows * cols; ++i) {
        const float D = 0.05f + 0.1f * i;
        // Density becomes a grey level through a 2.2 gamma: the first patch (D = 0.05) gets about
        // 242, the last (D = 3.55) about 6.
        const double L = 255.0 * std::pow(10.0, -D / 2.2);
        // The grid must stay inside the picture, or taking img(r) throws. The last patch starts at
        // (3000, 2500) and ends at (3400, 2900).
        const cv::Rect r(500 + (i % cols) * (side + 100), 100 + (i / cols) * (side + 80), side, side);
        // This header shares its pixels with img, so the noise is written into the picture itself.
        cv::Mat patch = img(r);
        cv::randn(patch, cv::Scalar::all(L), cv::Scalar::all(2.0));
        dens.push_back(D);
        // Adding the point shifts the rectangle and subtracting the size shrinks it, leaving 300 x
        // 300 with a 50-pixel margin on each side. Rectangles and densities are pushed together,
        // so equal indices belong to the same patch.
        rects.push_back(r + cv::Point(50, 50) - cv::Size(100, 100));
    }
    qInstallMessageHandler(quiet);
    std::vector<double> ms;
    for (int run = 0; run < 21; ++run) {
        DynamicRangeInput in;
        in.m_image = img;
        in.densityVec = dens;
        for (const cv::Rect& r : rects) {
            SDrPatch p;
            p.rect = r;
            p.image = img(r);
            in.patchVec.push_back(p);
        }
        in.incidentLux = 240;
        in.aperture = 8;
        in.shotTime = 0.8f;
        ObjectBase* out = nullptr;
        const auto t0 = std::chrono::steady_clock::now();
        const int hr = CallAlg(&in, &out);
        const auto t1 = std::chrono::steady_clock::now();
        // Deleted before the check, so the failure path frees the result too.
        delete out;
        if (hr != 0) {
            std::fprintf(stderr, "run failed: %d\n", hr);
            return 1;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    std::vector<double> st;
    for (int run = 0; run < 21; ++run) {
        cv::Mat mean, sd;
        const auto t0 = std::chrono::steady_clock::now();
        PatchesBase::calcMeanStd(img, rects, mean, sd);
        st.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(st.begin(), st.end());
    std::printf("patch statistics alone: median %.2f ms\n", st[st.size() / 2]);
    std::printf("dynamic range, 36 patches (300 x 300 px) in 4000 x 3000: median %.2f ms (min %.2f, max %.2f)\n",
                ms[ms.size() / 2], ms.front(), ms.back());
    return 0;
}
