#include "DotPatternAlg.h"

#include "CommonFunc.h"
#include "DotPatternInput.h"
#include "DotPatternOutput.h"
#include "LogBoth.h"
#include "distortion/grid/DistortGridAlg.h"
#include "Logger.h"
#include "RunReason.h"

#include <QCoreApplication>
#include <QDebug>
#include <QString>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The operator's text of a reason (translated in the context "DotPatternAlg").
QString reasonText(const char* source)
{
    return QCoreApplication::translate("DotPatternAlg", source);
}

#define DOT_TRACE(name) FunctionTrace _dotTrace(QString::fromUtf8(__FILE__), __LINE__, QStringLiteral(name))

// Larger of a matrix's two dimensions.
#define MAX_MAT_DIM(m) std::max((m).rows, (m).cols)

enum { DIR_UP = 0, DIR_RIGHT = 1, DIR_DOWN = 2, DIR_LEFT = 3 };

// Least share of its enclosing circle a blob must fill to count as a dot.
const float kMinCircleFill = 0.68f;

int opposite(int d)
{
    return d < 2 ? d + 2 : d - 2;
}

void link(SDotInfo* a, int d, SDotInfo* b)
{
    a->neighbors[d] = b;
    b->neighbors[opposite(d)] = a;
}

// Last entry of a step list that marks a found dot (-1.0 marks a gap).
float lastValidStep(const std::vector<float>& steps)
{
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (*it != -1.0f)
            return *it;
    }
    return -1.0f;
}

// A failing step: its code on the debug stream and the assertion line.
#define reportStepFailure(hr) \
    do { qDebug() << "hr = " << (hr); ASSERT(0); } while (0)

int roundHalfAway(double v)
{
    return static_cast<int>(std::round(v));
}

} // namespace

DotPatternAlg::DotPatternAlg(ObjectBase* in)
{
    m_pInput = in;
    m_pDotInput = dynamic_cast<DotPatternInput*>(in);
    DotPatternOutput* out = new DotPatternOutput(nullptr);
    if (in)
        out->m_image = in->m_image;  // shares the pixels
    m_pOut = out;
}

DotPatternAlg::~DotPatternAlg()
{
    clearPlaceholders();
}

ObjectBase* DotPatternAlg::getOutput()
{
    return m_pOut;
}

DotPatternInput* DotPatternAlg::input() const
{
    return m_pDotInput;
}

DotPatternOutput* DotPatternAlg::output() const
{
    return static_cast<DotPatternOutput*>(m_pOut);
}

TARVORETURN DotPatternAlg::doExcute()
{
    DOT_TRACE("doExcute");
    TARVORETURN (DotPatternAlg::*const steps[])() = {
        &DotPatternAlg::locateValiDots, &DotPatternAlg::sortDots,
        &DotPatternAlg::findDotCenter, &DotPatternAlg::anchorIdealGrid, &DotPatternAlg::calcDistortion};
    TARVORETURN hr = TARVO_OK;
    for (auto step : steps) {
        hr = (this->*step)();
        if (hr < 0) {
            reportStepFailure(hr);
            clearPlaceholders();
            return hr;
        }
    }
    output()->setDotVec(m_vecDots);
    clearPlaceholders();
    return hr;
}

// ------------------------------------------------------------ dot location

