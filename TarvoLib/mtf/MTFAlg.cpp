#include "MTFAlg.h"

#include "AlgSteps.h"
#include "CommonFunc.h"
#include "LogBoth.h"
#include "Logger.h"
#include "MtfInput.h"
#include "MtfResult.h"
#include "RunReason.h"

#include <QCoreApplication>
#include <QDebug>
#include <QString>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The operator's text of a reason (translated in the context "MTFAlg").
QString reasonText(const char* source)
{
    return QCoreApplication::translate("MTFAlg", source);
}

} // namespace

namespace {

const double kPi = 3.141592;
const double kPiExact = 3.14159265358979323846;

// Factor that undoes, at PERBIN cycles per ESF bin, the two responses of the
// processing itself: the TAPS-tap difference that turns the ESF into the LSF,
// sin(x) / x with x = pi f (taps - 1), and the averaging of every pixel that
// falls into one ESF bin (a box one bin wide), sin(y) / y with y = pi f.
// Capped at 10 where the responses vanish.
double processingCorrection(double perBin, int taps)
{
    const double x = kPiExact * perBin * (taps - 1);
    const double y = kPiExact * perBin;
    const double diff = x > 1e-12 ? std::sin(x) / x : 1.0;
    const double box = y > 1e-12 ? std::sin(y) / y : 1.0;
    const double resp = std::fabs(diff * box);
    return resp > 0.1 ? std::min(1.0 / resp, 10.0) : 10.0;
}

// Nearest integer, halves away from zero.
int roundAway(double v)
{
    return static_cast<int>(std::lround(v));
}

// Straight line through the points (x = row, y = edge column) by a Huber
// M-estimator on the orthogonal distances (Huber constant 1.345), solved by
// iteratively re-weighted least squares from the plain least-squares line.
// Gives the slope dy/dx and the value at x = 0.
void fitLineHuber(const std::vector<cv::Point2f>& pts, float& slope, float& offset)
{
    const size_t n = pts.size();
    std::vector<double> w(n, 1.0);
    double angle = 0.0, mx = 0.0, my = 0.0;
    for (int iter = 0; iter < 50; ++iter) {
        double sw = 0.0;
        mx = my = 0.0;
        for (size_t i = 0; i < n; ++i) {
            sw += w[i];
            mx += w[i] * pts[i].x;
            my += w[i] * pts[i].y;
        }
        if (sw <= 0.0)
            break;
        mx /= sw;
        my /= sw;
        double cxx = 0.0, cyy = 0.0, cxy = 0.0;
        for (size_t i = 0; i < n; ++i) {
            const double dx = pts[i].x - mx;
            const double dy = pts[i].y - my;
            cxx += w[i] * dx * dx;
            cyy += w[i] * dy * dy;
            cxy += w[i] * dx * dy;
        }
        const double next = 0.5 * std::atan2(2.0 * cxy, cxx - cyy);
        const bool settled = iter > 0 && std::fabs(next - angle) < 1e-7;
        angle = next;
        if (settled)
            break;
        const double nx = -std::sin(angle);
        const double ny = std::cos(angle);
        for (size_t i = 0; i < n; ++i) {
            const double d = std::fabs(nx * (pts[i].x - mx) + ny * (pts[i].y - my));
            w[i] = d < 1.345 ? 1.0 : 1.345 / d;
        }
    }
    const double vx = std::cos(angle);
    const double vy = std::sin(angle);
    const double k = std::fabs(vx) > 1e-12 ? vy / vx : 1e7;
    slope = static_cast<float>(k);
    offset = static_cast<float>(my - k * mx);
}

} // namespace

bool greaterThan(int a, int b)
{
    return a > b;
}

MTFAlg::MTFAlg(ObjectBase* in)
{
    m_pInput = in;
    MtfResult* out = new MtfResult(nullptr);
    MtfInput* mtfIn = static_cast<MtfInput*>(in);
    out->m_image = mtfIn->m_image;  // shares the pixel buffer
    out->roi = mtfIn->roi;
    m_width = mtfIn->roi.width;
    m_height = mtfIn->roi.height;
    m_pOut = out;
}

MTFAlg::~MTFAlg() = default;

MtfInput* MTFAlg::input() const
{
    return static_cast<MtfInput*>(m_pInput);
}

MtfResult* MTFAlg::output() const
{
    return static_cast<MtfResult*>(m_pOut);
}

TARVORETURN MTFAlg::doExcute()
{
    FUNCTION_TRACE;
    TARVORETURN (MTFAlg::*const steps[])() = { &MTFAlg::checkInput, &MTFAlg::overSample, &MTFAlg::findEdge,
                                               &MTFAlg::checkAngle };
    // The planes are turned to run the edge along the columns before it is
    // located.
    const TARVORETURN hr = runAlgSteps(this, steps, [&](std::size_t i) {
        if (steps[i] == &MTFAlg::findEdge)
            rotate();
    });
    if (hr < 0)
        return hr;

    correctScale();

    const int s = input()->overSample;
    const int nn = s * m_width;
    const int nn2 = nn / 2 + 1;
    // The transform runs on nn padded to a length with small prime factors;
    // the frequency axis and the derivative correction follow that length.
    m_dftLen = cv::getOptimalDFTSize(nn);

    derivativeCorrection(nn2, 3);
    frequencyAxis();

    // One bin frame for every plane, taken from the luminance edge, so that
    // the ESFs of R, G and B keep their true offsets against each other.
    const int planes = static_cast<int>(m_overSampleData.size());
    setupProjectionFrame(m_edgeLine.at<float>(planes - 1, 0));

    std::vector<cv::Mat> esfs;
    for (int i = 0; i < planes; ++i) {
        logBoth(LOG_DEBUG, QString::asprintf("%d Sample analysising", i));
        cv::Mat esf, lsf, centred, mtf;
        project(m_overSampleData[i], m_edgeLine.at<float>(i, 0), esf);
        deriveLsf(esf, lsf);
        correctCenter(lsf, centred);
        esfs.push_back(esf);
        const cv::Mat window = lsfWindow(esf, m_lsfShift.back());
        ASSERT(centred.rows == window.rows && centred.cols == window.cols);
        cv::Mat windowed = centred.mul(window);
        spectrum(windowed, mtf);
        // Kept for the readings: only the samples inside the window (the
        // phase origin does not change the magnitude).
        const float* wv = windowed.ptr<float>();
        int first = 0;
        int last = windowed.rows;
        while (first < last && wv[first] == 0.0f)
            ++first;
        while (last > first && wv[last - 1] == 0.0f)
            --last;
        if (first >= last) {
            first = 0;
            last = windowed.rows;
        }
        m_windowedLsf.push_back(windowed.rowRange(first, last));
    }

    // Every stored ESF is aligned with the same shift (that of the last
    // plane, Y for a colour image): the planes' relative positions, which
    // carry the lateral chromatic aberration, are kept.
    const int commonShift = m_lsfShift.empty() ? 0 : m_lsfShift.back();
    for (const cv::Mat& esf : esfs)
        saveEsf(esf, commonShift);

    evalEsf();
    evalMtf();
    return TARVO_OK;
}

