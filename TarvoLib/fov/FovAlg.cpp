#include "FovAlg.h"

#include "CommonFunc.h"

#include "FovInput.h"
#include "FovOutput.h"
#include "LogBoth.h"
#include "Logger.h"
#include "distortion/QDistortLib.h"

#include <QDebug>
#include <QString>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

#define FOV_TRACE(name) qDebug() << "now in  " << __LINE__ << (name)

// Grey copy of a one-, three- (B, G, R) or four-plane 8-bit picture.
cv::Mat toGrey(const cv::Mat& pic)
{
    cv::Mat grey;
    if (pic.channels() == 1)
        grey = pic.clone();
    else if (pic.channels() == 3)
        cv::cvtColor(pic, grey, cv::COLOR_BGR2GRAY);
    else if (pic.channels() == 4)
        cv::cvtColor(pic, grey, cv::COLOR_BGRA2GRAY);
    return grey;
}

} // namespace

FovAlg::FovAlg(ObjectBase* input)
{
    m_pInput = input;
    m_pFovInput = dynamic_cast<FovInput*>(input);
    m_pOut = new FovOutput(nullptr);
    m_pImg = nullptr;
    m_ptOrigin = cv::Point2f(0.0f, 0.0f);
}

FovAlg::~FovAlg()
{
    if (m_pImg)
        cvReleaseImage(&m_pImg);
}

FovInput* FovAlg::input() const
{
    return m_pFovInput;
}

FovOutput* FovAlg::output() const
{
    return static_cast<FovOutput*>(m_pOut);
}

cv::Mat FovAlg::picture() const
{
    return m_pImg ? cv::cvarrToMat(m_pImg) : cv::Mat();
}

TARVORETURN FovAlg::doExcute()
{
    FOV_TRACE("doExcute");
    const TARVORETURN hr = runKind();
    output()->m_nResult = hr; // a failed run is never shown as a success
    return hr;
}

TARVORETURN FovAlg::runKind()
{
    m_nRet = TARVO_OK;
    FovInput* in = input();
    if (!in) {
        logBoth(LOG_ERROR, QStringLiteral("field of view: no field-of-view input"));
        return TARVO_ERROR_INVALID_PARAM;
    }
    if (in->scaAng) {
        // tan(minAngle / 2) must be positive and finite.
        if (!(in->minAngle > 0.0f && in->minAngle < 180.0f)) {
            logBoth(LOG_ERROR,
                    QStringLiteral("field of view: the angle card's angle must lie between 0 and 180 degrees"));
            return TARVO_ERROR_FOV_PARAM_NOT_SET;
        }
        const TARVORETURN hr = inputParaLoad(in);
        if (hr != TARVO_OK)
            return hr;
        extractCircles();
        // Every way of missing the card's circle tells the operator the same:
        // no angle card was found (the log line says which step gave up).
        return m_nRet == TARVO_ERROR_FAILED ? TARVO_ERROR_FOV_NO_ANGLE_CARD : m_nRet;
    }
    m_bUseParameters = in->externPara;
    if (m_bUseParameters)
        return externParaCal(in);

    TARVORETURN hr = inputParaLoad(in);
    if (hr != TARVO_OK)
        return hr;
    hr = findScaleInfo();
    if (hr == TARVO_ERROR_FAILED)
        return TARVO_ERROR_FOV_NO_SCALE_CARD;
    if (hr == TARVO_OK)
        hr = calFov();
    return hr;
}

TARVORETURN FovAlg::inputParaLoad(FovInput* in)
{
    FOV_TRACE("inputParaLoad");
    qDebug() << "imgPath" << in->imgPath;
    QString fileName;
    QString absPath;
    if (m_pImg)
        cvReleaseImage(&m_pImg);
    m_pImg = QDistortLib::LoadPic(in->imgPath, fileName, absPath);
    if (!m_pImg) {
        logBoth(LOG_ERROR, QStringLiteral("field of view: the picture cannot be read"));
        return TARVO_ERROR_FILE_OPEN;
    }
    if (m_pImg->depth != IPL_DEPTH_8U || (m_pImg->nChannels != 1 && m_pImg->nChannels != 3 && m_pImg->nChannels != 4)) {
        logBoth(LOG_ERROR, QStringLiteral("field of view: the picture is not 8-bit grey or colour"));
        cvReleaseImage(&m_pImg);
        return TARVO_ERROR_FAILED;
    }
    m_fDistance = in->distance;
    return TARVO_OK;
}

