#include "color/ColorChartLattice.h"

#include <QCoreApplication>
#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <utility>

namespace {

// Neighbouring patches of one chart: centres one pitch apart along a side,
// the pitch between 1 and 2 side lengths, at most this far across the side
// (in side lengths), sides turned by at most kMaxTurnDeg against each other
// and side lengths within a factor of kMaxSizeRatio.
const double kMinPitch = 1.0, kMaxPitch = 2.0, kMaxAcross = 0.3;
const double kMaxTurnDeg = 12.0, kMaxSizeRatio = 1.4;
// A candidate belongs to a lattice point when its centre lies within this
// fraction of a pitch of it.
const double kMaxResidual = 0.25;

struct Candidate
{
    cv::Point2d centre;
    cv::Point2d side[2];   // the two side vectors, full length
    double size = 0;       // square root of the area
};

Candidate candidateOf(const cv::RotatedRect& box)
{
    const double a = box.angle * CV_PI / 180.0;
    Candidate k;
    k.centre = box.center;
    k.side[0] = cv::Point2d(std::cos(a), std::sin(a)) * static_cast<double>(box.size.width);
    k.side[1] = cv::Point2d(-std::sin(a), std::cos(a)) * static_cast<double>(box.size.height);
    k.size = std::sqrt(static_cast<double>(box.size.width) * box.size.height);
    return k;
}

double cross(const cv::Point2d& a, const cv::Point2d& b)
{
    return a.x * b.y - a.y * b.x;
}

// D = A * E0 + B * E1; false when E0 and E1 are parallel.
bool solve(const cv::Point2d& e0, const cv::Point2d& e1, const cv::Point2d& d, double& a, double& b)
{
    const double det = cross(e0, e1);
    if (!(std::fabs(det) > 1e-9))
        return false;
    a = cross(d, e1) / det;
    b = cross(e0, d) / det;
    return std::isfinite(a) && std::isfinite(b);
}

// Angle between two directions modulo a right angle, degrees (0 to 45).
double turnBetween(const cv::Point2d& p, const cv::Point2d& q)
{
    const double d = std::fmod(std::fabs(std::atan2(p.y, p.x) - std::atan2(q.y, q.x)) * 180.0 / CV_PI, 90.0);
    return std::min(d, 90.0 - d);
}

// The side of K (either sign) that points most nearly along AXIS.
cv::Point2d sideAlong(const Candidate& k, const cv::Point2d& axis)
{
    cv::Point2d best = k.side[0];
    double bestCos = -2;
    for (const cv::Point2d& s : {k.side[0], -k.side[0], k.side[1], -k.side[1]}) {
        const double c = s.dot(axis) / (std::hypot(s.x, s.y) * std::hypot(axis.x, axis.y));
        if (c > bestCos) {
            bestCos = c;
            best = s;
        }
    }
    return best;
}

// D, the offset from K to another candidate, is one pitch along a side of K.
bool oneStep(const Candidate& k, const cv::Point2d& d)
{
    double a = 0, b = 0;
    if (!solve(k.side[0], k.side[1], d, a, b))
        return false;
    a = std::fabs(a);
    b = std::fabs(b);
    return (a >= kMinPitch && a < kMaxPitch && b < kMaxAcross) || (b >= kMinPitch && b < kMaxPitch && a < kMaxAcross);
}

cv::Point2d apply(const cv::Matx33d& h, double x, double y)
{
    const cv::Vec3d v = h * cv::Vec3d(x, y, 1.0);
    return cv::Point2d(v[0] / v[2], v[1] / v[2]);
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

using Cell = std::pair<int, int>;   // lattice point (u, v)

// A perspective map from lattice points to the photograph and the candidate
// that sits on each lattice point.
struct LatticeFit
{
    cv::Matx33d toImage;
    std::map<Cell, int> boxOf;
};

// The rows x cols window of lattice points placed on a fit: columns along u
// unless ALONGV, starting at (U0, V0).
struct Window
{
    bool alongV = false;
    int u0 = 0, v0 = 0;
    int count = 0;       // lattice points with a candidate inside the window
    bool spans = false;  // candidates reach all four sides of the window
};

bool fitHomography(const std::map<Cell, int>& cells, const std::vector<Candidate>& cand, int method, double tolerance,
                   cv::Matx33d& h)
{
    std::vector<cv::Point2f> src, dst;
    int umin = INT_MAX, umax = INT_MIN, vmin = INT_MAX, vmax = INT_MIN;
    for (const auto& c : cells) {
        src.emplace_back(static_cast<float>(c.first.first), static_cast<float>(c.first.second));
        dst.emplace_back(cand[static_cast<size_t>(c.second)].centre);
        umin = std::min(umin, c.first.first);
        umax = std::max(umax, c.first.first);
        vmin = std::min(vmin, c.first.second);
        vmax = std::max(vmax, c.first.second);
    }
    // Four points are the least for a perspective map; points on one line
    // fix none.
    if (src.size() < 4 || umax == umin || vmax == vmin)
        return false;
    const cv::Mat m = cv::findHomography(src, dst, method, tolerance);
    if (m.empty())
        return false;
    h = cv::Matx33d(m);
    return std::isfinite(cv::determinant(m));
}

// Every candidate that lies on a lattice point of H (and is alike the group
// in size and orientation) joins it. Of several candidates on one lattice
// point (outlines of one patch from different thresholds, or a patch and
// something lying on it) the one nearest to the point and to the group's
// size is kept.
std::map<Cell, int> candidatesOn(const cv::Matx33d& h, const std::vector<Candidate>& cand, double sizeToPitch)
{
    std::map<Cell, double> score;
    std::map<Cell, int> cells;
    const cv::Matx33d inv = h.inv();
    for (size_t k = 0; k < cand.size(); ++k) {
        const cv::Point2d q = apply(inv, cand[k].centre.x, cand[k].centre.y);
        if (!std::isfinite(q.x) || !std::isfinite(q.y) || std::fabs(q.x) > 1000 || std::fabs(q.y) > 1000)
            continue;
        const int u = static_cast<int>(std::lround(q.x)), v = static_cast<int>(std::lround(q.y));
        const cv::Point2d p = apply(h, u, v);
        const cv::Point2d du = apply(h, u + 1, v) - p, dv = apply(h, u, v + 1) - p;
        const double pitch = 0.5 * (std::hypot(du.x, du.y) + std::hypot(dv.x, dv.y));
        if (!(pitch > 0) || !std::isfinite(pitch))
            continue;
        const double res = std::hypot(cand[k].centre.x - p.x, cand[k].centre.y - p.y) / pitch;
        const double ratio = cand[k].size / pitch / sizeToPitch;
        if (!(res <= kMaxResidual) || ratio > kMaxSizeRatio || ratio < 1.0 / kMaxSizeRatio
            || turnBetween(cand[k].side[0], du) > kMaxTurnDeg)
            continue;
        const double s = res + std::fabs(std::log(ratio));
        const Cell cell(u, v);
        auto it = score.find(cell);
        if (it == score.end() || s < it->second) {
            score[cell] = s;
            cells[cell] = static_cast<int>(k);
        }
    }
    return cells;
}

// The rows x cols windows on FIT that hold at least NEED candidates and
// reach all four of their sides; BEST becomes the window with the most
// candidates (spanning or not) if it holds more than BEST already.
std::vector<Window> wholeWindows(const LatticeFit& fit, int rows, int cols, int need, Window& best)
{
    std::vector<Window> whole;
    if (fit.boxOf.empty())
        return whole;
    int umin = INT_MAX, umax = INT_MIN, vmin = INT_MAX, vmax = INT_MIN;
    for (const auto& c : fit.boxOf) {
        umin = std::min(umin, c.first.first);
        umax = std::max(umax, c.first.first);
        vmin = std::min(vmin, c.first.second);
        vmax = std::max(vmax, c.first.second);
    }
    // Occupied lattice points as a summed-area table: any window's count in
    // four look-ups, whatever the number of candidates (a tiled wall).
    cv::Mat occupied(vmax - vmin + 1, umax - umin + 1, CV_8U, cv::Scalar(0)), sum;
    for (const auto& c : fit.boxOf)
        occupied.at<uchar>(c.first.second - vmin, c.first.first - umin) = 1;
    cv::integral(occupied, sum, CV_32S);
    auto count = [&](int u0, int v0, int nu, int nv) {
        const int x0 = std::max(u0 - umin, 0), x1 = std::min(u0 + nu - umin, occupied.cols);
        const int y0 = std::max(v0 - vmin, 0), y1 = std::min(v0 + nv - vmin, occupied.rows);
        if (x1 <= x0 || y1 <= y0)
            return 0;
        return sum.at<int>(y1, x1) - sum.at<int>(y0, x1) - sum.at<int>(y1, x0) + sum.at<int>(y0, x0);
    };
    for (bool alongV : {false, true}) {
        const int spanU = alongV ? rows : cols, spanV = alongV ? cols : rows;
        for (int u0 = umin - spanU + 1; u0 <= umax; ++u0)
            for (int v0 = vmin - spanV + 1; v0 <= vmax; ++v0) {
                Window w;
                w.alongV = alongV;
                w.u0 = u0;
                w.v0 = v0;
                w.count = count(u0, v0, spanU, spanV);
                if (w.count < std::min(need, best.count))
                    continue;
                w.spans = count(u0, v0, 1, spanV) > 0 && count(u0 + spanU - 1, v0, 1, spanV) > 0
                    && count(u0, v0, spanU, 1) > 0 && count(u0, v0 + spanV - 1, spanU, 1) > 0;
                if (w.count > best.count || (w.count == best.count && w.spans && !best.spans))
                    best = w;
                if (w.spans && w.count >= need)
                    whole.push_back(w);
            }
    }
    return whole;
}

} // namespace

ColorChartLattice::ColorChartLattice(int rows, int cols)
    : m_rows(rows), m_cols(cols), m_cell(static_cast<size_t>(std::max(rows * cols, 0)), -1)
{
}

cv::Point2d ColorChartLattice::centre(int row, int col) const
{
    return apply(m_toImage, col, row);
}

void ColorChartLattice::turn()
{
    m_toImage = m_toImage * cv::Matx33d(-1, 0, m_cols - 1, 0, -1, m_rows - 1, 0, 0, 1);
    std::reverse(m_cell.begin(), m_cell.end());
}

int ColorChartLattice::covered() const
{
    return static_cast<int>(std::count_if(m_cell.begin(), m_cell.end(), [](int b) { return b >= 0; }));
}

bool ColorChartLattice::fit(const std::vector<cv::RotatedRect>& boxes)
{
    const int R = m_rows, C = m_cols;
    std::fill(m_cell.begin(), m_cell.end(), -1);
    m_options.clear();
    m_why.clear();
    m_reason.clear();
    const size_t n = boxes.size();
    std::vector<Candidate> cand;
    cand.reserve(n);
    for (const cv::RotatedRect& b : boxes)
        cand.push_back(candidateOf(b));

    // 1. Links between neighbouring patches.
    std::vector<std::vector<size_t> > links(n);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            const Candidate &p = cand[i], &q = cand[j];
            if (!(p.size > 0) || !(q.size > 0) || q.size > kMaxSizeRatio * p.size || p.size > kMaxSizeRatio * q.size)
                continue;
            const cv::Point2d d = q.centre - p.centre;
            const double reach = 1.5 * kMaxPitch * std::max(p.size, q.size);
            if (d.dot(d) > reach * reach || turnBetween(p.side[0], q.side[0]) > kMaxTurnDeg)
                continue;
            // One pitch along a side, seen from either patch (a card over a
            // patch is larger than the patches and reaches further).
            if (oneStep(p, d) && oneStep(q, -d)) {
                links[i].push_back(j);
                links[j].push_back(i);
            }
        }

