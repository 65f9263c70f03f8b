#include "DistortGridAlg.h"

#include "CommonFunc.h"
#include "CommonSekaFunc.h"
#include "../DistortCoefFit.h"
#include "../DistortState.h"
#include "Notifier.h"

#include <QDebug>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// City-block reach from a crossing mark to its sub-pixel centre: the mask
// merges marks over windows of eight pixels.
const double kCentreReach = 8.0;
// Mask value of a second mark of a crossing already walked.
const uchar kDoubleMark = 253;

int l1(int x0, int y0, int x1, int y1)
{
    return std::abs(x0 - x1) + std::abs(y0 - y1);
}

bool samePoint(const CvPoint& a, const CvPoint& b)
{
    return a.x == b.x && a.y == b.y;
}

// Deviation of an ideal point from its traced crossing.
struct Deviation
{
    float px, py;  // ideal point
    float dx, dy;  // ideal - traced
};

// One walked row of the matching.
struct RowSummary
{
    int leftCount = 0;
    int rightCount = 0;
    cv::Point2f rowPoint;
    CvPoint lastLeft = {0, 0};
    CvPoint lastRight = {0, 0};
};

void pushPoint(CvSeq* seq, int x, int y)
{
    if (!seq)
        return;
    CvPoint p = cvPoint(x, y);
    cvSeqPush(seq, &p);
}

// Slope of the line fitted through the marks of the band of half width
// HALFWIDTH around the centre row (ALONGROWS, at row CENTRE) or the centre
// column (at column CENTRE). The points are taken as (along, across), walking
// along the band. An empty band is reported, sets g_axisQuit and gives false.
bool bandSlope(const cv::Mat& mask, bool alongRows, int centre, float halfWidth, float* slope)
{
    const int alongSize = alongRows ? mask.cols : mask.rows;
    const int acrossSize = alongRows ? mask.rows : mask.cols;
    const int lo = int(centre - halfWidth), hi = int(centre + halfWidth);
    std::vector<cv::Point_<float> > pts;
    for (int u = 0; u < alongSize; ++u) {
        for (int v = lo; v < hi; ++v) {
            if (v < 0 || v >= acrossSize)
                continue;
            const uchar value = alongRows ? mask.at<uchar>(v, u) : mask.at<uchar>(u, v);
            if (value == 255)
                pts.emplace_back(float(u), float(v));
        }
    }
    qDebug() << (alongRows ? "AxisRotateMod:t_rowc.size() " : "AxisRotateMod:t_colc.size() ") << int(pts.size());
    if (pts.empty()) {
        notifier()->message(Notifier::Information,
                            alongRows ? QStringLiteral("Didn't find chessboard row = 0")
                                      : QStringLiteral("Didn't find chessboard col = 0"),
                            QStringLiteral("  Press OK to quit"));
        g_axisQuit = 1;
        return false;
    }
    *slope = polyfitorgingry(pts, 1).at<float>(1, 0);
    return true;
}

// The sub-pixel centre nearest the mark (x, y) within kCentreReach, or the
// mark itself.
cv::Point2d subPixelOf(const CvSeq* centres, int x, int y)
{
    cv::Point2d best(x, y);
    double bestD = kCentreReach;
    for (int k = 0; centres && k < centres->total; ++k) {
        const CvPoint2D32f* p = reinterpret_cast<const CvPoint2D32f*>(cvGetSeqElem(centres, k));
        const double dd = std::fabs(p->x - x) + std::fabs(p->y - y);
        if (dd <= bestD) {
            bestD = dd;
            best = cv::Point2d(p->x, p->y);
        }
    }
    return best;
}

