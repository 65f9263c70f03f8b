/*
 * Tells a tilted chart from lens distortion by fitting a homography and two radial coefficients
 * together to lattice points. The fit starts from a plain homography, refines all ten parameters,
 * drops far-off points and repeats, then measures how far the homography departs from an affine
 * lattice. A small departure ends as SquareOn; otherwise the TV distortion of the chart seen
 * squarely is computed with its standard error, which decides between Tilted and Unresolved. Only
 * Tilted makes apply change the caller's matches. Fitting works in units of R about the centre,
 * and limits and reported lengths are in pixels.
 */
#include "DistortPerspectiveFit.h"

#include "DistortState.h"

#include <QDebug>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <opencv2/calib3d.hpp>

namespace {

using Lattice = std::map<std::pair<int, int>, cv::Point2d>;

const int kParams = 10;  // h11 h12 h13 h21 h22 h23 h31 h32, k1, k2

cv::Matx33d homographyOf(const double* x)
{
    // The ninth element is fixed at 1, because a homography is defined up to scale. That leaves
    // eight free parameters.
    return cv::Matx33d(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], 1.0);
}

cv::Point2d applyH(const cv::Matx33d& H, double i, double j)
{
    const double w = H(2, 0) * i + H(2, 1) * j + H(2, 2);
    return cv::Point2d((H(0, 0) * i + H(0, 1) * j + H(0, 2)) / w, (H(1, 0) * i + H(1, 1) * j + H(1, 2)) / w);
}

// SMIA TV distortion 100 (A - B) / B of the points AT: the outermost rows
// above and below row 0 that hold the centre column's point and miss fewer
// than four of row 0's points, their heights at column 0 (B) and at the
// outermost columns present in both (A, the mean of the two sides).
bool smiaOfLattice(const Lattice& at, double* tv)
{
    const DistortPerspectiveFit::Frame f = DistortPerspectiveFit::smiaFrame(at);
    const int top = f.top, bottom = f.bottom, left = f.left, right = f.right;
    // Row and column 0 belong to the centre, so 0 serves as the mark for "none found" on that
    // side.
    if (top == 0 || bottom == 0 || left == 0 || right == 0)
        return false;
    // The lookup throws for an absent point, but the frame guarantees these: both rows hold column
    // 0, and the left and right columns occur in both rows.
    auto y = [&at](int i, int j) { return at.at(std::make_pair(i, j)).y; };
    // Picture y grows downwards, so the height is positive for an upright lattice. With B = 400
    // and A = 404 the distortion is 1 percent.
    const double B = y(0, bottom) - y(0, top);
    if (!(B > 0.0))
        return false;
    const double A = 0.5 * ((y(left, bottom) - y(left, top)) + (y(right, bottom) - y(right, top)));
    *tv = 100.0 * (A - B) / B;
    return true;
}

// Residuals U(q) - H(l) (normalised units) and their Jacobian over the
// parameters X, two rows per point.
void residuals(const std::vector<cv::Point2d>& l, const std::vector<cv::Point2d>& q, const double* x, cv::Mat& e,
               cv::Mat* J)
{
    // Rows 2p and 2p + 1 hold the x and y residual of point p. Without J only the residuals are
    // computed.
    const int n = int(l.size());
    e.create(2 * n, 1, CV_64F);
    if (J)
        J->create(2 * n, kParams, CV_64F);
    for (int p = 0; p < n; ++p) {
        const double i = l[size_t(p)].x, j = l[size_t(p)].y;
        const double n1 = x[0] * i + x[1] * j + x[2], n2 = x[3] * i + x[4] * j + x[5];
        const double w = x[6] * i + x[7] * j + 1.0;
        const cv::Point2d& qq = q[size_t(p)];
        const double r2 = qq.x * qq.x + qq.y * qq.y, r4 = r2 * r2;
        // The lens factor multiplies the measured point, so the model runs from measured to ideal
        // and is linear in k1 and k2. That is why their derivatives below are plain powers of the
        // radius.
        const double s = 1.0 + x[8] * r2 + x[9] * r4;
        e.at<double>(2 * p, 0) = qq.x * s - n1 / w;
        e.at<double>(2 * p + 1, 0) = qq.y * s - n2 / w;
        if (!J)
            continue;
        double* a = J->ptr<double>(2 * p);
        double* b = J->ptr<double>(2 * p + 1);
        std::fill(a, a + kParams, 0.0);
        std::fill(b, b + kParams, 0.0);
        a[0] = -i / w;
        a[1] = -j / w;
        a[2] = -1.0 / w;
        b[3] = -i / w;
        b[4] = -j / w;
        b[5] = -1.0 / w;
        // The denominator depends on h31 and h32, and the derivative of -n1 / w brings in n1 /
        // w^2.
        a[6] = n1 * i / (w * w);
        a[7] = n1 * j / (w * w);
        b[6] = n2 * i / (w * w);
        b[7] = n2 * j / (w * w);
        a[8] = qq.x * r2;
        a[9] = qq.x * r4;
        b[8] = qq.y * r2;
        b[9] = qq.y * r4;
    }
}

