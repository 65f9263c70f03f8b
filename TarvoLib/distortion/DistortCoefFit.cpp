/*
 * Fits lens distortion to samples that hold a radius in x and a displacement in y. One
 * genDistortCoefFit overload solves for polynomial coefficients by least squares; the other
 * searches for the single k of a tangent or arctangent model, taking its sign from the first
 * coefficient it is given. needAdapt5thCoef then corrects a third and fifth order pair whose curve
 * bends against k. The functions share no state and pass everything through their arguments.
 */
#include "DistortCoefFit.h"

#include <QDebug>
#include <cmath>
#include <opencv2/core.hpp>

namespace {

// Rounded down, so limits derived from it stay below the pole.
const double kHalfPi = 1.5707963;

} // namespace

// Radii below 1 count as 1, so the limit is about 0.157 at most; a radius of 2 halves it.
float tanModelUpperBound(float rmax)
{
    const double r = rmax > 1.0f ? double(rmax) : 1.0;
    // Keep 10 k r a little below pi/2, where tan has its pole.
    const double bound = kHalfPi / (10.0 * r) * (1.0 - 1e-4);
    return float(bound < 1.0 ? bound : 1.0);
}

// At k = 0 the formula is 0 / 0, so its limit r is returned. For k = 0.05 and r = 1 it gives
// tan(0.5) / 0.5, about 1.093, which is more than r.
float tanDistortModel(float k, float r)
{
    if (k == 0.0f)
        return r;
    return float(std::tan(10.0 * k * r) / (10.0 * k));
}

// Pulls the radius inwards: k = -0.05 and r = 1 give about 0.927. The formula yields the same for
// k and -k, so the sign only matters for choosing the model.
float atanDistortModel(float k, float r)
{
    if (k == 0.0f)
        return r;
    return float(std::atan(10.0 * k * r) / (10.0 * k));
}

void genDistortCoefFit(const std::vector<CvPoint2D32f>& samples, const std::vector<int>& orders,
                       std::vector<float>& out)
{
    qDebug() << "now in % d Line" << __LINE__ << "genDistortCoefFit";
    out.clear();
    if (orders.empty())
        return;
    const int n = int(samples.size());
    const int m = int(orders.size());
    if (n == 0) {
        // One zero for each order, so the result has its usual length without samples.
        out.assign(size_t(m), 0.0f);
        return;
    }
    cv::Mat X(n, m, CV_32F);
    cv::Mat Y(n, 1, CV_32F);
    for (int i = 0; i < n; ++i) {
        Y.at<float>(i, 0) = samples[size_t(i)].y;
        // One column for each order and no constant term unless order 0 is asked for: orders 3 and
        // 5 fit y = a x^3 + b x^5.
        for (int j = 0; j < m; ++j)
            X.at<float>(i, j) = float(std::pow(double(samples[size_t(i)].x), double(orders[size_t(j)])));
    }
    const cv::Mat Xt = X.t();
    // Solves the normal equations. OpenCV's LU inverse returns zeros for a singular matrix, which
    // makes the coefficients zero.
    const cv::Mat coefs = (Xt * X).inv(cv::DECOMP_LU) * Xt * Y;
    for (int j = 0; j < m; ++j) {
        float c = coefs.at<float>(j, 0);
        if (!std::isfinite(c))
            c = 0.0f;
        out.push_back(c);
        qDebug() << "genDistortCoefFit" << c;
    }
}

// Sums absolute differences over the first n samples. Here y must already be the distorted radius,
// not the displacement, and n must not exceed the sample count, or at throws.
float calTanFitError(const std::vector<CvPoint2D32f>& samples, int n, const float* k)
{
    if (n <= 0 || !k)
        return 0.0f;
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) {
        const CvPoint2D32f& s = samples.at(size_t(i));
        const float model = *k >= 0.0f ? tanDistortModel(*k, s.x) : atanDistortModel(*k, s.x);
        sum += std::fabs(s.y - model);
    }
    return sum;
}

