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

bool insidePicture(const cv::Mat& img, int x, int y, int w, int h)
{
    return w > 0 && h > 0 && x >= 0 && y >= 0 && int64_t(x) + w <= img.cols && int64_t(y) + h <= img.rows;
}

// One entry per column (PERCOLUMN) or per row of the w x h box at (x, y):
// REDUCE of that line's first-plane values, each taken as 255 - value when
// INVERT. OUT is left empty when the box does not lie inside IMG.
template <typename T, typename Reduce>
void boxLineProfile(const cv::Mat& img, int x, int y, int w, int h, bool perColumn, bool invert,
                    std::vector<T>& out, Reduce reduce)
{
    out.clear();
    if (!insidePicture(img, x, y, w, h))
        return;
    const int ch = img.channels();
    const int outer = perColumn ? w : h;
    const int inner = perColumn ? h : w;
    std::vector<int> line(size_t(inner), 0);
    for (int i = 0; i < outer; ++i) {
        for (int j = 0; j < inner; ++j) {
            const int col = perColumn ? x + i : x + j;
            const int row = perColumn ? y + j : y + i;
            const int v = img.ptr<uchar>(row)[col * ch];
            line[size_t(j)] = invert ? 255 - v : v;
        }
        out.push_back(reduce(line));
    }
}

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
        return m_nRet;
    }
    m_bUseParameters = in->externPara;
    if (m_bUseParameters)
        return externParaCal(in);

    TARVORETURN hr = inputParaLoad(in);
    if (hr == TARVO_OK)
        hr = findScaleInfo();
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
        return TARVO_ERROR_FAILED;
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

TARVORETURN FovAlg::findScaleInfo()
{
    FOV_TRACE("findScaleInfo");
    const cv::Mat pic = picture();
    if (pic.empty()) {
        m_nRet = TARVO_ERROR_FAILED;
        return m_nRet;
    }
    const int W = pic.cols;
    const int H = pic.rows;
    cv::Mat grey = toGrey(pic);
    cv::Mat edges;
    cv::Canny(grey, edges, 15.0, 80.0, 3);

    m_nRet = findOriginAxis(edges, W * 0.5f, H * 0.5f, m_ptOrigin);
    if (m_nRet == TARVO_OK)
        m_nRet = findTwoAxis(edges, m_ptOrigin.x, m_ptOrigin.y);
    return m_nRet;
}

TARVORETURN FovAlg::findOriginAxis(const cv::Mat& edges, float cx, float cy, cv::Point2f& origin)
{
    FOV_TRACE("findOriginAxis");
    const int n = 50;
    cv::Mat win;
    setRoiAndScale(edges, win, int(cx), int(cy), n, 2.0f);
    if (win.empty()) {
        logBoth(LOG_ERROR, QStringLiteral("field of view: the picture is too small for the crossing search"));
        return TARVO_ERROR_FAILED;
    }
    int64_t sumX = 0, sumY = 0, count = 0;
    for (int r = 0; r < win.rows; ++r) {
        const uchar* p = win.ptr<uchar>(r);
        for (int c = 0; c < win.cols; ++c) {
            if (p[c] > 0) {
                sumX += c;
                sumY += r;
                ++count;
            }
        }
    }
    if (count == 0) {
        logBoth(LOG_ERROR, QStringLiteral("field of view: no edge near the picture centre, no ruler crossing found"));
        return TARVO_ERROR_FAILED;
    }
    const int mx = int(sumX / count);
    const int my = int(sumY / count);
    roiAndScaleRestorePoint(win, int(cx), int(cy), mx, my, n, origin);
    return TARVO_OK;
}

void FovAlg::setRoiAndScale(const cv::Mat& src, cv::Mat& dst, int cx, int cy, int n, float f)
{
    dst.release();
    if (!(cx + n < src.cols && cx - n >= 0 && cy + n < src.rows && cy - n >= 0 && f > 0.0f && n >= 1))
        return;
    const cv::Mat part = src(cv::Rect(cx - n, cy - n, 2 * n, 2 * n)).clone();
    const int side = int(2 * n * f);
    if (side < 1)
        return;
    cv::resize(part, dst, cv::Size(side, side), 0, 0, cv::INTER_LINEAR);
}

void FovAlg::roiAndScaleRestorePoint(const cv::Mat& win, int cx, int cy, int px, int py, int n, cv::Point2f& out)
{
    const float s = float(win.cols) / float(2 * n);
    out = cv::Point2f(cx + (px - win.cols * 0.5f) / s, cy + (py - win.rows * 0.5f) / s);
}