// Positions along one central line (ALONGX: the row band around CY, else the
// column band around CX) of the crossings walked out from the centre, with
// their index; each next crossing lies 0.6 to 1.4 of the last spacing
// further out, closer ones are doubles and skipped, a larger gap ends the walk.
std::vector<std::pair<int, double> > centralLine(const cv::Mat& mask, bool alongX, int cx, int cy, float step,
                                                 float halfWidth, const CvSeq* centres)
{
    std::vector<cv::Point2d> marks;
    for (int y = 0; y < mask.rows; ++y) {
        const uchar* row = mask.ptr<uchar>(y);
        for (int x = 0; x < mask.cols; ++x) {
            if (row[x] != 255)
                continue;
            if (alongX ? std::fabs(float(y - cy)) < halfWidth : std::fabs(float(x - cx)) < halfWidth)
                marks.push_back(subPixelOf(centres, x, y));
        }
    }
    const cv::Point2d c0 = subPixelOf(centres, cx, cy);
    auto along = [alongX](const cv::Point2d& p) { return alongX ? p.x : p.y; };
    std::vector<std::pair<int, double> > line{{0, along(c0)}};
    for (int s = -1; s <= 1; s += 2) {
        std::vector<double> side;
        for (const cv::Point2d& p : marks)
            if ((along(p) - along(c0)) * s > 0.0)
                side.push_back(along(p));
        std::sort(side.begin(), side.end(), [s](double a, double b) { return a * s < b * s; });
        double last = along(c0), spacing = std::fabs(step);
        int index = 0;
        for (double v : side) {
            const double gap = std::fabs(v - last);
            if (gap < 0.6 * spacing)
                continue;
            if (gap > 1.4 * spacing)
                break;
            spacing = gap;
            last = v;
            line.emplace_back(s * ++index, v);
        }
    }
    return line;
}

// The ideal grid of a matching: the centre crossing, the step vectors
// (|a|, b along a row, c, |d| along a column) and the bands around the
// centre row and column that the walks search.
struct IdealGrid
{
    int rows = 0, cols = 0;      // of the crossing mask
    int cx = 0, cy = 0;          // centre crossing mark
    float a = 0, b = 0, c = 0, d = 0;
    // The ideal grid starts here: the centre crossing's sub-pixel centre,
    // or its mark without sub-pixel centres.
    cv::Point2d origin;
    const CvSeq* centres = nullptr;  // sub-pixel centres (CvPoint2D32f), or none
    int rowLo = 0, rowHi = 0;    // rows of the band around the centre row
    int colLo = 0, colHi = 0;    // columns of the band around the centre column
};

IdealGrid idealGridOf(const cv::Mat& mask, int cx, int cy, CvPoint2D32f horStep, CvPoint2D32f verStep,
                      const CvSeq* centres)
{
    IdealGrid g;
    g.rows = mask.rows;
    g.cols = mask.cols;
    g.cx = cx;
    g.cy = cy;
    g.a = std::fabs(horStep.x);
    g.b = horStep.y;
    g.c = verStep.x;
    g.d = std::fabs(verStep.y);
    g.origin = centres ? subPixelOf(centres, cx, cy) : cv::Point2d(cx, cy);
    g.centres = centres;
    g.rowLo = std::max(0, int(cy - 2.0f * g.d / 3.0f));
    g.rowHi = std::min(g.rows, int(cy + 2.0f * g.d / 3.0f));
    g.colLo = std::max(0, int(cx - 2.0f * g.a / 3.0f));
    g.colHi = std::min(g.cols, int(cx + 2.0f * g.a / 3.0f));
    return g;
}

// The traced position of the mark (x, y): its sub-pixel centre, or the mark.
cv::Point2d tracedOf(const IdealGrid& g, int x, int y)
{
    return g.centres ? subPixelOf(g.centres, x, y) : cv::Point2d(x, y);
}

// Where a matching writes: the crossing mask (a paired mark becomes 254), the
// ideal-point sequence and the match list.
struct MatchSink
{
    cv::Mat& mask;
    CvSeq* stdSeq;
    std::vector<CvScalar>* matches;
};

// One walk out from the centre along the centre row or column.
struct LineWalk
{
    std::vector<cv::Point2f> points;  // ideal point of every step
    std::vector<Deviation> deviations;  // of the paired steps (rows only)
    int lastStep = 0;                 // steps counted out from the centre
};

