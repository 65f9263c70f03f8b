#include "DistortGridRun.h"

#include "DistortGridAlg.h"
#include "../DistortPerspectiveFit.h"
#include "../DistortState.h"
#include "../QDistortLib.h"
#include "LogBoth.h"
#include "Logger.h"
#include "RunReason.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include <opencv2/imgproc.hpp>
#include <opencv2/imgproc/imgproc_c.h>

namespace {

// Grey level at or below which a pixel belongs to a grid line.
const double kLineThreshold = 210.0;
// Harris responses above this share of the largest one are marks.
const double kHarrisShare = 0.05;
const uchar kMark = 255;
// Half size of the merge window of the crossing mask.
const int kMergeHalf = 4;

} // namespace

DistortGridRun::DistortGridRun(QDistortLib* lib)
    : m_pLib(lib)
{
    m_horStep = cvPoint2D32f(0.0, 0.0);
    m_verStep = cvPoint2D32f(0.0, 0.0);
    m_crossBoxMin = cvPoint(0, 0);
    m_crossBoxMax = cvPoint(0, 0);
    m_centerCross = cvPoint(0, 0);
}

DistortGridRun::~DistortGridRun()
{
    if (m_pBinImg)
        cvReleaseImage(&m_pBinImg);
}

void DistortGridRun::failStep(TARVORETURN code, const char* why)
{
    if (m_pLib) {
        m_pLib->m_reErrCode = code;
        // The operator reads the same step, translated (context "DistortGridRun").
        setRunReason(m_pLib->m_pOutput, QCoreApplication::translate("DistortGridRun", why));
    }
    logBoth(LOG_ERROR, QStringLiteral("grid analysis: %1 (code %2)").arg(QString::fromUtf8(why)).arg(int(code)));
}

void DistortGridRun::doGridAnalysis()
{
    FunctionTrace trace(QString::fromUtf8(__FILE__), __LINE__, QStringLiteral("doGridAnalysis"));
    if (!m_pLib)
        return;
    QDistortLib* lib = m_pLib;
    m_pGrayImg = lib->m_pimgGrayt;
    m_nCrossWin = lib->m_nShortRun;
    m_nPitchY = lib->m_nPitchY;
    m_nPitchX = lib->m_nPitchX;
    m_nCenterY = lib->m_nCenterY;
    m_nCenterX = lib->m_nCenterX;
    m_pCellCorners = lib->m_cellCorners;
    m_pGridExtremes = lib->m_gridExtremes;
    m_pCenterSeq = lib->m_pCenterSeq;
    m_pStdSeq = lib->m_pStdSeq;

    lib->m_reErrCode = TARVO_OK;
    g_axisQuit = 0;

    if (!m_pGrayImg || m_pGrayImg->nChannels != 1 || m_pGrayImg->depth != IPL_DEPTH_8U || m_pGrayImg->width < 3
        || m_pGrayImg->height < 3 || !m_pCenterSeq || !m_pStdSeq) {
        failStep(TARVO_ERROR_INVALID_PARAM, "no 8-bit grey working image of at least 3 x 3 pixels");
    } else {
        DetectGrids(m_pGrayImg);
    }
    // A failed run reports no distortion figure of its own.
    if (lib->m_reErrCode != TARVO_OK)
        g_tvDistortion = 0.0f;
    g_axisQuit = 0;
    copyResultsToLib();
}