TARVORETURN FovAlg::externParaCal(FovInput* in)
{
    FOV_TRACE("externParaCal");
    qDebug() << "scaX" << in->scaX << "scaY" << in->scaY << "distance" << in->distance;
    m_fScaleX = in->scaX;
    m_fScaleY = in->scaY;
    m_fDistance = in->distance;
    return calFov();
}

TARVORETURN FovAlg::calFov()
{
    FOV_TRACE("calFov");
    const float X = m_fScaleX;
    const float Y = m_fScaleY;
    const float D = m_fDistance;
    if (!(std::isfinite(D) && D > 0.0f) || !(std::isfinite(X) && X >= 0.0f) || !(std::isfinite(Y) && Y >= 0.0f)) {
        logBoth(LOG_ERROR, QStringLiteral("field of view: the distance must be above 0 and the extents 0 or more"));
        return TARVO_ERROR_FOV_PARAM_NOT_SET;
    }
    output()->horizontalFov = 2.0f * std::atan(X / D);
    output()->verticalFov = 2.0f * std::atan(Y / D);
    output()->diagonalFov = 2.0f * std::atan(std::sqrt(X * X + Y * Y) / D);
    return TARVO_OK;
}

// ------------------------------------------------------------ scale card

namespace {

// Darkness of the picture against its light card: background (the median
// grey) minus grey, 0 where lighter.
cv::Mat darknessOf(const cv::Mat& grey)
{
    std::vector<int> hist(256, 0);
    for (int r = 0; r < grey.rows; ++r) {
        const uchar* p = grey.ptr<uchar>(r);
        for (int c = 0; c < grey.cols; ++c)
            ++hist[p[c]];
    }
    const int64_t half = int64_t(grey.rows) * grey.cols / 2;
    int64_t acc = 0;
    int median = 255;
    for (int v = 0; v < 256; ++v) {
        acc += hist[size_t(v)];
        if (acc >= half) {
            median = v;
            break;
        }
    }
    cv::Mat dark;
    grey.convertTo(dark, CV_32F, -1.0, median);
    cv::max(dark, 0.0, dark);
    return dark;
}

// Grey level of GREY (8-bit, at least 2 x 2) at Q, which lies inside it,
// interpolated between its four neighbouring pixels.
float bilinearAt(const cv::Mat& grey, cv::Point2f q)
{
    const int x = std::min(int(q.x), grey.cols - 2), y = std::min(int(q.y), grey.rows - 2);
    const float fx = q.x - float(x), fy = q.y - float(y);
    const uchar* r0 = grey.ptr<uchar>(y);
    const uchar* r1 = grey.ptr<uchar>(y + 1);
    return (1 - fy) * ((1 - fx) * r0[x] + fx * r0[x + 1]) + fy * ((1 - fx) * r1[x] + fx * r1[x + 1]);
}

// Value of DARK at (along, across) for a line along x (ALONGX) or along y.
inline float darkAt(const cv::Mat& dark, bool alongX, int along, int across)
{
    return alongX ? dark.at<float>(across, along) : dark.at<float>(along, across);
}

} // namespace

TARVORETURN FovAlg::findScaleInfo()
{
    FOV_TRACE("findScaleInfo");
    const cv::Mat pic = picture();
    if (pic.empty() || pic.cols < 50 || pic.rows < 50) {
        logBoth(LOG_ERROR, QStringLiteral("field of view: the picture is too small for a scale card"));
        m_nRet = TARVO_ERROR_FAILED;
        return m_nRet;
    }
    const cv::Mat dark = darknessOf(toGrey(pic));
    m_nRet = findRuler(dark, true, m_horRuler);
    if (m_nRet == TARVO_OK)
        m_nRet = findRuler(dark, false, m_verRuler);
    if (m_nRet == TARVO_OK)
        m_nRet = findOriginAxis(m_ptOrigin);
    if (m_nRet == TARVO_OK)
        m_nRet = findTwoAxis(dark, m_ptOrigin.x, m_ptOrigin.y);
    return m_nRet;
}