TARVORETURN MTFAlg::checkInput()
{
    MtfInput* in = input();
    const cv::Mat& img = in->m_image;
    if (img.empty() || img.dims != 2) {
        logBoth(LOG_ERROR, QStringLiteral("mtf: no image to measure"));
        return TARVO_ERROR_INVALID_PARAM;
    }
    const cv::Rect& r = in->roi;
    if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0
        || r.x > img.cols - r.width || r.y > img.rows - r.height) {
        logBoth(LOG_ERROR, QString::asprintf("mtf: roi (%d, %d, %d x %d) is not inside the image (%d x %d)",
                                              r.x, r.y, r.width, r.height, img.cols, img.rows));
        setRunReason(m_pOut, reasonText("The ROI (%1, %2, %3 x %4) is not inside the picture (%5 x %6).")
                                 .arg(r.x).arg(r.y).arg(r.width).arg(r.height).arg(img.cols).arg(img.rows));
        return TARVO_ERROR_INVALID_PARAM;
    }
    if (r.width < kMinRoiSide || r.height < kMinRoiSide) {
        logBoth(LOG_ERROR, QString::asprintf("mtf: roi %d x %d is smaller than %d x %d pixels",
                                              r.width, r.height, kMinRoiSide, kMinRoiSide));
        setRunReason(m_pOut, reasonText("The ROI (%1 x %2 pixels) is smaller than %3 x %3 pixels.")
                                 .arg(r.width).arg(r.height).arg(kMinRoiSide));
        return TARVO_ERROR_INVALID_PARAM;
    }
    if (in->overSample < 1) {
        logBoth(LOG_ERROR, QString::asprintf("mtf: over-sampling factor %d is below 1", in->overSample));
        return TARVO_ERROR_INVALID_PARAM;
    }
    if (!(in->fScale > 0.0f) || !std::isfinite(in->fScale)) {
        logBoth(LOG_ERROR, QString::asprintf("mtf: sampling interval %f is not positive", in->fScale));
        return TARVO_ERROR_INVALID_PARAM;
    }
    // Floating-point pictures may hold values that are no numbers; one of them
    // would turn every sum of its plane, and so the edge line, into NaN.
    if (img.depth() == CV_32F || img.depth() == CV_64F) {
        if (!cv::checkRange(img(r))) {
            logBoth(LOG_ERROR, QStringLiteral("mtf: the roi holds pixel values that are not finite numbers"));
            return TARVO_ERROR_INVALID_PARAM;
        }
    }
    return TARVO_OK;
}

TARVORETURN MTFAlg::overSample()
{
    FUNCTION_TRACE;
    MtfInput* in = input();
    cv::Mat roiImg = in->m_image(in->roi);
    const int channels = roiImg.channels();
    if (channels == 1) {
        qDebug() << " single channel image";
        setRunReason(m_pOut, reasonText("The picture has one channel; the edge is measured on colour pictures."));
        return TARVO_ERROR_SINGLE_CHANNEL;
    }
    if (channels != 3 && channels != 4) {
        logBoth(LOG_ERROR, QString::asprintf("mtf: images with %d channels are not measured", channels));
        return TARVO_ERROR_INVALID_PARAM;
    }

    cv::Mat floatImg;
    roiImg.convertTo(floatImg, CV_MAKETYPE(CV_32F, channels), 1.0, 0.0);
    std::vector<cv::Mat> bgr;
    cv::split(floatImg, bgr);  // blue, green, red (and alpha, which is not used)

    m_overSampleData.clear();
    m_overSampleData.push_back(bgr[2]);  // R
    m_overSampleData.push_back(bgr[1]);  // G
    m_overSampleData.push_back(bgr[0]);  // B
    cv::Mat y = 0.2126f * bgr[2] + 0.7152f * bgr[1] + 0.0722f * bgr[0];
    m_overSampleData.push_back(y);
    return TARVO_OK;
}

void MTFAlg::rotate()
{
    FUNCTION_TRACE;
    const cv::Mat& test = m_overSampleData[1];  // G
    const int r = test.rows;
    const int c = test.cols;
    const double a = std::fabs(cv::mean(test.row(r - 4))[0] - cv::mean(test.row(3))[0]);
    const double b = std::fabs(cv::mean(test.col(c - 4))[0] - cv::mean(test.col(3))[0]);
    if (a > b) {
        for (cv::Mat& plane : m_overSampleData) {
            cv::Mat turned;
            cv::rotate(plane, turned, cv::ROTATE_90_CLOCKWISE);
            plane = turned;
        }
        output()->bRotated = true;
    }
    m_width = m_overSampleData[0].cols;
    m_height = m_overSampleData[0].rows;
}

