#include "TVLineAlg.h"

#include "AlgSteps.h"
#include "ImgCvt.h"
#include "LogBoth.h"
#include "Logger.h"
#include "PhotoProcess.h"
#include "TvLineInput.h"
#include "RunReason.h"
#include "TvLineResult.h"

#include <QCoreApplication>
#include <QDebug>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

const float kThird = 0.33333334f;

// Hysteresis detector of the row scan: classifies pixel P against the range
// (lMx, lMn) met since the last change of state. Returns the column's flag
// (1 light, 0 dark) given the flag of the neighbour just scanned.
int classify(int p, float fall, float rise, int neighbourFlag, int& lMx, int& lMn)
{
    const long double lp = p;
    if (static_cast<long double>(lMx) - fall > lp) {
        lMx = lMn = p;
        return 0;
    }
    if (lp > static_cast<long double>(lMn) + rise) {
        lMx = lMn = p;
        return 1;
    }
    if (p < lMn)
        lMn = p;
    else
        lMx = std::max(lMx, p);
    return neighbourFlag;
}

// Mean depth of the three smallest VALUES (at least three) below LEVEL.
float depthOfThreeDarkest(float level, QVector<int> values)
{
    std::partial_sort(values.begin(), values.begin() + 3, values.end());
    return ((level - values[0]) + (level - values[1]) + (level - values[2])) / 3;
}

// Least-squares line y = c0 + c1 x with weights W; false when fewer than two
// weighted rows at distinct x determine it.
bool weightedLine(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& w,
                  double& c0, double& c1)
{
    double W = 0, Sx = 0, Sy = 0, Sxx = 0, Sxy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        W += w[i];
        Sx += w[i] * x[i];
        Sy += w[i] * y[i];
        Sxx += w[i] * x[i] * x[i];
        Sxy += w[i] * x[i] * y[i];
    }
    const double det = W * Sxx - Sx * Sx;
    if (!(W > 0) || !(det > 1e-9 * W * Sxx))
        return false;
    c1 = (W * Sxy - Sx * Sy) / det;
    c0 = (Sy - c1 * Sx) / W;
    return true;
}

// The operator's text of a reason (translated in the context "TVLineAlg").
QString reasonText(const char* source)
{
    return QCoreApplication::translate("TVLineAlg", source);
}

} // namespace

TVLineAlg::TVLineAlg(ObjectBase* in)
{
    m_pInput = in;
    TvLineResult* out = new TvLineResult();
    m_pOut = out;
    TvLineInput* input = qobject_cast<TvLineInput*>(in);
    if (!input)
        return;
    m_validInput = true;
    out->m_image = input->m_image; // shared, as given
    m_srcImage = input->m_image;
    if (m_srcImage.depth() == CV_8U && (m_srcImage.channels() == 3 || m_srcImage.channels() == 4)) {
        cv::Mat grey;
        cv::cvtColor(m_srcImage, grey, m_srcImage.channels() == 3 ? cv::COLOR_BGR2GRAY : cv::COLOR_BGRA2GRAY);
        m_srcImage = grey;
    }
    m_lines = input->type;
    m_dir = input->dir;
    m_picHeight = input->picHeight;
    m_width = m_srcImage.cols;
    m_height = m_srcImage.rows;
}

TVLineAlg::~TVLineAlg() = default;

TARVORETURN TVLineAlg::doExcute()
{
    // Inputs checked at entry: a record of this kind, at least two lines (the
    // line period divides by their number less one) and a picture height to
    // express the reading in.
    if (!m_validInput || m_lines < 2 || m_picHeight <= 0) {
        logBoth(LOG_ERROR, QString::asprintf("TV-line input refused: lines %d, picture height %d", m_lines, m_picHeight));
        qDebug() << "hr = " << TARVO_ERROR_INVALID_PARAM;
        ASSERT(0);
        if (m_validInput)
            setRunReason(m_pOut, m_lines < 2
                                     ? reasonText("The wedge type sets %1 lines; a wedge has at least 2.").arg(m_lines)
                                     : reasonText("The picture height is not set."));
        return TARVO_ERROR_INVALID_PARAM;
    }
    TARVORETURN (TVLineAlg::*const steps[])() = { &TVLineAlg::adjustImg,      &TVLineAlg::contoursAnalysis,
                                                  &TVLineAlg::CalcBgWhiteLevel, &TVLineAlg::CalcNoiseLevel,
                                                  &TVLineAlg::doSR01,          &TVLineAlg::doMainLoop,
                                                  &TVLineAlg::evalMtfMetric };
    // The row scan starts from the state that prepare() sets up.
    const TARVORETURN hr = runAlgSteps(this, steps, [&](std::size_t i) {
        if (steps[i] == &TVLineAlg::doMainLoop)
            prepare();
    });
    if (hr < 0)
        return hr;

    TvLineResult* out = static_cast<TvLineResult*>(m_pOut);
    out->setResult(QString::asprintf("%0.2f", double(m_res)));
    out->setLmt(m_nLMT);
    out->setWel(m_nWEL);
    out->setWsl(m_nWSL);
    out->setAdjustImg(ImgCvt::cvMat2QImage(m_adjustImage));
    qDebug() << "End of TVLineAlg::doExcute() m_nWSL, m_nLMT = " << m_nWSL << m_nLMT;
    return TARVO_OK;
}