TARVORETURN FovAlg::findRuler(const cv::Mat& dark, bool alongX, Ruler& ruler)
{
    const int along = alongX ? dark.cols : dark.rows, across = alongX ? dark.rows : dark.cols;
    // Sum of darkness along every line across the central two fifths; a ruler
    // running through the card stands out of the median line by far.
    const int lo = 3 * across / 10, hi = 7 * across / 10;
    std::vector<double> sums;
    for (int v = lo; v < hi; ++v) {
        double s = 0.0;
        for (int u = 0; u < along; ++u)
            s += darkAt(dark, alongX, u, v);
        sums.push_back(s);
    }
    std::vector<double> sorted = sums;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double base = sorted[sorted.size() / 2];
    size_t peak = 0;
    for (size_t k = 1; k < sums.size(); ++k)
        if (sums[k] > sums[peak])
            peak = k;
    const double height = sums[peak] - base;
    // A ruler darkens at least half the card's length by 20 grey levels.
    if (!(height > 10.0 * along)) {
        logBoth(LOG_ERROR, QStringLiteral("field of view: no %1 ruler through the middle of the card")
                               .arg(alongX ? QStringLiteral("horizontal") : QStringLiteral("vertical")));
        return TARVO_ERROR_FAILED;
    }
    // Width of the ruler line: the lines above half the peak height.
    size_t a = peak, b = peak;
    while (a > 0 && sums[a - 1] - base > 0.5 * height)
        --a;
    while (b + 1 < sums.size() && sums[b + 1] - base > 0.5 * height)
        ++b;
    ruler.width = double(b - a + 1);
    const int half = int(std::ceil(0.5 * ruler.width)) + 2;
    const double centre = lo + peak;

    // The line's position across, every few pixels along it: the darkness
    // centroid close round it. Marks beside the line pull a few of these
    // aside; they are dropped after a first fit.
    const int step = std::max(1, along / 600);
    std::vector<cv::Point2d> pts;
    for (int u = 0; u < along; u += step) {
        double sw = 0.0, sv = 0.0;
        for (int v = int(centre) - half; v <= int(centre) + half; ++v) {
            if (v < 0 || v >= across)
                continue;
            const double w = darkAt(dark, alongX, u, v);
            sw += w;
            sv += w * v;
        }
        if (sw > 0.25 * height / along * ruler.width)
            pts.emplace_back(u, sv / sw);
    }
    for (int pass = 0; pass < 3; ++pass) {
        if (pts.size() < 10) {
            logBoth(LOG_ERROR, QStringLiteral("field of view: a ruler line is too short to be followed"));
            return TARVO_ERROR_FAILED;
        }
        double su = 0, sv = 0, suu = 0, suv = 0;
        for (const cv::Point2d& p : pts) {
            su += p.x;
            sv += p.y;
            suu += p.x * p.x;
            suv += p.x * p.y;
        }
        const double n = double(pts.size());
        ruler.slope = (n * suv - su * sv) / (n * suu - su * su);
        ruler.offset = (sv - ruler.slope * su) / n;
        std::vector<cv::Point2d> kept;
        for (const cv::Point2d& p : pts)
            if (std::fabs(p.y - (ruler.offset + ruler.slope * p.x)) < 0.5)
                kept.push_back(p);
        if (kept.size() == pts.size())
            break;
        pts.swap(kept);
    }
    return TARVO_OK;
}

TARVORETURN FovAlg::findOriginAxis(cv::Point2f& origin)
{
    FOV_TRACE("findOriginAxis");
    // y = a + b x (horizontal ruler) and x = c + d y (vertical ruler).
    const double a = m_horRuler.offset, b = m_horRuler.slope, c = m_verRuler.offset, d = m_verRuler.slope;
    const double den = 1.0 - b * d;
    if (!(std::fabs(den) > 0.5)) {
        logBoth(LOG_ERROR, QStringLiteral("field of view: the rulers do not cross at a right angle"));
        return TARVO_ERROR_FAILED;
    }
    const double x = (c + d * a) / den;
    origin = cv::Point2f(float(x), float(a + b * x));
    return TARVO_OK;
}