TARVORETURN MTFAlg::checkGray(bool& direction)
{
    ASSERT(!m_overSampleData.empty());
    if (m_overSampleData.empty())
        return TARVO_ERROR_LOW_EDGE_CONTRAST;
    const cv::Mat& p = m_overSampleData[0];
    const int c = p.cols;
    const cv::Mat leftStrip = p.colRange(0, 5);
    const cv::Mat rightStrip = p.colRange(c - 6, c - 1);
    const double left = cv::sum(leftStrip)[0];
    const double right = cv::sum(rightStrip)[0];

    const double total = left + right;
    const double contrast = total != 0.0 ? std::fabs((left - right) / total) : 0.0;
    if (contrast < 0.2)
        qDebug() << "edge contrast  less than 20%, this can lead to high error in the SFR measurement";

    // Both sides must differ by more than their noise and by a visible
    // amount; otherwise there is no edge whose direction could be known.
    cv::Scalar meanL, sdL, meanR, sdR;
    cv::meanStdDev(leftStrip, meanL, sdL);
    cv::meanStdDev(rightStrip, meanR, sdR);
    const double n = static_cast<double>(leftStrip.total());
    const double diff = std::fabs(meanL[0] - meanR[0]);
    const double stdErr = std::sqrt((sdL[0] * sdL[0] + sdR[0] * sdR[0]) / n);
    if (left == right || contrast < 0.01 || diff <= 5.0 * stdErr) {
        logBoth(LOG_ERROR, QString::asprintf("mtf: no edge across the roi (side means %.2f and %.2f)",
                                              meanL[0], meanR[0]));
        setRunReason(m_pOut, reasonText("No edge runs across the ROI: its two sides are equally bright "
                                        "(mean levels %1 and %2).")
                                 .arg(meanL[0], 0, 'f', 1).arg(meanR[0], 0, 'f', 1));
        return TARVO_ERROR_LOW_EDGE_CONTRAST;
    }
    direction = right > left;
    return TARVO_OK;
}

cv::Mat MTFAlg::hammingWindow(int n, int mid)
{
    ASSERT(n > mid);
    cv::Mat w(n, 1, CV_32F);
    const int wid = std::max(mid, n - mid);
    for (int i = 0; i < n; ++i) {
        const double v = wid > 0 ? 0.54 + 0.46 * std::cos(kPi * (i - mid) / wid) : 1.0;
        w.at<float>(i) = static_cast<float>(v);
    }
    return w;
}

const cv::Mat& MTFAlg::cachedWindow(int n, int mid)
{
    auto it = m_windowCache.find(mid);
    if (it == m_windowCache.end() || it->second.rows != n)
        it = m_windowCache.insert_or_assign(mid, hammingWindow(n, mid)).first;
    return it->second;
}

float MTFAlg::centroid(cv::InputArray values)
{
    cv::Mat m = values.getMat();
    cv::Mat f;
    if (m.type() != CV_32F)
        m.convertTo(f, CV_32F);
    else
        f = m;
    double sum = 0.0;
    double weighted = 0.0;
    const int rows = f.rows;
    for (int c = 0; c < f.cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            const double v = f.at<float>(r, c);
            sum += v;
            weighted += static_cast<double>(c * rows + r + 1) * v;
        }
    }
    if (sum < 1e-6)
        return 0.0f;
    return static_cast<float>(weighted / sum);
}

TARVORETURN MTFAlg::findEdge()
{
    FUNCTION_TRACE;
    m_edgeKernel.create(1, 2, CV_32F);
    m_lsfKernel.create(1, 3, CV_32F);
    bool direction = false;
    TARVORETURN hr = checkGray(direction);
    if (hr < 0) {
        qDebug() << "hr = " << hr;
        ASSERT(0);
        return hr;
    }
    const float sign = direction ? 1.0f : -1.0f;
    m_edgeKernel.at<float>(0) = -0.5f * sign;
    m_edgeKernel.at<float>(1) = 0.5f * sign;
    m_lsfKernel.at<float>(0) = -0.5f * sign;
    m_lsfKernel.at<float>(1) = 0.0f;
    m_lsfKernel.at<float>(2) = 0.5f * sign;

    const int w = m_width;
    const cv::Mat win1 = hammingWindow(w, w / 2);
    const int planes = static_cast<int>(m_overSampleData.size());
    m_edgeLine = cv::Mat::zeros(planes, 3, CV_32F);
    m_edgePos = cv::Mat::zeros(planes, m_height, CV_32F);

    const float k0 = m_edgeKernel.at<float>(0);
    const float k1 = m_edgeKernel.at<float>(1);
    // Edge position of one row: 1-based centroid of the windowed derivative
    // D(x) = k0 P(x-1) + k1 P(x) (P(-1) = P(1), reflection) minus 0.5.
    auto rowEdge = [&](const float* p, const float* win) {
        const float v0 = (k0 * p[std::min(1, w - 1)] + k1 * p[0]) * win[0];
        // Four independent partial sums keep the loop short of its
        // dependency chain; float is ample for a few hundred terms.
        float s[4] = { v0, 0.0f, 0.0f, 0.0f };
        float ws[4] = { v0, 0.0f, 0.0f, 0.0f };
        int x = 1;
        for (; x + 3 < w; x += 4) {
            for (int u = 0; u < 4; ++u) {
                const float v = (k0 * p[x + u - 1] + k1 * p[x + u]) * win[x + u];
                s[u] += v;
                ws[u] += static_cast<float>(x + u + 1) * v;
            }
        }
        for (; x < w; ++x) {
            const float v = (k0 * p[x - 1] + k1 * p[x]) * win[x];
            s[0] += v;
            ws[0] += static_cast<float>(x + 1) * v;
        }
        const double sum = static_cast<double>(s[0]) + s[1] + s[2] + s[3];
        const double weighted = static_cast<double>(ws[0]) + ws[1] + ws[2] + ws[3];
        const float c = sum < 1e-6 ? 0.0f : static_cast<float>(weighted / sum);
        return c - 0.5f;
    };

    // One location pass over plane I: the edge position of every row, each
    // row windowed by WINDOWOFROW(j), and the line fitted through them into
    // m_edgeLine. Edge positions are kept with their fraction: whole-pixel
    // positions would bias the fitted slope with the staircase they form.
    std::vector<cv::Point2f> pts;
    auto locate = [&](int i, auto windowOfRow) {
        const cv::Mat& plane = m_overSampleData[i];
        pts.clear();
        for (int j = 0; j < plane.rows; ++j) {
            const float e = rowEdge(plane.ptr<float>(j), windowOfRow(j).template ptr<float>());
            ASSERT(j < m_height);
            if (j < m_height)
                m_edgePos.at<float>(i, j) = e;
            pts.emplace_back(static_cast<float>(j), e);
        }
        ASSERT(pts.size() >= 2);
        float slope = 0.0f;
        float offset = 0.0f;
        fitLineHuber(pts, slope, offset);
        m_edgeLine.at<float>(i, 0) = slope;
        m_edgeLine.at<float>(i, 1) = offset;
    };

    for (int i = 0; i < planes; ++i) {
        // First pass: one window about the ROI's middle column.
        locate(i, [&](int) -> const cv::Mat& { return win1; });
        // Second pass: each row windowed about the first line's position.
        const float slope = m_edgeLine.at<float>(i, 0);
        const float offset = m_edgeLine.at<float>(i, 1);
        locate(i, [&](int j) -> const cv::Mat& {
            float c = static_cast<float>(j) * slope + offset;
            // A first line that leaves the ROI far behind (a plane without an
            // edge of its own) would put the centre beyond the range of an
            // int; such a line is refused by the angle check afterwards.
            if (!std::isfinite(c))
                c = 0.0f;
            c = std::min(std::max(c, -static_cast<float>(w)), 2.0f * static_cast<float>(w));
            return cachedWindow(w, static_cast<int>(c));
        });
        // Third pass: each row's derivative read only near the line. The
        // windows above span the whole row, and the noise of the flat parts,
        // weighted by its distance from the edge, moves every row's centroid
        // by far more than the edge's own width; the line fitted through
        // such rows tilts, and an ESF projected along a tilted line is
        // blurred. Near the line the centroid sees the edge and little else.
        refineEdgeLine(i, pts);
    }
    output()->edgeLineA = m_edgeLine.at<float>(planes - 1, 0);
    output()->edgeLineB = m_edgeLine.at<float>(planes - 1, 1);
    return TARVO_OK;
}