void DistortGridRun::DetectGrids(IplImage* gray)
{
    if (m_pBinImg)
        cvReleaseImage(&m_pBinImg);
    m_pBinImg = cvCreateImage(cvGetSize(gray), IPL_DEPTH_8U, 1);
    cvThreshold(gray, m_pBinImg, kLineThreshold, 255, CV_THRESH_BINARY_INV);

    cv::Mat skeleton = cv::cvarrToMat(m_pBinImg).clone();
    // The crossing search only reads the line image: no copy of it.
    cv::Mat lineImage = cv::cvarrToMat(m_pBinImg);
    thinImage(skeleton);

    cv::Mat harrisMask;
    harrisMarks(skeleton, harrisMask);

    generateStdAnTracing(harrisMask, skeleton, lineImage);
    if (m_pLib && m_pLib->m_reErrCode == TARVO_OK) {
        // The matches hold sub-pixel positions, the centre's own first; the
        // radial figures are taken about the lens centre (the picture's, as
        // the correction has it), wherever the crossing nearest it lies: a
        // centre and a normalising radius taken from that crossing put c3 off
        // by the square of their ratio to the lens's. A grid at a tilt gets
        // ideal points with its perspective.
        const cv::Point2d lensCentre(m_nCenterX, m_nCenterY);
        float tv = g_tvDistortion;
        switch (DistortPerspectiveFit::apply(latticeOfMatches(), m_matchVec, lensCentre,
                                             DistortPerspectiveFit::roiRadius(lensCentre), &tv)) {
        case DistortPerspectiveFit::Unresolved:
            failStep(TARVO_ERROR_CHART_TILTED, "the grid is not square to the camera, and its tilt cannot be told "
                                               "apart from the lens");
            return;
        case DistortPerspectiveFit::Tilted:
            g_tvDistortion = tv;
            break;
        case DistortPerspectiveFit::SquareOn:
            break;
        }
        const TARVORETURN code = DistortGridAlg::CalDistortOthersPa(lensCentre, m_matchVec, &m_rRangek, &m_forDetaR);
        if (code != TARVO_OK)
            failStep(code, "fewer than two radial samples from the matched crossings");
    }
}

std::vector<cv::Point2i> DistortGridRun::latticeOfMatches() const
{
    // Each ideal point lies at the centre's plus whole steps along the row
    // and the column.
    std::vector<cv::Point2i> lattice;
    if (m_matchVec.empty())
        return lattice;
    const double a = std::fabs(m_horStep.x), b = m_horStep.y, c = m_verStep.x, d = std::fabs(m_verStep.y);
    const double det = a * d - b * c;
    if (!(std::fabs(det) > 1e-9))
        return lattice;
    const double ox = m_matchVec[0].val[2], oy = m_matchVec[0].val[3];
    for (const CvScalar& m : m_matchVec) {
        const double dx = m.val[2] - ox, dy = m.val[3] - oy;
        lattice.emplace_back(int(std::lround((dx * d - dy * c) / det)), int(std::lround((a * dy - b * dx) / det)));
    }
    return lattice;
}

namespace {

// Side of the square tiles the corner response is computed in, and the
// margin of real pixels around each tile: wider than the reach of the 3 x 3
// derivative and the 2 x 2 block, so every kept pixel sees the same
// neighbourhood as in one whole-picture call.
const int kTile = 256;
const int kTileMargin = 4;

cv::Rect tileRect(const cv::Size& size, int index)
{
    const int across = (size.width + kTile - 1) / kTile;
    const int x = (index % across) * kTile, y = (index / across) * kTile;
    return cv::Rect(x, y, std::min(kTile, size.width - x), std::min(kTile, size.height - y));
}

int tileCount(const cv::Size& size)
{
    return ((size.width + kTile - 1) / kTile) * ((size.height + kTile - 1) / kTile);
}

// cv::cornerHarris(src, dst, 2, 3, 0.04) of the pixels of TILE.
cv::Mat tileResponse(const cv::Mat& src, const cv::Rect& tile)
{
    const int x0 = std::max(0, tile.x - kTileMargin), y0 = std::max(0, tile.y - kTileMargin);
    const int x1 = std::min(src.cols, tile.br().x + kTileMargin), y1 = std::min(src.rows, tile.br().y + kTileMargin);
    cv::Mat part;
    cv::cornerHarris(src(cv::Rect(x0, y0, x1 - x0, y1 - y0)), part, 2, 3, 0.04,
                     cv::BORDER_DEFAULT | cv::BORDER_ISOLATED);
    return part(cv::Rect(tile.x - x0, tile.y - y0, tile.width, tile.height));
}

} // namespace