// Walks out from the centre along its row (HORIZONTAL) or its column in
// direction S: each mark met in the band around that line is paired with the
// next ideal grid point, one step further out. With sub-pixel centres the
// walk counts the steps a crossing lies beyond the one before (the last
// spacing as the measure): a crossing missing from the line leaves its ideal
// point out instead of shifting every one beyond it, and a second mark closer
// than half a spacing is the same crossing again, neither counted nor paired.
LineWalk walkCentreLine(const IdealGrid& g, bool horizontal, int s, MatchSink& sink)
{
    LineWalk walk;
    cv::Mat& mask = sink.mask;
    const float stepX = horizontal ? g.a : g.c, stepY = horizontal ? g.b : g.d;
    const int start = horizontal ? g.cx : g.cy, end = horizontal ? g.cols : g.rows;
    const int lo = horizontal ? g.rowLo : g.colLo, hi = horizontal ? g.rowHi : g.colHi;
    int k = 0;
    double prevAlong = horizontal ? g.origin.x : g.origin.y;
    double spacing = horizontal ? double(g.a) : double(g.d);
    for (int u = start + s; u >= 0 && u < end; u += s) {
        for (int v = lo; v < hi; ++v) {
            const int x = horizontal ? u : v, y = horizontal ? v : u;
            if (mask.at<uchar>(y, x) != 255)
                continue;
            if (g.centres && spacing > 0.0) {
                const cv::Point2d t = tracedOf(g, x, y);
                const double gap = std::fabs((horizontal ? t.x : t.y) - prevAlong);
                if (gap < 0.5 * spacing) {
                    mask.at<uchar>(y, x) = kDoubleMark;
                    continue;
                }
                const int steps = std::max(1, int(std::lround(gap / spacing)));
                k += steps;
                spacing = gap / steps;
                prevAlong = horizontal ? t.x : t.y;
            } else {
                ++k;
            }
            const float px = float(g.origin.x) + float(s * k) * stepX;
            const float py = float(g.origin.y) + float(s * k) * stepY;
            const int ix = int(px), iy = int(py);
            pushPoint(sink.stdSeq, ix, iy);
            walk.points.push_back(g.centres ? cv::Point2f(px, py) : cv::Point2f(float(ix), float(iy)));
            if (ix >= 0 && ix < g.cols && iy >= 0 && iy < g.rows) {
                mask.at<uchar>(y, x) = 254;
                const cv::Point2d t = tracedOf(g, x, y);
                if (g.centres)
                    sink.matches->push_back(cvScalar(t.x, t.y, px, py));
                else
                    sink.matches->push_back(cvScalar(x, y, ix, iy));
                if (horizontal)
                    walk.deviations.push_back({px, py, px - float(x), py - float(y)});
            }
        }
    }
    walk.lastStep = k;
    return walk;
}

// The deviation recorded nearest (in x) to the ideal point PX; none without
// a record.
void nearestDeviation(const std::vector<Deviation>& ref, float px, float* devX, float* devY)
{
    *devX = 0.0f;
    *devY = 0.0f;
    if (ref.empty())
        return;
    size_t bestI = 0;
    float bestD = std::fabs(ref[0].px - px);
    for (size_t i = 1; i < ref.size(); ++i) {
        const float dd = std::fabs(ref[i].px - px);
        if (dd < bestD) {
            bestD = dd;
            bestI = i;
        }
    }
    *devX = ref[bestI].dx;
    *devY = ref[bestI].dy;
}

// One half of the row through the ideal point P: COUNT steps in direction
// SIGN, each searched in a cell around the ideal point moved by the nearest
// deviation of the row before (REF, replaced by this row's). The nearest mark
// of a cell is paired. Answers the number paired; LAST receives the last mark
// paired.
int searchHalfRow(const IdealGrid& g, const cv::Point2f& P, int count, int sign, std::vector<Deviation>& ref,
                  MatchSink& sink, CvPoint& last)
{
    cv::Mat& mask = sink.mask;
    std::vector<Deviation> fresh;
    int matched = 0;
    for (int k = 1; k <= count; ++k) {
        const float t = float(sign * k);
        const float px = float(P.x) + t * g.a;
        const float py = float(P.y) + t * g.b;
        float devX, devY;
        nearestDeviation(ref, px, &devX, &devY);
        const float ex = px - devX, ey = py - devY;
        const int x0 = std::max(0, int(ex - 0.5f * g.a)), x1 = std::min(int(ex + 0.5f * g.a), g.cols);
        const int y0 = std::max(0, int(ey - 0.5f * g.d)), y1 = std::min(int(ey + 0.5f * g.d), g.rows);
        bool found = false;
        int fx = 0, fy = 0;
        float fd = 0.0f;
        for (int x = x0; x < x1; ++x) {
            for (int y = y0; y < y1; ++y) {
                if (mask.at<uchar>(y, x) != 255)
                    continue;
                const float dist = std::fabs(float(x) - ex) + std::fabs(float(y) - ey);
                if (!found || dist < fd) {
                    found = true;
                    fd = dist;
                    fx = x;
                    fy = y;
                }
            }
        }
        if (found) {
            fresh.push_back({px, py, px - float(fx), py - float(fy)});
            const cv::Point2d tr = tracedOf(g, fx, fy);
            sink.matches->push_back(cvScalar(tr.x, tr.y, px, py));
            mask.at<uchar>(fy, fx) = 254;
            pushPoint(sink.stdSeq, int(px), int(py));
            ++matched;
            last = cvPoint(fx, fy);
        } else {
            fresh.push_back({px, py, devX, devY});
        }
    }
    ref = fresh;
    return matched;
}