    // 2. Each linked group on integer lattice coordinates, walking from
    // neighbour to neighbour along the sides of the patch walked from.
    std::vector<int> group(n, -1);
    std::vector<cv::Point> coord(n);
    std::vector<cv::Point2d> axisU(n), axisV(n);
    Window bestW;                                         // most candidates of all groups
    std::vector<LatticeFit> fits;
    std::vector<std::pair<size_t, Window> > whole;        // windows of a fit that make a whole lattice
    const int need = std::max(4, (R * C + 1) / 2);
    size_t largest = 0;
    for (size_t s = 0; s < n; ++s) {
        if (group[s] >= 0 || links[s].empty())
            continue;
        std::vector<size_t> members{s};
        group[s] = static_cast<int>(s);
        coord[s] = cv::Point(0, 0);
        axisU[s] = cand[s].side[0];
        axisV[s] = cand[s].side[1];
        std::deque<size_t> queue{s};
        while (!queue.empty()) {
            const size_t i = queue.front();
            queue.pop_front();
            for (size_t j : links[i]) {
                if (group[j] >= 0)
                    continue;
                double a = 0, b = 0;
                if (!solve(axisU[i], axisV[i], cand[j].centre - cand[i].centre, a, b))
                    continue;
                const cv::Point step = std::fabs(a) > std::fabs(b) ? cv::Point(a > 0 ? 1 : -1, 0)
                                                                    : cv::Point(0, b > 0 ? 1 : -1);
                coord[j] = coord[i] + step;
                axisU[j] = sideAlong(cand[j], axisU[i]);
                axisV[j] = sideAlong(cand[j], axisV[i]);
                group[j] = static_cast<int>(s);
                members.push_back(j);
                queue.push_back(j);
            }
        }
        largest = std::max(largest, members.size());
        if (members.size() < 4)
            continue;

        // 3. A perspective map fitted to the group with outliers rejected,
        // then every candidate on its lattice points, fitted again.
        std::map<Cell, int> cells;
        std::vector<double> sizes;
        for (size_t i : members) {
            cells[Cell(coord[i].x, coord[i].y)] = static_cast<int>(i);   // the first of a doubly placed point is enough
            sizes.push_back(cand[i].size);
        }
        LatticeFit fit;
        if (!fitHomography(cells, cand, cv::RANSAC, 0.2 * median(sizes), fit.toImage))
            continue;
        std::vector<double> ratios;
        for (const auto& c : cells) {
            const cv::Point2d p = apply(fit.toImage, c.first.first, c.first.second);
            const cv::Point2d du = apply(fit.toImage, c.first.first + 1, c.first.second) - p;
            const cv::Point2d dv = apply(fit.toImage, c.first.first, c.first.second + 1) - p;
            ratios.push_back(cand[static_cast<size_t>(c.second)].size
                             / (0.5 * (std::hypot(du.x, du.y) + std::hypot(dv.x, dv.y))));
        }
        const double sizeToPitch = median(ratios);
        if (!(sizeToPitch > 0) || !std::isfinite(sizeToPitch))
            continue;
        for (int pass = 0; pass < 3; ++pass) {
            std::map<Cell, int> on = candidatesOn(fit.toImage, cand, sizeToPitch);
            cv::Matx33d h;
            if (!fitHomography(on, cand, 0, 0, h))
                break;
            fit.toImage = h;
            fit.boxOf = std::move(on);
        }
        if (fit.boxOf.empty())
            continue;
        for (const Window& w : wholeWindows(fit, R, C, need, bestW))
            whole.emplace_back(fits.size(), w);
        fits.push_back(std::move(fit));
    }