void DistortGridRun::harrisMarks(const cv::Mat& src, cv::Mat& marks)
{
    // The response is computed twice, tile by tile on all cores: once for
    // its largest value, once for the marks. No picture-sized float buffer.
    const int tiles = tileCount(src.size());
    std::vector<double> tileMax(size_t(std::max(tiles, 0)), 0.0);
    cv::parallel_for_(cv::Range(0, tiles), [&](const cv::Range& range) {
        for (int i = range.start; i < range.end; ++i) {
            double lo = 0.0, hi = 0.0;
            cv::minMaxLoc(tileResponse(src, tileRect(src.size(), i)), &lo, &hi);
            tileMax[size_t(i)] = hi;
        }
    });
    const double maxR = tileMax.empty() ? 0.0 : *std::max_element(tileMax.begin(), tileMax.end());
    const double limit = kHarrisShare * maxR;
    marks.create(src.size(), CV_8UC1);
    cv::parallel_for_(cv::Range(0, tiles), [&](const cv::Range& range) {
        for (int i = range.start; i < range.end; ++i) {
            const cv::Rect tile = tileRect(src.size(), i);
            const cv::Mat response = tileResponse(src, tile);
            for (int r = 0; r < tile.height; ++r) {
                const float* value = response.ptr<float>(r);
                uchar* mark = marks.ptr<uchar>(tile.y + r) + tile.x;
                for (int c = 0; c < tile.width; ++c)
                    mark[c] = double(value[c]) > limit ? kMark : 0;
            }
        }
    });
}

void DistortGridRun::thinImage(cv::Mat& img)
{
    if (img.empty() || img.type() != CV_8UC1 || img.rows < 3 || img.cols < 3)
        return;
    const int rows = img.rows, cols = img.cols;
    // Foreground pixels inside the border, in row order; deleted ones leave
    // the list. Collected band by band on all cores.
    const int bandRows = 64;
    const int bands = (rows - 2 + bandRows - 1) / bandRows;
    std::vector<std::vector<int>> found(static_cast<size_t>(bands));
    cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range& range) {
        for (int b = range.start; b < range.end; ++b) {
            const int r0 = 1 + b * bandRows, r1 = std::min(rows - 1, r0 + bandRows);
            std::vector<int>& list = found[size_t(b)];
            for (int r = r0; r < r1; ++r) {
                const uchar* p = img.ptr<uchar>(r);
                for (int c = 1; c < cols - 1; ++c)
                    if (p[c] == 255)
                        list.push_back(r * cols + c);
            }
        }
    });
    std::vector<int> active;
    size_t total = 0;
    for (const auto& list : found)
        total += list.size();
    active.reserve(total);
    for (auto& list : found) {
        active.insert(active.end(), list.begin(), list.end());
        std::vector<int>().swap(list);
    }

    const size_t step = img.step[0];
    uchar* data = img.data;
    std::vector<uchar> marked(active.size());
    // Each sub-iteration decides every pixel on the picture as it stood
    // before it (the decisions only read), then deletes: the decisions are
    // shared out among the cores.
    const size_t chunk = 16384;
    bool first = true;
    for (;;) {
        const int chunks = int((active.size() + chunk - 1) / chunk);
        std::vector<uchar> chunkAny(size_t(chunks), 0);
        cv::parallel_for_(cv::Range(0, chunks), [&](const cv::Range& range) {
            for (int k = range.start; k < range.end; ++k) {
                const size_t end = std::min(active.size(), size_t(k + 1) * chunk);
                uchar any = 0;
                for (size_t i = size_t(k) * chunk; i < end; ++i) {
                    const int r = active[i] / cols, c = active[i] % cols;
                    const uchar* up = data + (r - 1) * step;
                    const uchar* mid = data + r * step;
                    const uchar* dn = data + (r + 1) * step;
                    const int p2 = up[c] == 255, p3 = up[c + 1] == 255, p4 = mid[c + 1] == 255,
                              p5 = dn[c + 1] == 255;
                    const int p6 = dn[c] == 255, p7 = dn[c - 1] == 255, p8 = mid[c - 1] == 255,
                              p9 = up[c - 1] == 255;
                    const int B = p2 + p3 + p4 + p5 + p6 + p7 + p8 + p9;
                    bool del = false;
                    if (B >= 2 && B <= 6) {
                        const int A = (!p2 && p3) + (!p3 && p4) + (!p4 && p5) + (!p5 && p6) + (!p6 && p7)
                                      + (!p7 && p8) + (!p8 && p9) + (!p9 && p2);
                        if (A == 1) {
                            if (first)
                                del = (p2 * p4 * p6 == 0) && (p4 * p6 * p8 == 0);
                            else
                                del = (p2 * p4 * p8 == 0) && (p2 * p6 * p8 == 0);
                        }
                    }
                    marked[i] = del;
                    any |= uchar(del);
                }
                chunkAny[size_t(k)] = any;
            }
        });
        if (std::find(chunkAny.begin(), chunkAny.end(), uchar(1)) == chunkAny.end())
            break;
        size_t keep = 0;
        for (size_t i = 0; i < active.size(); ++i) {
            if (marked[i]) {
                data[(active[i] / cols) * step + active[i] % cols] = 0;
            } else {
                active[keep++] = active[i];
            }
        }
        active.resize(keep);
        marked.assign(keep, 0);
        first = !first;
    }
}