// The rows through the ideal points ROWPOINTS of the centre column, in that
// order, each searched with the deviations of the row before it (the centre
// row's walks LEFT and RIGHT for the first) as far out as the centre row
// reached.
std::vector<RowSummary> walkOtherRows(const IdealGrid& g, const std::vector<cv::Point2f>& rowPoints,
                                      const LineWalk& left, const LineWalk& right, MatchSink& sink)
{
    std::vector<RowSummary> summaries;
    std::vector<Deviation> refLeft = left.deviations, refRight = right.deviations;
    for (const cv::Point2f& P : rowPoints) {
        RowSummary sum;
        sum.rowPoint = P;
        sum.leftCount = searchHalfRow(g, P, left.lastStep, -1, refLeft, sink, sum.lastLeft);
        sum.rightCount = searchHalfRow(g, P, right.lastStep, 1, refRight, sink, sum.lastRight);
        summaries.push_back(sum);
    }
    return summaries;
}

// The outermost row that paired about as many crossings (within 3) as the
// centre row holds, or none.
const RowSummary* outermostComplete(const std::vector<RowSummary>& rows, int centreRowCount)
{
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (std::abs(it->leftCount + it->rightCount - centreRowCount) < 4)
            return &*it;
    }
    return nullptr;
}

// The height of the mark (x, y): with CENTRES that of the sub-pixel centre
// nearest to it (the mark's own when none lies within reach).
double heightOf(const CvSeq* centres, int x, int y)
{
    if (!centres)
        return y;
    double best = -1.0, h = y;
    for (int k = 0; k < centres->total; ++k) {
        const CvPoint2D32f* p = reinterpret_cast<const CvPoint2D32f*>(cvGetSeqElem(centres, k));
        const double dd = std::fabs(p->x - x) + std::fabs(p->y - y);
        if (best < 0.0 || dd < best) {
            best = dd;
            h = p->y;
        }
    }
    return best >= 0.0 && best <= kCentreReach ? h : y;
}

// The traced height paired with the ideal point IDEAL, or the ideal height
// when no crossing was paired with it.
double tracedHeightAt(const std::vector<CvScalar>& matches, const CvSeq* centres, const cv::Point2f& ideal)
{
    for (const CvScalar& m : matches) {
        if (centres ? (float(m.val[2]) == ideal.x && float(m.val[3]) == ideal.y)
                    : (int(m.val[2]) == int(ideal.x) && int(m.val[3]) == int(ideal.y)))
            return centres ? m.val[1] : heightOf(centres, int(m.val[0]), int(m.val[1]));
    }
    return ideal.y;
}

// SMIA TV distortion 100 ((A1 + A2) / 2 - B) / B between the rows TOP and
// BOTTOM into TV. The centre height B is measured in the photograph, like A1
// and A2: the traced crossing paired with each row's ideal centre-column
// point (the ideal point itself only when that crossing was not found).
// Measuring it on the ideal grid would not give the SMIA figure.
// TARVO_ERROR_FAILED when B is not positive.
TARVORETURN tvDistortionOf(const RowSummary& top, const RowSummary& bottom, const std::vector<CvScalar>& matches,
                           const CvSeq* centres, float* tv)
{
    const double B = tracedHeightAt(matches, centres, bottom.rowPoint) - tracedHeightAt(matches, centres, top.rowPoint);
    if (!(B > 0.0))
        return TARVO_ERROR_FAILED;
    const double A1 = heightOf(centres, bottom.lastLeft.x, bottom.lastLeft.y)
                      - heightOf(centres, top.lastLeft.x, top.lastLeft.y);
    const double A2 = heightOf(centres, bottom.lastRight.x, bottom.lastRight.y)
                      - heightOf(centres, top.lastRight.x, top.lastRight.y);
    *tv = float(((A1 + A2) * 0.5 - B) * 100.0 / B);
    return TARVO_OK;
}

} // namespace