TARVORETURN DotPatternAlg::locateValiDots()
{
    DOT_TRACE("locateValiDots");
    if (!input()) {
        logBoth(LOG_ERROR, QStringLiteral("dot pattern input missing"));
        return TARVO_ERROR_INVALID_PARAM;
    }
    cv::Mat img = input()->m_image;
    if (img.channels() < 3) {
        logBoth(LOG_ERROR, QStringLiteral("image channels not ok"));
        return TARVO_ERROR_INVALID_PARAM;
    }
    if (img.depth() != CV_8U || img.dims != 2) {
        logBoth(LOG_ERROR, QStringLiteral("image depth not ok (8-bit planes expected)"));
        return TARVO_ERROR_INVALID_PARAM;
    }
    const cv::Rect r = input()->roi();
    if (!(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= img.cols
          && r.y + r.height <= img.rows)) {
        logBoth(LOG_ERROR, QStringLiteral("roi not right"));
        return TARVO_ERROR_INVALID_PARAM;
    }
    // The dot mask is 8-bit: a code outside 1..255 cannot mark the dots
    // (and 255 - code would leave the ground set).
    const float maxCode = input()->maxCode();
    if (!(maxCode >= 1.0f && maxCode <= 255.0f)) {
        logBoth(LOG_ERROR, QStringLiteral("maxCode not ok (1 to 255 expected)"));
        return TARVO_ERROR_INVALID_PARAM;
    }

    cv::Mat region = img(r);
    cv::Mat green;
    cv::extractChannel(region, green, 1);

    cv::Mat mask;
    cv::threshold(green, mask, 0, maxCode, cv::THRESH_BINARY | cv::THRESH_OTSU);
    cv::subtract(cv::Scalar::all(maxCode), mask, mask);  // dark dots -> maxCode, ground -> 0

    cv::Mat_<uchar> kernel = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2, 2), cv::Point(-1, -1));
    TARVORETURN hr = closeMask(mask, kernel);
    if (hr < 0) {
        reportStepFailure(hr);
        return hr;
    }
    hr = fillSmallBlobs(mask);
    if (hr < 0) {
        reportStepFailure(hr);
        return hr;
    }

    std::vector<std::vector<cv::Point> > contours;
    cv::findContours(mask, contours, cv::RETR_LIST, cv::CHAIN_APPROX_NONE);

    m_vecDots.clear();
    m_blobCentres.clear();
    const int n = static_cast<int>(contours.size());
    cv::Mat_<uchar> dotCheck(std::max(n, 1), 1, uchar(1));
    cv::Mat_<float> dotSize(std::max(n, 1), 1, 0.0f);
    if (n == 0) {
        dotCheck(0) = 0;
    }
    std::vector<cv::Rect> squares(contours.size());
    std::vector<cv::Point2f> centroids(contours.size());

    // Shape test: a filled disc covers pi/4 of its bounding box.
    for (int i = 0; i < n; ++i) {
        const cv::Rect b = cv::boundingRect(contours[i]);
        const int count = cv::countNonZero(mask(b));
        const float ratio = count > 0 ? float(b.width * b.height) / float(count) : 0.0f;
        if (ratio < 1.05f || ratio > 2.0f) {
            dotCheck(i) = 0;
            continue;
        }
        // A disc (also one seen a little obliquely) fills most of the circle
        // round it; a square fills 2 / pi of it, a bar or a letter less.
        // The smallest circle round a blob is the one round its convex
        // hull: taken on the hull's few corners, since the search's time
        // grows much faster than the number of points, and a ragged blob
        // of a large dark shape has hundreds of thousands of them.
        std::vector<cv::Point> hull;
        cv::convexHull(contours[i], hull);
        cv::Point2f enclosingCentre;
        float enclosingRadius = 0.0f;
        cv::minEnclosingCircle(hull, enclosingCentre, enclosingRadius);
        const float circle = float(CV_PI) * (enclosingRadius + 0.5f) * (enclosingRadius + 0.5f);
        if (!(count >= kMinCircleFill * circle)) {
            dotCheck(i) = 0;
            continue;
        }
        const float size = (b.width + b.height) * 0.5f;
        dotSize(i) = size;
        cv::Mat blob = mask(b);
        const cv::Point c = calcBrayCenter(blob) + b.tl();
        const cv::Moments mo = cv::moments(blob, true);
        centroids[i] = cv::Point2f(float(mo.m10 / mo.m00 + b.x), float(mo.m01 / mo.m00 + b.y));
        squares[i] = cv::Rect(int(c.x - size), int(c.y - size), int(2 * size), int(2 * size));
    }

    hr = checkDotSize(dotCheck, dotSize);
    if (hr < 0) {
        reportStepFailure(hr);
        return hr;
    }

    // Border test and dot list.
    for (int i = 0; i < n; ++i) {
        if (!dotCheck(i))
            continue;
        cv::Rect sq = squares[i];
        if (sq.x < 2 || sq.y < 2 || sq.x + sq.width >= mask.cols || sq.y + sq.height >= mask.rows)
            continue;
        sq.x += r.x;
        sq.y += r.y;
        SDotInfo dot;
        dot.index = static_cast<int>(m_vecDots.size());
        dot.rect = sq;
        dot.subImage = img(sq);
        dot.center = cv::Point(int(sq.x + sq.width * 0.5), int(sq.y + sq.height * 0.5));
        m_vecDots.push_back(dot);
        m_blobCentres.push_back(centroids[i] + cv::Point2f(float(r.x), float(r.y)));
    }
    return TARVO_OK;
}

TARVORETURN DotPatternAlg::closeMask(cv::Mat& mask, cv::Mat_<uchar>& kernel)
{
    cv::Mat tmp;
    cv::dilate(mask, tmp, kernel, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT, cv::morphologyDefaultBorderValue());
    cv::erode(tmp, mask, kernel, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT, cv::morphologyDefaultBorderValue());
    return TARVO_OK;
}