// Levenberg-Marquardt on the joint model from X; the sum of squared
// residuals into *COST and the Jacobian at the solution into *J.
void solveJoint(const std::vector<cv::Point2d>& l, const std::vector<cv::Point2d>& q, double* x, double* cost,
                cv::Mat* J)
{
    cv::Mat e;
    // J must not be null: the steps are built from it, and fit later derives the covariance from
    // it.
    residuals(l, q, x, e, J);
    *cost = e.dot(e);
    double lambda = 1e-3;
    for (int it = 0; it < 100; ++it) {
        const cv::Mat A = J->t() * *J, g = J->t() * e;
        cv::Mat damped = A.clone();
        // The damping is proportional to each diagonal element, because the parameters differ
        // widely in scale. The floor still damps a parameter the points hardly determine.
        for (int k = 0; k < kParams; ++k)
            damped.at<double>(k, k) += lambda * std::max(A.at<double>(k, k), 1e-12);
        cv::Mat delta;
        // Cholesky fails when rounding leaves the matrix not positive definite; SVD then still
        // yields a step.
        if (!cv::solve(damped, -g, delta, cv::DECOMP_CHOLESKY) && !cv::solve(damped, -g, delta, cv::DECOMP_SVD))
            break;
        double trial[kParams];
        for (int k = 0; k < kParams; ++k)
            trial[k] = x[k] + delta.at<double>(k, 0);
        cv::Mat et, Jt;
        residuals(l, q, trial, et, &Jt);
        const double trialCost = et.dot(et);
        // A step counts only when it lowers the cost. A non-finite cost, for instance from a
        // vanishing denominator, is treated like a worse one and leads to a shorter step.
        if (std::isfinite(trialCost) && trialCost < *cost) {
            const double gain = *cost - trialCost;
            std::copy(trial, trial + kParams, x);
            // Residuals and Jacobian change together with x, so on return J and cost belong to the
            // accepted parameters and not to a rejected trial.
            e = et;
            *J = Jt;
            *cost = trialCost;
            lambda = std::max(lambda / 10.0, 1e-12);
            if (gain < 1e-14 * *cost || gain < 1e-30)
                break;
        } else {
            lambda *= 10.0;
            if (lambda > 1e12)
                break;
        }
    }
}

} // namespace

DistortPerspectiveFit::Frame DistortPerspectiveFit::smiaFrame(const std::map<std::pair<int, int>, cv::Point2d>& at)
{
    std::map<int, int> rowCount;
    for (const auto& e : at)
        ++rowCount[e.first.second];
    auto has = [&at](int i, int j) { return at.count(std::make_pair(i, j)) != 0; };
    // A missing row 0 is entered with a count of 0 by this access.
    const int full = rowCount[0];
    auto outermost = [&](int dir) {
        int best = 0;
        // Multiplying by dir lets one comparison search both ways. With 15 points in row 0, a row
        // of 12 qualifies and a row of 11 does not; having four or more points too many also
        // excludes a row.
        for (const auto& r : rowCount)
            if (r.first * dir > best * dir && std::abs(r.second - full) < 4 && has(0, r.first))
                best = r.first;
        return best;
    };
    Frame f;
    f.top = outermost(-1);
    f.bottom = outermost(1);
    for (const auto& e : at) {
        const int i = e.first.first;
        // Columns count only when present in both rows, so that each side has a complete height.
        if (has(i, f.top) && has(i, f.bottom)) {
            f.left = std::min(f.left, i);
            f.right = std::max(f.right, i);
        }
    }
    return f;
}

cv::Point2d DistortPerspectiveFit::undistort(const cv::Point2d& q, double k1, double k2)
{
    const double r2 = q.x * q.x + q.y * q.y;
    return q * (1.0 + k1 * r2 + k2 * r2 * r2);
}