void DistortGridRun::copyResultsToLib()
{
    if (!m_pLib)
        return;
    QDistortLib* lib = m_pLib;
    lib->m_forDetaR = m_forDetaR;
    lib->m_rRangek = m_rRangek;
    lib->m_matchVec = m_matchVec;
    lib->m_stdVec = m_stdVec;
    lib->m_traVec = m_traVec;
    lib->m_horStep = m_horStep;
    lib->m_verStep = m_verStep;
    lib->m_resultPts = std::vector<CvPoint2D32f>();
    lib->m_resultPts2 = std::vector<CvPoint>();
    lib->m_resultPts3 = std::vector<CvPoint>();
}

void DistortGridRun::generateStdAnTracing(cv::Mat& harrisMask, cv::Mat& skeleton, cv::Mat& lineImage)
{
    m_crossMask = cv::Mat::zeros(harrisMask.size(), CV_8UC1);
    m_mergePending.clear();
    if (m_pCenterSeq)
        cvClearSeq(m_pCenterSeq);

    for (int r = 0; r < harrisMask.rows; ++r) {
        const uchar* row = harrisMask.ptr<uchar>(r);
        const uchar* end = row + harrisMask.cols;
        // A crossing's search clears marks ahead on this row too: each
        // search for the next mark starts after the last one found.
        for (const uchar* p = row; p < end;) {
            p = static_cast<const uchar*>(std::memchr(p, kMark, size_t(end - p)));
            if (!p)
                break;
            int rr = r, cc = int(p - row);
            findCrossCenter(harrisMask, skeleton, lineImage, m_crossMask, &rr, &cc);
            ++p;
        }
    }

    TARVORETURN code = DistortGridAlg::findPicCntCnr(m_crossMask, m_nCenterX, m_nCenterY, &m_horStep, &m_verStep,
                                                     m_pCenterSeq, &m_fHorSlope, &m_fVerSlope, m_pCellCorners,
                                                     &m_nPitchX, &m_nPitchY, &m_centerCross);
    if (code != TARVO_OK) {
        failStep(code, "no grid crossing was found");
        return;
    }
    if (m_centerCross.x < 0 || m_centerCross.y < 0) {
        failStep(TARVO_ERROR_FAILED, "no grid crossing in the middle half of the picture");
        return;
    }
    if (m_pLib)
        m_pLib->m_reErrCode = TARVO_OK;

    DistortGridAlg::CalDistortPercent(m_crossMask, m_centerCross, m_nPitchX, m_nPitchY, &m_crossBoxMin,
                                      &m_crossBoxMax, m_pGridExtremes);
    CvPoint leftRight = cvPoint(0, 0), upDown = cvPoint(0, 0);
    findStdPtNumInHorVer(m_crossMask, m_centerCross, m_nPitchX, m_nPitchY, &leftRight, &upDown);
    m_nLeftCnt = leftRight.x;
    m_nRightCnt = leftRight.y;
    m_nUpCnt = upDown.x;
    m_nDownCnt = upDown.y;

    g_axisQuit = 0;
    DistortGridAlg::AxisRotateMod(m_crossMask, m_centerCross.x, m_centerCross.y, &m_horStep, &m_verStep);
    if (g_axisQuit) {
        g_axisQuit = 0;
        failStep(TARVO_ERROR_FAILED, "the central row or column of the grid holds no crossing");
        return;
    }

    DistortGridAlg::fitCentralSteps(m_crossMask, m_centerCross.x, m_centerCross.y, m_pCenterSeq, &m_horStep,
                                    &m_verStep);
    // The TV distortion takes its heights from the sub-pixel crossing centres.
    code = DistortGridAlg::FindMatch2_CalDistort(m_crossMask, m_centerCross.x, m_centerCross.y, m_pStdSeq, m_horStep,
                                                 m_verStep, &m_matchVec, m_pCenterSeq);
    if (code != TARVO_OK)
        failStep(code, "no complete row of crossings above and below the centre");
}