    char text[200];
    if (bestW.count < need) {
        std::snprintf(text, sizeof text,
                      "no colour chart: %d candidate patches, the largest group of aligned ones has %d, "
                      "the best %d x %d lattice holds %d",
                      static_cast<int>(n), static_cast<int>(largest), R, C, bestW.count);
        m_why = text;
        m_reason = QCoreApplication::translate("ColorChartLattice",
                                               "No colour chart: %1 candidate patches, the largest group of aligned "
                                               "ones has %2, the best %3 x %4 lattice holds %5.")
                       .arg(static_cast<int>(n))
                       .arg(static_cast<int>(largest))
                       .arg(R)
                       .arg(C)
                       .arg(bestW.count);
        return false;
    }
    if (whole.empty()) {
        std::snprintf(text, sizeof text,
                      "only part of the colour chart is in view: %d of its %d patches, not reaching all four sides",
                      bestW.count, R * C);
        m_why = text;
        m_reason = QCoreApplication::translate("ColorChartLattice",
                                               "Only part of the colour chart is in view: %1 of its %2 patches, not "
                                               "reaching all four sides.")
                       .arg(bestW.count)
                       .arg(R * C);
        return false;
    }
    std::stable_sort(whole.begin(), whole.end(), [](const std::pair<size_t, Window>& a,
                                                    const std::pair<size_t, Window>& b) {
        return a.second.count > b.second.count;
    });