cv::Point2d DistortPerspectiveFit::distort(const cv::Point2d& u, double k1, double k2)
{
    const double ru = std::hypot(u.x, u.y);
    if (ru == 0.0)
        return u;
    // Newton's method for rd (1 + k1 rd^2 + k2 rd^4) = ru, starting at ru. With k1 = 0.1, k2 = 0
    // and ru = 1 the first step is 0.1 / 1.3, giving rd of about 0.923.
    double rd = ru;
    for (int it = 0; it < 30; ++it) {
        const double r2 = rd * rd;
        const double f = rd * (1.0 + k1 * r2 + k2 * r2 * r2) - ru;
        const double df = 1.0 + 3.0 * k1 * r2 + 5.0 * k2 * r2 * r2;
        // Where the curve is almost flat the step would explode, so the search stops with the
        // radius reached so far.
        if (!(std::fabs(df) > 1e-9))
            break;
        const double step = f / df;
        rd -= step;
        if (std::fabs(step) < 1e-13)
            break;
    }
    return u * (rd / ru);
}

double DistortPerspectiveFit::roiRadius(const cv::Point2d& centre)
{
    auto distance = [&centre](double x, double y) { return std::hypot(x - centre.x, y - centre.y); };
    const double x0 = g_roiTopLeft.x, y0 = g_roiTopLeft.y, x1 = g_roiBottomRight.x, y1 = g_roiBottomRight.y;
    // Takes the farthest of the four corners, since the centre need not lie in the middle of the
    // region.
    return std::max(std::max(distance(x0, y0), distance(x1, y0)), std::max(distance(x1, y1), distance(x0, y1)));
}