TARVORETURN FovAlg::findRulerMarks(const cv::Mat& dark, bool alongX, const Ruler& ruler, const Ruler& other,
                                   float origin, float* count)
{
    const int along = alongX ? dark.cols : dark.rows, across = alongX ? dark.rows : dark.cols;
    // Marks cross the ruler's edge: a thin band on each side of the line,
    // just clear of it, sees every mark whatever its length.
    const int inner = int(std::ceil(0.5 * ruler.width)) + 2, outer = inner + 3;
    const int gap = int(std::ceil(0.5 * other.width)) + outer + 2;  // the other ruler's line
    std::vector<double> profile(size_t(along), 0.0);
    for (int u = 0; u < along; ++u) {
        if (std::fabs(u - origin) < gap)
            continue;
        const double line = ruler.offset + ruler.slope * u;
        for (int side = -1; side <= 1; side += 2) {
            for (int o = inner; o <= outer; ++o) {
                const int v = int(std::lround(line + side * o));
                if (v >= 0 && v < across)
                    profile[size_t(u)] += darkAt(dark, alongX, u, v);
            }
        }
    }
    // Marks: runs above half the strongest response, each placed at its
    // darkness centroid.
    std::vector<double> sorted = profile;
    std::sort(sorted.begin(), sorted.end());
    const double top = sorted[sorted.size() - 1 - sorted.size() / 50];
    std::vector<double> marks;
    for (int u = 0; u < along;) {
        if (!(profile[size_t(u)] > 0.5 * top) || !(top > 0.0)) {
            ++u;
            continue;
        }
        double sw = 0.0, su = 0.0;
        while (u < along && profile[size_t(u)] > 0.5 * top) {
            sw += profile[size_t(u)];
            su += profile[size_t(u)] * u;
            ++u;
        }
        marks.push_back(su / sw);
    }
    if (marks.size() < 5) {
        logBoth(LOG_ERROR, QStringLiteral("field of view: fewer than five marks found on a ruler"));
        return TARVO_ERROR_FAILED;
    }
    // Pitch: the median spacing; every mark takes its index from the mark
    // before it, so a missing mark leaves a gap of two pitches.
    std::vector<double> gaps;
    for (size_t k = 1; k < marks.size(); ++k)
        gaps.push_back(marks[k] - marks[k - 1]);
    std::vector<double> g = gaps;
    std::nth_element(g.begin(), g.begin() + g.size() / 2, g.end());
    const double pitch = g[g.size() / 2];
    if (!(pitch > 2.0)) {
        logBoth(LOG_ERROR, QStringLiteral("field of view: no mark pitch found"));
        return TARVO_ERROR_FAILED;
    }
    std::vector<std::pair<int, double> > indexed{{0, marks[0]}};
    for (size_t k = 1; k < marks.size(); ++k) {
        const double steps = gaps[k - 1] / pitch;
        const long whole = std::lround(steps);
        if (whole < 1 || std::fabs(steps - whole) > 0.25) {
            logBoth(LOG_ERROR, QStringLiteral("field of view: the marks of a ruler are not evenly spaced"));
            return TARVO_ERROR_FAILED;
        }
        indexed.emplace_back(indexed.back().first + int(whole), marks[k]);
    }
    // Position against index: a straight line (a cubic with many marks, for
    // a lens that bends the ruler's scale). The count of pitches between the
    // picture's edge (position 0) and the crossing follows from it.
    const int degree = indexed.size() >= 12 ? 3 : 1;
    cv::Mat A(int(indexed.size()), degree + 1, CV_64F), rhs(int(indexed.size()), 1, CV_64F);
    const double scale = std::max(1, indexed.back().first);
    for (int r = 0; r < A.rows; ++r) {
        const double t = indexed[size_t(r)].first / scale;
        double p = 1.0;
        for (int c = 0; c <= degree; ++c, p *= t)
            A.at<double>(r, c) = p;
        rhs.at<double>(r, 0) = indexed[size_t(r)].second;
    }
    cv::Mat coef;
    if (!cv::solve(A, rhs, coef, cv::DECOMP_SVD)) {
        logBoth(LOG_ERROR, QStringLiteral("field of view: the ruler's marks cannot be fitted"));
        return TARVO_ERROR_FAILED;
    }
    auto position = [&](double k) {
        double p = 0.0, t = k / scale, tp = 1.0;
        for (int c = 0; c <= degree; ++c, tp *= t)
            p += coef.at<double>(c, 0) * tp;
        return p;
    };
    auto indexAt = [&](double x) {
        double k = (x - marks[0]) / pitch;
        for (int it = 0; it < 30; ++it) {
            const double slope = (position(k + 0.5) - position(k - 0.5));
            if (!(std::fabs(slope) > 1e-9))
                break;
            k -= (position(k) - x) / slope;
        }
        return k;
    };
    *count = float(indexAt(origin) - indexAt(0.0));
    qDebug() << "scale card ruler" << (alongX ? "horizontal" : "vertical") << "marks" << int(marks.size()) << "pitch"
             << pitch << "count" << *count;
    return std::isfinite(*count) && *count > 0.0f ? TARVO_OK : TARVO_ERROR_FAILED;
}