TARVORETURN FovAlg::findTwoAxis(const cv::Mat& edges, float ox, float oy)
{
    FOV_TRACE("findTwoAxis");
    const int W = edges.cols;
    const int H = edges.rows;
    const int qH = H / 4;
    const int qW = W / 4;
    const int y0 = int(oy - qH);
    const int x0 = int(ox - qW);
    if (!insidePicture(edges, 0, y0, W, 2 * qH + 1) || !insidePicture(edges, x0, 0, 2 * qW + 1, H)) {
        logBoth(LOG_ERROR, QStringLiteral("field of view: the ruler crossing lies too close to the picture border"));
        return TARVO_ERROR_FAILED;
    }

    std::vector<float> rowProfile, colProfile;
    histPic(edges, 0, y0, W, 2 * qH + 1, rowProfile, false, false);
    histPic(edges, x0, 0, 2 * qW + 1, H, colProfile, true, false);
    for (std::vector<float>* prof : {&rowProfile, &colProfile}) {
        double sum = 0.0;
        for (float v : *prof)
            sum += v;
        const float mean = prof->empty() ? 0.0f : float(sum / prof->size());
        for (float& v : *prof)
            v = std::max(0.0f, v - mean);
    }

    int idx = 0;
    searchZeroFromCntr(rowProfile, idx, true);
    const int top = y0 + idx;
    searchZeroFromCntr(rowProfile, idx, false);
    const int bottom = y0 + idx;
    searchZeroFromCntr(colProfile, idx, true);
    const int left = x0 + idx;
    searchZeroFromCntr(colProfile, idx, false);
    const int right = x0 + idx;

    const int hb = bottom - top;
    const int m1 = 0.1 * hb > 5.0 ? int(0.1 * hb) : 5;
    const int vb = right - left;
    const int m2 = 0.1 * vb > 5.0 ? int(0.1 * vb) : 5;

    if (!insidePicture(edges, 0, top - m1, int(ox), hb + 2 * m1)
        || !insidePicture(edges, left - m2, 0, vb + 2 * m2, int(oy))) {
        logBoth(LOG_ERROR, QStringLiteral("field of view: a ruler lies too close to the picture border"));
        return TARVO_ERROR_FAILED;
    }
    std::vector<int> horCounts, verCounts;
    histNumPic(edges, 0, top - m1, int(ox), hb + 2 * m1, horCounts, true, false);
    histNumPic(edges, left - m2, 0, vb + 2 * m2, int(oy), verCounts, false, false);

    std::vector<cv::Point2f> horPeaks, verPeaks;
    searchMaxFromLeft(horCounts, horPeaks);
    searchMaxFromLeft(verCounts, verPeaks);
    if (horPeaks.size() < 2 || verPeaks.size() < 2) {
        logBoth(LOG_ERROR, QStringLiteral("field of view: fewer than two marks found on a ruler"));
        return TARVO_ERROR_FAILED;
    }
    float pitch = 0.0f;
    findScaleStep(horPeaks, verPeaks, pitch);
    if (!(pitch > 0.0f) || !std::isfinite(pitch)) {
        logBoth(LOG_ERROR, QStringLiteral("field of view: no mark pitch found"));
        return TARVO_ERROR_FAILED;
    }
    m_fScaleX = ox / pitch;
    m_fScaleY = oy / pitch;
    qDebug() << "scale card origin" << ox << oy << "pitch" << pitch;
    return TARVO_OK;
}

void FovAlg::histPic(const cv::Mat& img, int x, int y, int w, int h, std::vector<float>& out, bool perColumn,
                     bool invert)
{
    boxLineProfile(img, x, y, w, h, perColumn, invert, out, [](const std::vector<int>& line) {
        int64_t sum = 0;
        for (int v : line)
            sum += v;
        return float(double(sum) / int(line.size()));
    });
}

void FovAlg::histNumPic(const cv::Mat& img, int x, int y, int w, int h, std::vector<int>& out, bool perColumn,
                        bool invert)
{
    boxLineProfile(img, x, y, w, h, perColumn, invert, out, [](const std::vector<int>& line) {
        return int(std::count_if(line.begin(), line.end(), [](int v) { return v > 200; }));
    });
}

void FovAlg::searchZeroFromCntr(std::vector<float> profile, int& index, bool upward)
{
    const int n = int(profile.size());
    if (n == 0) {
        index = 0;
        return;
    }
    int i = n / 2;
    int zeros = 0;
    for (;;) {
        const int next = upward ? i - 1 : i + 1;
        if (next < 0 || next >= n) {
            index = upward ? 0 : n - 1;
            return;
        }
        i = next;
        if (profile[i] == 0.0f) {
            if (++zeros == 3) {
                index = i;
                return;
            }
        } else {
            zeros = 0;
        }
    }
}

void FovAlg::searchMaxFromLeft(std::vector<int> counts, std::vector<cv::Point2f>& out)
{
    out.clear();
    if (counts.empty())
        return;
    const int M = *std::max_element(counts.begin(), counts.end());
    std::vector<int> cand;
    for (int i = 0; i < int(counts.size()); ++i) {
        if (std::abs(counts[i] - M) <= 4)
            cand.push_back(i);
    }
    size_t g0 = 0;
    while (g0 < cand.size()) {
        size_t g1 = g0 + 1;
        while (g1 < cand.size() && cand[g1] - cand[g1 - 1] <= 4)
            ++g1;
        const int g = int(g1 - g0);
        out.push_back(cv::Point2f(cand[g0] + 0.5f * (g - 1), float(counts[cand[g0]])));
        g0 = g1;
    }
}

void FovAlg::findScaleStep(std::vector<cv::Point2f> a, std::vector<cv::Point2f> b, float& pitch)
{
    std::vector<float> dists;
    for (const std::vector<cv::Point2f>* list : {&a, &b}) {
        for (size_t i = 1; i < list->size(); ++i)
            dists.push_back(std::fabs((*list)[i].x - (*list)[i - 1].x));
    }
    std::vector<float> values;
    std::vector<int> counts;
    for (float d : dists) {
        size_t c = 0;
        while (c < values.size() && std::fabs(values[c] - d) > 3.0f)
            ++c;
        if (c < values.size()) {
            ++counts[c];
        } else {
            values.push_back(d);
            counts.push_back(1);
        }
    }
    pitch = 0.0f;
    int best = 0;
    for (size_t c = 0; c < values.size(); ++c) {
        if (counts[c] > best) {
            best = counts[c];
            pitch = values[c];
        }
    }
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
        if (bestGap != 0.0f)
            points.push_back(cv::Point2f(float(p[bestIndex].x), float(p[bestIndex].y)));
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
    calFovByCircle(r, centre.x, centre.y);
    return TARVO_OK;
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
