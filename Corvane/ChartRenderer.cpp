/*
 * Paints a layout with antialiased OpenCV shapes, taking each point from chart units to pixels and
 * then to fixed-point numbers. Later shapes cover earlier ones, so the order is patches, squares,
 * wedges, lines and last the markers. The scale fixed in the constructor serves both the painting
 * and callers who need to find a feature in the picture.
 */
#include "ChartRenderer.h"
#include <opencv2/imgproc.hpp>
#include <cmath>

namespace {
// Coordinates carry 8 fractional bits, steps of 1/256 pixel: 10.5 becomes 2688. The drawing calls
// must get the same shift.
const int kShift = 8;
const double kOne = 1 << kShift;

cv::Point fixedPoint(const cv::Point2d& p)
{
    return cv::Point(int(std::lround(p.x * kOne)), int(std::lround(p.y * kOne)));
}
} // namespace

ChartRenderer::ChartRenderer(const ChartLayout& layout, int widthPx)
    : m_layout(layout)
{
    // The scale comes from the clamped width and the height from the scale, which keeps pixels
    // square: a 32 x 20 chart at 1600 pixels gets scale 50 and height 1000.
    m_width = std::max(16, widthPx);
    m_scale = m_width / m_layout.width;
    m_height = std::max(16, int(std::lround(m_layout.height * m_scale)));
}

cv::Point2d ChartRenderer::toPixel(const cv::Point2d& p) const
{
    // The left chart border maps to -0.5, the outer edge of pixel 0, and the right one to m_width
    // - 0.5.
    return {(p.x + m_layout.width / 2) * m_scale - 0.5, (p.y + m_layout.height / 2) * m_scale - 0.5};
}

cv::Mat ChartRenderer::render() const
{
    cv::Mat img(m_height, m_width, CV_8UC3, m_layout.background);
    auto fillPoly = [&](const std::vector<cv::Point2d>& pts, const cv::Scalar& colour) {
        std::vector<cv::Point> fp;
        // fillPoly with sub-pixel vertices covers [x0 - 0.5, x1 + 0.5]
        // around pixel centres; vertices are given at pixel borders here.
        for (const cv::Point2d& p : pts)
            fp.push_back(fixedPoint(toPixel(p)));
        const cv::Point* ptr = fp.data();
        const int n = int(fp.size());
        cv::fillPoly(img, &ptr, &n, 1, colour, cv::LINE_AA, kShift);
    };
    auto rectPoly = [](const cv::Rect2d& r) {
        return std::vector<cv::Point2d>{{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    };

    for (const ChartLayout::Patch& p : m_layout.patches)
        fillPoly(rectPoly(p.rect), p.bgr);
    for (const ChartLayout::Square& s : m_layout.squares) {
        std::vector<cv::Point2d> q;
        for (int i = 0; i < 4; ++i)
            q.push_back(s.corner(i, m_layout.squareAngle));
        fillPoly(q, m_layout.squareTone);
    }
    for (const ChartLayout::Wedge& w : m_layout.wedges)
        for (const std::vector<cv::Point2d>& q : w.lineQuads())
            fillPoly(q, m_layout.ink);
    for (const ChartLayout::Line& l : m_layout.lines) {
        const cv::Point2d d = l.b - l.a;
        const double len = std::hypot(d.x, d.y);
        // n points across the line and e along it, both half a thickness long. The two end points
        // must differ, since both are divided by the length.
        const cv::Point2d n(-d.y / len * l.thickness / 2, d.x / len * l.thickness / 2);
        const cv::Point2d e(d.x / len * l.thickness / 2, d.y / len * l.thickness / 2);
        // Ends reach half a thickness beyond a and b, so frame lines that meet at a corner fill
        // it. A line from 0 to 10 with thickness 0.3 covers -0.15 to 10.15.
        fillPoly({l.a - e + n, l.b + e + n, l.b + e - n, l.a - e - n}, m_layout.ink);
    }
    for (const cv::Point2d& m : m_layout.markers) {
        const cv::Point c = fixedPoint(toPixel(m));
        // The shift applies to the radius too, hence the factor kOne. The hole is then painted
        // over the disc in the background tone, so it must come second.
        cv::circle(img, c, int(std::lround(m_layout.markerRadius * m_scale * kOne)), m_layout.ink, cv::FILLED, cv::LINE_AA, kShift);
        cv::circle(img, c, int(std::lround(m_layout.markerHole * m_scale * kOne)), m_layout.background, cv::FILLED, cv::LINE_AA, kShift);
    }
    return img;
}