TARVORETURN FovAlg::findTwoAxis(const cv::Mat& dark, float ox, float oy)
{
    FOV_TRACE("findTwoAxis");
    float X = 0.0f, Y = 0.0f;
    TARVORETURN hr = findRulerMarks(dark, true, m_horRuler, m_verRuler, ox, &X);
    if (hr == TARVO_OK)
        hr = findRulerMarks(dark, false, m_verRuler, m_horRuler, oy, &Y);
    if (hr != TARVO_OK)
        return hr;
    m_fScaleX = X;
    m_fScaleY = Y;
    qDebug() << "scale card origin" << ox << oy << "X" << X << "Y" << Y;
    return TARVO_OK;
}

// ------------------------------------------------------------ angle card

void FovAlg::extractCircles()
{
    FOV_TRACE("extractCircles");
    const cv::Mat pic = picture();
    if (pic.empty()) {
        m_nRet = TARVO_ERROR_FAILED;
        return;
    }
    const int W = pic.cols;
    const int H = pic.rows;
    cv::Mat grey = toGrey(pic);
    cv::Point2f centre;
    m_nRet = findOriginAxisAng(grey, W * 0.5f, H * 0.5f, centre);
}

TARVORETURN FovAlg::findOriginAxisAng(const cv::Mat& grey, float cx, float cy, cv::Point2f& centre)
{
    FOV_TRACE("findOriginAxisAng");
    centre = cv::Point2f(cx, cy);
    const int H = grey.rows;
    const float angles[4] = {0.5235988f, 2.6179938f, 3.6651914f, 5.7595863f};
    std::vector<cv::Point2f> points;
    for (int ray = 0; ray < 4; ++ray) {
        const bool right = (ray == 0 || ray == 3);
        int xe = right ? int(2 * cx - 1.0) : 0;
        const float t = std::tan(angles[ray]);
        int ye = int((xe - cx) * t + cy);
        if (ye < 0) {
            ye = 0;
            xe = int((0 - cy) / t + cx);
        } else if (ye >= H) {
            ye = H - 1;
            xe = int((H - 1 - cy) / t + cx);
        }
        int count = 0;
        std::vector<cv::Point> p;
        searchLinesOnRay(grey, int(cx), int(cy), xe, ye, count, p);
        if (count == 0)
            p.clear();
        const int m = int(p.size());
        if (m < 2)
            continue;
        int bestIndex = 0;
        float bestGap = std::fabs(p[0].x - cx) + std::fabs(p[0].y - cy);
        for (int j = 0; j + 1 < m; ++j) {
            const float gap = float(std::abs(p[j + 1].x - p[j].x) + std::abs(p[j + 1].y - p[j].y));
            if (gap > bestGap) {
                bestGap = gap;
                bestIndex = j + 1;
            }
        }
        if (bestGap == 0.0f)
            continue;
        // The crossing is a whole pixel somewhere inside the line; the
        // circle point is the line's middle along the ray, between the two
        // places where the line's contrast falls to half, on either side no
        // further than half way to the neighbouring crossings.
        const cv::Point2f start(static_cast<float>(static_cast<int>(cx)), static_cast<float>(static_cast<int>(cy)));
        const float before = bestIndex > 0 ? float(cv::norm(cv::Point2f(p[bestIndex] - p[bestIndex - 1]))) : 1e9f;
        const float after = bestIndex + 1 < m ? float(cv::norm(cv::Point2f(p[bestIndex + 1] - p[bestIndex]))) : 1e9f;
        points.push_back(lineMiddleOnRay(grey, start, cv::Point2f(float(xe), float(ye)),
                                         cv::Point2f(float(p[bestIndex].x), float(p[bestIndex].y)), 0.5f * before,
                                         0.5f * after));
    }
    qDebug() << "angle card circle points" << int(points.size());
    if (points.size() < 3) {
        logBoth(LOG_ERROR, QStringLiteral("field of view: fewer than three points of the angle card's circle found"));
        return TARVO_ERROR_FAILED;
    }
    float r = 0.0f;
    calCircleBy3Pts(points[0].x, points[0].y, points[1].x, points[1].y, points[2].x, points[2].y, centre, r);
    // Points on one straight line give no circle.
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(r) || !(r > 0.0f)) {
        logBoth(LOG_ERROR, QStringLiteral("field of view: the angle card's circle points lie on one line"));
        return TARVO_ERROR_FAILED;
    }
    // Three edges of anything give a circle; the card's circle is a thin
    // line that shows all along it.
    if (!thinCircleShows(grey, centre, r)) {
        logBoth(LOG_ERROR, QStringLiteral("field of view: no thin line runs along the circle through the points found"));
        return TARVO_ERROR_FAILED;
    }
    // Positions count from pixel centres; the angles count from the
    // picture's edges, half a pixel further out.
    calFovByCircle(r, centre.x + 0.5f, centre.y + 0.5f);
    return TARVO_OK;
}