TARVORETURN DotPatternAlg::fillSmallBlobs(cv::Mat& mask)
{
    if (mask.channels() > 1)
        return TARVO_ERROR_INVALID_PARAM;
    std::vector<std::vector<cv::Point> > contours;
    std::vector<cv::Vec4i> hierarchy;
    cv::findContours(mask, contours, hierarchy, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    if (contours.empty() || hierarchy.empty())
        return TARVO_OK;
    // Each blob is drawn from a list of its own contour: handed the whole
    // list, the drawing prepares every contour of it on each call, which on
    // a speckled picture (tens of thousands of blobs) grows with the square
    // of their number.
    std::vector<std::vector<cv::Point> > one(1);
    for (size_t i = 0; i < contours.size(); ++i) {
        const cv::Rect b = cv::boundingRect(contours[i]);
        if (float(b.width) <= 0.05f * mask.cols && float(b.height) <= 0.1f * mask.rows) {
            one[0].swap(contours[i]);
            cv::drawContours(mask, one, 0, cv::Scalar(255), -1, cv::LINE_8, cv::noArray(), INT_MAX);
            one[0].swap(contours[i]);
        }
    }
    return TARVO_OK;
}

TARVORETURN DotPatternAlg::checkDotSize(cv::Mat_<uchar>& dotCheck, cv::Mat_<float>& dotSize)
{
    const int n = static_cast<int>(cv::sum(dotCheck)[0]);
    if (n <= 0) {
        // Nothing passed the shape test: there is no median to compare with.
        logBoth(LOG_ERROR, QStringLiteral("no dot candidate passed the shape test"));
        setRunReason(m_pOut, reasonText("no dot candidate passed the shape test"));
        return TARVO_ERROR_NO_DOTS;
    }
    cv::Mat_<float> sizes = getCheckSize(dotCheck, dotSize);
    cv::Mat order;
    cv::sortIdx(sizes, order, cv::SORT_EVERY_COLUMN | cv::SORT_ASCENDING);
    const float median = sizes(order.at<int>(int(n * 0.5)));
    const float tol = 0.2f * median;
    for (int i = 0; i < dotSize.rows; ++i) {
        if (dotSize(i) < median - tol || dotSize(i) > median + tol)
            dotCheck(i) = 0;
    }
    sizes = getCheckSize(dotCheck, dotSize);
    double minV = 0.0, maxV = 0.0;
    cv::minMaxIdx(sizes, &minV, &maxV);
    const double meanV = cv::mean(sizes)[0];
    SDotResultInfo info;
    info.medianSize = median;
    info.tolerance = tol;
    info.minSize = float(minV);
    info.meanSize = float(meanV);
    info.maxSize = float(maxV);
    output()->setDotResult(info);
    return TARVO_OK;
}

cv::Mat_<float> DotPatternAlg::getCheckSize(cv::Mat_<uchar>& dotCheck, cv::Mat_<float>& dotSize)
{
    ASSERT(MAX_MAT_DIM(dotCheck) == MAX_MAT_DIM(dotSize));
    const int k = static_cast<int>(cv::sum(dotCheck)[0]);
    cv::Mat_<float> out(std::max(k, 0), 1);
    const int n = std::min(int(dotCheck.total()), int(dotSize.total()));
    int j = 0;
    for (int i = 0; i < n && j < k; ++i) {
        if (dotCheck(i))
            out(j++) = dotSize(i);
    }
    return out;
}

void DotPatternAlg::meshGrid(int x0, int x1, int y0, int y1, cv::Mat& X, cv::Mat& Y)
{
    const int w = std::max(x1 - x0, 0);
    const int h = std::max(y1 - y0, 0);
    X.create(h, w, CV_32S);
    Y.create(h, w, CV_32S);
    for (int r = 0; r < h; ++r) {
        int* px = X.ptr<int>(r);
        int* py = Y.ptr<int>(r);
        for (int c = 0; c < w; ++c) {
            px[c] = x0 + c;
            py[c] = y0 + r;
        }
    }
}

cv::Point DotPatternAlg::calcBrayCenter(cv::Mat& dotImg)
{
    ASSERT(dotImg.channels() == 1);
    if (dotImg.empty() || dotImg.channels() != 1)
        return cv::Point(0, 0);
    const cv::Moments m = cv::moments(dotImg, true);
    if (m.m00 == 0.0)
        return cv::Point(0, 0);
    return cv::Point(roundHalfAway(m.m10 / m.m00), roundHalfAway(m.m01 / m.m00));
}

// ------------------------------------------------------------ grid sorting

cv::Point2f DotPatternAlg::blobCentre(const SDotInfo& dot) const
{
    if (!m_vecDots.empty() && m_blobCentres.size() == m_vecDots.size()) {
        const ptrdiff_t i = &dot - &m_vecDots[0];
        if (i >= 0 && i < ptrdiff_t(m_vecDots.size()))
            return m_blobCentres[size_t(i)];
    }
    return cv::Point2f(float(dot.center.x), float(dot.center.y));
}

cv::Point2f DotPatternAlg::idealOf(const SDotInfo* dot) const
{
    const auto it = m_idealPos.find(dot);
    if (it != m_idealPos.end())
        return it->second;
    return cv::Point2f(float(dot->idealCenter.x), float(dot->idealCenter.y));
}

void DotPatternAlg::setIdeal(SDotInfo* dot, const cv::Point2f& at)
{
    // Kept exact during the walk; the record holds the nearest pixel, so
    // that no rounding adds up along a row or column.
    m_idealPos[dot] = at;
    dot->idealCenter = cv::Point(int(std::lround(at.x)), int(std::lround(at.y)));
}

SDotInfo* DotPatternAlg::findDotNear(const cv::Point& p, float radius)
{
    for (SDotInfo& d : m_vecDots) {
        if (pointDistance(d.center.x, d.center.y, p.x, p.y) < radius)
            return &d;
    }
    return nullptr;
}

SDotInfo* DotPatternAlg::newPlaceholder(const cv::Point& at)
{
    SDotInfo* p = new SDotInfo;
    p->placeholder = true;
    p->placed = false;
    p->center = at;
    m_vecPlaceholders.push_back(p);
    return p;
}

void DotPatternAlg::clearPlaceholders()
{
    for (SDotInfo* p : m_vecPlaceholders) {
        m_idealPos.erase(p);
        delete p;
    }
    m_vecPlaceholders.clear();
}

TARVORETURN DotPatternAlg::sortDots()
{
    DOT_TRACE("sortDots");
    if (!input())
        return TARVO_ERROR_FAILED;
    // Every dot lay on the region's border (or none passed the checks).
    if (m_vecDots.empty()) {
        logBoth(LOG_ERROR, QStringLiteral("no dot to sort"));
        setRunReason(m_pOut, reasonText("no dot to sort"));
        return TARVO_ERROR_NO_DOTS;
    }
    const int hx = input()->m_image.cols / 2;
    const int hy = input()->m_image.rows / 2;

    m_greenExact.clear();
    SDotInfo* origin = &m_vecDots[0];
    float best = pointDistance(origin->center.x, origin->center.y, hx, hy);
    for (SDotInfo& d : m_vecDots) {
        const float dist = pointDistance(d.center.x, d.center.y, hx, hy);
        if (dist < best) {
            best = dist;
            origin = &d;
        }
    }

    SDotInfo* left = nullptr;
    for (int k = 1; k < 100 && !left; ++k)
        left = findDotNear(cv::Point(origin->center.x - 8 * k, origin->center.y), 8.0f);
    if (!left) {
        logBoth(LOG_ERROR, QStringLiteral("max search over , not find the next dot"));
        setRunReason(m_pOut, reasonText("max search over , not find the next dot"));
        return TARVO_ERROR_DOT_GRID;
    }

    // Pitch and anchor from the blobs' sub-pixel centroids: a whole-pixel
    // pitch would scale the whole ideal grid by up to one pixel per step.
    const cv::Point2f originAt = blobCentre(*origin);
    m_fDotPitch = std::fabs(blobCentre(*left).x - originAt.x);
    m_idealPos.clear();
    setIdeal(origin, originAt);
    origin->placed = true;
    m_pOrigin = origin;
    searchStep1(origin, m_fDotPitch);
    return searchStep2(origin);
}

void DotPatternAlg::searchStep1(SDotInfo* start, float pitch)
{
    DOT_TRACE("searchStep1");
    clearPlaceholders();
    if (!start || !input())
        return;
    const cv::Rect roi = input()->roi();
    for (int d = 0; d < 4; ++d) {
        const bool horizontal = (d == DIR_RIGHT || d == DIR_LEFT);
        std::vector<float> H{pitch};
        std::vector<float> V{pitch};
        std::vector<SDotInfo*> walked{start};
        SDotInfo* cur = start;
        int x = start->center.x;
        int y = start->center.y;
        for (;;) {
            const float h = lastValidStep(H);
            const float v = lastValidStep(V);
            const float step = horizontal ? h : v;
            // A step below one pixel would leave the probe where it is and
            // the walk would never end.
            if (!(step >= 1.0f))
                break;
            switch (d) {
            case DIR_LEFT: x = int(x - h); break;
            case DIR_RIGHT: x = int(x + h); break;
            case DIR_UP: y = int(y - v); break;
            default: y = int(y + v); break;
            }
            if (x < roi.x || x >= roi.x + roi.width || y < roi.y || y >= roi.y + roi.height)
                break;

            SDotInfo* found = findDotNear(cv::Point(x, y), 0.5f * step);
            // Matching a dot of this walk again would link the walk into a loop.
            if (found && std::find(walked.begin(), walked.end(), found) != walked.end())
                break;
            std::vector<float>& list = horizontal ? H : V;
            SDotInfo* N = nullptr;
            if (!found) {
                list.push_back(-1.0f);
                N = newPlaceholder(cv::Point(x, y));
            } else {
                if (list.back() == -1.0f)
                    list.push_back(lastValidStep(list));
                else if (horizontal)
                    list.push_back(float(std::abs(cur->center.x - found->center.x)));
                else
                    list.push_back(float(std::abs(cur->center.y - found->center.y)));
                found->placed = true;
                N = found;
            }
            cv::Point2f ideal = idealOf(cur);
            switch (d) {
            case DIR_LEFT: ideal.x -= m_fDotPitch; break;
            case DIR_RIGHT: ideal.x += m_fDotPitch; break;
            case DIR_UP: ideal.y -= m_fDotPitch; break;
            default: ideal.y += m_fDotPitch; break;
            }
            setIdeal(N, ideal);
            link(cur, d, N);
            cur = N;
            walked.push_back(N);
        }
    }
}

TARVORETURN DotPatternAlg::searchStep2(SDotInfo* start)
{
    DOT_TRACE("searchStep2");
    if (!start)
        return TARVO_ERROR_FAILED;
    // No row or column of an acyclic grid is longer than the number of
    // positions that exist before the fill; a longer chain has looped.
    const size_t cap = m_vecDots.size() + m_vecPlaceholders.size() + 1;
    for (int d1 : {DIR_RIGHT, DIR_LEFT}) {
        SDotInfo* P = start;
        SDotInfo* C = start->neighbors[d1];
        size_t columns = 0;
        while (C) {
            if (++columns > cap) {
                logBoth(LOG_ERROR, QStringLiteral("dot grid links loop, grid walk abandoned"));
                setRunReason(m_pOut, reasonText("dot grid links loop, grid walk abandoned"));
                return TARVO_ERROR_DOT_GRID;
            }
            for (int d2 : {DIR_UP, DIR_DOWN}) {
                SDotInfo* R = P->neighbors[d2];
                if (!R)
                    continue;
                SDotInfo* back = R->neighbors[opposite(d2)];
                if (!back)
                    continue;
                SDotInfo* Q = C;
                int x = C->center.x;
                float s = std::fabs(float(R->center.y - back->center.y));
                size_t rows = 0;
                for (;;) {
                    if (++rows > cap) {
                        logBoth(LOG_ERROR, QStringLiteral("dot grid links loop, grid walk abandoned"));
                        setRunReason(m_pOut, reasonText("dot grid links loop, grid walk abandoned"));
                        return TARVO_ERROR_DOT_GRID;
                    }
                    const double yf = d2 == DIR_UP ? double(Q->center.y) - s : double(Q->center.y) + s;
                    const int yi = int(yf);
                    SDotInfo* found = findDotNear(cv::Point(x, yi), 0.5f * s);
                    SDotInfo* N = nullptr;
                    if (!found) {
                        N = newPlaceholder(cv::Point(x, yi));
                    } else {
                        N = found;
                        found->placed = true;
                    }
                    x = N->center.x;
                    const cv::Point2f q = idealOf(Q);
                    setIdeal(N, cv::Point2f(q.x, d2 == DIR_UP ? q.y - m_fDotPitch : q.y + m_fDotPitch));
                    link(Q, d2, N);
                    link(R, d1, N);
                    SDotInfo* R2 = R->neighbors[d2];
                    if (!R2)
                        break;
                    s = std::fabs(float(R2->center.y - R->center.y));
                    R = R2;
                    Q = N;
                }
            }
            P = C;
            C = C->neighbors[d1];
        }
    }
    return TARVO_OK;
}

// ------------------------------------------------------------ dot centres

void DotPatternAlg::measureChannel(SDotInfo& dot, const cv::Mat& plane, const cv::Mat& X, const cv::Mat& Y,
                                   const cv::Mat& e3, const cv::Mat& e2, cv::Point& centre, cv::Point2d* exact)
{
    const cv::Scalar border = cv::morphologyDefaultBorderValue();
    const cv::Point anchor(-1, -1);

    // 1 where the plane is brighter than its Otsu level.
    cv::Mat mask;
    cv::threshold(plane, mask, 0, 1, cv::THRESH_BINARY | cv::THRESH_OTSU);
    dot.threshMask = mask;

    cv::Mat brightCore, darkCore;
    cv::erode(mask, brightCore, e3, anchor, 1, cv::BORDER_CONSTANT, border);
    cv::Mat inv = 1 - mask;
    cv::erode(inv, darkCore, e3, anchor, 1, cv::BORDER_CONSTANT, border);
    dot.threshCore = brightCore;
    dot.invThreshCore = darkCore;

    // Plane a0 + a1 x + a2 y fitted to the bright core (least squares).
    cv::Matx33d mtm = cv::Matx33d::zeros();
    cv::Vec3d mtv(0, 0, 0);
    for (int r = 0; r < plane.rows; ++r) {
        const uchar* pv = plane.ptr<uchar>(r);
        const uchar* pc = brightCore.ptr<uchar>(r);
        const int* px = X.ptr<int>(r);
        const int* py = Y.ptr<int>(r);
        for (int c = 0; c < plane.cols; ++c) {
            const int masked = pv[c] * pc[c];
            if (masked == 0)
                continue;
            const cv::Vec3d m(1.0, px[c], py[c]);
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j)
                    mtm(i, j) += m[i] * m[j];
                mtv[i] += m[i] * masked;
            }
        }
    }
    cv::Mat a;
    if (!cv::solve(cv::Mat(mtm), cv::Mat(mtv), a, cv::DECOMP_LU)) {
        ASSERT(0);
        a = cv::Mat::zeros(3, 1, CV_64F);
    }
    const double a0 = a.at<double>(0), a1 = a.at<double>(1), a2 = a.at<double>(2);

    // Plane divided by the fitted lighting, kept as a fraction: the ground
    // is near 1, the dot near 0.
    cv::Mat norm(plane.size(), CV_64F);
    for (int r = 0; r < plane.rows; ++r) {
        const uchar* pv = plane.ptr<uchar>(r);
        const int* px = X.ptr<int>(r);
        const int* py = Y.ptr<int>(r);
        double* pn = norm.ptr<double>(r);
        for (int c = 0; c < plane.cols; ++c) {
            const double lit = a0 + a1 * px[c] + a2 * py[c];
            pn[c] = lit > 0.0 ? pv[c] / lit : 0.0;
        }
    }

    // Dark level: mean over the dark core (0 when the dot has no core).
    const double darkCount = cv::sum(darkCore)[0];
    double m = 0.0;
    if (darkCount > 0.0) {
        cv::Mat darkD;
        darkCore.convertTo(darkD, CV_64F);
        m = cv::sum(norm.mul(darkD))[0] / darkCount;
    }

    cv::Mat threshCore2;
    cv::erode(dot.threshMask, threshCore2, e2, anchor, 1, cv::BORDER_CONSTANT, border);
    dot.threshCore = threshCore2;

    // Weights: dark core 1, bright core 0, and in the band between them the
    // darkness (1 - brightness between the dark level and the ground), so
    // that a partly covered edge pixel counts for the part the dot covers.
    cv::Mat w(plane.size(), CV_64F, cv::Scalar(0));
    const double span = 1.0 - m;
    double S = 0.0, SX = 0.0, SY = 0.0;
    if (span > 1e-6) {
        for (int r = 0; r < plane.rows; ++r) {
            const double* pn = norm.ptr<double>(r);
            const uchar* pd = darkCore.ptr<uchar>(r);
            const uchar* pb = threshCore2.ptr<uchar>(r);
            const int* px = X.ptr<int>(r);
            const int* py = Y.ptr<int>(r);
            double* pw = w.ptr<double>(r);
            for (int c = 0; c < plane.cols; ++c) {
                double wv;
                if (pd[c])
                    wv = 1.0;
                else if (pb[c])
                    wv = 0.0;
                else
                    wv = 1.0 - std::min(1.0, std::max(0.0, (pn[c] - m) / span));
                pw[c] = wv;
                S += wv;
                SX += wv * px[c];
                SY += wv * py[c];
            }
        }
    }
    dot.weightMap = w;

    if (S > 0.0) {
        centre = cv::Point(roundHalfAway(SX / S), roundHalfAway(SY / S));
        if (exact)
            *exact = cv::Point2d(SX / S, SY / S);
        return;
    }
    // No contrast left to weigh: the centre of the dark pixels, else of the rectangle.
    cv::Point c = calcBrayCenter(inv);
    if (cv::countNonZero(inv) > 0)
        centre = c + dot.rect.tl();
    else
        centre = cv::Point(dot.rect.x + dot.rect.width / 2, dot.rect.y + dot.rect.height / 2);
    if (exact)
        *exact = cv::Point2d(centre.x, centre.y);
}

