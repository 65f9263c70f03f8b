#pragma once
// Photographs with known answers for the manual analysis road: a blurred
// slanted edge, a line wedge, grey steps of a known camera gamma and the
// built-in Siemens-star chart.
#include "../TarvoLib/mtf_edge_render.h"
#include "SDrPatchInfo.h"

#include <QVector>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>

namespace manualphotos {

// Point-sampled Gaussian-blurred edge, 5 degrees off the columns, through
// the centre of a 240 x 200 photograph; dark 40 on the left, light 200.
inline cv::Mat edgePhoto(double sigma)
{
    mtftest::EdgeSpec e;
    e.width = 240;
    e.height = 200;
    e.cx = 120;
    e.cy = 100;
    e.sigma = sigma;
    return mtftest::renderEdge(e);
}

// A line wedge of five dark lines on a light ground, widest at the top; the
// line frequency rises linearly from 0.04 cycles per pixel at row 12 to
// 0.16 at row 150 of the wedge, where the lines stop.
inline cv::Mat wedge()
{
    const int w = 180, h = 190, top = 12, cut = 150, lines = 5;
    cv::Mat img(h, w, CV_8UC1, cv::Scalar(200));
    for (int y = top; y < cut; ++y) {
        const double f = 0.04 + 0.12 * (y + 0.5 - top) / double(cut - top);
        const double p = 1.0 / f, left = w / 2.0 - lines * p / 2.0;
        for (int x = 0; x < w; ++x) {
            double acc = 0;
            for (int s = 0; s < 8; ++s) {
                const double u = (x + (s + 0.5) / 8.0 - left) / p;
                acc += (u >= 0 && u < lines && (u - std::floor(u)) < 0.5) ? 40 : 200;
            }
            img.at<uchar>(y, x) = cv::saturate_cast<uchar>(acc / 8.0);
        }
    }
    return img;
}

// Level of density D on a camera with gamma G: 255 * 10^(-G D).
inline double level(double D, double g) { return 255.0 * std::pow(10.0, -g * D); }

// Grey steps of the layout INFO filling CHART in a mid-grey photograph of
// SIZE: cell i holds the level of DENSITIES[i] on a camera of gamma G, with
// seeded noise of sigma 2.
inline cv::Mat greySteps(const SDrPatchInfo& info, const QVector<float>& densities, const cv::Rect& chart, cv::Size size,
                         double g)
{
    const double cw = chart.width / info.fCols, ch = chart.height / info.fRows;
    cv::Mat photo(size, CV_8UC3, cv::Scalar::all(128));
    cv::RNG rng(5);
    for (int i = 0; i < info.nPatch && i < densities.size(); ++i) {
        const double D = densities[i];
        const cv::Rect cell(int(chart.x + cw * info.pPos[i].x), int(chart.y + ch * info.pPos[i].y), int(cw), int(ch));
        for (int y = cell.y; y < cell.y + cell.height; ++y)
            for (int x = cell.x; x < cell.x + cell.width; ++x)
                photo.at<cv::Vec3b>(y, x) = cv::Vec3b::all(cv::saturate_cast<uchar>(level(D, g) + rng.gaussian(2.0)));
    }
    return photo;
}

// The built-in Siemens-star chart inside the main region MAIN: a sine star
// of CYCLES periods blurred by SIGMA in the star area, and the 16 grey
// patches at their layout places with density 0.15 i on a camera of gamma G.
inline cv::Mat starChart(const cv::Rect& main, cv::Size size, int cycles, double sigma, double g)
{
    const double cw = main.width / 14.74, ch = main.height / 13.74;
    const cv::Rect star(main.x + int(cw), main.y + int(0.5 * ch), int(12.74 * cw), int(12.74 * ch));
    const double cx = star.x + star.width / 2.0, cy = star.y + star.height / 2.0;
    const double radius = 0.5 * std::min(star.width, star.height);
    cv::Mat f(size, CV_32F, cv::Scalar(128));
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            f.at<float>(y, x) = float(128.0 + 100.0 * std::cos(cycles * std::atan2(-(y - cy), x - cx)));
    cv::GaussianBlur(f, f, cv::Size(0, 0), sigma);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            if (std::hypot(x - cx, y - cy) > radius)
                f.at<float>(y, x) = 128;
    static const float pos[16][2] = {{13.24f, 10.24f}, {13.24f, 11.24f}, {11.74f, 12.74f}, {10.74f, 12.74f},
                                     {3.0f, 12.74f},   {2.0f, 12.74f},   {0.5f, 11.4f},    {0.5f, 10.24f},
                                     {0.5f, 2.5f},     {0.5f, 1.5f},     {2.0f, 0.0f},     {3.0f, 0.0f},
                                     {10.74f, 0.0f},   {11.74f, 0.0f},   {13.24f, 1.5f},   {13.24f, 2.5f}};
    for (int i = 0; i < 16; ++i) {
        const cv::Rect cell(int(main.x + pos[i][0] * cw), int(main.y + pos[i][1] * ch), int(cw), int(ch));
        f(cell & cv::Rect(cv::Point(), size)).setTo(level(0.15 * i, g));
    }
    cv::Mat grey8, bgr;
    f.convertTo(grey8, CV_8U);
    cv::cvtColor(grey8, bgr, cv::COLOR_GRAY2BGR);
    return bgr;
}

} // namespace manualphotos
