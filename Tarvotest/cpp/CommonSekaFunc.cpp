/*
 * Fits y as a function of x through 2D points, choosing the method by mode: OpenCV's line fit for
 * 1, normal equations for other degrees from 0 up. The success flag is cleared once at the entry,
 * and the two fits set it only after a full calculation, so their early returns count as failures.
 * The points are only read. Debug traces are written along the way, one for each point in the
 * polynomial case.
 */
#include "CommonSekaFunc.h"
#include "PolyFit.h"

#include <QDebug>
#include <opencv2/imgproc.hpp>
#include <cmath>

TARVO_UTIL_BEGIN

namespace {

const float kVerticalSlope = 10000000.0f;

void positionTrace(int line)
{
    qDebug() << "FileName: " << __FILE__ << "Function: " << "polyfitorgingry" << "Line: " << line;
}

cv::Mat fitLine(const std::vector<cv::Point_<float> >& points, bool* ok)
{
    const int N = static_cast<int>(points.size());
    // cv::fitLine reads the points where they are; the traces of the
    // buffer and copy steps are kept for whoever follows the debug output.
    positionTrace(__LINE__);
    positionTrace(__LINE__);
    cv::Vec4f line(0.f, 0.f, 0.f, 0.f);
    qDebug() << "cvFitLine: " << N << static_cast<const void*>(&line);
    cv::Mat result = cv::Mat::zeros(2, 1, CV_32F);
    positionTrace(__LINE__);
    if (N < 2)
        return result;
    cv::fitLine(points, line, cv::DIST_L2, 1, 0.001, 0.001);
    const float vx = line[0], vy = line[1], x0 = line[2], y0 = line[3];
    if (vx == 0.0f) {
        // A vertical line has no intercept, so the first coefficient holds its x position instead,
        // and the flag stays false.
        result.at<float>(0, 0) = x0;
        result.at<float>(1, 0) = kVerticalSlope;
        positionTrace(__LINE__);
        return result;
    }
    const float slope = vy / vx;
    // The fit gives a direction and a point on the line. Direction (0.6, 0.8) through (3, 5) has
    // slope 1.333 and intercept 5 - 4 = 1.
    result.at<float>(0, 0) = (-vy / vx) * x0 + y0;
    result.at<float>(1, 0) = slope;
    positionTrace(__LINE__);
    // A direction this close to vertical has no usable y = b + s x form.
    if (ok)
        *ok = polyDistinctAbscissae(points) >= 2 && std::fabs(vx) >= 1e-6f && std::isfinite(slope)
            && std::isfinite(result.at<float>(0, 0));
    return result;
}

cv::Mat fitPolynomial(const std::vector<cv::Point_<float> >& points, int m, bool* ok)
{
    positionTrace(__LINE__);
    const int N = static_cast<int>(points.size());
    const int n = m + 1;
    cv::Mat Y = cv::Mat::zeros(N, 1, CV_32F);
    cv::Mat A = cv::Mat::zeros(N, n, CV_32F);
    for (int k = 0; k < N; ++k) {
        positionTrace(__LINE__);
        // Each row holds the powers of one x from 0 to m: x = 2 with m = 2 gives 1, 2, 4. pow(0,
        // 0) is 1, so x = 0 needs no special case.
        for (int i = 0; i < n; ++i)
            A.at<float>(k, i) = static_cast<float>(std::pow(static_cast<double>(points[k].x), static_cast<double>(i)));
        Y.at<float>(k, 0) = points[k].y;
    }
    if (N == 0)
        return cv::Mat::zeros(n, 1, CV_32F);
    cv::Mat At = A.t();
    cv::Mat AtA = At * A;
    cv::Mat inv;
    const double det = cv::invert(AtA, inv, cv::DECOMP_LU);
    cv::Mat result = inv * At * Y;
    // Rounding can leave a singular matrix with a small non-zero determinant, so the points and
    // the finiteness of the result are tested as well.
    const bool solved = det != 0.0 && polyDistinctAbscissae(points) >= n
        && cv::checkRange(result, true, nullptr, -FLT_MAX, FLT_MAX);
    if (!solved)
        result = cv::Mat::zeros(n, 1, CV_32F);
    if (ok)
        *ok = solved;
    return result;
}

} // namespace

cv::Mat polyfitorgingry(std::vector<cv::Point_<float> >& points, int mode, bool* ok)
{
    qDebug() << "now in % d Line" << __LINE__ << "polyfitorgingry";
    if (ok)
        *ok = false;
    if (mode == 1)
        return fitLine(points, ok);
    if (mode < 0)
        return cv::Mat();
    return fitPolynomial(points, mode, ok);
}

TARVO_UTIL_END
