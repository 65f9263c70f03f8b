#include "SLinePts.h"

#include "Logger.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

float SLinePts::calcFitError() const
{
    ASSERT(m_linePts.size() > 2);
    std::vector<cv::Point2f> pts(m_linePts.begin(), m_linePts.end());
    return fitError(pts);
}

float SLinePts::fitError(const std::vector<cv::Point2f>& m_linePts)
{
    if (m_linePts.size() < 2)
        return 0.0f;
    cv::Vec4f line;
    cv::fitLine(m_linePts, line, cv::DIST_L2, 0, 0.01, 0.01);
    const double vx = line[0];
    const double vy = line[1];
    const double x0 = line[2];
    const double y0 = line[3];
    // |(x m - y + c)| / sqrt(m^2 + 1) with m = vy / vx and c = y0 - m x0,
    // written with the unit direction so that a vertical line is measured too.
    float sum = 0.0f;
    for (const cv::Point2f& p : m_linePts) {
        const float t = static_cast<float>((p.x - x0) * vy - (p.y - y0) * vx);
        sum += std::fabs(t);
    }
    return sum;
}
