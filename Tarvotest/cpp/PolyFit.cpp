/*
 * Fits polynomials to points by least squares in three ways, and evaluates or differentiates the
 * coefficients. Coefficients run from the lowest power up: element i belongs to x^i. polyFitNormal
 * inverts the normal equations, polyFitSolve builds them from power sums and solves by QR, and
 * matlab_polyfit applies QR to the points' own matrix. Each reports success only with at least
 * order + 1 distinct x values and finite coefficients.
 */
#include "PolyFit.h"
#include "LogBoth.h"
#include "Logger.h"

#include <QDebug>
#include <algorithm>
#include <cmath>

TARVO_UTIL_BEGIN

namespace {

int coefCount(const cv::Mat& coef)
{
    // A 1x3 and a 3x1 matrix both count as 3 coefficients.
    return std::max(coef.rows, coef.cols);
}

double coefAt(const cv::Mat& coef, int i)
{
    // Row-major element i of a one-row or one-column matrix.
    if (coef.rows == 1)
        return coef.at<double>(0, i);
    return coef.at<double>(i, 0);
}

bool allFinite(const cv::Mat& m)
{
    // Quiet mode makes NaN or infinity return false instead of throwing.
    return cv::checkRange(m, true, nullptr, -DBL_MAX, DBL_MAX);
}

} // namespace

int polyDistinctAbscissae(const std::vector<cv::Point_<float> >& points)
{
    std::vector<double> xs;
    xs.reserve(points.size());
    for (const auto& p : points)
        xs.push_back(static_cast<double>(p.x));
    // Sorting must come first, since std::unique drops only neighbouring duplicates: x values 2,
    // 1, 2 give 2.
    std::sort(xs.begin(), xs.end());
    return static_cast<int>(std::unique(xs.begin(), xs.end()) - xs.begin());
}

cv::Mat polyVal(const cv::Mat& coef, const std::vector<float>& xs)
{
    const int m = coefCount(coef);
    cv::Mat result(static_cast<int>(xs.size()), 1, CV_64F);
    if (xs.empty())
        return result;
    cv::Mat c;
    // coefAt reads doubles, so coefficients of another depth are converted first.
    coef.convertTo(c, CV_64F);
    for (size_t k = 0; k < xs.size(); ++k) {
        const double x = xs[k];
        double s = 0;
        // Sums coefficient i times x^i: 1, 2, 3 at x = 2 give 1 + 4 + 12 = 17.
        for (int i = 0; i < m; ++i)
            s = std::pow(x, static_cast<double>(i)) * coefAt(c, i) + s;
        logBoth(LOG_DEBUG, QString::asprintf("fitVal:%f", s));
        result.at<double>(static_cast<int>(k), 0) = s;
    }
    return result;
}

cv::Mat polyDeriv(const cv::Mat& coef)
{
    const int m = coefCount(coef);
    if (m < 2)
        return cv::Mat(0, 1, CV_64F);
    cv::Mat c;
    coef.convertTo(c, CV_64F);
    cv::Mat result(m - 1, 1, CV_64F);
    for (int i = 1; i < m; ++i) {
        const double ci = coefAt(c, i);
        // The power comes down as a factor and the index drops by one: 1, 2, 3 become 2, 6.
        result.at<double>(i - 1, 0) = i * ci;
        logBoth(LOG_DEBUG, QString::asprintf("coef:%f", ci));
    }
    return result;
}

