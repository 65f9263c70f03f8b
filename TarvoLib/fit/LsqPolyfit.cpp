/*
 * Turns a point list into low-power-first coefficients by one of two routes, chosen by order in
 * the entry point. That entry point clears the success flag before dispatching, and both routes
 * rely on this: their early returns leave it untouched. Only a completed fit sets it, after
 * checking distinct abscissae and finite coefficients.
 */
#include "fit/LsqPolyfit.h"
#include "PolyFit.h"

#include <QDebug>
#include <opencv2/imgproc.hpp>
#include <cmath>

namespace {

const float kVerticalSlope = 10000000.0f;

cv::Mat lineRoad(const std::vector<cv::Point_<float> >& pts, bool* ok)
{
    // Points below the floor (black patches) are left out.
    std::vector<cv::Point2f> kept;
    kept.reserve(pts.size());
    for (const auto& p : pts) {
        // The negated test keeps a NaN ordinate, since comparing NaN yields false.
        if (!(p.y < POLYFIT_LINE_FLOOR))
            kept.push_back(p);
    }
    cv::Mat result = cv::Mat::zeros(2, 1, CV_32F);
    if (kept.size() < 2)
        return result;
    cv::Vec4f line;
    cv::fitLine(kept, line, cv::DIST_L2, 1, 0.001, 0.001);
    const float vx = line[0], vy = line[1], x0 = line[2], y0 = line[3];
    // Avoids dividing by zero; the intercept slot then holds the line's abscissa, not an ordinate.
    if (vx == 0.0f) {
        result.at<float>(0, 0) = x0;
        result.at<float>(1, 0) = kVerticalSlope;
        return result;
    }
    // Direction (0.6, 0.8) through (3, 5) gives slope 1.333 and intercept 1.
    result.at<float>(0, 0) = (-vy / vx) * x0 + y0;
    result.at<float>(1, 0) = vy / vx;
    if (ok) {
        // All points on one abscissa: a vertical line, no y = b + m x. A
        // direction this close to vertical has no usable form either.
        *ok = polyDistinctAbscissae(kept) >= 2 && std::fabs(vx) >= 1e-6f
            && cv::checkRange(result, true, nullptr, -FLT_MAX, FLT_MAX);
    }
    return result;
}

cv::Mat polynomialRoad(const std::vector<cv::Point_<float> >& pts, int order, bool* ok)
{
    const int n = order + 1;
    const int N = static_cast<int>(pts.size());
    cv::Mat Y = cv::Mat::zeros(N, 1, CV_32F);
    cv::Mat A = cv::Mat::zeros(N, n, CV_32F);
    for (int k = 0; k < N; ++k) {
        // Row k holds the powers of x: x = 2 with order 2 gives 1, 2, 4.
        for (int i = 0; i < n; ++i)
            A.at<float>(k, i) = static_cast<float>(std::pow(static_cast<double>(pts[k].x), static_cast<double>(i)));
        Y.at<float>(k, 0) = pts[k].y;
    }
    if (N == 0)
        return cv::Mat::zeros(n, 1, CV_32F);
    cv::Mat At = A.t();
    cv::Mat AtA = At * A;
    qDebug() << __LINE__ << "polyfit";
    cv::Mat pinv;
    // SVD yields a pseudo-inverse even for singular AtA, so repeated abscissae still produce
    // finite coefficients; the distinct count below catches that.
    cv::invert(AtA, pinv, cv::DECOMP_SVD);
    cv::Mat T = pinv * At;
    if (T.total() >= 2)
        qDebug() << T.at<float>(0) << T.at<float>(1);
    cv::Mat c = T * Y;
    for (int i = 0; i < c.rows; ++i)
        qDebug() << c.at<float>(i, 0) << __LINE__ << "polyfit";
    if (ok)
        *ok = polyDistinctAbscissae(pts) >= n && cv::checkRange(c, true, nullptr, -FLT_MAX, FLT_MAX);
    return c;
}

} // namespace

cv::Mat polyfit(std::vector<cv::Point_<float> >& points, int order, bool* ok)
{
    qDebug() << "now in % d Line" << __LINE__ << "polyfit";
    if (ok)
        *ok = false;
    if (order == 1)
        return lineRoad(points, ok);
    // Order 0 passes on and gives the mean ordinate.
    if (order < 0)
        return cv::Mat();
    return polynomialRoad(points, order, ok);
}