// ------------------------------------------------------------ preparation

void TVLineAlg::rotateClockWise(cv::InputArray src, cv::OutputArray dst)
{
    const cv::Mat s = src.getMat();
    if (s.type() != CV_8UC1 || s.empty()) {
        ASSERT(s.type() == CV_8UC1 && !s.empty());
        dst.release();
        return;
    }
    const int rows = s.rows, cols = s.cols;

    // Background: integer mean of the brightest tenth of the pixels (at
    // least one pixel for crops under ten pixels).
    std::vector<uchar> values;
    values.reserve(s.total());
    for (int r = 0; r < rows; ++r)
        values.insert(values.end(), s.ptr<uchar>(r), s.ptr<uchar>(r) + cols);
    int n = int(float(cols) * 0.1f * float(rows));
    n = std::max(1, std::min(n, int(values.size())));
    // Only which pixels are the brightest n matters, not their order.
    std::nth_element(values.begin(), values.begin() + (n - 1), values.end(), std::greater<uchar>());
    long long sum = 0;
    for (int i = 0; i < n; ++i)
        sum += values[size_t(i)];
    const uchar background = uchar(sum / n);

    dst.create(rows + cols, rows + cols - 1, CV_8UC1);
    cv::Mat d = dst.getMat();
    d.setTo(cv::Scalar(background));
    // Pixel (r, c) goes to canvas row r + c, columns c - r + rows - 1 and the
    // one to its right (dropped at the canvas edge); the doubled pixel fills
    // the gaps of the diagonal grid.
    for (int r = 0; r < rows; ++r) {
        const uchar* sp = s.ptr<uchar>(r);
        for (int c = 0; c < cols; ++c) {
            uchar* row = d.ptr<uchar>(r + c);
            const int x = c - r + rows - 1;
            row[x] = sp[c];
            if (x + 1 < d.cols)
                row[x + 1] = sp[c];
        }
    }
}

TARVORETURN TVLineAlg::adjustImg()
{
    logBoth(LOG_DEBUG, QString::asprintf("img channel:%d", m_srcImage.channels()));
    if (m_dir == -1) {
        setRunReason(m_pOut, reasonText("No wedge direction is chosen."));
        return TARVO_ERROR_FAILED;
    }
    if (m_dir < 0 || m_dir > 7) {
        setRunReason(m_pOut, reasonText("The wedge direction %1 is none of the eight directions.").arg(m_dir));
        return TARVO_ERROR_INVALID_PARAM;
    }
    // The scan reads 8-bit grey values only; an empty crop, more than 8 bits
    // or an unconvertible channel count is refused.
    if (m_srcImage.empty() || m_srcImage.type() != CV_8UC1)
        return TARVO_ERROR_INVALID_PARAM;

    cv::Mat rotated;
    switch (m_dir) {
    case 0: m_adjustImage = m_srcImage; break;
    case 1: cv::flip(m_srcImage, m_adjustImage, -1); break;
    case 2: cv::transpose(m_srcImage, m_adjustImage); break;
    case 3: {
        cv::Mat turned;
        cv::flip(m_srcImage, turned, -1);
        cv::transpose(turned, m_adjustImage);
        break;
    }
    case 4: rotateClockWise(m_srcImage, m_adjustImage); break;
    case 5:
        rotateClockWise(m_srcImage, rotated);
        cv::transpose(rotated, m_adjustImage);
        break;
    case 6: {
        rotateClockWise(m_srcImage, rotated);
        cv::Mat turned;
        cv::flip(rotated, turned, -1);
        cv::transpose(turned, m_adjustImage);
        break;
    }
    default: // 7
        rotateClockWise(m_srcImage, rotated);
        cv::flip(rotated, m_adjustImage, -1);
        break;
    }
    m_width = m_adjustImage.cols;
    m_height = m_adjustImage.rows;
    Logger::instance()->logToConsole(LOG_DEBUG, "m_lines, m_dir, m_adjustImage w h:%d, %d, %d, %d", m_lines, m_dir,
                                     m_width, m_height);
    // Mean of the 2 x 2 block whose lower right pixel each pixel is, into a
    // new matrix: with direction 0 the adjusted image still shares the
    // caller's pixels, which must not change.
    cv::Mat smoothed;
    cv::blur(m_adjustImage, smoothed, cv::Size(2, 2), cv::Point(1, 1), cv::BORDER_REFLECT);
    m_adjustImage = smoothed;
    return TARVO_OK;
}