void DistortGridRun::findCrossCenter(cv::Mat& harrisMask, cv::Mat& skeleton, cv::Mat& lineImage, cv::Mat& crossMask,
                                     int* row, int* col)
{
    const int rows = harrisMask.rows, cols = harrisMask.cols;
    const int R = *row, C = *col;
    const int label = int(harrisMask.at<uchar>(R, C));
    const int W = 4 * m_nCrossWin;
    MaskKey added(-1, -1);
    bool haveAdded = false;

    const int r0 = std::max(0, R - W), r1 = std::min(R + W, rows - 1);
    const int c0 = std::max(0, C - W), c1 = std::min(C + W, cols - 1);
    int top = -1, bottom = -1, left = -1, right = -1;
    if (r0 < r1 && c0 < c1) {
        const uchar* topRow = skeleton.ptr<uchar>(r0);
        const uchar* bottomRow = skeleton.ptr<uchar>(r1 - 1);
        for (int x = c0; x < c1 && (top < 0 || bottom < 0); ++x) {
            if (top < 0 && topRow[x] == label)
                top = x;
            if (bottom < 0 && bottomRow[x] == label)
                bottom = x;
        }
        for (int y = r0; y < r1 && (left < 0 || right < 0); ++y) {
            const uchar* p = skeleton.ptr<uchar>(y);
            if (left < 0 && p[c0] == label)
                left = y;
            if (right < 0 && p[c1 - 1] == label)
                right = y;
        }
    }

    if (top >= 0 && bottom >= 0 && left >= 0 && right >= 0) {
        const int midY = (left + right) / 2;
        const int midX = (top + bottom) / 2;
        const int y0 = std::max(0, midY - W), y1 = std::min(midY + W, rows);
        const int x0 = std::max(0, midX - W), x1 = std::min(midX + W, cols);
        long long sumX = 0, sumY = 0;
        int count = 0;
        for (int x = x0; x < x1; ++x) {
            for (int y = y0; y < y1; ++y) {
                if (skeleton.at<uchar>(y, x) == label) {
                    ++count;
                    sumX += x;
                    sumY += y;
                }
                harrisMask.at<uchar>(y, x) = 0;
            }
        }
        // No skeleton pixel around the estimate: no crossing to record.
        if (count > 0) {
            const int sx = int(sumX / count), sy = int(sumY / count);
            const int ly0 = std::max(0, sy - W), ly1 = std::min(sy + W, rows - 1);
            const int lx0 = std::max(0, sx - W), lx1 = std::min(sx + W, cols - 1);
            double fx = 0.0, fy = 0.0;
            int n = 0;
            for (int y = ly0; y < ly1; ++y) {
                const uchar* p = lineImage.ptr<uchar>(y);
                for (int x = lx0; x < lx1; ++x) {
                    if (p[x] == label) {
                        ++n;
                        fx += x;
                        fy += y;
                    }
                }
            }
            CvPoint2D32f centre = cvPoint2D32f(0.0, 0.0);
            if (n > 0)
                centre = cvPoint2D32f(fx / n, fy / n);
            // The thresholded lines place the centre within about a pixel;
            // the grey lines themselves place it to a small part of one.
            bool refined = false;
            if (n > 0 && m_pGrayImg)
                refined = refineCrossing(cv::cvarrToMat(m_pGrayImg), &centre);
            // A refined centre is marked on its nearest pixel.
            const int mx = refined ? std::min(cols - 2, int(std::lround(centre.x))) : int(centre.x);
            const int my = refined ? std::min(rows - 2, int(std::lround(centre.y))) : int(centre.y);
            crossMask.at<uchar>(my, mx) = 255;
            added = MaskKey(mx, my);
            haveAdded = true;
            if (m_pCenterSeq)
                cvSeqPush(m_pCenterSeq, &centre);
        }
    }
    mergeCrossMarks(crossMask, haveAdded ? &added : nullptr);
}