bool DistortGridAlg::stepAtIndexZero(const std::vector<std::pair<int, double> >& pts, double* slope)
{
    const int n = int(pts.size());
    if (n < 5)
        return false;
    const int degree = std::min(5, n - 3);
    int reach = 1;
    for (const auto& p : pts)
        reach = std::max(reach, std::abs(p.first));
    cv::Mat A(n, degree + 1, CV_64F), b(n, 1, CV_64F);
    for (int r = 0; r < n; ++r) {
        const double t = double(pts[size_t(r)].first) / reach;
        double v = 1.0;
        for (int c = 0; c <= degree; ++c, v *= t)
            A.at<double>(r, c) = v;
        b.at<double>(r, 0) = pts[size_t(r)].second;
    }
    cv::Mat coef;
    if (!cv::solve(A, b, coef, cv::DECOMP_SVD))
        return false;
    *slope = coef.at<double>(1, 0) / reach;
    return true;
}

void DistortGridAlg::fitCentralSteps(const cv::Mat& mask, int cx, int cy, const CvSeq* centres,
                                     CvPoint2D32f* horStep, CvPoint2D32f* verStep)
{
    const float a = std::fabs(horStep->x), d = std::fabs(verStep->y);
    if (!(a > 0.0f) || !(d > 0.0f) || cx < 0 || cy < 0)
        return;
    double fitted = 0.0;
    if (stepAtIndexZero(centralLine(mask, true, cx, cy, a, 2.0f * d / 3.0f, centres), &fitted)
        && std::fabs(fitted - a) < 0.1 * a) {
        horStep->y *= float(fitted / a);
        horStep->x = float(horStep->x < 0.0f ? -fitted : fitted);
    }
    if (stepAtIndexZero(centralLine(mask, false, cx, cy, d, 2.0f * a / 3.0f, centres), &fitted)
        && std::fabs(fitted - d) < 0.1 * d) {
        verStep->x *= float(fitted / d);
        verStep->y = float(verStep->y < 0.0f ? -fitted : fitted);
    }
}