DistortPerspectiveFit::Fit DistortPerspectiveFit::fit(const std::vector<LatticePoint>& points,
                                                      const cv::Point2d& centre, double R)
{
    Fit out;
    const int n = int(points.size());
    // Nine points give 18 equations for 10 unknowns. Below that, or without a positive radius to
    // divide by, no fit is tried.
    if (n < 9 || !(R > 0.0))
        return out;
    std::vector<cv::Point2d> l, q;
    std::vector<cv::Point2f> lf, qf;
    for (const LatticePoint& p : points) {
        l.emplace_back(p.i, p.j);
        // Dividing by R keeps the radii near 1 and makes k1 and k2 independent of the picture
        // size.
        q.push_back((p.pos - centre) / R);
        lf.emplace_back(float(p.i), float(p.j));
        qf.emplace_back(float(q.back().x), float(q.back().y));
    }
    // Start: the homography of the points as they are, no lens.
    cv::Mat H0 = cv::findHomography(lf, qf, 0);
    if (H0.empty() || !(std::fabs(H0.at<double>(2, 2)) > 1e-12))
        return out;
    // Scales the start to the form the parameters use, with the last element 1.
    H0 /= H0.at<double>(2, 2);
    double x[kParams];
    for (int k = 0; k < 8; ++k)
        x[k] = H0.at<double>(k / 3, k % 3);
    x[8] = x[9] = 0.0;

    // The joint model on every point, then again without the points it
    // leaves far off (a crossing of the background paired with the chart).
    std::vector<uchar> keep(size_t(n), 1);
    cv::Mat J;
    double cost = 0.0;
    int kept = n;
    // Each round starts from the parameters of the previous one and ends early once the selection
    // no longer changes.
    for (int round = 0; round < 5; ++round) {
        std::vector<cv::Point2d> ls, qs;
        for (int p = 0; p < n; ++p)
            if (keep[size_t(p)]) {
                ls.push_back(l[size_t(p)]);
                qs.push_back(q[size_t(p)]);
            }
        kept = int(ls.size());
        if (kept < 9)
            return out;
        solveJoint(ls, qs, x, &cost, &J);
        cv::Mat all;
        // Residuals are taken over all points, dropped ones included, so a point can return when a
        // better fit brings it close again.
        residuals(l, q, x, all, nullptr);
        std::vector<double> off(static_cast<size_t>(n));
        for (int p = 0; p < n; ++p)
            off[size_t(p)] = std::hypot(all.at<double>(2 * p, 0), all.at<double>(2 * p + 1, 0)) * R;
        std::vector<double> sorted;
        for (int p = 0; p < n; ++p)
            if (keep[size_t(p)])
                sorted.push_back(off[size_t(p)]);
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        // For normal errors 1.4826 times the median estimates the standard deviation, so the limit
        // is six of those: a median of 0.1 pixel gives about 0.89. The constant floor stops a very
        // tight fit from discarding good points.
        const double limit = std::max(kOutlierPx, 6.0 * 1.4826 * sorted[sorted.size() / 2]);
        bool changed = false;
        // Skipping entry 0 means that callers must put the centre point first in the list.
        for (int p = 1; p < n; ++p) {  // the centre point stays
            const uchar k = off[size_t(p)] <= limit ? 1 : 0;
            changed = changed || k != keep[size_t(p)];
            keep[size_t(p)] = k;
        }
        if (!changed)
            break;
    }
    out.inlier = keep;

    out.H = homographyOf(x);
    out.k1 = x[8];
    out.k2 = x[9];
    // The cost sums both axes but is divided by the number of points, so this is the rms distance
    // per point rather than per coordinate.
    out.rmsPx = std::sqrt(cost / kept) * R;
    // Ideal positions are stored for dropped points too, which keeps the list index-aligned with
    // the input, as apply expects.
    for (int p = 0; p < n; ++p)
        out.ideal.push_back(centre + applyH(out.H, l[size_t(p)].x, l[size_t(p)].y) * R);

    // Affine tangent at the lattice point the lens centre sees.
    const cv::Vec3d lc3 = out.H.inv() * cv::Vec3d(0.0, 0.0, 1.0);
    if (!(std::fabs(lc3[2]) > 1e-12))
        return out;
    const cv::Point2d lc(lc3[0] / lc3[2], lc3[1] / lc3[2]);
    const cv::Point2d h0 = applyH(out.H, lc.x, lc.y);
    const double eps = 1e-3;
    // Central differences over a thousandth of a lattice step give the local lattice vectors.
    // Together with h0 they describe the chart without perspective.
    const cv::Point2d di = (applyH(out.H, lc.x + eps, lc.y) - applyH(out.H, lc.x - eps, lc.y)) / (2.0 * eps);
    const cv::Point2d dj = (applyH(out.H, lc.x, lc.y + eps) - applyH(out.H, lc.x, lc.y - eps)) / (2.0 * eps);
    auto affine = [&](const cv::Point2d& ll) { return h0 + di * (ll.x - lc.x) + dj * (ll.y - lc.y); };
    for (int p = 0; p < n; ++p) {
        if (!keep[size_t(p)])
            continue;
        const cv::Point2d d = applyH(out.H, l[size_t(p)].x, l[size_t(p)].y) - affine(l[size_t(p)]);
        // The largest gap between homography and affine lattice, in pixels, measures the tilt by
        // its effect on the points.
        out.perspectivePx = std::max(out.perspectivePx, std::hypot(d.x, d.y) * R);
    }
    if (out.perspectivePx < kTiltPx) {
        qDebug() << "perspective fit: square on, departure" << out.perspectivePx << "px";
        out.outcome = SquareOn;
        return out;
    }

    // The chart as the lens would show it square to the camera: the affine
    // lattice through the point on the lens centre, plus what the fit leaves.
    auto squareOnTv = [&](double k1, double k2, bool withResiduals, double* tv) {
        Lattice at;
        for (int p = 0; p < n; ++p) {
            if (!keep[size_t(p)])
                continue;
            // Works in undistorted coordinates first and applies the lens last, because the
            // residual being added is a difference of undistorted positions.
            cv::Point2d u = affine(l[size_t(p)]);
            if (withResiduals)
                u += undistort(q[size_t(p)], k1, k2) - applyH(out.H, l[size_t(p)].x, l[size_t(p)].y);
            at[std::make_pair(points[size_t(p)].i, points[size_t(p)].j)] = centre + distort(u, k1, k2) * R;
        }
        return smiaOfLattice(at, tv);
    };
    out.haveTv = squareOnTv(out.k1, out.k2, true, &out.tv);

    // Standard error of that figure from the spread of the fit (unknown, and
    // so not told apart, when the fit gives none).
    out.tvSigma = out.c3Sigma = std::numeric_limits<double>::infinity();
    const int dof = 2 * kept - kParams;
    cv::Mat cov;
    if (out.haveTv && dof > 0 && cv::invert(J.t() * J, cov, cv::DECOMP_SVD) > 0) {
        // The inverse of J^T J times the residual variance is the parameter covariance. Rows and
        // columns 8 and 9 belong to k1 and k2.
        cov *= cost / dof;
        const double dk = 1e-4;
        double t1p = 0, t1m = 0, t2p = 0, t2m = 0;
        // The residuals are left out here, as the derivatives need only the model's response to k1
        // and k2. One failing variation withdraws the TV figure altogether.
        if (squareOnTv(out.k1 + dk, out.k2, false, &t1p) && squareOnTv(out.k1 - dk, out.k2, false, &t1m)
            && squareOnTv(out.k1, out.k2 + dk, false, &t2p) && squareOnTv(out.k1, out.k2 - dk, false, &t2m)) {
            const double g1 = (t1p - t1m) / (2.0 * dk), g2 = (t2p - t2m) / (2.0 * dk);
            // Error propagation with the covariance term included: k1 and k2 are usually strongly
            // correlated, and leaving it out would misstate the error.
            const double var = g1 * g1 * cov.at<double>(8, 8) + 2.0 * g1 * g2 * cov.at<double>(8, 9)
                               + g2 * g2 * cov.at<double>(9, 9);
            out.tvSigma = std::sqrt(std::max(0.0, var));
            // The cubic coefficient a least-squares fit over the chart's radii
            // draws from k1 r^3 + k2 r^5: k1 + b k2.
            double s6 = 0.0, s8 = 0.0;
            for (int p = 0; p < n; ++p) {
                if (!keep[size_t(p)])
                    continue;
                const double r2 = q[size_t(p)].x * q[size_t(p)].x + q[size_t(p)].y * q[size_t(p)].y;
                s6 += r2 * r2 * r2;
                s8 += r2 * r2 * r2 * r2;
            }
            // Minimising the sum of (k1 r^3 + k2 r^5 - c r^3)^2 gives c = k1 + k2 s8 / s6. If all
            // points had r^2 = 0.5, b would be 0.5.
            const double b = s6 > 0.0 ? s8 / s6 : 0.0;
            out.c3 = out.k1 + b * out.k2;
            out.c3Sigma = std::sqrt(std::max(0.0, cov.at<double>(8, 8) + 2.0 * b * cov.at<double>(8, 9)
                                                      + b * b * cov.at<double>(9, 9)));
        } else {
            out.haveTv = false;
        }
    }
    // The cubic error is judged relative to the coefficient, with a floor so that the limit does
    // not shrink to nothing for an almost distortion-free lens. NaN fails these comparisons as
    // well.
    const bool resolved = out.haveTv && std::isfinite(out.tv) && out.rmsPx <= kRmsLimit
                          && out.tvSigma <= kTvSigmaLimit
                          && out.c3Sigma <= kC3SigmaShare * std::max(std::fabs(out.c3), kC3Floor);
    out.outcome = resolved ? Tilted : Unresolved;
    qDebug() << "perspective fit: departure" << out.perspectivePx << "px, rms" << out.rmsPx << "px, k1" << out.k1
             << "k2" << out.k2 << "TV" << out.tv << "+-" << out.tvSigma << "c3" << out.c3 << "+-" << out.c3Sigma
             << "outcome" << int(out.outcome);
    return out;
}

