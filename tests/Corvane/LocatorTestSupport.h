#pragma once
// Shared by the locator tests: simulated photographs written to scratch
// files, and checks of located features against the chart's true geometry.
#include "ChartLayout.h"
#include "ChartPhotograph.h"
#include "SPatchesInfo.h"
#include <QString>
#include <QTemporaryDir>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace locatortest {

struct Case {
    std::string name;
    ChartPhotograph::Conditions cond;
};

inline ChartPhotograph::Conditions conditions(int w, int h)
{
    ChartPhotograph::Conditions c;
    c.width = w;
    c.height = h;
    return c;
}

// The photograph conditions every locator must cope with.
inline std::vector<Case> photographCases()
{
    std::vector<Case> cases;
    auto add = [&](const std::string& n, ChartPhotograph::Conditions c) { cases.push_back({n, c}); };
    ChartPhotograph::Conditions c;
    c = conditions(1200, 900); add("1MP clean", c);
    c = conditions(1600, 1200); c.rotationDeg = 5; c.blurSigma = 1.0; add("2MP rotated +5", c);
    c = conditions(1600, 1200); c.rotationDeg = -5; c.noiseSigma = 4; add("2MP rotated -5 noisy", c);
    c = conditions(2400, 1800); c.tiltXDeg = 4; c.tiltYDeg = -4; c.rotationDeg = 2; add("4MP tilted", c);
    c = conditions(2400, 1600); c.k = 0.06; c.chartFraction = 0.75; add("4MP barrel", c);
    c = conditions(2400, 1600); c.k = -0.05; c.chartFraction = 0.75; add("4MP pincushion", c);
    c = conditions(3000, 2000); c.blurSigma = 2.5; c.noiseSigma = 3; c.jpegQuality = 70; add("6MP blurred jpeg", c);
    c = conditions(3000, 2000); c.lightGradient = 0.5; c.vignetting = 0.35; c.noiseSigma = 2; add("6MP uneven light", c);
    c = conditions(3000, 2250); c.noiseSigma = 8; c.jpegQuality = 85; c.rotationDeg = 1.5; add("7MP heavy noise", c);
    c = conditions(6000, 4000); c.rotationDeg = -3; c.tiltYDeg = 3; c.k = 0.04; c.blurSigma = 1.5;
    c.noiseSigma = 3; c.jpegQuality = 90; c.lightGradient = -0.3; add("24MP combined", c);
    return cases;
}

// Writes the photograph into DIR; returns its path (empty on failure).
inline QString writePhoto(const QTemporaryDir& dir, const ChartPhotograph& photo, const QString& name)
{
    const QString path = dir.filePath(name);
    return photo.write(path) ? path : QString();
}

inline double dist(const cv::Point2d& a, const cv::Point2d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Distance of point p from the segment a-b.
inline double segmentDistance(const cv::Point2d& p, const cv::Point2d& a, const cv::Point2d& b)
{
    const cv::Point2d d = b - a;
    double t = (p - a).dot(d) / d.dot(d);
    t = std::max(0.0, std::min(1.0, t));
    return dist(p, a + d * t);
}

// A chart line (a-b in chart units) as it appears in the photograph: a dense
// polyline of N + 1 mapped points.
inline std::vector<cv::Point2d> mappedCurve(const ChartPhotograph& photo, const cv::Point2d& a, const cv::Point2d& b,
                                            int n = 400)
{
    std::vector<cv::Point2d> curve;
    curve.reserve(size_t(n + 1));
    for (int i = 0; i <= n; ++i)
        curve.push_back(photo.map(a + (b - a) * (double(i) / n)));
    return curve;
}

// Distance of p from a mapped chart line.
inline double curveDistance(const std::vector<cv::Point2d>& curve, const cv::Point2d& p)
{
    double best = 1e30;
    for (size_t i = 1; i < curve.size(); ++i)
        best = std::min(best, segmentDistance(p, curve[i - 1], curve[i]));
    return best;
}

// Checks that an edge region contains its true edge with room on both
// sides: the edge (chart corners ca-cb of a square) crosses the region along
// its long side, at least `margin` of the short side from both long borders,
// and the region stays off the square's corners. Returns an empty string or
// the reason.
inline std::string checkEdgeRegion(const ChartPhotograph& photo, const cv::Rect& r, const cv::Point2d& ca,
                                   const cv::Point2d& cb, bool vertical, double margin = 0.2)
{
    if (r.width < 6 || r.height < 6)
        return "region too small";
    const cv::Point2d pa = photo.map(ca), pb = photo.map(cb);
    // The corners must lie outside the region, beyond its ends.
    const cv::Rect2d rd(r.x - 0.5, r.y - 0.5, r.width, r.height);
    if (rd.contains(pa) || rd.contains(pb))
        return "region holds a corner";
    const std::vector<cv::Point2d> curve = mappedCurve(photo, ca, cb);
    const int n = 50;
    for (int i = 0; i <= n; ++i) {
        const double along = vertical ? rd.y + rd.height * i / n : rd.x + rd.width * i / n;
        // Crossing of the edge curve with this row (column) of the region.
        const cv::Point2d* q = &curve.front();
        for (const cv::Point2d& c : curve)
            if (std::abs((vertical ? c.y : c.x) - along) < std::abs((vertical ? q->y : q->x) - along))
                q = &c;
        const double across = vertical ? q->x : q->y;
        const double lo = vertical ? rd.x : rd.y, size = vertical ? rd.width : rd.height;
        if (across < lo + margin * size || across > lo + (1 - margin) * size)
            return "edge too close to the border of the region";
    }
    return std::string();
}

// Corners (numbered as by ChartLayout::Square::corner) at the two ends of
// each edge of SPatchesInfo::rects.
const int kEdgeEnds[SPatchesInfo::EdgeCount][2] = {{3, 0}, {1, 2}, {0, 1}, {2, 3}};

// checkEdgeRegion for edge E of the photographed chart's square SQ.
inline std::string checkSquareEdge(const ChartPhotograph& photo, const ChartLayout::Square& sq, const cv::Rect& r, int e)
{
    const double angle = photo.layout().squareAngle;
    return checkEdgeRegion(photo, r, sq.corner(kEdgeEnds[e][0], angle), sq.corner(kEdgeEnds[e][1], angle), e < 2);
}

// The layout's square of a group (grid row) and index (column); null when none.
inline const ChartLayout::Square* layoutSquare(const ChartLayout& l, int group, int index)
{
    for (const ChartLayout::Square& s : l.squares)
        if (s.group == group && s.index == index)
            return &s;
    return nullptr;
}

} // namespace locatortest