void MTFAlg::refineEdgeLine(int i, std::vector<cv::Point2f>& pts)
{
    const cv::Mat& plane = m_overSampleData[i];
    const int w = plane.cols;
    const float slope = m_edgeLine.at<float>(i, 0);
    const float offset = m_edgeLine.at<float>(i, 1);
    if (!std::isfinite(slope) || !std::isfinite(offset) || std::fabs(slope) > 1.0f)
        return;  // no line to refine; the angle check refuses it

    // Width of the edge: the 10-90 % rise of an ESF of quarter-pixel bins
    // along the line (columns within the row width of it).
    const int f = 4;
    const int nb = 2 * w * f + 1;
    std::vector<double> sum(size_t(nb), 0.0);
    std::vector<int> count(size_t(nb), 0);
    for (int j = 0; j < plane.rows; ++j) {
        const float* p = plane.ptr<float>(j);
        // The line's positions are those of the derivative's centroid,
        // which lies half a pixel right of the step between x - 1 and x:
        // pixel x falls into bin round((x + 0.5 - c) f) + w f, that is
        // x f + base, x f being whole.
        const double c = double(j) * slope + offset;
        const long base = long(std::floor((0.5 - c) * f + 0.5)) + long(w) * f;
        const int x0 = int(std::max(0L, (-base + f - 1) / f));
        const int x1 = int(std::min(long(w) - 1, (long(nb) - 1 - base) / f));
        for (int x = x0; x <= x1; ++x) {
            const size_t b = size_t(base + long(x) * f);
            sum[b] += p[x];
            ++count[b];
        }
    }
    int first = 0, last = nb - 1;
    while (first < nb && count[size_t(first)] == 0)
        ++first;
    while (last > first && count[size_t(last)] == 0)
        --last;
    if (last - first < 8 * f)
        return;
    cv::Mat esf(1, last - first + 1, CV_32F);
    float prev = static_cast<float>(sum[size_t(first)] / count[size_t(first)]);
    for (int b = first; b <= last; ++b) {
        if (count[size_t(b)] > 0)
            prev = static_cast<float>(sum[size_t(b)] / count[size_t(b)]);
        esf.at<float>(b - first) = prev;
    }
    const double rise = edgeRise(esf, long(w) * f - first) / double(f);
    // Half-width of the window: the edge and its tails (two rises and two
    // pixels, at least four pixels), flat, then a taper of two pixels.
    const double half = std::max(4.0, 2.0 * rise + 2.0);
    const double taper = 2.0;

    const float k0 = m_edgeKernel.at<float>(0);
    const float k1 = m_edgeKernel.at<float>(1);
    pts.clear();
    for (int j = 0; j < plane.rows; ++j) {
        const float* p = plane.ptr<float>(j);
        const double c = double(j) * slope + offset;
        const int from = std::max(1, int(std::floor(c - half - taper - 0.5)));
        const int to = std::min(w - 1, int(std::ceil(c + half + taper - 0.5)));
        double s = 0.0, sx = 0.0;
        for (int x = from; x <= to; ++x) {
            const double d = std::fabs(x + 0.5 - c);
            if (d >= half + taper)
                continue;
            const double win = d <= half ? 1.0 : 0.5 + 0.5 * std::cos(kPiExact * (d - half) / taper);
            const double v = (k0 * p[x - 1] + k1 * p[x]) * win;
            s += v;
            sx += (x + 0.5) * v;
        }
        if (!(s > 1e-6))
            continue;  // no edge of this row near the line
        const float e = static_cast<float>(sx / s);
        m_edgePos.at<float>(i, j) = e;
        pts.emplace_back(static_cast<float>(j), e);
    }
    if (pts.size() < 2)
        return;
    float newSlope = slope, newOffset = offset;
    fitLineHuber(pts, newSlope, newOffset);
    if (std::isfinite(newSlope) && std::isfinite(newOffset)) {
        m_edgeLine.at<float>(i, 0) = newSlope;
        m_edgeLine.at<float>(i, 1) = newOffset;
    }
}