TARVORETURN DotPatternAlg::findDotCenter()
{
    DOT_TRACE("findDotCenter");
    if (!input())
        return TARVO_OK;
    const cv::Mat e3 = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(3, 3), cv::Point(-1, -1));
    const cv::Mat e2 = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2, 2), cv::Point(-1, -1));
    const int hx = input()->m_image.cols / 2;
    const int hy = input()->m_image.rows / 2;

    for (SDotInfo& dot : m_vecDots) {
        if (dot.subImage.empty() || dot.subImage.channels() < 3)
            continue;
        std::vector<cv::Mat> planes;
        cv::split(dot.subImage, planes);
        cv::Mat X, Y;
        meshGrid(dot.rect.x, dot.rect.x + dot.rect.width, dot.rect.y, dot.rect.y + dot.rect.height, X, Y);
        // Record order red, green, blue; the image stores blue, green, red.
        for (int k = 0; k < 3; ++k) {
            cv::Point c;
            cv::Point2d exact;
            measureChannel(dot, planes[2 - k], X, Y, e3, e2, c, &exact);
            if (k == 1)
                m_greenExact[&dot] = exact;
            dot.channelCenter[k] = c;
            dot.channelRadius[k] = pointDistance(c.x, c.y, hx, hy);
        }
        dot.greenRadius = dot.channelRadius[1];
        dot.rgShift = dot.channelRadius[0] - dot.channelRadius[1];
        dot.bgShift = dot.channelRadius[2] - dot.channelRadius[1];
        dot.rbShift = dot.channelRadius[0] - dot.channelRadius[2];
    }
    return TARVO_OK;
}