TARVORETURN TVLineAlg::contoursAnalysis()
{
    PhotoProcess process;
    cv::Mat img;
    if (m_adjustImage.channels() == 3) {
        img = m_adjustImage;
    } else if (m_adjustImage.channels() == 1) {
        cv::Mat planes[] = {m_adjustImage, m_adjustImage, m_adjustImage};
        cv::merge(planes, 3, img);
    } else {
        return TARVO_ERROR_INVALID_PARAM;
    }
    const cv::Mat edges = process.edgeCheck(img, 1, 0.0f, 1.0f);
    const std::vector<std::vector<cv::Point> > contours = process.getContours(edges, 1);
    // No outline in the region: there is no wedge to scan.
    if (contours.empty()) {
        setRunReason(m_pOut, reasonText("The ROI shows no outline at all: it holds no wedge."));
        return TARVO_ERROR_NO_WEDGE;
    }
    float best = FLT_MIN;
    cv::Rect kept;
    bool found = false;
    for (const std::vector<cv::Point>& c : contours) {
        const cv::Rect r = cv::boundingRect(c);
        const float area = float(r.width) * float(r.height);
        if (area > best) {
            best = area;
            kept = r;
            found = true;
        }
    }
    if (!found)
        return TARVO_ERROR_NO_WEDGE;
    m_wedgeTopy = kept.y > 0 ? kept.y - 1 : 0;
    m_detectEndy = (kept.y + kept.height + 2 < m_height - 1) ? kept.y + kept.height + 3 : m_height - 1;
    return TARVO_OK;
}

int TVLineAlg::getPixel(int x, int y)
{
    if (m_srcImage.type() != CV_8UC1)
        return 0;
    if (x < 0 || x >= m_width || y < 0 || y >= m_height || m_adjustImage.empty()) {
        ASSERT(x >= 0 && x < m_width && y >= 0 && y < m_height);
        return -1;
    }
    return m_adjustImage.at<uchar>(y, x);
}

TARVORETURN TVLineAlg::CalcBgWhiteLevel()
{
    m_rowPixels.clear();
    for (int x = 0; x < m_width; ++x)
        m_rowPixels.append(getPixel(x, m_wedgeTopy));
    const int count = m_rowPixels.size();
    if (count == 0) {
        m_whiteLevel = 0;
        return TARVO_OK;
    }
    long long sum = 0;
    for (int v : m_rowPixels)
        sum += v;
    const long long mean = sum / count;
    double sq = 0;
    for (int v : m_rowPixels)
        sq += double(v - mean) * double(v - mean);
    const double sigma = std::sqrt(sq / count);
    QVector<int> kept;
    for (int v : m_rowPixels)
        if (!(v > mean + 3 * sigma || v < mean - 3 * sigma))
            kept.append(v);
    m_rowPixels = kept;
    float fsum = 0;
    for (int v : m_rowPixels)
        fsum += float(v);
    m_whiteLevel = m_rowPixels.isEmpty() ? 0.0f : fsum / float(m_rowPixels.size());
    logBoth(LOG_DEBUG, QString::asprintf("white level:%.2f", double(m_whiteLevel)));
    return TARVO_OK;
}

TARVORETURN TVLineAlg::CalcNoiseLevel()
{
    if (m_rowPixels.size() < 4)
        return TARVO_ERROR_INVALID_PARAM;
    m_noiseLevel = depthOfThreeDarkest(m_whiteLevel, m_rowPixels);
    logBoth(LOG_DEBUG, QString::asprintf("noise level: %.2f", double(m_noiseLevel)));
    return TARVO_OK;
}