TARVORETURN MTFAlg::checkAngle()
{
    const float s = std::fabs(m_edgeLine.at<float>(0, 0));
    const float angle = static_cast<float>(std::atan(s) * 180.0 / kPi);
    // The planes are turned so that a straight edge runs within 45 degrees of
    // the columns. A line further from them (or no line at all) means that
    // the edge does not cross every row of the ROI, and its figures would be
    // meaningless; the projection would also need a bin for every column the
    // line wanders over.
    for (int i = 0; i < m_edgeLine.rows; ++i) {
        const float slope = m_edgeLine.at<float>(i, 0);
        if (!std::isfinite(slope) || std::fabs(slope) > 1.0f) {
            output()->angle = std::isfinite(angle) ? angle : 90.0f;
            static const char* const names[] = { "R", "G", "B", "Y" };
            logBoth(LOG_ERROR, QString::asprintf("mtf: no straight edge runs across the roi (the line found in "
                                                  "plane %s is %.1f degrees from the columns)",
                                                  i < 4 ? names[i] : "?",
                                                  std::isfinite(slope) ? std::atan(std::fabs(slope)) * 180.0 / kPi
                                                                       : 90.0));
            setRunReason(m_pOut, reasonText("No straight edge runs across the ROI from side to side."));
            output()->m_nResult = TARVO_ERROR_INVALID_PARAM;
            return TARVO_ERROR_INVALID_PARAM;
        }
    }
    if (s * static_cast<float>(m_height) < 1.0f) {
        // The edge crosses less than one column over the ROI's height: the
        // pixels' phases do not fill the bins and the MTF would be wrong.
        output()->angle = angle;
        logBoth(LOG_ERROR, QString::asprintf("mtf: the edge is %.2f degrees from the pixel grid and crosses less "
                                              "than one column over the roi's %d rows; tilt it by about 5 degrees "
                                              "or make the roi longer along the edge", angle, m_height));
        setRunReason(m_pOut, reasonText("The edge is %1 degrees from the pixel grid and crosses less than one "
                                        "column over the ROI's %2 rows: tilt it by about 5 degrees or make the "
                                        "ROI longer along the edge.")
                                 .arg(double(angle), 0, 'f', 2).arg(m_height));
        output()->m_nResult = TARVO_ERROR_INVALID_PARAM;
        return TARVO_ERROR_INVALID_PARAM;
    }
    const float q = std::floor(s * static_cast<float>(m_height));
    const int k = roundAway(q / s);
    if (k - 1 >= 2) {
        for (cv::Mat& plane : m_overSampleData) {
            if (k - 1 <= plane.rows)
                plane = plane.rowRange(0, k - 1);
        }
    }
    qDebug() << QString::fromUtf8("angle\xEF\xBC\x9A") << angle << " degree";
    output()->angle = angle;
    if (angle < 3.5f || angle > 10.0f) {
        output()->m_nResult = TARVO_ERROR_FAILED;
        qDebug() << "High Slop Warnning:" << angle << "degree";
    }
    return TARVO_OK;
}

void MTFAlg::correctScale()
{
    const double slope = m_edgeLine.at<float>(0, 0);
    input()->fScale = static_cast<float>(std::cos(std::atan(slope)) * input()->fScale);
}

void MTFAlg::derivativeCorrection(int n, int m)
{
    m_derivCorr = cv::Mat::zeros(n, 1, CV_32F);
    m_derivCorr.at<float>(0) = 1.0f;
    // Bin k of the transform of length N lies at k / N cycles per ESF bin;
    // the factors are exact for the transform actually run, so they do not
    // depend on the ROI's width.
    const double len = m_dftLen > 0 ? m_dftLen : 2.0 * (n - 1);
    for (int i = 1; i < n; ++i)
        m_derivCorr.at<float>(i) = static_cast<float>(processingCorrection(i / len, m));
}

void MTFAlg::frequencyAxis()
{
    const int s = input()->overSample;
    const int nn = s * m_width;
    const int len = m_dftLen > 0 ? m_dftLen : nn;
    const float scale = input()->fScale;
    m_freq.create(nn, 1, CV_32F);
    MtfResult* out = output();
    out->freq.reserve(out->freq.size() + nn);
    for (int k = 0; k < nn; ++k) {
        const float f = static_cast<float>(s * k) / (static_cast<float>(len) * scale);
        m_freq.at<float>(k) = f;
        out->freq.append(f);
    }
}

void MTFAlg::setupProjectionFrame(float slope)
{
    const int nl = m_overSampleData.empty() ? 0 : m_overSampleData[0].rows;
    const int f = input()->overSample;
    int offset = roundAway(-static_cast<double>(f) * (nl - 1) * slope);
    const int del = std::abs(offset);
    if (offset > 0)
        offset = 0;
    m_binOffset = offset;
    m_binStart = roundAway(del * 0.5);
}

void MTFAlg::project(cv::InputArray planeIn, float slope, cv::OutputArray esfOut)
{
    const cv::Mat plane = planeIn.getMat();
    const int nl = plane.rows;
    const int np = plane.cols;
    const int f = input()->overSample;
    const int nn = f * m_width;

    // Bin of a pixel: its horizontal distance to the edge line through the
    // plane's top-left corner, in 1/f pixel, in the frame shared by all planes.
    auto binOf = [&](int x, int y) {
        return static_cast<int>(std::ceil((static_cast<float>(x) - static_cast<float>(y) * slope) * f)) + 1 - m_binOffset;
    };
    int lo = 0;
    int hi = m_binStart + nn + 2;
    const int corners[4] = { binOf(0, 0), binOf(np - 1, 0), binOf(0, nl - 1), binOf(np - 1, nl - 1) };
    for (int b : corners) {
        lo = std::min(lo, b - 1);
        hi = std::max(hi, b + 2);
    }
    const int len = hi - lo;
    std::vector<int> count(len, 0);
    std::vector<double> sum(len, 0.0);
    for (int y = 0; y < nl; ++y) {
        const float* row = plane.ptr<float>(y);
        // ceil((x - y slope) f) = x f + ceil(-y slope f), x f being whole.
        const int base = static_cast<int>(std::ceil(-static_cast<float>(y) * slope * f)) + 1 - m_binOffset - lo;
        for (int x = 0; x < np; ++x) {
            const int b = base + x * f;
            count[b] += 1;
            sum[b] += row[x];
        }
    }

    // A bin that no pixel falls into repeats the preceding value; leading
    // empty bins take the first measured one. A measured bin keeps its mean
    // even when that mean is 0 (clipped black).
    esfOut.create(1, nn, CV_32F);
    cv::Mat esf = esfOut.getMat();
    int firstFilled = -1;
    for (int k = 0; k < nn; ++k) {
        const int idx = k + m_binStart - lo;
        if (count[idx] > 0) {
            esf.at<float>(k) = static_cast<float>(sum[idx] / count[idx]);
            if (firstFilled < 0)
                firstFilled = k;
        } else {
            esf.at<float>(k) = k > 0 ? esf.at<float>(k - 1) : 0.0f;
        }
    }
    if (firstFilled > 0) {
        for (int k = firstFilled - 1; k >= 0; --k)
            esf.at<float>(k) = esf.at<float>(k + 1);
    }
}