bool FovAlg::thinCircleShows(const cv::Mat& grey, cv::Point2f centre, float r)
{
    if (grey.cols < 2 || grey.rows < 2 || !(r > 0.0f))
        return false;
    // Where along the radius the line may lie (the circle through three
    // points of a card seen a little obliquely is not its ellipse), how
    // wide a thin line may be, and how far beyond the line the card is read.
    const float reach = std::max(3.0f, 0.03f * r);
    const float widest = std::max(6.0f, 0.05f * r);
    const float beyond = 8.0f;
    const float step = 0.5f;
    const float from = r - reach - beyond, to = r + reach + beyond;
    const int angles = 180;
    int inside = 0, dark = 0, light = 0;
    std::vector<float> s, v;
    for (int k = 0; k < angles; ++k) {
        const float a = float(2.0 * CV_PI * k / angles);
        const cv::Point2f u(std::cos(a), std::sin(a));
        s.clear();
        v.clear();
        bool out = false;
        for (float t = from; t <= to && !out; t += step) {
            const cv::Point2f q = centre + u * t;
            if (!(q.x >= 0.0f && q.y >= 0.0f && q.x <= float(grey.cols - 1) && q.y <= float(grey.rows - 1))) {
                out = true;
                break;
            }
            s.push_back(t);
            v.push_back(bilinearAt(grey, q));
        }
        if (out || v.size() < 12)
            continue;  // this part of the circle lies off the picture
        ++inside;
        const int n = int(v.size());
        const int edge = 5;  // two and a half pixels of card at each end
        float bgIn = 0.0f, bgOut = 0.0f;
        for (int i = 0; i < edge; ++i) {
            bgIn += v[size_t(i)] / edge;
            bgOut += v[size_t(n - 1 - i)] / edge;
        }
        // The darkest and the lightest sample near the circle, each against
        // the card on both sides, and its width at half that contrast.
        for (const bool darkLine : {true, false}) {
            int e = -1;
            for (int i = 0; i < n; ++i) {
                if (std::fabs(s[size_t(i)] - r) > reach)
                    continue;
                if (e < 0 || (darkLine ? v[size_t(i)] < v[size_t(e)] : v[size_t(i)] > v[size_t(e)]))
                    e = i;
            }
            if (e < 0)
                continue;
            const float peak = v[size_t(e)];
            const float contrast = darkLine ? std::min(bgIn, bgOut) - peak : peak - std::max(bgIn, bgOut);
            if (contrast < 15.0f)
                continue;
            const float half = darkLine ? peak + 0.5f * contrast : peak - 0.5f * contrast;
            auto within = [&](int i) { return darkLine ? v[size_t(i)] < half : v[size_t(i)] > half; };
            int lo = e, hi = e;
            while (lo > 0 && within(lo - 1))
                --lo;
            while (hi < n - 1 && within(hi + 1))
                ++hi;
            if (lo == 0 || hi == n - 1 || s[size_t(hi)] - s[size_t(lo)] > widest)
                continue;
            ++(darkLine ? dark : light);
        }
    }
    qDebug() << "angle card circle: of" << inside << "directions on the picture" << dark << "show a dark line,"
             << light << "a light one";
    // At least half of the circle on the picture, and the line (of one
    // kind) along at least half of that.
    return inside >= angles / 2 && 2 * std::max(dark, light) >= inside;
}