DistortPerspectiveFit::Outcome DistortPerspectiveFit::apply(const std::vector<cv::Point2i>& lattice,
                                                            std::vector<CvScalar>& matches, const cv::Point2d& centre,
                                                            double R, float* tv)
{
    // Entry k of both lists must describe the same point. Lists of unequal length cannot be
    // paired, and the matches stay as they are.
    if (lattice.size() != matches.size())
        return SquareOn;
    std::vector<LatticePoint> points;
    for (size_t k = 0; k < matches.size(); ++k) {
        LatticePoint p;
        p.i = lattice[k].x;
        p.j = lattice[k].y;
        p.pos = cv::Point2d(matches[k].val[0], matches[k].val[1]);
        points.push_back(p);
    }
    const Fit f = fit(points, centre, R);
    // Neither the matches nor *tv are touched unless the tilt was resolved.
    if (f.outcome != Tilted)
        return f.outcome;
    // Points the fit left far off are no part of the chart.
    std::vector<CvScalar> kept;
    for (size_t k = 0; k < matches.size(); ++k) {
        if (!f.inlier[k])
            continue;
        // The first two values keep the measured position; the next two are replaced by the ideal
        // position under the tilted homography.
        CvScalar m = matches[k];
        m.val[2] = f.ideal[k].x;
        m.val[3] = f.ideal[k].y;
        kept.push_back(m);
    }
    // The list can become shorter here while LATTICE keeps its length, so the two may no longer be
    // paired by index afterwards.
    matches.swap(kept);
    if (tv)
        *tv = float(f.tv);
    return Tilted;
}