// ------------------------------------------------------------ distortion

cv::Point2d DotPatternAlg::greenCentre(const SDotInfo& dot) const
{
    const auto it = m_greenExact.find(&dot);
    if (it != m_greenExact.end())
        return it->second;
    return cv::Point2d(dot.channelCenter[1].x, dot.channelCenter[1].y);
}

TARVORETURN DotPatternAlg::anchorIdealGrid()
{
    DOT_TRACE("anchorIdealGrid");
    if (!m_pOrigin || !(m_fDotPitch > 0.0f))
        return TARVO_ERROR_FAILED;
    // Grid index of every placed dot from the walk's ideal positions.
    const cv::Point2f o = idealOf(m_pOrigin);
    std::vector<std::pair<SDotInfo*, cv::Point> > placed;
    std::vector<std::pair<int, double> > rowX, rowY, colX, colY;
    for (SDotInfo& dot : m_vecDots) {
        if (!dot.placed)
            continue;
        const cv::Point2f p = idealOf(&dot);
        const cv::Point idx(int(std::lround((p.x - o.x) / m_fDotPitch)), int(std::lround((p.y - o.y) / m_fDotPitch)));
        placed.emplace_back(&dot, idx);
        const cv::Point2d g = greenCentre(dot);
        if (idx.y == 0) {
            rowX.emplace_back(idx.x, g.x);
            rowY.emplace_back(idx.x, g.y);
        }
        if (idx.x == 0) {
            colX.emplace_back(idx.y, g.x);
            colY.emplace_back(idx.y, g.y);
        }
    }
    // Steps at the origin: the linear term of a polynomial in the index
    // along the central row and column (the radial bending taken out).
    // A short line (a small ROI) gives a straight-line slope instead.
    auto stepOf = [](const std::vector<std::pair<int, double> >& pts, double* step) {
        if (DistortGridAlg::stepAtIndexZero(pts, step))
            return true;
        double si = 0.0, sp = 0.0, sii = 0.0, sip = 0.0;
        for (const auto& p : pts) {
            si += p.first;
            sp += p.second;
            sii += double(p.first) * p.first;
            sip += p.first * p.second;
        }
        const double n = double(pts.size()), det = n * sii - si * si;
        if (pts.size() < 2 || !(std::fabs(det) > 0.0))
            return false;
        *step = (n * sip - si * sp) / det;
        return true;
    };
    double ux = 0.0, uy = 0.0, vx = 0.0, vy = 0.0;
    if (!stepOf(rowX, &ux) || !stepOf(rowY, &uy) || !stepOf(colX, &vx) || !stepOf(colY, &vy)) {
        logBoth(LOG_ERROR, QStringLiteral("dot grid: no second dot in the central row or column"));
        setRunReason(m_pOut, reasonText("dot grid: no second dot in the central row or column"));
        return TARVO_ERROR_DOT_GRID;
    }
    const cv::Point2d u(ux, uy), v(vx, vy), origin = greenCentre(*m_pOrigin);
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    if (std::fabs(lu - m_fDotPitch) > 0.2 * m_fDotPitch || std::fabs(lv - m_fDotPitch) > 0.2 * m_fDotPitch) {
        logBoth(LOG_ERROR, QStringLiteral("dot grid: the central row and column do not keep the pitch"));
        setRunReason(m_pOut, reasonText("dot grid: the central row and column do not keep the pitch"));
        return TARVO_ERROR_DOT_GRID;
    }
    for (const auto& pd : placed) {
        const cv::Point2d at = origin + u * pd.second.x + v * pd.second.y;
        setIdeal(pd.first, cv::Point2f(float(at.x), float(at.y)));
    }
    return TARVO_OK;
}