cv::Mat polyFitNormal(const std::vector<cv::Point_<float> >& points, int order, bool* ok)
{
    if (ok)
        *ok = false;
    if (order < 0)
        return cv::Mat();
    const int n = order + 1;
    const int N = static_cast<int>(points.size());
    cv::Mat Y = cv::Mat::zeros(N, 1, CV_64F);
    cv::Mat A = cv::Mat::zeros(N, n, CV_64F);
    for (int k = 0; k < N; ++k) {
        const double x = points[k].x;
        for (int i = 0; i < n; ++i)
            A.at<double>(k, i) = std::pow(x, static_cast<double>(i));
        Y.at<double>(k, 0) = points[k].y;
    }
    if (N == 0)
        return cv::Mat::zeros(n, 1, CV_64F);
    cv::Mat At = A.t();
    cv::Mat AtA = At * A;
    cv::Mat inv;
    const double det = cv::invert(AtA, inv, cv::DECOMP_LU);
    cv::Mat result = inv * At * Y;
    // The determinant alone is not enough, as rounding can leave it nonzero when x values repeat;
    // fewer than n distinct x values cannot fix n coefficients.
    const bool solved = det != 0.0 && polyDistinctAbscissae(points) >= n && allFinite(result);
    if (!solved)
        result = cv::Mat::zeros(n, 1, CV_64F);
    if (ok)
        *ok = solved;
    return result;
}

bool polyFitSolve(const std::vector<cv::Point_<float> >& points, int order, cv::Mat& out)
{
    if (order < 0) {
        out = cv::Mat();
        return false;
    }
    const int n = order + 1;
    // X and Y equal AtA and At * Y of polyFitNormal, without storing A. Points (1,2) and (2,3) at
    // order 1 give X = [2 3; 3 5] and Y = [5; 8], so the coefficients are 1 and 1.
    cv::Mat X = cv::Mat::zeros(n, n, CV_64F);
    cv::Mat Y = cv::Mat::zeros(n, 1, CV_64F);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            double s = 0;
            for (const auto& p : points)
                s += std::pow(static_cast<double>(p.x), static_cast<double>(i + j));
            X.at<double>(i, j) = s;
        }
        double s = 0;
        for (const auto& p : points)
            s += std::pow(static_cast<double>(p.x), static_cast<double>(i)) * p.y;
        Y.at<double>(i, 0) = s;
    }
    out = cv::Mat::zeros(n, 1, CV_64F);
    if (points.empty())
        return false;
    const bool solved = cv::solve(X, Y, out, cv::DECOMP_QR);
    // Unlike in polyFitNormal, a refused result is not zeroed here, so the return value decides
    // whether out may be used.
    return solved && polyDistinctAbscissae(points) >= n && allFinite(out);
}

cv::Mat matlab_polyfit(std::vector<cv::Point_<float> >& points, int order, bool* ok)
{
    if (ok)
        *ok = false;
    if (order < 0)
        return cv::Mat();
    const int n = order + 1;
    const int N = static_cast<int>(points.size());
    cv::Mat A(N, n, CV_64F);
    cv::Mat B(N, 1, CV_64F);
    for (int k = 0; k < N; ++k) {
        const double x = points[k].x;
        // Each column is the previous one times x, so x = 3 at order 2 gives the row 1, 3, 9.
        A.at<double>(k, 0) = 1.0;
        for (int i = 1; i < n; ++i) {
            A.at<double>(k, i) = x * A.at<double>(k, i - 1);
            qDebug() << x << A.at<double>(k, i - 1) << A.at<double>(k, i);
        }
        B.at<double>(k, 0) = points[k].y;
    }
    cv::Mat result = cv::Mat::zeros(n, 1, CV_64F);
    bool solved = false;
    // QR does not take an under-determined system: refuse it instead.
    if (N >= n && N > 0)
        solved = cv::solve(A, B, result, cv::DECOMP_QR);
    // A refused system goes on past the ASSERT, and the caller learns of it through ok.
    if (!solved)
        ASSERT(0);
    solved = solved && polyDistinctAbscissae(points) >= n && allFinite(result);
    for (int i = 0; i < n; ++i)
        logBoth(LOG_DEBUG, QString::asprintf("fit:%.2f", result.at<double>(i, 0)));
    if (ok)
        *ok = solved;
    return result;
}

TARVO_UTIL_END