TARVORETURN TVLineAlg::doSR01()
{
    m_nWSL = m_wedgeTopy;
    return TARVO_OK;
}

void TVLineAlg::prepare()
{
    m_lst = 0;
    m_dtSt = m_nWSL + 8;
    m_rst = m_width - 1;
    m_nLMT = 0;
    m_ethStep = 1;
    m_nWEL = m_nWSL;
    m_nLy = m_detectEndy;
    m_eth1 = m_eth2 = CalcBlackHalfA(m_dtSt) * kThird;
    m_edgePosVec.clear();
    m_edgeIndexVec.clear();
}

// ------------------------------------------------------------ row scan

float TVLineAlg::CalcBlackHalfA(int row)
{
    if (row > m_height) {
        ASSERT(row <= m_height);
        return 0;
    }
    m_rowPixels.clear();
    for (int x = m_lst; x < m_rst; ++x)
        m_rowPixels.append(getPixel(x, row));
    // A window narrower than three columns has no three darkest pixels.
    if (m_rowPixels.size() < 3)
        return 0;
    float sum = 0;
    for (int v : m_rowPixels)
        sum += float(v);
    return depthOfThreeDarkest(sum / float(m_rowPixels.size()), m_rowPixels);
}

TARVORETURN TVLineAlg::doSR02(int j)
{
    m_nBCT = 0;
    if (m_width < 2 || m_rst < 0 || m_rst >= m_width || m_lst < 0 || m_lst >= m_width)
        return TARVO_ERROR_NO_BLACK_LINES;
    std::vector<int> pzFlags(size_t(m_width), 0);
    std::vector<int> edges;
    const int scanRight = m_rst;

    // From the right: the first dark column, then the left edge of the
    // rightmost line.
    pzFlags[size_t(m_rst)] = 1;
    int lMx = getPixel(m_rst, j), lMn = lMx;
    int nBend = -1;
    bool dark = false;
    for (int i = m_rst - 1;; --i) {
        if (i <= m_lst || i < 0)
            return TARVO_ERROR_NO_BLACK_LINES;
        pzFlags[size_t(i)] = classify(getPixel(i, j), m_eth2, m_eth1, pzFlags[size_t(i + 1)], lMx, lMn);
        if (!dark && pzFlags[size_t(i)] == 0) {
            dark = true;
            edges.push_back(i);
            m_rst = (i + 2 < m_width - 1) ? i + 3 : m_width - 1;
        }
        if (pzFlags[size_t(i)] == 1 && pzFlags[size_t(i + 1)] == 0) {
            nBend = i + 1;
            break;
        }
        if (i - 1 <= m_lst)
            return TARVO_ERROR_NO_BLACK_LINES;
    }

    // From the left: the end of the leftmost line.
    m_nBCT = 1;
    pzFlags[size_t(m_lst)] = 1;
    lMx = lMn = getPixel(m_lst, j);
    dark = false;
    int i = m_lst + 1;
    bool ended = false;
    for (; i < nBend; ++i) {
        pzFlags[size_t(i)] = classify(getPixel(i, j), m_eth2, m_eth1, pzFlags[size_t(i - 1)], lMx, lMn);
        if (!dark && pzFlags[size_t(i)] == 0) {
            dark = true;
            m_lst = i < 3 ? 0 : i - 3;
        }
        if (pzFlags[size_t(i)] == 1 && pzFlags[size_t(i - 1)] == 0) {
            ended = true;
            break;
        }
    }
    if (!ended) {
        qDebug() << "i, nBend =" << i << nBend;
        return TARVO_OK;
    }
    m_nBCT += 1;
    edges.push_back(i);
    // The other lines, each ending at a light column after a dark one.
    int k = i + 1;
    for (; k < nBend; ++k) {
        pzFlags[size_t(k)] = classify(getPixel(k, j), m_eth1, m_eth1, pzFlags[size_t(k - 1)], lMx, lMn);
        if (pzFlags[size_t(k)] == 1 && pzFlags[size_t(k - 1)] == 0) {
            m_nBCT += 1;
            edges.push_back(k);
        }
    }
    if (m_nBCT != m_lines)
        return TARVO_OK;
    // The end of the rightmost line, found as the others were: the first
    // light column after it, scanning on to the right with the same
    // thresholds. The column found from the right lies on the outer, light
    // part of that line's flank; a span from there to the inner end of the
    // leftmost line would be longer than its periods by about a blur width.
    // Should the line not rise enough inside the scan window, the column
    // found from the right stands in.
    for (; k <= scanRight && k < m_width; ++k) {
        pzFlags[size_t(k)] = classify(getPixel(k, j), m_eth1, m_eth1, pzFlags[size_t(k - 1)], lMx, lMn);
        if (pzFlags[size_t(k)] == 1 && pzFlags[size_t(k - 1)] == 0) {
            edges[0] = k;
            break;
        }
    }
    if (!m_edgeIndexVec.empty() && (j - m_nWSL) - m_edgeIndexVec.back() > 40) {
        m_nBCT = 0;
        return TARVO_OK;
    }
    m_edgePosVec.push_back(edges);
    m_edgeIndexVec.push_back(j - m_nWSL);
    return TARVO_OK;
}