cv::Point2f FovAlg::lineMiddleOnRay(const cv::Mat& grey, cv::Point2f start, cv::Point2f end, cv::Point2f crossing,
                                    float reachIn, float reachOut)
{
    cv::Point2f u = end - start;
    const float len = float(cv::norm(u));
    if (!(len > 0.0f))
        return crossing;
    u *= 1.0f / len;
    // Grey values along the ray, a quarter pixel apart, bilinear.
    const float step = 0.25f;
    const float s0 = (crossing - start).dot(u);
    const float lo = s0 - std::min(reachIn, 8.0f), hi = s0 + std::min(reachOut, 8.0f);
    std::vector<float> s, v;
    for (float t = lo; t <= hi; t += step) {
        const cv::Point2f q = start + u * t;
        if (q.x < 0.0f || q.y < 0.0f || q.x > float(grey.cols - 1) || q.y > float(grey.rows - 1))
            continue;
        s.push_back(t);
        v.push_back(bilinearAt(grey, q));
    }
    const int n = int(v.size());
    if (n < 8 || grey.cols < 2 || grey.rows < 2)
        return crossing;
    // The card on either side: the outermost pixel of samples at each end.
    const int edge = 4;
    float bgIn = 0.0f, bgOut = 0.0f;
    for (int i = 0; i < edge; ++i) {
        bgIn += v[size_t(i)] / edge;
        bgOut += v[size_t(n - 1 - i)] / edge;
    }
    // The line is the extreme of the samples within a pixel and a half of
    // the crossing, darker or lighter than the card.
    int near = 0;
    float best = -1.0f;
    for (int i = 0; i < n; ++i) {
        if (std::fabs(s[size_t(i)] - s0) > 1.5f)
            continue;
        const float c = std::fabs(v[size_t(i)] - 0.5f * (bgIn + bgOut));
        if (c > best) {
            best = c;
            near = i;
        }
    }
    const float peak = v[size_t(near)];
    const float halfIn = 0.5f * (peak + bgIn), halfOut = 0.5f * (peak + bgOut);
    const bool dark = peak < 0.5f * (bgIn + bgOut);
    auto beyond = [dark](float value, float half) { return dark ? value >= half : value <= half; };
    int a = near, b = near;
    while (a > 0 && !beyond(v[size_t(a)], halfIn))
        --a;
    while (b < n - 1 && !beyond(v[size_t(b)], halfOut))
        ++b;
    // Both sides must reach the card: a line wider than the window, or a
    // contrast too weak against the card's own variation, keeps the crossing.
    if (!beyond(v[size_t(a)], halfIn) || !beyond(v[size_t(b)], halfOut) || a == near || b == near
        || std::fabs(peak - bgIn) < 15.0f || std::fabs(peak - bgOut) < 15.0f)
        return crossing;
    auto cross = [&](int i, int j, float half) {   // between samples i (outside) and j (inside)
        const float d = v[size_t(j)] - v[size_t(i)];
        const float f = std::fabs(d) > 1e-6f ? (half - v[size_t(i)]) / d : 0.5f;
        return s[size_t(i)] + f * (s[size_t(j)] - s[size_t(i)]);
    };
    const float middle = 0.5f * (cross(a, a + 1, halfIn) + cross(b, b - 1, halfOut));
    return start + u * middle;
}