TARVORETURN DistortGridAlg::findPicCntCnr(const cv::Mat& mask, int xRef, int yRef, CvPoint2D32f* horStep,
                                          CvPoint2D32f* verStep, CvSeq* seq, float* horSlope, float* verSlope,
                                          CvPoint* corners, int* pitchX, int* pitchY, CvPoint* centre)
{
    qDebug() << "now in  m_pCenterSeq->total = " << (seq ? seq->total : 0);
    const int rows = mask.rows, cols = mask.cols;
    const int r0 = rows / 4 + 1, r1 = 3 * rows / 4;
    const int c0 = cols / 4 + 1, c1 = 3 * cols / 4;

    // Calls VISIT(c, r) for every mark of the middle half, row by row.
    auto forEachMiddleMark = [&](const auto& visit) {
        for (int r = r0; r < r1; ++r) {
            const uchar* row = mask.ptr<uchar>(r);
            for (int c = c0; c < c1; ++c) {
                if (row[c] == 255)
                    visit(c, r);
            }
        }
    };
    // The middle-half mark nearest TARGET (city-block distance; the first in
    // scan order on a tie) that SKIP does not refuse; (-1, -1) when none.
    auto nearestMiddleMark = [&](const CvPoint& target, const auto& skip) {
        CvPoint best = cvPoint(-1, -1);
        bool found = false;
        int bestD = 0;
        forEachMiddleMark([&](int c, int r) {
            const CvPoint p = cvPoint(c, r);
            if (skip(p))
                return;
            const int d = l1(c, r, target.x, target.y);
            if (!found || d < bestD) {
                found = true;
                bestD = d;
                best = p;
            }
        });
        return best;
    };

    // Centre crossing: nearest mark to the reference point in the middle half.
    const CvPoint cen = nearestMiddleMark(cvPoint(xRef, yRef), [](const CvPoint&) { return false; });
    *centre = cen;

    int t = std::max(*pitchX, *pitchY) / 3;
    if (*pitchX == 0 && *pitchY == 0)
        t = 10;

    for (int k = 0; k < 4; ++k)
        corners[k] = cvPoint(-1, -1);
    const int dx = cen.x - xRef, dy = cen.y - yRef;
    int slot;
    if (dx >= 0 && dy >= 0)
        slot = 2;
    else if (dx >= 0)
        slot = 1;
    else if (dy >= 0)
        slot = 3;
    else
        slot = 0;
    corners[slot] = cen;
    const bool rightHand = slot == 1 || slot == 2;
    const bool bottom = slot == 2 || slot == 3;
    static const int kHor[4] = {1, 0, 3, 2};
    static const int kVer[4] = {3, 2, 1, 0};
    static const int kDiag[4] = {2, 3, 0, 1};
    const int hs = kHor[slot], vs = kVer[slot], ds = kDiag[slot];

    forEachMiddleMark([&](int c, int r) {
        const int d = l1(c, r, cen.x, cen.y);
        if (std::abs(r - cen.y) <= t && (rightHand ? c < cen.x : c > cen.x)
            && d < l1(corners[hs].x, corners[hs].y, cen.x, cen.y))
            corners[hs] = cvPoint(c, r);
        if (std::abs(c - cen.x) <= t && (bottom ? r < cen.y : r > cen.y)
            && d < l1(corners[vs].x, corners[vs].y, cen.x, cen.y))
            corners[vs] = cvPoint(c, r);
    });

    const CvPoint expected = cvPoint(corners[hs].x, corners[vs].y);
    corners[ds] = nearestMiddleMark(expected, [&](const CvPoint& p) {
        return samePoint(p, corners[0]) || samePoint(p, corners[1]) || samePoint(p, corners[2])
            || samePoint(p, corners[3]);
    });

    if (corners[0].x > corners[1].x)
        std::swap(corners[0], corners[1]);
    if (corners[2].x < corners[3].x)
        std::swap(corners[2], corners[3]);

    if (std::abs(corners[0].y - corners[1].y) <= g_nRunTol)
        *pitchX = std::abs(corners[1].x - corners[0].x);
    if (std::abs(corners[2].y - corners[3].y) <= g_nRunTol)
        *pitchX = std::abs(corners[3].x - corners[2].x);
    if (std::abs(corners[3].x - corners[0].x) <= g_nRunTol)
        *pitchY = std::abs(corners[3].y - corners[0].y);
    if (std::abs(corners[2].x - corners[1].x) <= g_nRunTol)
        *pitchY = std::abs(corners[2].y - corners[1].y);

    if (!seq || seq->total == 0)
        return TARVO_ERROR_FAILED;

    CvPoint2D32f q[4];
    for (int k = 0; k < 4; ++k) {
        const CvPoint2D32f* first = reinterpret_cast<const CvPoint2D32f*>(cvGetSeqElem(seq, 0));
        q[k] = *first;
        float bestD = std::fabs(first->x - corners[k].x) + std::fabs(first->y - corners[k].y);
        for (int i = 1; i < seq->total; ++i) {
            const CvPoint2D32f* p = reinterpret_cast<const CvPoint2D32f*>(cvGetSeqElem(seq, i));
            const float d = std::fabs(p->x - corners[k].x) + std::fabs(p->y - corners[k].y);
            if (d < bestD) {
                bestD = d;
                q[k] = *p;
            }
        }
    }
    const float T = float(g_nRunTol);
    if (std::fabs(q[0].y - q[1].y) <= T) {
        *horStep = cvPoint2D32f(q[1].x - q[0].x, q[1].y - q[0].y);
        *horSlope = float((q[0].y - q[1].y) / ((q[0].x - q[1].x) + 1e-7));
    } else if (std::fabs(q[3].y - q[2].y) <= T) {
        *horStep = cvPoint2D32f(q[2].x - q[3].x, q[2].y - q[3].y);
        *horSlope = float((q[3].y - q[2].y) / ((q[3].x - q[2].x) + 1e-7));
    } else {
        *horSlope = float((q[0].y - q[1].y) / ((q[0].x - q[1].x) + 1e-7));
    }
    if (std::fabs(q[3].x - q[0].x) <= T) {
        *verStep = cvPoint2D32f(q[3].x - q[0].x, q[3].y - q[0].y);
        *verSlope = float((q[0].y - q[3].y) / ((q[0].x - q[3].x) + 1e-7));
    } else if (std::fabs(q[2].x - q[1].x) <= T) {
        *verStep = cvPoint2D32f(q[2].x - q[1].x, q[2].y - q[1].y);
        *verSlope = float((q[1].y - q[2].y) / ((q[1].x - q[2].x) + 1e-7));
    } else {
        *verSlope = float((q[2].y - q[3].y) / ((q[2].x - q[3].x) + 1e-7));
    }
    return TARVO_OK;
}