TARVORETURN TVLineAlg::doMainLoop()
{
    FunctionTrace trace(QString::fromUtf8(__FILE__), __LINE__, QStringLiteral("doMainLoop"));
    int j = m_dtSt;
    int retry = 3;
    TARVORETURN hr = doSR02(j);
    bool done = false;
    while (!done) {
        while (m_nBCT != m_lines) {
            if (retry > 0 && j < m_height - 1) {
                ++j;
                --retry;
                m_eth2 = CalcBlackHalfA(j) * kThird;
                qDebug() << "skip row" << j - 1;
                hr = doSR02(j);
                continue;
            }
            if (m_eth1 <= 0) {
                m_ethStep = 0;
                if (hr == TARVO_ERROR_NO_BLACK_LINES || j >= m_detectEndy) {
                    qDebug() << "wedge end at row" << j << "hr" << hr;
                    m_nWEL = j;
                    done = true;
                    break;
                }
                ++j;
                m_eth2 = CalcBlackHalfA(j) * kThird;
                hr = doSR02(j);
                continue;
            }
            if (j == m_dtSt) {
                qDebug() << "no lines to start at row" << j;
                setRunReason(m_pOut, reasonText("The wide end of the wedge does not show the %1 lines of the chosen "
                                                "wedge type: check the wedge type and the wedge direction.")
                                         .arg(m_lines));
                return TARVO_ERROR_NO_LINES_TO_START;
            }
            m_eth1 -= float(m_ethStep);
            hr = doSR02(j);
        }
        if (done)
            break;
        if (j == m_nLy && j == m_height - 1) {
            qDebug() << "wedge resolved down to the last row" << j;
            break;
        }
        ++j;
        m_eth2 = CalcBlackHalfA(j) * kThird;
        retry = 3;
        hr = doSR02(j);
    }
    if (m_edgeIndexVec.empty()) {
        logBoth(LOG_ERROR, QString::asprintf("TV-line scan: no row shows the %d lines of the chosen type", m_lines));
        setRunReason(m_pOut, reasonText("No row of the ROI shows the %1 lines of the chosen wedge type: check the "
                                        "wedge type and the wedge direction.")
                                 .arg(m_lines));
        return TARVO_ERROR_LINE_SPAN;
    }
    m_nLMT = m_nWSL + m_edgeIndexVec.back();
    return finishMainLoop();
}

// ------------------------------------------------------------ readings

bool TVLineAlg::gapCentres(const std::vector<int>& e, int row, float coarse, std::vector<double>& centre)
{
    // Each light gap between neighbouring lines is centred on the centroid
    // of the row's excess over its mean level between the middles of the two
    // lines around it. A gap has a line on either side, so blur moves its two
    // flanks alike and leaves its centre in place.
    centre.clear();
    const int n = int(e.size());
    if (n < 3 || !(coarse > 0))
        return false;
    double level = 0;
    for (int x = e[1]; x < e[size_t(n - 1)]; ++x)
        level += getPixel(x, row);
    level /= double(e[size_t(n - 1)] - e[1]);
    for (int k = 1; k < n; ++k) {
        const int next = k + 1 < n ? e[size_t(k + 1)] : e[0];
        const int from = int(std::lround(e[size_t(k)] - coarse / 4)), to = int(std::lround(next - coarse / 4));
        double sw = 0, sx = 0;
        for (int x = std::max(from, 0); x <= to && x < m_width; ++x) {
            const double w = std::max(0.0, getPixel(x, row) - level);
            sw += w;
            sx += w * x;
        }
        if (!(sw > 0)) {
            centre.clear();
            return false;  // a flat row: no gap to centre on
        }
        centre.push_back(sx / sw);
    }
    return true;
}

