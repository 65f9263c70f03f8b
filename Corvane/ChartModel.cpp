/*
 * Fits a chart-to-image mapping by separating its two parts: for a given k the image points are
 * straightened and the projection follows from a linear solve, so only k has to be searched. The
 * fit works backwards from image to undistorted pixels; map then goes forwards, through the
 * projection and the numeric inverse of the distortion. Both directions share the centre and
 * squared radius set in the constructor. Before a successful fit the projection is the identity
 * and k is 0, so map returns chart coordinates unchanged.
 */
#include "ChartModel.h"
#include <opencv2/calib3d.hpp>
#include <cmath>
#include <limits>

namespace {
cv::Point2d apply(const cv::Matx33d& h, const cv::Point2d& p)
{
    const cv::Vec3d v = h * cv::Vec3d(p.x, p.y, 1.0);
    // A point on the projection's horizon has no finite image. The NaN spreads into the residual
    // sum, which makes fitProjection reject that candidate.
    if (std::abs(v[2]) < 1e-12)
        return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    return {v[0] / v[2], v[1] / v[2]};
}
} // namespace

ChartModel::ChartModel(const cv::Size& imageSize)
{
    // Pixel centres have whole coordinates, so a 1600 x 1200 image has its centre at (799.5,
    // 599.5). The lower limit of 1 keeps the later divisions defined for an empty size.
    m_centre = cv::Point2d((imageSize.width - 1) / 2.0, (imageSize.height - 1) / 2.0);
    m_R2 = std::max(1.0, m_centre.x * m_centre.x + m_centre.y * m_centre.y);
}

// Takes k as an argument because fit tries values that are not yet stored in m_k.
cv::Point2d ChartModel::undistort(const cv::Point2d& p, double k) const
{
    const cv::Point2d d = p - m_centre;
    const double g = 1.0 + k * (d.x * d.x + d.y * d.y) / m_R2;
    return m_centre + d * g;
}

cv::Point2d ChartModel::distort(const cv::Point2d& u) const
{
    const cv::Point2d d = u - m_centre;
    const double ru = std::hypot(d.x, d.y);
    if (ru < 1e-12 || m_k == 0.0)
        return u;
    // Newton's method finds the radius whose undistorted radius is ru; it starts there because the
    // distortion is a small change. For k = 0.03 and ru = 1.03 R the answer is R.
    double rd = ru;
    for (int i = 0; i < 20; ++i) {
        const double g = rd * (1 + m_k * rd * rd / m_R2) - ru;
        const double dg = 1 + 3 * m_k * rd * rd / m_R2;
        // With negative k the radius curve flattens and turns back; stopping there avoids dividing
        // by a slope near zero.
        if (std::abs(dg) < 1e-9)
            break;
        rd -= g / dg;
    }
    return m_centre + d * (rd / ru);
}

// Returns the sum of squared distances in undistorted pixels, or infinity on failure, so a failed
// candidate loses the comparisons in fit. Each successful call overwrites h.
double ChartModel::fitProjection(const std::vector<cv::Point2d>& chartPts, const std::vector<cv::Point2d>& imagePts,
                                 double k, cv::Matx33d& h) const
{
    std::vector<cv::Point2d> und;
    und.reserve(imagePts.size());
    for (const cv::Point2d& p : imagePts)
        und.push_back(undistort(p, k));
    cv::Mat H;
    try {
        // Method 0 uses all points without rejecting outliers, so one wrong pair shifts the whole
        // fit.
        H = cv::findHomography(chartPts, und, 0);
    } catch (const cv::Exception&) {
        return std::numeric_limits<double>::infinity();
    }
    if (H.empty())
        return std::numeric_limits<double>::infinity();
    h = cv::Matx33d(H);
    double sum = 0;
    for (size_t i = 0; i < chartPts.size(); ++i) {
        const cv::Point2d q = apply(h, chartPts[i]) - und[i];
        sum += q.dot(q);
    }
    return std::isfinite(sum) ? sum : std::numeric_limits<double>::infinity();
}

bool ChartModel::fit(const std::vector<cv::Point2d>& chartPts, const std::vector<cv::Point2d>& imagePts, bool fitDistortion)
{
    if (chartPts.size() != imagePts.size() || chartPts.size() < 4)
        return false;
    // A projection has 8 unknowns and each point gives 2 equations. Six points give 12, enough to
    // leave some excess when k is the ninth unknown.
    fitDistortion = fitDistortion && chartPts.size() >= 6;
    cv::Matx33d h;
    double bestK = 0.0;
    double best = fitProjection(chartPts, imagePts, 0.0, h);
    // The scan tries 41 values; the limit 0.4001 lets the last one in despite rounding in the
    // repeated additions.
    if (fitDistortion) {
        // Coarse scan, then golden-section refinement around the best value.
        for (double k = -0.4; k <= 0.4001; k += 0.02) {
            const double e = fitProjection(chartPts, imagePts, k, h);
            if (e < best) {
                best = e;
                bestK = k;
            }
        }
        // The best scan value is bracketed by one step on each side. Each round keeps about 0.618
        // of the bracket and reuses one probe, so 40 rounds narrow 0.04 to roughly 2e-10.
        double a = bestK - 0.02, b = bestK + 0.02;
        const double g = (std::sqrt(5.0) - 1) / 2;
        double c = b - g * (b - a), d = a + g * (b - a);
        double fc = fitProjection(chartPts, imagePts, c, h), fd = fitProjection(chartPts, imagePts, d, h);
        for (int i = 0; i < 40; ++i) {
            if (fc < fd) {
                // The old probe must be handed over before c is recomputed, or its position and
                // cost would no longer match.
                b = d; d = c; fd = fc;
                c = b - g * (b - a);
                fc = fitProjection(chartPts, imagePts, c, h);
            } else {
                a = c; c = d; fc = fd;
                d = a + g * (b - a);
                fd = fitProjection(chartPts, imagePts, d, h);
            }
        }
        const double kk = (a + b) / 2;
        // The refined value replaces the scanned one only if it is no worse, which covers an error
        // curve with more than one dip.
        if (fitProjection(chartPts, imagePts, kk, h) <= best)
            bestK = kk;
    }
    // h still belongs to the last value tried, so the projection is solved again for bestK.
    // Members stay untouched if this fails.
    if (!std::isfinite(fitProjection(chartPts, imagePts, bestK, h)))
        return false;
    m_h = h;
    m_k = bestK;
    m_maxResidual = 0;
    // Needs m_h and m_k in place, since map reads them. These distances are in real image pixels,
    // unlike the undistorted ones minimised above.
    for (size_t i = 0; i < chartPts.size(); ++i) {
        const cv::Point2d q = map(chartPts[i]) - imagePts[i];
        m_maxResidual = std::max(m_maxResidual, std::hypot(q.x, q.y));
    }
    return std::isfinite(m_maxResidual);
}

cv::Point2d ChartModel::map(const cv::Point2d& chartPt) const
{
    return distort(apply(m_h, chartPt));
}

double ChartModel::localScale(const cv::Point2d& p) const
{
    const double e = 0.05;
    const cv::Point2d a = map(p - cv::Point2d(e, 0)), b = map(p + cv::Point2d(e, 0));
    const cv::Point2d c = map(p - cv::Point2d(0, e)), d = map(p + cv::Point2d(0, e));
    // Each span covers 0.1 unit, so the sum over 4e is the mean of both scales: two lengths of 5
    // pixels give 10 / 0.2 = 50 pixels per unit.
    return (std::hypot(b.x - a.x, b.y - a.y) + std::hypot(d.x - c.x, d.y - c.y)) / (4 * e);
}