void FovAlg::searchLinesOnRay(const cv::Mat& grey, int x0, int y0, int x1, int y1, int& count,
                              std::vector<cv::Point>& crossings)
{
    crossings.clear();
    count = 0;
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    if (std::abs(dx) <= 1 && std::abs(dy) <= 1)
        return;
    const int W = grey.cols;
    const int H = grey.rows;
    std::vector<float> values;
    std::vector<cv::Point> pos;
    if (dx == 0) {
        // A vertical segment: one sample a row, from the start outward.
        const int step = dy > 0 ? 1 : -1;
        for (int y = y0 + step; y != y1 + step; y += step) {
            if (y < 0 || y > H - 1 || x0 < 0 || x0 > W - 1)
                continue;
            values.push_back(grey.ptr<uchar>(y)[x0]);
            pos.push_back(cv::Point(x0, y));
        }
    } else {
        const bool forward = dx > 0;
        const int xl = forward ? x0 : x1;
        const int yl = forward ? y0 : y1;
        const int xr = forward ? x1 : x0;
        const int yr = forward ? y1 : y0;
        const float slope = float(yr - yl) / float(xr - xl);
        float row = float(yl);
        for (int x = xl; x <= xr; ++x) {
            row += slope;
            if (row < 0.0f || row > float(H - 1) || x < 0 || x > W - 1)
                continue;
            values.push_back(grey.ptr<uchar>(int(row))[x]);
            pos.push_back(cv::Point(x, int(row)));
        }
        if (!forward) {
            std::reverse(values.begin(), values.end());
            std::reverse(pos.begin(), pos.end());
        }
    }
    const int n = int(values.size());
    if (n <= 2)
        return;

    std::vector<cv::Point> found;
    int i = 0;
    while (i < n) {
        const int end = std::min(i + 10, n);
        int k = 0;
        if (searchLineInWin(std::vector<float>(values.begin() + i, values.begin() + end), k)) {
            found.push_back(pos[i + k]);
            ++count;
        }
        i = i + k + 1;
    }
    if (found.size() < 2)
        return;
    crossings.push_back(found[0]);
    for (size_t j = 1; j < found.size(); ++j) {
        if (pointDistance(found[j].x, found[j].y, found[j - 1].x, found[j - 1].y) > 3.0f)
            crossings.push_back(found[j]);
    }
}

bool FovAlg::searchLineInWin(std::vector<float> win, int& k)
{
    k = 0;
    if (win.empty())
        return false;
    const float lo = *std::min_element(win.begin(), win.end());
    const float hi = *std::max_element(win.begin(), win.end());
    if (hi - lo < 30.0f) {
        k = int(win.size()) - 1;
        return false;
    }
    int nearLo = 0, nearHi = 0;
    for (float v : win) {
        if (std::fabs(v - lo) < 30.0f)
            ++nearLo;
        if (std::fabs(v - hi) < 30.0f)
            ++nearHi;
    }
    const float target = nearLo >= nearHi ? hi : lo;
    int start = -1;
    int e = -1;
    for (int i = 0; i < int(win.size()); ++i) {
        const bool in = std::fabs(win[i] - target) < 30.0f;
        if (in) {
            if (start < 0)
                start = i;
            e = i;
        } else if (start >= 0) {
            break;
        }
    }
    const int L = e - start + 1;
    k = e - L / 2;
    return true;
}

void FovAlg::calCircleBy3Pts(float x1, float y1, float x2, float y2, float x3, float y3, cv::Point2f& centre,
                             float& r)
{
    const float A1 = x1 - x2, B1 = y1 - y2, A2 = x1 - x3, B2 = y1 - y3;
    const float C1 = ((x1 * x1 + y1 * y1) - (x2 * x2 + y2 * y2)) * 0.5f;
    const float C2 = ((x1 * x1 + y1 * y1) - (x3 * x3 + y3 * y3)) * 0.5f;
    const float D = A2 * B1 - A1 * B2;
    centre = cv::Point2f((B1 * C2 - B2 * C1) / D, (A2 * C1 - A1 * C2) / D);
    r = std::sqrt((centre.x - x1) * (centre.x - x1) + (centre.y - y1) * (centre.y - y1));
}

void FovAlg::calFovByCircle(float r, float x, float y)
{
    FOV_TRACE("calFovByCircle");
    const float minAngle = input() ? input()->minAngle : 20.0f;
    const float t = std::tan(minAngle * 3.141592653f / 360.0f);
    const float dg = std::sqrt(x * x + y * y);
    output()->horizontalFov = 2.0f * std::atan(x * t / r);
    output()->verticalFov = 2.0f * std::atan(y * t / r);
    output()->diagonalFov = 2.0f * std::atan(dg * t / r);
}