float TVLineAlg::rowPeriod(const std::vector<int>& e, int row)
{
    // Every edge column is the first light column after a line, so the span
    // from the first to the last line's end holds n - 1 whole periods.
    const int n = int(e.size());
    const float coarse = float(e[0] - e[1]) / float(n - 1);
    // Refined from the centres of the light gaps between the lines: the
    // first and last gaps are n - 2 periods apart.
    std::vector<double> centre;
    if (!gapCentres(e, row, coarse, centre))
        return coarse;
    const double fine = (centre.back() - centre.front()) / double(n - 2);
    return fine > 0 ? float(fine) : coarse;
}

float TVLineAlg::rowModulation(const std::vector<int>& e, int row, float period)
{
    // The lines of a row form a dark band on the light ground. Where they
    // have all but merged, the band's own outline (its flanks, and the lines
    // missing beyond its ends) outweighs what is left of the line pattern,
    // and a Fourier sum over a span that reaches a flank reads that outline
    // as modulation. So the pattern is read from the middle of the band only
    // - from the centre of the first gap to that of the last, n - 2 whole
    // periods, as far from either end of the band as from the other - and
    // by a least-squares fit of a sine at the row's line frequency on top of
    // a quadratic trend, which takes up what is left of the outline. The
    // modulation is the sine's amplitude over twice the band's level there:
    // a fit, so independent of the number of samples.
    const int n = int(e.size());
    if (!(period > 0) || n < 2)
        return 0;
    std::vector<double> centre;
    double mid, half;
    if (n >= 3 && gapCentres(e, row, float(e[0] - e[1]) / float(n - 1), centre)) {
        mid = 0;
        for (double c : centre)
            mid += c;
        mid /= double(centre.size());
        half = 0.5 * (n - 2) * double(period);
    } else {
        // Two lines, or no gap to centre on: the band from the start of the
        // first line to the end of the last, less a quarter period each side.
        mid = 0.5 * (double(e[1]) - 0.5 * period + double(e[0]));
        half = 0.5 * (n - 1) * double(period);
    }
    const int from = std::max(0, int(std::ceil(mid - half))), to = std::min(m_width - 1, int(std::floor(mid + half)));
    if (to - from < 5)
        return 0;
    // Normal equations of v = a + b t + c t^2 + A cos + B sin, t = (x - mid) / half.
    const double w = 6.283185307179586 / double(period);
    cv::Matx<double, 5, 5> N = cv::Matx<double, 5, 5>::zeros();
    cv::Vec<double, 5> r(0, 0, 0, 0, 0);
    for (int x = from; x <= to; ++x) {
        const double t = (x - mid) / half;
        const double b[5] = { 1.0, t, t * t, std::cos(w * (x - mid)), std::sin(w * (x - mid)) };
        const double v = getPixel(x, row);
        for (int i = 0; i < 5; ++i) {
            r[i] += b[i] * v;
            for (int j = 0; j < 5; ++j)
                N(i, j) += b[i] * b[j];
        }
    }
    cv::Vec<double, 5> c;
    if (!cv::solve(N, r, c, cv::DECOMP_SVD))
        return 0;
    // The band's level over the span: the trend's mean.
    double level = 0;
    for (int x = from; x <= to; ++x) {
        const double t = (x - mid) / half;
        level += c[0] + c[1] * t + c[2] * t * t;
    }
    level /= double(to - from + 1);
    if (!(level > 0))
        return 0;
    return float(std::sqrt(c[3] * c[3] + c[4] * c[4]) / (2 * level));
}

bool TVLineAlg::againstDirection(const std::vector<double>& rows, const std::vector<double>& freqs)
{
    // Unweighted straight line through the stored rows' own frequencies: a
    // wedge read the right way gets finer down the rows. A fall of more than
    // a tenth over the stored rows is no measuring error.
    if (rows.size() < 4)
        return false;
    double c0 = 0, c1 = 0;
    if (!weightedLine(rows, freqs, std::vector<double>(rows.size(), 1.0), c0, c1))
        return false;
    const double first = c0 + c1 * rows.front(), last = c0 + c1 * rows.back();
    return first > 0 && last < 0.9 * first;
}

