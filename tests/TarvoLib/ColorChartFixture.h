#pragma once
// Synthetic 24-patch colour charts: square patches of given B, G, R colours
// in a dark frame, placed at a given centre, scale and rotation on a plain
// background, optionally seen in perspective (keystone), blurred and with
// seeded Gaussian noise. Scene helpers paint objects beside or over it.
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
    // Perspective of a camera tilted up or down: the chart's top edge on
    // screen is (1 + keystone) times as wide as its bottom edge (negative:
    // narrower). Straight lines stay straight; centres are mapped exactly.
    float keystone = 0;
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
    std::vector<std::vector<cv::Point2f> > patchQuads;  // corners of every patch, row by row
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
    // Vertical extent of the turned chart; the keystone scales a point by
    // 1 / (1 + t * dy), dy its height below the chart centre.
    const double extent = std::fabs(w * sa) + std::fabs(h * ca);
    const double t = 2.0 * s.keystone / (extent * (2.0 + s.keystone));
    auto place = [&](float x, float y) {
        // chart coordinates about its centre -> image (y down, angle CCW on screen)
        const double dx = x * ca + y * sa, dy = -x * sa + y * ca;
        const double q = 1.0 + t * dy;
        return cv::Point2f(static_cast<float>(s.centre.x + dx / q), static_cast<float>(s.centre.y + dy / q));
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
            ch.patchQuads.push_back({place(x0, y0), place(x0 + s.patch, y0), place(x0 + s.patch, y0 + s.patch),
                                     place(x0, y0 + s.patch)});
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

// A dark-framed light box (a picture frame, a label) with its top-left
// corner at AT: FRAME pixels of dark border around a SIDE x SIDE square.
inline void paintFramedBox(cv::Mat& img, cv::Point at, int side, int frame, const cv::Scalar& inside,
                           const cv::Scalar& border = cv::Scalar(25, 25, 25))
{
    cv::rectangle(img, cv::Rect(at.x, at.y, side + 2 * frame, side + 2 * frame), border, cv::FILLED);
    cv::rectangle(img, cv::Rect(at.x + frame, at.y + frame, side, side), inside, cv::FILLED);
}

// A card of colour CARD laid over patch INDEX of CH: it covers the patch and
// reaches GROW times the patch size across, over the frame around it.
inline void coverPatch(cv::Mat& img, const Chart& ch, int index, const cv::Scalar& card, float grow = 1.3f)
{
    const std::vector<cv::Point2f>& q = ch.patchQuads[static_cast<size_t>(index)];
    const cv::Point2f c = ch.centres[static_cast<size_t>(index)];
    std::vector<cv::Point> poly;
    for (const cv::Point2f& p : q)
        poly.emplace_back(cvRound((c.x + (p.x - c.x) * grow) * 16), cvRound((c.y + (p.y - c.y) * grow) * 16));
    cv::fillPoly(img, std::vector<std::vector<cv::Point> >{poly}, card, cv::LINE_AA, 4);
}

} // namespace colorfixture
