#pragma once
// A hand-made chart photograph for the eSFR and SFRplus runs: slanted edges
// of known blur, line wedges, grey steps of known density, colour patches
// painted in their reference colours and flat uniformity areas, each with
// the rectangle the analysers would hand over.
#include "LineWedgeRender.h"
#include "SlantedEdgeRender.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <vector>

namespace chartfixture {

struct Chart
{
    cv::Mat image;                               // 8-bit B, G, R
    std::vector<cv::Rect> sfr;                   // edge ROIs (sigma 1 pixel, 5 degrees)
    std::vector<cv::Rect> wedges;                // two line wedges, then a flat area
    std::vector<cv::Rect> grey;                  // 20 grey steps
    std::vector<float> density;                  // their densities
    std::vector<cv::Rect> colour;                // colour patches
    std::vector<cv::Scalar> colourRgb;           // their reference colours, R, G, B, 0
    std::vector<std::vector<cv::Rect>> uniform;  // two rows of three areas
};

inline double toneLevel(double D) { return 255.0 * std::pow(10.0, -D / 2.2); }

inline Chart makeChart(int colours)
{
    Chart c;
    c.image.create(1000, 1400, CV_8UC3);
    c.image.setTo(cv::Scalar::all(128));
    cv::RNG rng(99);

    mtftest::EdgeSpec e;
    e.sigma = 1.0;
    e.angleDeg = 5.0;
    const cv::Mat tile = mtftest::renderEdge(e);
    for (int i = 0; i < 3; ++i) {
        const cv::Point at(20 + 180 * i, 20);
        tile.copyTo(c.image(cv::Rect(at, tile.size())));
        c.sfr.emplace_back(at.x + 30, at.y + 30, 100, 100);
    }

    cv::Mat wedge;
    cv::cvtColor(wedgetest::LineWedge().render(), wedge, cv::COLOR_GRAY2BGR);
    for (int i = 0; i < 2; ++i) {
        const cv::Rect r(580 + 200 * i, 10, wedge.cols, wedge.rows);
        wedge.copyTo(c.image(r));
        c.wedges.push_back(r);
    }
    c.wedges.emplace_back(980, 10, 180, 190);  // no wedge there

    for (int i = 0; i < 20; ++i) {
        const double D = 0.05 + 0.1 * i;
        const cv::Rect patch(20 + 50 * (i % 10), 240 + 60 * (i / 10), 40, 40);
        cv::Mat area = c.image(patch);
        for (int y = 0; y < area.rows; ++y)
            for (int x = 0; x < area.cols; ++x)
                area.at<cv::Vec3b>(y, x) = cv::Vec3b::all(cv::saturate_cast<uchar>(toneLevel(D) + rng.gaussian(1.0)));
        c.grey.emplace_back(patch.x + 5, patch.y + 5, 30, 30);
        c.density.push_back(static_cast<float>(D));
    }

    for (int i = 0; i < colours; ++i) {
        const double r = 40 + (i * 37) % 180, g = 60 + (i * 53) % 170, b = 30 + (i * 71) % 200;
        const cv::Rect patch(20 + 50 * (i % 10), 400 + 60 * (i / 10), 40, 40);
        c.image(patch).setTo(cv::Scalar(b, g, r));
        c.colour.emplace_back(patch.x + 5, patch.y + 5, 30, 30);
        c.colourRgb.emplace_back(r, g, b, 0);
    }

    // Uniformity areas; the brightest has channel means 200, 180, 160 (B, G, R).
    const cv::Scalar levels[2][3] = { { { 200, 180, 160 }, { 150, 150, 150 }, { 100, 120, 140 } },
                                      { { 180, 170, 160 }, { 90, 90, 90 }, { 60, 50, 40 } } };
    for (int row = 0; row < 2; ++row) {
        std::vector<cv::Rect> rects;
        for (int k = 0; k < 3; ++k) {
            const cv::Rect r(600 + 80 * k, 400 + 80 * row, 60, 60);
            c.image(r).setTo(levels[row][k]);
            rects.push_back(r);
        }
        c.uniform.push_back(rects);
    }
    return c;
}

// The two distortion bars of the SFRplus layout, 600 rows apart and bent by
// nothing.
inline std::vector<std::vector<cv::Point>> straightBars()
{
    std::vector<cv::Point> top, bottom;
    for (int x = 100; x <= 1300; x += 4) {
        top.emplace_back(x, 200);
        bottom.emplace_back(x, 800);
    }
    return { top, bottom };
}

} // namespace chartfixture