TARVORETURN TVLineAlg::finishMainLoop()
{
    TvLineResult* out = static_cast<TvLineResult*>(m_pOut);

    // Line period of every stored row and its frequency.
    std::vector<cv::Point_<float> > points;
    m_pitchVec.clear();
    for (size_t u = 0; u < m_edgePosVec.size(); ++u) {
        const float period = rowPeriod(m_edgePosVec[u], m_nWSL + m_edgeIndexVec[u]);
        m_pitchVec.push_back(period);
        points.emplace_back(float(m_edgeIndexVec[u]), 1.0f / period);
    }

    // Modulation of every stored row, read from that row at its own line
    // frequency.
    std::vector<float> moudle;
    float peak = FLT_MIN;
    for (size_t u = 0; u < m_edgePosVec.size(); ++u) {
        const float m = rowModulation(m_edgePosVec[u], m_nWSL + m_edgeIndexVec[u], m_pitchVec[u]);
        moudle.push_back(m);
        if (m > peak)
            peak = m;
    }
    for (float& m : moudle)
        m /= peak;

    // Each row weighs by the square of the lowest modulation met from the
    // first row down to it: where the lines have all but merged, their
    // positions, and so the row's period, are no longer measured, and
    // contrast that returns further down the converging wedge is spurious.
    // Without two weighted rows every row counts alike.
    std::vector<double> xs, fs, ps, weight;
    float lowest = FLT_MAX;
    for (size_t u = 0; u < points.size(); ++u) {
        lowest = std::min(lowest, moudle[u]);
        weight.push_back(double(lowest) * lowest);
        xs.push_back(points[u].x);
        fs.push_back(points[u].y);
        ps.push_back(m_pitchVec[u]);
    }
    double c0 = 0, c1 = 0, q0 = 0, q1 = 0;
    bool ok = weightedLine(xs, fs, weight, c0, c1);
    if (!ok) {
        std::fill(weight.begin(), weight.end(), 1.0);
        ok = weightedLine(xs, fs, weight, c0, c1);
    }
    // The frequency along the wedge: a straight line in the row where the
    // wedge's lines are hyperbolae, the reciprocal of a straight line where
    // they are straight and converge evenly (then the period changes by the
    // same amount from row to row). The period line is kept only where it
    // follows the rows clearly better.
    bool byPeriod = false;
    if (ok && weightedLine(xs, ps, weight, q0, q1)) {
        const double first = m_dtSt - m_nWSL, last = std::max(first, double(m_nWEL - 1 - m_nWSL));
        double W = 0, Rf = 0, Rp = 0;
        for (size_t u = 0; u < xs.size(); ++u) {
            const double rf = (fs[u] - (c0 + c1 * xs[u])) / fs[u];
            const double rp = (fs[u] - 1.0 / (q0 + q1 * xs[u])) / fs[u];
            W += weight[u];
            Rf += weight[u] * rf * rf;
            Rp += weight[u] * rp * rp;
        }
        bool positive = q0 + q1 * first > 0 && q0 + q1 * last > 0;
        for (double x : xs)
            positive = positive && q0 + q1 * x > 0;
        byPeriod = positive && Rf > 1e-10 * W && Rp < 0.5 * Rf;
    }
    if (!ok) {
        // A single row: a flat line at its frequency.
        double s = 0;
        for (const cv::Point_<float>& p : points)
            s += p.y;
        c0 = s / double(points.size());
        c1 = 0;
    }
    std::vector<float> freq;
    for (int k = 0; k < m_nWEL - m_dtSt; ++k) {
        const double x = k + m_dtSt - m_nWSL;
        freq.push_back(float(byPeriod ? 1.0 / (q0 + q1 * x) : c0 + c1 * x));
    }
    out->setFreq(freq);
    out->setMoudle(moudle);

    // In the turned image the wedge converges downwards, so the line
    // frequency rises from row to row. A wedge photographed the other way
    // round (or given the opposite direction) is read from its narrow end:
    // its lines widen down the rows, its modulation rises where it must
    // fall, and the last row found is at the wedge's widest, coarsest end -
    // a plausible but wrong TV-line figure. Such a run fails.
    if (againstDirection(xs, fs)) {
        static const char* const names[] = { "vertical up",        "vertical down",         "horizontal left",
                                             "horizontal right",   "45 degrees upper left", "45 degrees lower left",
                                             "45 degrees upper right", "45 degrees lower right" };
        logBoth(LOG_ERROR, QString::asprintf("TV-line wedge read against the chosen direction %d (%s): the line "
                                             "frequency falls from %.4f to %.4f cycles per pixel down the wedge",
                                             m_dir, m_dir >= 0 && m_dir < 8 ? names[m_dir] : "?", fs.front(),
                                             fs.back()));
        setRunReason(m_pOut, reasonText("Along the chosen direction the line frequency falls from %1 to %2 cycles "
                                        "per pixel.")
                                 .arg(double(fs.front()), 0, 'f', 3).arg(double(fs.back()), 0, 'f', 3));
        return TARVO_ERROR_WEDGE_DIRECTION;
    }

    Logger::instance()->logToConsole(LOG_DEBUG, "In TVLineAlg::doMainLoop wsl:%d, lmt:%d, wel:%d, dtst:%d", m_nWSL,
                                     m_nLMT, m_nWEL, m_dtSt);
    if (m_nLMT + 3 < m_nWEL) {
        Logger::instance()->logToConsole(LOG_DEBUG, "m_picHeight:%d, m_nLMT:%d, m_dtSt:%d", m_picHeight, m_nLMT,
                                         m_dtSt);
        m_res = 2.0f * float(m_picHeight) * freq[size_t(m_nLMT - m_dtSt)];
        Logger::instance()->logToConsole(LOG_DEBUG, "In TVLineAlg::doMainLoop res:%.2f", double(m_res));
        return TARVO_OK;
    }
    logBoth(LOG_ERROR, QString::asprintf("TV-line scan: the lines stay resolved from row %d to the wedge's end "
                                         "at row %d",
                                         m_nLMT, m_nWEL));
    setRunReason(m_pOut, reasonText("The %1 lines stay resolved down to the end of the wedge, so its limiting "
                                    "resolution lies beyond the wedge: check the wedge type, or use a finer wedge.")
                             .arg(m_lines));
    return TARVO_ERROR_LINE_SPAN;
}