TARVORETURN DotPatternAlg::calcDistortion()
{
    DOT_TRACE("calcDistortion");
    if (!input())
        return TARVO_ERROR_FAILED;
    const int hx = input()->m_image.cols / 2;
    const int hy = input()->m_image.rows / 2;
    const double R = pointDistance(0, 0, hx, hy);

    // Percentages of the placed dots: sub-pixel measured and ideal positions
    // where this run has them.
    struct Sample { double d, u, b; };
    std::vector<Sample> samples;
    if (R > 0.0) {
        for (const SDotInfo& dot : m_vecDots) {
            if (!dot.placed)
                continue;
            const cv::Point2d g = greenCentre(dot);
            const cv::Point2f ideal = idealOf(&dot);
            const double rd = std::hypot(g.x - hx, g.y - hy);
            const double ru = std::hypot(ideal.x - hx, ideal.y - hy);
            // A dot whose ideal position is the image centre has no defined percentage.
            if (ru <= 0.0)
                continue;
            const double d = rd / R, u = ru / R;
            samples.push_back({d, u, 100.0 * (d - u) / u});
        }
    }
    // Normal equations of the cubic fit.
    cv::Mat ata = cv::Mat::zeros(4, 4, CV_64F);
    cv::Mat atb = cv::Mat::zeros(4, 1, CV_64F);
    for (const Sample& sm : samples) {
        const double row[4] = {1.0, sm.d, sm.d * sm.d, sm.d * sm.d * sm.d};
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j)
                ata.at<double>(i, j) += row[i] * row[j];
            atb.at<double>(i) += row[i] * sm.b;
        }
    }
    cv::Mat c;
    if (!cv::solve(ata, atb, c, cv::DECOMP_LU) || !cv::checkRange(c)) {
        logBoth(LOG_ERROR, QStringLiteral("solve linear fit failed!!"));
        return TARVO_ERROR_DOT_GRID;
    }
    // A dot lattice follows the fitted curve to a fraction of a pixel; dots
    // that miss it by a good part of a pitch are no regular lattice.
    if (m_fDotPitch > 0.0f && !samples.empty()) {
        double sum2 = 0.0;
        for (const Sample& sm : samples) {
            const double fit = c.at<double>(0) + sm.d * (c.at<double>(1) + sm.d * (c.at<double>(2) + sm.d * c.at<double>(3)));
            const double px = (sm.b - fit) / 100.0 * sm.u * R;
            sum2 += px * px;
        }
        const double rms = std::sqrt(sum2 / samples.size());
        if (!(rms < std::max(1.0, 0.05 * m_fDotPitch))) {
            logBoth(LOG_ERROR, QStringLiteral("the dots do not form a regular lattice (%1 pixels off the fit)").arg(rms));
            return TARVO_ERROR_DOT_GRID;
        }
    }
    SDotDistortion dist;
    dist.coef0 = c.at<double>(0);
    dist.coef1 = c.at<double>(1);
    dist.coef2 = c.at<double>(2);
    dist.coef3 = c.at<double>(3);
    output()->setDotDistortion(dist);
    return TARVO_OK;
}