TARVORETURN MTFAlg::deriveLsf(cv::InputArray esf, cv::OutputArray lsf)
{
    cv::filter2D(esf, lsf, CV_32F, m_lsfKernel, cv::Point(-1, -1), 0.0, cv::BORDER_REFLECT_101);
    return TARVO_OK;
}

cv::Mat MTFAlg::lsfWindow(const cv::Mat& esfIn, int shift) const
{
    // The window follows the edge, not the ROI: flat to kFlatRises 10-90 %
    // rises of the edge on either side of the LSF's centroid, then a cosine
    // taper to zero at kReachRises rises (at least kMinReachPixels). A window
    // as wide as the ROI would narrow the LSF of a soft edge in a small ROI
    // (the MTF reads high) and, in a wide ROI, let the noise of the flat
    // parts into the spectrum however large the ROI grows. Where the ROI
    // ends first the window reaches to the last measured sample, flat over
    // most of the way.
    static const double kFlatRises = 2.0;
    static const double kReachRises = 4.0;
    static const double kMinReachPixels = 8.0;
    static const double kFlatShareAtRoiEnd = 0.8;
    static const double kExtentMarginRises = 1.0;
    static const double kExtentMarginPixels = 3.0;

    const cv::Mat esf = esfIn.reshape(1, 1);
    const int n = esf.cols;
    const int mid = (n + 1) / 2 - 1;  // where correctCenter puts the centroid
    const int centre = mid + shift;   // the same sample in the ESF
    // Measured samples on either side of the centroid.
    const int left = std::max(0, centre);
    const int right = std::max(0, n - 1 - centre);

    const double rise = edgeRise(esf, centre);
    const double reach = std::max(kReachRises * rise, kMinReachPixels * input()->overSample);
    // In a noisy picture the window is cut down further: flat to where the
    // edge's LSF still stands out of the noise on each side, then a taper of
    // a rise or three pixels, whichever is longer (which keeps the weak outer
    // lobes of a sharpened edge), since every sample of the window adds its
    // noise to the spectrum. The noise is read from the LSF beyond the
    // window; a clean picture, whose LSF there is flat, keeps the window above.
    const std::pair<double, double> extent = significantExtent(esf, centre, reach);
    const double margin = std::max(kExtentMarginRises * rise, kExtentMarginPixels * input()->overSample);
    auto side = [&](int span, int d, double significant) {
        const double b = std::min({ reach, significant + margin, static_cast<double>(span) + 0.5 });
        const double a = std::min({ kFlatRises * rise, significant, kFlatShareAtRoiEnd * b });
        if (d <= a)
            return 1.0;
        if (d >= b)
            return 0.0;
        return 0.5 + 0.5 * std::cos(kPiExact * (d - a) / (b - a));
    };
    cv::Mat w(n, 1, CV_32F);
    for (int k = 0; k < n; ++k) {
        const int d = k - mid;
        w.at<float>(k) = static_cast<float>(d < 0 ? side(left, -d, extent.first) : side(right, d, extent.second));
    }
    return w;
}

std::pair<double, double> MTFAlg::significantExtent(const cv::Mat& esf, int centre, double reach) const
{
    // The LSF smoothed over one pixel on either side: the ESF's difference
    // across two pixels. Its noise is the spread (median absolute deviation)
    // of that difference beyond REACH samples from the centre, where the
    // edge no longer changes the ESF; the LSF counts as significant out to
    // the farthest sample, searched from the centre, at which it exceeds
    // kSignificance times that noise.
    static const double kSignificance = 4.0;
    const double none = std::numeric_limits<double>::infinity();
    const int n = esf.cols;
    const int s = std::max(1, input()->overSample);
    const float* e = esf.ptr<float>();
    auto diff = [&](int k) { return std::fabs(double(e[std::min(k + s, n - 1)]) - e[std::max(k - s, 0)]); };
    std::vector<double> tail;
    for (int k = s; k < n - s; ++k)
        if (std::fabs(double(k - centre)) > reach + s)
            tail.push_back(diff(k));
    if (tail.size() < 8 * static_cast<size_t>(s))
        return { none, none };
    std::nth_element(tail.begin(), tail.begin() + tail.size() / 2, tail.end());
    // The differences are magnitudes: their median is 0.6745 of the noise's
    // standard deviation, as is the median absolute deviation.
    const double sd = tail[tail.size() / 2] / 0.6745;
    if (!(sd > 0.0))
        return { none, none };
    const double level = kSignificance * sd;
    double left = 0.0, right = 0.0;
    for (int k = std::max(centre, 0); k >= 0 && centre - k <= reach; --k)
        if (diff(k) > level)
            left = centre - k;
    for (int k = std::min(std::max(centre, 0), n - 1); k < n && k - centre <= reach; ++k)
        if (diff(k) > level)
            right = k - centre;
    return { left, right };
}

float MTFAlg::edgeRise(const cv::Mat& esf, int centre)
{
    // 10-90 % rise in ESF samples, searched outwards from CENTRE; the end
    // levels are the means of the first and the last sixteenth of the ESF.
    const int n = esf.cols;
    const float* e = esf.ptr<float>();
    const int ends = std::max(1, n / 16);
    double lo = 0.0, hi = 0.0;
    for (int k = 0; k < ends; ++k) {
        lo += e[k];
        hi += e[n - 1 - k];
    }
    lo /= ends;
    hi /= ends;
    if (hi == lo)
        return static_cast<float>(n);
    auto v = [&](int k) { return (e[std::min(std::max(k, 0), n - 1)] - lo) / (hi - lo); };
    const int c = std::min(std::max(centre, 0), n - 1);
    int k10 = c;
    while (k10 > 0 && v(k10) > 0.1)
        --k10;
    int k90 = c;
    while (k90 < n - 1 && v(k90) < 0.9)
        ++k90;
    double p10 = k10, p90 = k90;
    if (v(k10 + 1) != v(k10))
        p10 = k10 + (0.1 - v(k10)) / (v(k10 + 1) - v(k10));
    if (v(k90) != v(k90 - 1))
        p90 = k90 - 1 + (0.9 - v(k90 - 1)) / (v(k90) - v(k90 - 1));
    return static_cast<float>(std::max(1.0, p90 - p10));
}

