#pragma once
// Synthetic 24-patch colour charts: square patches of given B, G, R colours
// in a dark frame, placed at a given centre, scale and rotation on a plain
// background, optionally blurred and with seeded Gaussian noise.
#include "picture_noise.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <cmath>
#include <vector>

namespace colorfixture {

struct ChartSpec
{
    cv::Size image{800, 600};
    cv::Point2f centre{400, 300};
    float patch = 60;          // side of a patch, pixels
    float gap = 12;            // dark gap between patches and frame width
    float angleDeg = 0;        // rotation of the chart (counter-clockwise on screen)
    double blurSigma = 0;      // Gaussian blur after drawing
    double noiseSigma = 0;     // Gaussian noise after blurring
    unsigned seed = 1;
    cv::Scalar background{150, 150, 150};
    cv::Scalar frame{25, 25, 25};
};

struct Chart
{
    cv::Mat image;                          // 8-bit B, G, R
    std::vector<cv::Point2f> centres;       // patch centres, row by row
    std::vector<cv::Rect> rects;            // axis-parallel measuring squares (inner half of each patch)
    cv::Rect area;                          // bounding box of the chart
};

// COLOURS: rows x cols B, G, R colours, row by row.
inline Chart renderChart(const std::vector<cv::Scalar>& colours, int rows, int cols, const ChartSpec& s)
{
    Chart ch;
    ch.image = cv::Mat(s.image, CV_8UC3, s.background);
    const float pitch = s.patch + s.gap;
    const float w = cols * pitch + s.gap, h = rows * pitch + s.gap;
    const double a = s.angleDeg * CV_PI / 180.0;
    const double ca = std::cos(a), sa = std::sin(a);
    auto place = [&](float x, float y) {
        // chart coordinates about its centre -> image (y down, angle CCW on screen)
        return cv::Point2f(static_cast<float>(s.centre.x + x * ca + y * sa),
                           static_cast<float>(s.centre.y - x * sa + y * ca));
    };
    auto quad = [&](float x0, float y0, float x1, float y1) {
        std::vector<cv::Point> q;
        for (const cv::Point2f& p : {place(x0, y0), place(x1, y0), place(x1, y1), place(x0, y1)})
            q.emplace_back(cvRound(p.x * 16), cvRound(p.y * 16));
        return q;
    };
    std::vector<std::vector<cv::Point> > polys = {quad(-w / 2, -h / 2, w / 2, h / 2)};
    cv::fillPoly(ch.image, polys, s.frame, cv::LINE_AA, 4);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const float x0 = -w / 2 + s.gap + c * pitch, y0 = -h / 2 + s.gap + r * pitch;
            polys = {quad(x0, y0, x0 + s.patch, y0 + s.patch)};
            cv::fillPoly(ch.image, polys, colours[r * cols + c], cv::LINE_AA, 4);
            const cv::Point2f centre = place(x0 + s.patch / 2, y0 + s.patch / 2);
            ch.centres.push_back(centre);
            const int half = static_cast<int>(s.patch / 4);
            ch.rects.emplace_back(cvRound(centre.x) - half, cvRound(centre.y) - half, 2 * half, 2 * half);
        }
    std::vector<cv::Point2f> corners = {place(-w / 2, -h / 2), place(w / 2, -h / 2), place(w / 2, h / 2),
                                        place(-w / 2, h / 2)};
    ch.area = cv::boundingRect(corners);
    if (s.blurSigma > 0)
        cv::GaussianBlur(ch.image, ch.image, cv::Size(0, 0), s.blurSigma);
    if (s.noiseSigma > 0)
        tarvotest::addNoise(ch.image, s.noiseSigma, s.seed);
    return ch;
}

} // namespace colorfixture
