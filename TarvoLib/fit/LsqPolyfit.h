#pragma once
// Least-squares fit of the grey-chart and distortion code. Order 1 fits a
// straight line by perpendicular distances to the points whose ordinate is
// not below log10(1/255); every other order fits a polynomial through the
// normal equations and their SVD pseudo-inverse. The result is a CV_32F
// column, lowest power first (order 1: intercept, slope).
#include <opencv2/core.hpp>
#include <vector>

// Ordinate floor of the line fit: log10(1/255).
const float POLYFIT_LINE_FLOOR = -2.4065402f;

// *ok (optional) is false when the fit cannot be solved: fewer than two
// points left for a line, a vertical line (slope given as 1e7), fewer
// distinct abscissae than coefficients, or an empty point set. The
// coefficients are returned all the same; a caller that reports a figure
// must mark it as not computable instead. The caller's points are unchanged.
cv::Mat polyfit(std::vector<cv::Point_<float> >& points, int order, bool* ok = nullptr);