namespace {

// Darkness-weighted centre across a line: the line runs along ALONGX (a
// horizontal line, profile taken down column U) or down the picture (profile
// along row U); the profile covers [centre - half, centre + half]. False when
// the profile leaves the picture or holds no dark pixel.
bool lineProfileCentre(const cv::Mat& gray, bool alongX, int u, double centre, int half, double* pos)
{
    const int lo = int(std::floor(centre)) - half, hi = int(std::floor(centre)) + half + 1;
    const int acrossSize = alongX ? gray.rows : gray.cols, alongSize = alongX ? gray.cols : gray.rows;
    if (u < 0 || u >= alongSize || lo < 0 || hi >= acrossSize)
        return false;
    int white = 0;
    for (int v = lo; v <= hi; ++v)
        white = std::max(white, int(alongX ? gray.at<uchar>(v, u) : gray.at<uchar>(u, v)));
    double sw = 0.0, sv = 0.0;
    for (int v = lo; v <= hi; ++v) {
        const int g = alongX ? gray.at<uchar>(v, u) : gray.at<uchar>(u, v);
        const double w = white - g;
        sw += w;
        sv += w * v;
    }
    if (!(sw > 0.0))
        return false;
    *pos = sv / sw;
    return true;
}

// Straight line v = a + b u through the profile centres of one grid line on
// both sides of the crossing at (cu, cv), u along the line; the profiles skip
// the crossing itself (GAP on each side) and reach REACH from it.
bool fitLineThrough(const cv::Mat& gray, bool alongX, double cu, double cv, int gap, int reach, int half, double* a,
                    double* b)
{
    double su = 0.0, sv = 0.0, suu = 0.0, suv = 0.0;
    int n = 0;
    for (int side = -1; side <= 1; side += 2) {
        for (int d = gap; d <= reach; ++d) {
            const int u = int(std::lround(cu)) + side * d;
            double v = 0.0;
            if (!lineProfileCentre(gray, alongX, u, cv, half, &v))
                continue;
            // Once more, centred on what the first pass found.
            if (std::fabs(v - cv) < half && !lineProfileCentre(gray, alongX, u, v, half, &v))
                continue;
            su += u;
            sv += v;
            suu += double(u) * u;
            suv += double(u) * v;
            ++n;
        }
    }
    const double det = n * suu - su * su;
    if (n < 4 || !(std::fabs(det) > 0.0))
        return false;
    *b = (n * suv - su * sv) / det;
    *a = (sv - *b * su) / n;
    return true;
}

} // namespace