    // 4. Chart coordinates: columns along the window's long side. Windows
    // of different groups that pick the same candidates are one option.
    const size_t kMaxOptions = 64;
    for (const auto& option : whole) {
        if (m_options.size() >= kMaxOptions)
            break;
        const LatticeFit& fit = fits[option.first];
        const Window& w = option.second;
        cv::Matx33d chart = w.alongV ? cv::Matx33d(0, 1, w.u0, 1, 0, w.v0, 0, 0, 1)
                                     : cv::Matx33d(1, 0, w.u0, 0, 1, w.v0, 0, 0, 1);
        Option o;
        o.toImage = fit.toImage * chart;
        const double rc = (R - 1) / 2.0, cc = (C - 1) / 2.0;
        const cv::Point2d mid = apply(o.toImage, cc, rc);
        if (cross(apply(o.toImage, cc + 1, rc) - mid, apply(o.toImage, cc, rc + 1) - mid) < 0) {
            chart = chart * cv::Matx33d(1, 0, 0, 0, -1, R - 1, 0, 0, 1);   // rows the other way: no mirror image
            o.toImage = fit.toImage * chart;
        }
        o.cell.assign(static_cast<size_t>(R * C), -1);
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c) {
                const cv::Vec3d uv = chart * cv::Vec3d(c, r, 1);
                const auto it = fit.boxOf.find(
                    Cell(static_cast<int>(std::lround(uv[0])), static_cast<int>(std::lround(uv[1]))));
                if (it != fit.boxOf.end())
                    o.cell[static_cast<size_t>(r * C + c)] = it->second;
            }
        std::vector<int> picked = o.cell;
        std::sort(picked.begin(), picked.end());
        const bool seen = std::any_of(m_options.begin(), m_options.end(), [&picked](const Option& other) {
            std::vector<int> p = other.cell;
            std::sort(p.begin(), p.end());
            return p == picked;
        });
        if (!seen)
            m_options.push_back(std::move(o));
    }
    useOption(0);
    return true;
}

void ColorChartLattice::useOption(size_t index)
{
    m_toImage = m_options[index].toImage;
    m_cell = m_options[index].cell;
}