TARVORETURN DistortGridAlg::CalDistortPercent(const cv::Mat& mask, CvPoint centre, int pitchX, int pitchY,
                                              CvPoint* boxMin, CvPoint* boxMax, CvPoint* extremes)
{
    const float w = 0.8f;
    const float w2 = 1.0f - 0.8f;
    const int W = mask.cols, H = mask.rows;
    CvPoint top = cvPoint(-1, -1), bottom = cvPoint(0, 0), left = cvPoint(0, 0), right = cvPoint(0, 0);
    CvPoint tl = cvPoint(0, 0), tr = cvPoint(0, 0), br = cvPoint(0, 0), bl = cvPoint(0, 0);
    auto inColumn = [&](const CvPoint& p) { return std::abs(p.x - centre.x) < pitchX; };
    auto inRow = [&](const CvPoint& p) { return std::abs(p.y - centre.y) < pitchY; };
    auto scoreTL = [&](const CvPoint& p) { return int(w * p.x + w2 * p.y); };
    auto scoreBL = [&](const CvPoint& p) { return int(w * p.x + w2 * (H - p.y)); };
    auto scoreTR = [&](const CvPoint& p) { return int(w * (W - p.x) + w2 * p.y); };
    auto scoreBR = [&](const CvPoint& p) { return int(w * (W - p.x) + w2 * (H - p.y)); };
    for (int y = 0; y < H; ++y) {
        const uchar* row = mask.ptr<uchar>(y);
        for (int x = 0; x < W; ++x) {
            if (row[x] != 255)
                continue;
            const CvPoint p = cvPoint(x, y);
            if (top.x == -1 && top.y == -1)
                top = bottom = left = right = tl = tr = br = bl = p;
            if (inColumn(p)) {
                if (!inColumn(top) || y < top.y)
                    top = p;
                if (!inColumn(bottom) || y > bottom.y)
                    bottom = p;
            }
            if (inRow(p)) {
                if (!inRow(left) || x < left.x)
                    left = p;
                if (!inRow(right) || x > right.x)
                    right = p;
            }
            if (scoreTL(p) < scoreTL(tl))
                tl = p;
            if (scoreBL(p) < scoreBL(bl))
                bl = p;
            if (scoreTR(p) < scoreTR(tr))
                tr = p;
            if (scoreBR(p) < scoreBR(br))
                br = p;
        }
    }
    const double B = bottom.y - top.y;
    const double A1 = br.y - tr.y;
    const double A2 = bl.y - tl.y;
    g_tvDistortion = float(((A1 + A2) * 0.5 - B) * 100.0 / B);
    *boxMin = cvPoint(left.x, top.y);
    *boxMax = cvPoint(right.x, bottom.y);
    extremes[0] = tl;
    extremes[1] = tr;
    extremes[2] = br;
    extremes[3] = bl;
    return TARVO_OK;
}

void DistortGridAlg::AxisRotateMod(cv::Mat mask, int cx, int cy, CvPoint2D32f* horStep, CvPoint2D32f* verStep)
{
    const float horXOnEntry = horStep->x;
    float rowSlope = 0.0f;
    if (!bandSlope(mask, true, cy, 2.0f * verStep->y / 3.0f, &rowSlope))
        return;
    horStep->y = std::fabs(horStep->x) * rowSlope;

    float colSlope = 0.0f;
    if (!bandSlope(mask, false, cx, 2.0f * horXOnEntry / 3.0f, &colSlope))
        return;
    verStep->x = std::fabs(verStep->y) * colSlope;
}

TARVORETURN DistortGridAlg::FindMatch2_CalDistort(cv::Mat mask, int cx, int cy, CvSeq* stdSeq, CvPoint2D32f horStep,
                                                  CvPoint2D32f verStep, std::vector<CvScalar>* matches,
                                                  const CvSeq* centres)
{
    const IdealGrid grid = idealGridOf(mask, cx, cy, horStep, verStep, centres);
    MatchSink sink{mask, stdSeq, matches};
    pushPoint(stdSeq, cx, cy);
    pushPoint(stdSeq, 0, 0);
    matches->push_back(cvScalar(grid.origin.x, grid.origin.y, grid.origin.x, grid.origin.y));

    // Centre row, left then right; then the centre column, up then down.
    const LineWalk left = walkCentreLine(grid, true, -1, sink);
    const LineWalk right = walkCentreLine(grid, true, 1, sink);
    const LineWalk up = walkCentreLine(grid, false, -1, sink);
    const LineWalk down = walkCentreLine(grid, false, 1, sink);

    const std::vector<RowSummary> upRows = walkOtherRows(grid, up.points, left, right, sink);
    const std::vector<RowSummary> downRows = walkOtherRows(grid, down.points, left, right, sink);
    qDebug() << "In FindMatch2_CalDistort mchSrcDst = " << int(matches->size());

    const int centreRowCount = int(left.points.size() + right.points.size());
    const RowSummary* topRow = outermostComplete(upRows, centreRowCount);
    const RowSummary* bottomRow = outermostComplete(downRows, centreRowCount);
    if (!topRow || !bottomRow)
        return TARVO_ERROR_FAILED;
    return tvDistortionOf(*topRow, *bottomRow, *matches, centres, &g_tvDistortion);
}