bool DistortGridRun::refineCrossing(const cv::Mat& gray, CvPoint2D32f* centre) const
{
    const int w = std::max(1, m_nCrossWin);
    const int half = w + 3, gap = w + 2, reach = 4 * w;
    double a = 0.0, b = 0.0, c = 0.0, d = 0.0;
    // Horizontal line y = a + b x, vertical line x = c + d y.
    if (!fitLineThrough(gray, true, centre->x, centre->y, gap, reach, half, &a, &b)
        || !fitLineThrough(gray, false, centre->y, centre->x, gap, reach, half, &c, &d))
        return false;
    const double den = 1.0 - b * d;
    if (!(std::fabs(den) > 0.5))
        return false;
    const double x = (c + d * a) / den, y = a + b * x;
    // A refinement that moves far off the thresholded centre met something
    // else than this crossing's lines: keep the centre as it was.
    if (std::fabs(x - centre->x) > w + 1.0 || std::fabs(y - centre->y) > w + 1.0)
        return false;
    *centre = cvPoint2D32f(x, y);
    return true;
}

bool DistortGridRun::mergeWindowHoldsOthers(const cv::Mat& crossMask, int x, int y) const
{
    const int rows = crossMask.rows, cols = crossMask.cols;
    const int y0 = std::max(0, y - kMergeHalf), y1 = std::min(y + kMergeHalf, rows - 1);
    const int x0 = std::max(0, x - kMergeHalf), x1 = std::min(x + kMergeHalf, cols - 1);
    int count = 0;
    bool self = false;
    for (int yy = y0; yy < y1; ++yy) {
        const uchar* p = crossMask.ptr<uchar>(yy);
        for (int xx = x0; xx < x1; ++xx) {
            if (p[xx] == 255) {
                ++count;
                self = self || (xx == x && yy == y);
            }
        }
    }
    // A window holding just the mark itself, or nothing at all, leaves the
    // mask as it is.
    return count > 1 || (count == 1 && !self);
}