void MTFAlg::correctCenter(cv::InputArray lsfIn, cv::OutputArray centredOut)
{
    const cv::Mat lsf = lsfIn.getMat();
    const int c = roundAway(centroid(lsf));
    const int n = std::max(lsf.rows, lsf.cols);
    const int shift = c - (n + 1) / 2;
    m_lsfShift.push_back(shift);

    centredOut.create(n, 1, CV_32F);
    cv::Mat centred = centredOut.getMat();
    centred.setTo(0.0f);
    ASSERT(centred.type() == CV_32FC1);
    const cv::Mat flat = lsf.reshape(1, n);
    if (shift < 0) {
        for (int k = 0; k < n + shift; ++k)
            centred.at<float>(k - shift) = flat.at<float>(k);
    } else if (shift < n) {
        for (int k = shift; k < n; ++k)
            centred.at<float>(k - shift) = flat.at<float>(k);
    }
    QVector<float> curve(n);
    for (int k = 0; k < n; ++k)
        curve[k] = centred.at<float>(k);
    output()->lsfCurve.append(curve);
}

void MTFAlg::saveEsf(cv::InputArray esfIn, int shift)
{
    const cv::Mat e = esfIn.getMat().reshape(1, 1);
    const int n = e.cols;
    const float hi = std::max(e.at<float>(0), e.at<float>(n - 1));
    const float lo = std::min(e.at<float>(0), e.at<float>(n - 1));
    const float range = hi - lo;

    QVector<float> v(n);
    for (int k = 0; k < n; ++k) {
        const int index = k + shift;
        float value;
        if (index < 0)
            value = e.at<float>(0);
        else if (index > n - 1)
            value = e.at<float>(n - 1);
        else
            value = e.at<float>(index);
        v[k] = range > 0.0f ? (value - lo) / range : 0.0f;
    }
    output()->esfCurve.append(v);

    // Distance across the edge in pixels: ESF samples are 1/s pixel apart
    // along the rows, fScale (already corrected by the edge angle) turns that
    // into the distance perpendicular to the edge. 0 lies where the centred
    // LSF keeps its centroid.
    const int s = input()->overSample;
    const float step = input()->fScale / static_cast<float>(s);
    const int zero = (n + 1) / 2 - 1;
    MtfResult* out = output();
    out->esfAxis.reserve(out->esfAxis.size() + n);
    for (int k = 0; k < n; ++k)
        out->esfAxis.append(static_cast<float>(k - zero) * step);
}

TARVORETURN MTFAlg::spectrum(cv::InputArray windowedLsf, cv::OutputArray mtfOut)
{
    const cv::Mat lsf = windowedLsf.getMat().reshape(1, 1);
    const int nn = lsf.cols;
    const int nn2 = nn / 2 + 1;
    const int len = m_dftLen > 0 ? m_dftLen : cv::getOptimalDFTSize(nn);

    cv::Mat padded = cv::Mat::zeros(1, len, CV_32F);
    lsf.copyTo(padded.colRange(0, nn));
    cv::Mat spec;
    cv::dft(padded, spec, cv::DFT_COMPLEX_OUTPUT);
    std::vector<cv::Mat> parts;
    cv::split(spec, parts);
    cv::Mat mag;
    cv::magnitude(parts[0], parts[1], mag);

    const float dc = mag.at<float>(0);
    mtfOut.create(nn2, 1, CV_32F);
    cv::Mat mtf = mtfOut.getMat();
    QVector<float> curve(nn2);
    for (int k = 0; k < nn2; ++k) {
        const float v = dc > 0.0f ? mag.at<float>(k) / dc * m_derivCorr.at<float>(k) : 0.0f;
        mtf.at<float>(k) = v;
        curve[k] = v;
    }
    output()->mtfCurve.append(curve);
    return TARVO_OK;
}

namespace {

// Position (in samples) at which a normalised ESF crosses 0.5.
float halfPosition(const QVector<float>& e)
{
    const int n = e.size();
    int i = 0;
    float best = std::numeric_limits<float>::max();
    for (int k = 0; k < n; ++k) {
        const float d = std::fabs(e[k] - 0.5f);
        if (d < best) {
            best = d;
            i = k;
        }
    }
    ASSERT(i > 0 && i < n - 1);
    if (i <= 0 || i >= n - 1)
        return static_cast<float>(i);
    const float a = e[i - 1];
    const float b = e[i];
    if ((0.5f - a) * (0.5f - b) <= 0.0f)
        return b != a ? (i - 1) + (0.5f - a) / (b - a) : static_cast<float>(i);
    const float c = e[i + 1];
    return c != b ? i + (0.5f - b) / (c - b) : static_cast<float>(i);
}

// Where the curve crosses the level between samples k0 (outside the band)
// and k1 (inside), on the axis x.
float crossing(const QVector<float>& y, const QVector<float>& x, int k0, int k1)
{
    const float a = y[k0];
    const float b = y[k1];
    const float level = (a < 0.1f) ? 0.1f : 0.9f;
    if (b == a)
        return x[k1];
    return x[k0] + (level - a) / (b - a) * (x[k1] - x[k0]);
}

} // namespace

