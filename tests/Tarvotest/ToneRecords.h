#pragma once
// Grey-step records with known tables for the tone result pages, and a
// rendered 24-patch chart placed on the manual capture page.
#include "../TarvoLib/ColorChartFixture.h"

#include "AnalysisPage/manualseka/SrcRoiOffer.h"
#include "DynamicRangeOutput.h"
#include "ScalarGrid.h"

#include <QImage>

#include <cmath>
#include <memory>

namespace tonefixture {

// A grey-step record of N zones: densities 0.05 .. in steps of 0.15, a gamma
// of 0.45 and an S/N that falls with density.
inline std::unique_ptr<DynamicRangeOutput> drRecord(int n = 12)
{
    auto r = std::make_unique<DynamicRangeOutput>();
    r->m_method = 3;
    r->zonePixel = cv::Mat(n, 4, CV_32FC1);
    r->zoneDensity = cv::Mat(n, 5, CV_32FC1);
    r->zoneSNR = cv::Mat(n, 8, CV_32FC1);
    r->fstopNoise = cv::Mat(n, 4, CV_32FC1);
    r->gamma = 0.45f;
    r->gammaOffset = -0.02f;
    for (int i = 0; i < n; ++i) {
        const float D = 0.05f + 0.15f * i;
        const float logLevel = -0.02f - 0.45f * D;
        const float level = 255.0f * std::pow(10.0f, logLevel);
        r->zonePixel.at<float>(i, 0) = level;
        r->zonePixel.at<float>(i, 1) = level / 255.0f;
        r->zonePixel.at<float>(i, 2) = -D;
        r->zonePixel.at<float>(i, 3) = logLevel;
        r->zoneDensity.at<float>(i, 0) = D;
        for (int k = 1; k < 5; ++k)
            r->zoneDensity.at<float>(i, k) = -logLevel + 0.01f * k;
        for (int k = 0; k < 4; ++k) {
            const float sn = 200.0f / (1.0f + i) + k;
            r->zoneSNR.at<float>(i, k) = sn;
            r->zoneSNR.at<float>(i, 4 + k) = 20.0f * std::log10(sn);
        }
        r->fstopNoise.at<float>(i, 0) = -D;
        r->fstopNoise.at<float>(i, 1) = 0.01f * (i + 1);
        r->fstopNoise.at<float>(i, 2) = 0.02f * (i + 1);
        r->fstopNoise.at<float>(i, 3) = 100.0f / (i + 1);
    }
    r->drQuality = {2.1f, 3.4f, 0.0f, -1.0f};
    r->sensitivitySat = 80.0f;
    r->sensitivitySos = 100.0f;
    return r;
}

// The built-in 24-patch chart (green scaled by GREEN) rendered and left on
// the capture page as a manual capture leaves it: the photograph, the frame
// and patch rectangles, a 6 x 4 grid.
inline colorfixture::Chart placeCaptureChart(double green)
{
    colorfixture::ChartSpec spec;
    spec.image = cv::Size(820, 600);
    spec.centre = cv::Point2f(410, 300);
    spec.patch = 90;
    spec.gap = 24;
    std::vector<cv::Scalar> colours;
    for (int k = 0; k < 24; ++k) {
        const CvScalar& c = g_colorCheckerRef[0][k];
        colours.emplace_back(c.val[0], std::min(255.0, c.val[1] * green), c.val[2]);
    }
    colorfixture::Chart chart = colorfixture::renderChart(colours, 4, 6, spec);
    if (!g_pSrcRoiOffer)
        new SrcRoiOffer();
    g_pSrcRoiOffer->m_srcImg =
        QImage(chart.image.data, chart.image.cols, chart.image.rows, int(chart.image.step), QImage::Format_BGR888)
            .copy();
    g_vecRoiRects.clear();
    g_vecRoiRects << QRect(chart.area.x, chart.area.y, chart.area.width, chart.area.height);
    for (const cv::Rect& r : chart.rects)
        g_vecRoiRects << QRect(r.x - 10, r.y - 10, r.width + 20, r.height + 20);
    g_anaGridSize = QSize(6, 4);
    return chart;
}

} // namespace tonefixture