// The merge pass scans the whole mask column by column. A mark whose window
// holds only itself is rewritten in place, so the pass only has to visit the
// marks whose window may hold others: those known from earlier passes and
// those whose window receives a new mark. Visiting them in the scan order
// gives the same mask as the full scan.
void DistortGridRun::mergeCrossMarks(cv::Mat& crossMask, const MaskKey* added)
{
    const int rows = crossMask.rows, cols = crossMask.cols;
    std::set<MaskKey> candidates = m_mergePending;
    std::vector<MaskKey> inserted;

    auto addContainers = [&](const MaskKey& p, std::set<MaskKey>& into) {
        // Marks q whose window [q - 4, q + 4) (clipped) contains p.
        for (int qx = std::max(0, p.first - kMergeHalf + 1); qx <= std::min(cols - 1, p.first + kMergeHalf); ++qx) {
            if (!(p.first >= std::max(0, qx - kMergeHalf) && p.first < std::min(qx + kMergeHalf, cols - 1)))
                continue;
            for (int qy = std::max(0, p.second - kMergeHalf + 1); qy <= std::min(rows - 1, p.second + kMergeHalf);
                 ++qy) {
                if (!(p.second >= std::max(0, qy - kMergeHalf) && p.second < std::min(qy + kMergeHalf, rows - 1)))
                    continue;
                if (crossMask.at<uchar>(qy, qx) == 255)
                    into.insert(MaskKey(qx, qy));
            }
        }
    };

    if (added) {
        candidates.insert(*added);
        addContainers(*added, candidates);
    }
    bool started = false;
    MaskKey cursor(0, 0);
    for (;;) {
        auto it = started ? candidates.upper_bound(cursor) : candidates.begin();
        if (it == candidates.end())
            break;
        cursor = *it;
        started = true;
        const int x = cursor.first, y = cursor.second;
        if (crossMask.at<uchar>(y, x) != 255 || !mergeWindowHoldsOthers(crossMask, x, y))
            continue;
        const int y0 = std::max(0, y - kMergeHalf), y1 = std::min(y + kMergeHalf, rows - 1);
        const int x0 = std::max(0, x - kMergeHalf), x1 = std::min(x + kMergeHalf, cols - 1);
        long long sumX = 0, sumY = 0;
        int count = 0;
        for (int yy = y0; yy < y1; ++yy) {
            uchar* p = crossMask.ptr<uchar>(yy);
            for (int xx = x0; xx < x1; ++xx) {
                if (p[xx] == 255) {
                    sumX += xx;
                    sumY += yy;
                    ++count;
                    p[xx] = 0;
                }
            }
        }
        if (count == 0)
            continue;
        const MaskKey merged(int(sumX / count), int(sumY / count));
        crossMask.at<uchar>(merged.second, merged.first) = 255;
        inserted.push_back(merged);
        candidates.insert(merged);
        addContainers(merged, candidates);
    }

    // Marks whose window may now hold others: the earlier ones, the new mark
    // and the merged ones with every mark whose window reaches them.
    std::set<MaskKey> check = m_mergePending;
    if (added) {
        check.insert(*added);
        addContainers(*added, check);
    }
    for (const MaskKey& m : inserted) {
        check.insert(m);
        addContainers(m, check);
    }
    m_mergePending.clear();
    for (const MaskKey& m : check) {
        if (crossMask.at<uchar>(m.second, m.first) == 255 && mergeWindowHoldsOthers(crossMask, m.first, m.second))
            m_mergePending.insert(m);
    }
}

TARVORETURN DistortGridRun::findStdPtNumInHorVer(const cv::Mat& mask, const CvPoint& centre, int pitchX, int pitchY,
                                                 CvPoint* leftRight, CvPoint* upDown)
{
    // The mask does not change while the bands narrow: gather its marks once.
    std::vector<CvPoint> marks;
    for (int r = 0; r < mask.rows; ++r) {
        const uchar* p = mask.ptr<uchar>(r);
        for (int c = 0; c < mask.cols; ++c)
            if (p[c] > 254)
                marks.push_back(cvPoint(c, r));
    }
    const int rows = mask.rows, cols = mask.cols;
    float fc = 1.0f, fr = 1.0f;
    int left = 0, right = 0, up = 0, down = 0;
    for (;;) {
        left = right = up = down = 0;
        for (const CvPoint& m : marks) {
            if (float(pitchX) * fc > float(std::abs(m.x - centre.x))) {
                if (m.y < centre.y)
                    ++up;
                else if (m.y > centre.y)
                    ++down;
            }
            if (float(pitchY) * fr > float(std::abs(m.y - centre.y))) {
                if (m.x < centre.x)
                    ++left;
                else if (m.x > centre.x)
                    ++right;
            }
        }
        const bool vFit = centre.y - pitchY * up >= 0 && rows > centre.y + pitchY * down;
        const bool hFit = centre.x - pitchX * left >= 0 && cols > centre.x + pitchX * right;
        if (vFit && hFit)
            break;
        if (vFit)
            fr -= 0.1f;
        else if (hFit)
            fc -= 0.1f;
        else {
            fc -= 0.1f;
            fr -= 0.1f;
        }
        if (fc <= 0.0f || fr <= 0.0f)
            break;
    }
    *leftRight = cvPoint(left, right);
    *upDown = cvPoint(up, down);
    return TARVO_OK;
}