TARVORETURN DistortGridAlg::CalDistortOthersPa(CvPoint* centre, std::vector<CvScalar>* matches,
                                               std::vector<float>* bandCoefs, std::vector<CvPoint2D32f>* bandRadii)
{
    // Whole pixels: the match positions truncated.
    std::vector<CvScalar> whole;
    whole.reserve(matches->size());
    for (const CvScalar& m : *matches)
        whole.push_back(cvScalar(int(m.val[0]), int(m.val[1]), int(m.val[2]), int(m.val[3])));
    return CalDistortOthersPa(cv::Point2d(centre->x, centre->y), whole, bandCoefs, bandRadii);
}

TARVORETURN DistortGridAlg::CalDistortOthersPa(const cv::Point2d& centre, const std::vector<CvScalar>& matches,
                                               std::vector<float>* bandCoefs, std::vector<CvPoint2D32f>* bandRadii)
{
    auto distance = [&centre](double x, double y) { return float(std::hypot(x - centre.x, y - centre.y)); };
    const int x0 = g_roiTopLeft.x, y0 = g_roiTopLeft.y, x1 = g_roiBottomRight.x, y1 = g_roiBottomRight.y;
    float R = distance(x0, y0);
    R = std::max(R, distance(x1, y0));
    R = std::max(R, distance(x1, y1));
    R = std::max(R, distance(x0, y1));
    if (!(R > 0.0f))
        return TARVO_ERROR_FAILED;

    std::vector<CvPoint2D32f> radial;
    double bandCoef[10] = {0}, bandI[10] = {0}, bandT[10] = {0};
    int bandN[10] = {0};
    g_fitRadius = 0.0f;
    for (const CvScalar& m : matches) {
        const float rT = distance(m.val[0], m.val[1]);
        const float rI = distance(m.val[2], m.val[3]);
        const float hT = rT / R, hI = rI / R;
        g_fitRadius = std::max(g_fitRadius, hT);
        radial.push_back(cvPoint2D32f(hT, hI - hT));
        const double tenfold = 10.0 * double(hI);
        const int band = tenfold > 9.0 ? 9 : int(tenfold);
        const float hT3 = hT * hT * hT;
        bandCoef[band] += (hI - hT) / (hT3 + 1e-7);
        bandI[band] += hI;
        bandT[band] += hT;
        bandN[band] += 1;
    }

    std::vector<CvPoint2D32f> curve;
    for (float u = 0.0f; u <= 1.0f; u += (u < 0.5f ? 0.1f : 0.05f)) {
        const float w = u < 0.5f ? 0.05f : 0.025f;
        double sx = 0.0, sy = 0.0;
        int n = 0;
        for (const CvPoint2D32f& p : radial) {
            const float off = p.x - u;
            if (off > -w && off <= w) {
                sx += p.x;
                sy += p.y;
                ++n;
            }
        }
        if (n > 0)
            curve.push_back(cvPoint2D32f(sx / n, sy / n));
    }
    if (curve.size() < 2)
        return TARVO_ERROR_FAILED;

    for (int b = 0; b < 10; ++b) {
        if (bandN[b] > 0) {
            bandCoef[b] /= bandN[b];
            bandI[b] /= bandN[b];
            bandT[b] /= bandN[b];
        }
        bandCoefs->push_back(float(bandCoef[b]));
        bandRadii->push_back(cvPoint2D32f(bandI[b], bandT[b]));
    }

    g_thirdCoefs.clear();
    genDistortCoefFit(curve, std::vector<int>{3}, g_thirdCoefs);
    g_tanCoefs.clear();
    genDistortCoefFit(std::vector<CvPoint2D32f>(curve), g_thirdCoefs, g_tanCoefs);
    g_fifthCoefs.clear();
    genDistortCoefFit(curve, std::vector<int>{3, 5}, g_fifthCoefs);
    if (!g_tanCoefs.empty())
        needAdapt5thCoef(curve, g_tanCoefs[0], g_fifthCoefs);

    if (std::fabs(g_tvDistortion) < 0.5f) {
        g_tvDistortion = 0.0f;
        g_thirdCoefs = {0.0f};
        g_fifthCoefs = {0.0f, 0.0f};
        g_tanCoefs = {0.0f, 1.0f};
    }
    return TARVO_OK;
}