TARVORETURN TVLineAlg::evalMtfMetric()
{
    FunctionTrace trace(QString::fromUtf8(__FILE__), __LINE__, QStringLiteral("evalMtfMetric"));
    TvLineResult* out = static_cast<TvLineResult*>(m_pOut);
    const std::vector<float> rowFreq = out->getFreq();
    const std::vector<float> mtf = out->getMoudle();
    ASSERT(mtf.size() < rowFreq.size());
    // Each modulation entry belongs to one stored row; when rows were skipped
    // its frequency is that row's, not the one at the same index of the
    // per-row axis.
    std::vector<float> freq;
    for (size_t u = 0; u < mtf.size() && u < m_edgeIndexVec.size(); ++u) {
        const long k = long(m_nWSL) + m_edgeIndexVec[u] - m_dtSt;
        if (k < 0 || k >= long(rowFreq.size()))
            break;
        freq.push_back(rowFreq[size_t(k)]);
    }
    if (mtf.size() > freq.size()) {
        logBoth(LOG_DEBUG, QStringLiteral("mtf size not right"));
        return TARVO_ERROR_FAILED;
    }
    float peak = FLT_MIN;
    for (float m : mtf)
        peak = std::max(peak, m);

    SMtfResultBase metric;
    auto reading = [&](float threshold, QVector<float>& field) {
        for (size_t k = 0; k < mtf.size(); ++k) {
            if (mtf[k] < threshold) {
                if (k != 0)
                    field.append(freq[k - 1]
                                 + (threshold - mtf[k - 1]) * (freq[k] - freq[k - 1]) / (mtf[k] - mtf[k - 1]));
                return;
            }
        }
    };
    reading(0.1f, metric.mtf10);
    reading(0.1f * peak, metric.mtf10P);
    reading(0.2f, metric.mtf20);
    reading(0.2f * peak, metric.mtf20P);
    reading(0.3f, metric.mtf30);
    reading(0.3f * peak, metric.mtf30P);
    reading(0.5f, metric.mtf50);
    reading(0.5f * peak, metric.mtf50P);

    // Modulation at 0.5 cycles per pixel (the ninth list).
    if (freq.empty()) {
        metric.vExtra.append(0);
    } else {
        size_t k = 0;
        while (k < freq.size() && !(freq[k] > 0.5f))
            ++k;
        if (k == freq.size())
            metric.vExtra.append(0);
        else if (k > 0 && k + 1 < mtf.size() && k + 1 < freq.size())
            metric.vExtra.append(mtf[k - 1] + (mtf[k] - mtf[k - 1]) * (0.5f - freq[k - 1]) / (freq[k] - freq[k - 1]));
        // k = 0: the curve starts above 0.5 cycles per pixel; nothing to read.
    }
    out->setMtfMetric(metric);
    return TARVO_OK;
}