void MTFAlg::evalEsf()
{
    FUNCTION_TRACE;
    MtfResult* out = output();
    if (out->esfCurve.size() != 4) {
        qDebug() << "single  channel";
        ASSERT(out->esfCurve.size() == 4);
        return;
    }
    qDebug() << "r,g,b,y";
    const QVector<float>& r = out->esfCurve[0];
    const QVector<float>& g = out->esfCurve[1];
    const QVector<float>& b = out->esfCurve[2];
    const int n = r.size();
    ASSERT(g.size() == n && b.size() == n);
    const QVector<float>& x = out->esfAxis;

    out->esfExtra.reserve(n);
    for (int k = 0; k < n; ++k) {
        const float hi = std::max({ r[k], g[k], b[k] });
        const float lo = std::min({ r[k], g[k], b[k] });
        out->esfExtra.append(hi - lo);
    }
    const QVector<float>& ca = out->esfExtra;
    double area = 0.0;
    for (int k = 0; k + 1 < n; ++k)
        area += (x[k + 1] - x[k]) * (ca[k] + ca[k + 1]) * 0.5;
    out->lcaArea = static_cast<float>(area);

    const cv::Mat& img = out->m_image;
    const cv::Rect& roi = out->roi;
    out->centerToRoi = pointDistance(img.cols / 2, img.rows / 2, roi.x + roi.width / 2, roi.y + roi.height / 2);
    logBoth(LOG_DEBUG, QString::asprintf("center-to- roi: %.2f", out->centerToRoi));

    // The figures relative to the distance from the image centre are left at
    // 0 for a ROI centred on the image, where that distance is 0.
    auto percentOf = [&](float v) { return out->centerToRoi > 0.0f ? v / out->centerToRoi * 100.0f : 0.0f; };
    out->lcaAreaPrecent = percentOf(out->lcaArea);

    const float pR = halfPosition(r);
    const float pG = halfPosition(g);
    const float pB = halfPosition(b);
    out->lcaCr = std::max({ pR, pG, pB }) - std::min({ pR, pG, pB });
    out->lcaCrPre = percentOf(out->lcaCr);
    out->rgXShift = pR - pG;
    out->bgXShift = pB - pG;
    out->rgCrShiftPre = percentOf(out->rgXShift);
    out->bgCrShiftPre = percentOf(out->bgXShift);

    ASSERT(out->esfCurve.size() >= 4);
    const QVector<float>& yEsf = out->esfCurve[3];
    int kmin = -1;
    int kmax = -1;
    for (int k = 0; k < yEsf.size(); ++k) {
        if (yEsf[k] >= 0.1f && yEsf[k] <= 0.9f) {
            if (kmin < 0)
                kmin = k;
            kmax = k;
        }
    }
    if (kmin < 0) {
        out->rise = 0.0f;
        return;
    }
    // The band's ends are interpolated to the 10 % and 90 % crossings.
    const float start = kmin > 0 ? crossing(yEsf, x, kmin - 1, kmin) : x[kmin];
    const float end = kmax + 1 < yEsf.size() ? crossing(yEsf, x, kmax + 1, kmax) : x[kmax];
    out->rise = std::fabs(end - start);
}

void MTFAlg::evalMtf()
{
    FUNCTION_TRACE;
    MtfResult* out = output();
    ASSERT(out->mtfCurve.size() == 4);
    const QVector<float>& f = out->freq;
    for (int plane = 0; plane < out->mtfCurve.size(); ++plane) {
        const QVector<float>& m = out->mtfCurve[plane];
        const int len = m.size();
        float peak = 0.0f;
        int p = 0;
        for (int k = 0; k < len / 2; ++k) {
            if (m[k] <= 0.5f)
                break;
            if (m[k] > peak) {
                peak = m[k];
                p = k;
            }
        }
        const float levels[4] = { 0.3f, 0.5f, 0.3f * peak, 0.5f * peak };
        float values[4];
        for (int l = 0; l < 4; ++l) {
            const float level = levels[l];
            int i = 0;
            for (int k = p; k < len; ++k) {
                if (m[k] < level) {
                    i = k;
                    break;
                }
            }
            if (i <= 1 || i >= f.size()) {
                values[l] = 0.0f;
            } else {
                values[l] = f[i] + (f[i] - f[i - 1]) * (level - m[i]) / (m[i] - m[i - 1]);
                if (plane < static_cast<int>(m_windowedLsf.size()))
                    values[l] = static_cast<float>(levelCrossing(plane, f[i - 1], m[i - 1], f[i], m[i], level));
            }
        }
        out->mtf30.append(values[0]);
        out->mtf50.append(values[1]);
        out->mtf30P.append(values[2]);
        out->mtf50P.append(values[3]);
    }

    const int F = f.size();
    int k0 = 0;
    for (int k = 0; k < F / 2; ++k) {
        if (f[k] < 0.5f)
            k0 = k;
    }
    for (int plane = 0; plane < out->mtfCurve.size(); ++plane) {
        const QVector<float>& m = out->mtfCurve[plane];
        if (plane < static_cast<int>(m_windowedLsf.size()) && F > 0) {
            out->nqmtf.append(static_cast<float>(mtfAt(plane, 0.5)));
            continue;
        }
        if (k0 + 1 >= m.size() || k0 + 1 >= F || f[k0 + 1] == f[k0]) {
            out->nqmtf.append(k0 < m.size() ? m[k0] : 0.0f);
            continue;
        }
        out->nqmtf.append(m[k0] + (m[k0 + 1] - m[k0]) * (0.5f - f[k0]) / (f[k0 + 1] - f[k0]));
    }
}

double MTFAlg::mtfAt(int plane, double freq) const
{
    // The transform of the windowed LSF evaluated at FREQ itself rather than
    // at the nearest bins (Goertzel's recurrence), with the corrections of
    // derivativeCorrection.
    const cv::Mat& lsf = m_windowedLsf[plane];
    const float* v = lsf.ptr<float>();
    const int n = static_cast<int>(lsf.total());
    const double perBin = freq * input()->fScale / input()->overSample;  // cycles per ESF bin
    const double coeff = 2.0 * std::cos(2.0 * kPiExact * perBin);
    double s1 = 0.0, s2 = 0.0, dc = 0.0;
    for (int k = 0; k < n; ++k) {
        const double s0 = v[k] + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
        dc += v[k];
    }
    if (dc <= 0.0)
        return 0.0;
    const double power = std::max(0.0, s1 * s1 + s2 * s2 - coeff * s1 * s2);
    return std::sqrt(power) / dc * processingCorrection(perBin, m_lsfKernel.cols);
}

double MTFAlg::levelCrossing(int plane, double f0, double m0, double f1, double m1, double level) const
{
    // The curve is at M0 >= LEVEL at F0 and at M1 < LEVEL at F1: regula falsi
    // with the Illinois step, which keeps the bracket and converges in a few
    // evaluations on a smooth curve.
    double a = f0, fa = m0 - level;
    double b = f1, fb = m1 - level;
    int side = 0;
    for (int it = 0; it < 40 && b - a > 1e-7 * b; ++it) {
        const double c = fa != fb ? b - fb * (b - a) / (fb - fa) : 0.5 * (a + b);
        const double fc = mtfAt(plane, c) - level;
        if (fc == 0.0)
            return c;
        if (fc > 0.0) {
            a = c;
            fa = fc;
            if (side == -1)
                fb *= 0.5;
            side = -1;
        } else {
            b = c;
            fb = fc;
            if (side == 1)
                fa *= 0.5;
            side = 1;
        }
        if (std::fabs(fc) < 1e-7)
            return c;
    }
    return fa != fb ? b - fb * (b - a) / (fb - fa) : 0.5 * (a + b);
}
