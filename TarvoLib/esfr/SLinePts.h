#pragma once
// The points of one chart line and how far they are from a straight line.
#include <opencv2/core.hpp>

#include <vector>

struct SLinePts
{
    std::vector<cv::Point> m_linePts;  // integer pixel coordinates, any order

    // Sum of the absolute perpendicular distances of the points from their
    // least-squares line (orthogonal fit), in pixels. Fewer than two points
    // give 0.
    float calcFitError() const;

    // The same measure for points with sub-pixel coordinates.
    static float fitError(const std::vector<cv::Point2f>& pts);
};