// The samples are taken by value because y is overwritten with radius plus displacement; the
// caller's list keeps its displacements.
void genDistortCoefFit(std::vector<CvPoint2D32f> samples, const std::vector<float>& thirdCoefs,
                       std::vector<float>& out)
{
    qDebug() << "now in % d Line" << __LINE__ << "genDistortCoefFit";
    out.clear();
    if (thirdCoefs.empty())
        return;
    float xmax = 0.0f;
    for (CvPoint2D32f& s : samples) {
        s.y = s.x + s.y;  // ru
        xmax = std::max(xmax, s.x);
    }
    const float c = thirdCoefs.front();
    if (c == 0.0f) {
        out = {0.0f, 0.0f};
        return;
    }
    const bool positive = c > 0.0f;
    // Zero is left out of both ranges, so the search cannot change the sign and with it the model.
    const float lowBound = positive ? 1e-7f : -1.0f;
    const float highBound = positive ? tanModelUpperBound(xmax) : -1e-7f;
    float lo = lowBound;
    float hi = highBound;
    float step = 0.1f;
    const int n = int(samples.size());
    float best = lo;
    // Each pass scans the range, then narrows it to two steps either side of the best k and
    // divides the step by five. Steps run 0.1, 0.02, 0.004, 0.0008, 0.00016, after which the range
    // is narrower than 0.001. A range that narrow from the start is not searched, and best stays
    // at its low end.
    for (int pass = 0; pass < 51 && hi - lo > 0.001f; ++pass) {
        best = lo;
        float bestErr = calTanFitError(samples, n, &lo);
        for (float k = lo + step; k <= hi; k += step) {
            const float e = calTanFitError(samples, n, &k);
            if (e < bestErr) {
                bestErr = e;
                best = k;
            }
        }
        const float newLo = best - 2.0f * step;
        const float newHi = best + 2.0f * step;
        if (positive) {
            lo = newLo > 0.0f ? newLo : lowBound;
            hi = newHi < highBound ? newHi : highBound;
        } else {
            lo = newLo > -1.0f ? newLo : -1.0f;
            hi = newHi < 0.0f ? newHi : highBound;
        }
        step /= 5.0f;
    }
    // The second result is the model's value at radius 1 divided by 1.1: k = 0.05 gives 1.093 /
    // 1.1, about 0.993.
    const float s = (positive ? tanDistortModel(best, 1.0f) : atanDistortModel(best, 1.0f)) / 1.1f;
    out = {best, s};
}

namespace {

// True when the curvature 6 a r + 20 b r^3 has the wrong sign at one of the
// radii 0.1 ... 1.0 for the distortion that k shows.
bool bendsAgainst(float k, float a, float b)
{
    for (int i = 1; i <= 10; ++i) {
        const float r = 0.1f * float(i);
        // Second derivative of a r^3 + b r^5. With a = 0.11 and b = -0.05 it is -0.34 at r = 1,
        // which counts as wrong for a positive k.
        const float term = 6.0f * a * r + 20.0f * b * r * r * r;
        if (k > 0.0f && term < 0.0f)
            return true;
        if (k < 0.0f && term > 0.0f)
            return true;
    }
    return false;
}

// Compares with the plain displacement in y, unlike calTanFitError.
float fifthOrderError(const std::vector<CvPoint2D32f>& samples, float a, float v)
{
    float sum = 0.0f;
    for (const CvPoint2D32f& s : samples) {
        const float x3 = s.x * s.x * s.x;
        sum += std::fabs(a * x3 + v * x3 * s.x * s.x - s.y);
    }
    return sum;
}

} // namespace

// Changes only the fifth order coefficient, and only if a has the sign of k while b opposes it.
// Each early return leaves the pair as it was.
void needAdapt5thCoef(const std::vector<CvPoint2D32f>& samples, float k, std::vector<float>& fifthCoefs)
{
    qDebug() << "now in % d Line" << __LINE__ << "needAdapt5thCoef";
    if (fifthCoefs.size() != 2)
        return;
    const float a = fifthCoefs[0];
    const float b = fifthCoefs[1];
    const bool inRange = (k > 0.0f && k < float(kHalfPi)) || (k < 0.0f && k > -float(kHalfPi));
    if (!inRange || !bendsAgainst(k, a, b))
        return;
    bool up;
    if (k > 0.0f && a > 0.0f && b < 0.0f)
        up = true;
    else if (k < 0.0f && a < 0.0f && b > 0.0f)
        up = false;
    else
        return;
    const float coarse = std::fabs(b) / 10.0f;
    const float fine = std::fabs(b) / 50.0f;
    auto reachedZero = [up](float v) { return up ? v >= 0.0f : v <= 0.0f; };

    // Ten coarse or fifty fine steps lead from b to zero (one more for
    // rounding); a step that has underflowed to nothing would never get there.
    const int coarseSteps = 11;
    const int fineSteps = 51;

    // Phase one: coarse steps until the curvature no longer bends against k.
    float v = b;
    // For a = 0.11, b = -0.05 and positive k the step is 0.005, and the fourth step, to -0.03, is
    // the first to pass at all ten radii.
    for (int i = 0;; ++i) {
        if (i == coarseSteps || !(coarse > 0.0f))
            return;  // no candidate
        v += up ? coarse : -coarse;
        if (reachedZero(v))
            return;  // no candidate
        if (!bendsAgainst(k, a, v))
            break;
    }
    // Phase two: fine steps towards zero, keeping the smallest error.
    float best = v;
    float bestErr = fifthOrderError(samples, a, v);
    // Moving on towards zero weakens the opposing term further, so the curvature need not be
    // tested again.
    for (int i = 0; i < fineSteps && fine > 0.0f && !reachedZero(v); ++i) {
        v += up ? fine : -fine;
        const float e = fifthOrderError(samples, a, v);
        if (e < bestErr) {
            bestErr = e;
            best = v;
        }
    }
    fifthCoefs[1] = best;
}
