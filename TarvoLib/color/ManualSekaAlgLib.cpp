/*
 * Measures the mean colour of each chart patch and compares it with its reference. FindMacbeth
 * cuts the patches out of a photograph by a list of rectangles, while eCallImgBlocks receives them
 * as separate pictures. Both clear the shared tables, create the output record, fill a reference
 * and a measured grid and end in colourDifferences. A failure goes through fail() and an early
 * return, so the output exists but holds just what was gathered until then. The g_ variables are
 * shared by all instances, so runs must not overlap.
 */
#include "color/ManualSekaAlgLib.h"
#include "color/ColorDifference.h"
#include "ColorChartState.h"
#include "ImgCvt.h"
#include "Logger.h"
#include "ReadImg.h"

#include <QDebug>
#include <QStringList>
#include <opencv2/core/core_c.h>
#include <opencv2/imgproc.hpp>
#include <algorithm>
#include <cmath>

namespace {

// Every colour grid and list of the colour runs holds B, G, R.
const int kBgr = 1;

bool rectInside(const cv::Rect& r, int width, int height)
{
    // Rectangles from parseRoiList have values below 1e9 in size, so these sums stay under 2e9 and
    // fit an int.
    return r.width > 0 && r.height > 0 && r.x >= 0 && r.y >= 0
        && r.x + r.width <= width && r.y + r.height <= height;
}

CvScalar toLab(const CvScalar& c, int order)
{
    CvScalar in = c, out = cvScalarAll(0);
    ImgCvt::pixsRgb2Lab(in, out, order);
    return out;
}

} // namespace

ManualSekaAlgLib::ManualSekaAlgLib(ObjectBase* in)
    : ObjectBase(nullptr)
{
    m_method = METHOD_COLOR24;
    m_pInput = static_cast<Color24Input*>(in);
    qDebug() << "In ManualSekaAlgLib::ManualSekaAlgLib() g_pqimageSrc  = " << static_cast<void*>(g_pqimageSrc);
}

// Frees the rectangles when FindMacbeth returned early and left them allocated. The output record
// is not deleted here, since it goes to the caller through getOutput().
ManualSekaAlgLib::~ManualSekaAlgLib()
{
    delete[] m_pRects;
    m_pRects = nullptr;
}

// Keeps the object's status and the output's errCode in step; before the output is created only
// the status is set.
void ManualSekaAlgLib::fail(TARVORETURN code)
{
    m_iStatus = code;
    if (m_pOut)
        m_pOut->errCode = code;
}

// Has to come before any formula: runClrDifFormula decides between appending and overwriting by
// the size of the shared tables, so leftovers of an earlier run would mix with the new values.
void ManualSekaAlgLib::resetRunState()
{
    g_vClrDifSummary.clear();
    g_vPatchClrDif.clear();
    g_fSaturation = 0.0f;
    m_vSlab.clear();
    m_vDlab.clear();
    m_vCIE76.clear();
    m_vCIE94.clear();
    m_vCIEDE2000.clear();
    m_vCMC.clear();
}

// Entry 0 of the list gives the method and entry k fills rects[k - 1], so rects needs room for
// list.size() - 1 items. An empty list leaves both arguments as they were.
void ManualSekaAlgLib::parseRoiList(int& method, cv::Rect* rects, const QVariantList& list)
{
    if (list.isEmpty())
        return;
    const QStringList head = list.at(0).toStringList();
    // Text that is no number reads as 0, which FindMacbeth rejects as a method.
    method = head.isEmpty() ? 0 : head.at(0).toInt(nullptr, 10);
    for (int k = 1; k < list.size(); ++k) {
        const QStringList v = list.at(k).toStringList();
        // An entry with fewer than four numbers keeps zeros for the rest; a zero width or height
        // is later turned down by rectInside.
        int val[4] = {0, 0, 0, 0};
        for (int j = 0; j < 4 && j < v.size(); ++j) {
            const double d = v.at(j).toDouble();
            // Fraction dropped; a value that is no finite number reads as 0.
            val[j] = (std::isfinite(d) && std::fabs(d) < 1e9) ? static_cast<int>(d) : 0;
        }
        rects[k - 1] = cv::Rect(val[0], val[1], val[2], val[3]);
    }
}

// Averages the part of the block that lies inside the image. The first three elements are the
// channel means and the fourth is a luminance weighted for B, G, R order. A missing image or one
// that is not 8-bit gives zeros.
void ManualSekaAlgLib::blockAverage(CvScalar& out, int x, int y, int width, int height, IplImage* img)
{
    out = cvScalarAll(0);
    if (!img || img->depth != IPL_DEPTH_8U || img->nChannels < 1)
        return;
    const int nc = img->nChannels;
    double s0 = 0, s1 = 0, s2 = 0, sy = 0;
    long count = 0;
    // Clips the block to the image: x = -5 with width 20 averages columns 0 to 14.
    const int x0 = std::max(x, 0), x1 = std::min(x + width, img->width);
    const int y0 = std::max(y, 0), y1 = std::min(y + height, img->height);
    for (int row = y0; row < y1; ++row) {
        // Rows are stepped by widthStep because they may be padded beyond width times channels.
        const uchar* p = reinterpret_cast<const uchar*>(img->imageData + static_cast<size_t>(row) * img->widthStep);
        for (int col = x0; col < x1; ++col) {
            const uchar* px = p + static_cast<size_t>(col) * nc;
            const double c0 = px[0];
            // With fewer than three channels the first one stands in for all three. The luminance
            // weights add up to 1, so a grey pixel of 90 gives 90 in every element.
            const double c1 = nc >= 3 ? px[1] : px[0];
            const double c2 = nc >= 3 ? px[2] : px[0];
            s0 += c0;
            s1 += c1;
            s2 += c2;
            sy += 0.2126 * c2 + 0.7152 * c1 + 0.0722 * c0;
            ++count;
        }
    }
    // No pixel inside: 0/0, as the caller can see.
    const double n = static_cast<double>(count);
    out = cvScalar(s0 / n, s1 / n, s2 / n, sy / n);
}

// Writes b minus a and, in the fourth element, the direction of the stronger chroma shift: 1 for
// +a* (red), 2 for -a* (green), 3 for -b* (blue), 4 for +b* (yellow), 0 for practically none.
// Lightness plays no part in the code. From (50, 2, 1) to (52, 5, -6) the difference is (2, 3,
// -7); 7 exceeds 3 and is negative, so the code is 3. On equal amounts a* wins.
void ManualSekaAlgLib::labDiffCast(const CvScalar& a, const CvScalar& b, CvScalar& out)
{
    for (int k = 0; k < 3; ++k)
        out.val[k] = b.val[k] - a.val[k];
    const double da = out.val[1], db = out.val[2];
    const bool bDominant = da == 0.0 || std::fabs(db) > std::fabs(da);
    const double m = bDominant ? std::fabs(db) : std::fabs(da);
    int code = 0;
    if (m >= 1e-7) {
        if (bDominant)
            code = db < 0 ? 3 : 4;
        else
            code = da < 0 ? 2 : 1;
    }
    out.val[3] = code;
}

// Mean absolute error per Lab channel, so deviations in opposite directions add up instead of
// cancelling. Surplus colours of the longer list are ignored, and at least one pair is needed for
// the division.
void ManualSekaAlgLib::genAbsMeErrLab(const std::vector<CvScalar>& first, const std::vector<CvScalar>& second,
                                      Color24Output** out, int order1, int order2)
{
    const size_t n = std::min(first.size(), second.size());
    float sl = 0, sa = 0, sb = 0;
    for (size_t k = 0; k < n; ++k) {
        const CvScalar a = toLab(first[k], order1), b = toLab(second[k], order2);
        sl += static_cast<float>(std::fabs(a.val[0] - b.val[0]));
        sa += static_cast<float>(std::fabs(a.val[1] - b.val[1]));
        sb += static_cast<float>(std::fabs(a.val[2] - b.val[2]));
    }
    const float cnt = static_cast<float>(n);
    qDebug() << "In ManualSekaAlgLib::genAbsMeErrLab t_lerr, t_aerr, t_berr = " << sl / cnt << sa / cnt << sb / cnt;
    if (out && *out) {
        (*out)->lErr = sl / cnt;
        (*out)->aErr = sa / cnt;
        (*out)->bErr = sb / cnt;
    }
}

// Collects signed differences, measured minus reference, so opposite casts on two patches cancel
// in the mean. The output list starts with that mean, followed by one record per pair; labRef and
// labMeas receive the converted colours in the same order.
void ManualSekaAlgLib::genLabErrTypeWhBa(const std::vector<CvScalar>& ref, const std::vector<CvScalar>& meas,
                                         Color24Output** out, std::vector<CvScalar>& labRef,
                                         std::vector<CvScalar>& labMeas, int order1, int order2)
{
    labRef.clear();
    labMeas.clear();
    const size_t n = std::min(ref.size(), meas.size());
    CvScalar sum = cvScalarAll(0);
    std::vector<CvScalar> diffs;
    for (size_t k = 0; k < n; ++k) {
        const CvScalar A = toLab(ref[k], order1), B = toLab(meas[k], order2);
        labRef.push_back(A);
        labMeas.push_back(B);
        CvScalar d = cvScalarAll(0);
        labDiffCast(A, B, d);
        for (int j = 0; j < 3; ++j)
            sum.val[j] += d.val[j];
        diffs.push_back(d);
    }
    CvScalar mean = cvScalarAll(0);
    for (int j = 0; j < 3; ++j)
        mean.val[j] = sum.val[j] / static_cast<double>(n);
    CvScalar cast = cvScalarAll(0);
    // Differencing against zero returns the mean itself, which lets labDiffCast classify the
    // overall cast by the same rule as a single patch.
    labDiffCast(cvScalarAll(0), mean, cast);
    mean.val[3] = cast.val[3];
    qDebug() << "In ManualSekaAlgLib::genLabErrTypeWhBa t_err = " << mean.val[0] << mean.val[1] << mean.val[2] << mean.val[3];
    qDebug() << "In ManualSekaAlgLib::genLabErrTypeWhBa t_totalerrlab = " << mean.val[0] << mean.val[1] << mean.val[2] << mean.val[3];
    if (out && *out) {
        (*out)->vWhiteBalance.clear();
        (*out)->vWhiteBalance.push_back(mean);
        (*out)->vWhiteBalance.insert((*out)->vWhiteBalance.end(), diffs.begin(), diffs.end());
    }
}

// Saturation is the mean measured chroma as a percentage of the mean reference chroma: 45 against
// 50 gives 90. It is also left in g_fSaturation, where runClrDifFormula picks it up for the
// corrected chroma differences.
void ManualSekaAlgLib::genSaturation(CvScalar** sbgr, CvScalar** dbgr, int* rows, int* cols)
{
    const int R = rows ? *rows : 0, C = cols ? *cols : 0;
    float sumRef = 0, sumMeas = 0;
    int n = 0;
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c, ++n) {
            const CvScalar a = toLab(sbgr[r][c], kBgr), b = toLab(dbgr[r][c], kBgr);
            sumRef += static_cast<float>(std::sqrt(a.val[1] * a.val[1] + a.val[2] * a.val[2]));
            sumMeas += static_cast<float>(std::sqrt(b.val[1] * b.val[1] + b.val[2] * b.val[2]));
        }
    float result = 0.0f;
    // The floor under the divisor keeps an all-grey reference from dividing by zero, and an empty
    // grid leaves the result at 0.
    if (n > 0)
        result = (sumMeas / n) * 100.0f / std::max(sumRef / n, 1e-7f);
    g_fSaturation = result;
    if (m_pOut)
        m_pOut->saturation = result;
    qDebug() << "sat" << result;
}

void ManualSekaAlgLib::CalCIE94Para(CvScalar**& sbgr, CvScalar**& dbgr, int& rows, int& cols)
{
    runClrDifFormula(CLRDIF_CIE94, cie94Pair, sbgr, dbgr, rows, cols, kBgr, kBgr, m_pOut, m_vCIE94);
}

void ManualSekaAlgLib::CalCIEDE2000Para(CvScalar**& sbgr, CvScalar**& dbgr, int& rows, int& cols)
{
    runClrDifFormula(CLRDIF_CIEDE2000, ciede2000Pair, sbgr, dbgr, rows, cols, kBgr, kBgr, m_pOut, m_vCIEDE2000);
}

// The reference grid has to come first here, because cmcPair takes its weights from the first
// colour and swapping the grids would change the result.
void ManualSekaAlgLib::CalCMCPara(CvScalar**& sbgr, CvScalar**& dbgr, int& rows, int& cols)
{
    runClrDifFormula(CLRDIF_CMC, cmcPair, sbgr, dbgr, rows, cols, kBgr, kBgr, m_pOut, m_vCMC);
}

// Needs an output record and freshly reset tables. The order matters at both ends: genSaturation
// supplies the value that each formula reads.
void ManualSekaAlgLib::colourDifferences(CvScalar** sbgr, CvScalar** dbgr, int rows, int cols)
{
    genSaturation(sbgr, dbgr, &rows, &cols);
    CalCIE76Para(sbgr, dbgr, rows, cols, &m_pOut, m_vCIE76, kBgr, kBgr);
    CalCMCPara(sbgr, dbgr, rows, cols);
    CalCIE94Para(sbgr, dbgr, rows, cols);
    CalCIEDE2000Para(sbgr, dbgr, rows, cols);
    // Copied after the last formula, since each one fills a single slot of these tables and an
    // earlier copy would lack the others.
    m_pOut->vPatchClrDif = g_vPatchClrDif;
    m_pOut->vClrDifSummary = g_vClrDifSummary;
}

// Checks run from cheap to costly: chart size, rectangle list, reference colours, method, and only
// then the photograph is read. Patches are numbered row by row over the evaluated area, and the
// reference list, the measured list and the rectangles all rely on that numbering.
void ManualSekaAlgLib::FindMacbeth()
{
    // 1. Nothing of an earlier run counts.
    resetRunState();
    m_imgPath = m_pInput->imgPath;
    qDebug() << "In ManualSekaAlgLib::FindMacbeth Before list = m_pInput->getRoiListPara";

    // 2. The chart, its grids and its custom area come from this input alone.
    const int rows = m_pInput->rows, cols = m_pInput->cols;
    MACBETH_HEIGHT = std::max(rows, 0);
    MACBETH_WIDTH = std::max(cols, 0);
    MACBETH_PATCHES = m_pInput->sourcesize;
    colorchecker_sbgr = m_pInput->srgb;
    colorchecker_dbgr = m_pInput->drgb;
    colorchecker_difbgr = m_pInput->difrgb;
    colorchecker_dlab = m_pInput->dlab;
    colorchecker_diflab = m_pInput->diflab;
    m_iCustomRows = m_pInput->customRows;
    m_iCustomCols = m_pInput->customCols;
    g_iCustomBlockHeight = m_iCustomRows;
    g_iCustomBlockWidth = m_iCustomCols;
    // A custom size equal to the whole chart does not count as custom: on a 4 x 6 chart 4 x 6 is
    // ordinary and 2 x 6 is a custom block.
    m_bCustomColorChart = m_iCustomRows > 0 && m_iCustomCols > 0
        && (m_iCustomRows != rows || m_iCustomCols != cols);
    qDebug() << "In ManualSekaAlgLib::FindMacbeth g_iCustomBlockHeight, g_iCustomBlockWidth = "
             << g_iCustomBlockHeight << g_iCustomBlockWidth;
    qDebug() << "In ManualSekaAlgLib::FindMacbeth m_iCustomRows, m_iCustomCols = " << m_iCustomRows << m_iCustomCols;

    m_pOut = new Color24Output(nullptr);
    m_pOut->bCustomChart = m_bCustomColorChart;
    if (rows < 1 || cols < 1) {
        fail(TARVO_ERROR_INVALID_PARAM);
        return;
    }
    // The evaluated area: the whole chart, or the custom block inside it.
    const int evalRows = m_bCustomColorChart ? std::min(m_iCustomRows, rows) : rows;
    const int evalCols = m_bCustomColorChart ? std::min(m_iCustomCols, cols) : cols;
    // A custom block starts at the chart's top left cell and is cut to the chart, so 3 x 4 inside
    // 4 x 6 gives 12 cells.
    const int cells = evalRows * evalCols;

    // 3. ROI list: the method entry, the chart area, then the patches.
    const QVariantList* list = m_pInput->getRoiListPara();
    // The method entry is not a rectangle, hence the minus one; a null list counts as empty.
    const int n = list ? list->size() - 1 : 0;
    if (n < 1) {
        fail(TARVO_ERROR_SELECTION_INCOMPLETE);
        return;
    }
    m_pRects = new cv::Rect[n]();
    parseRoiList(m_iRoiMethod, m_pRects, *list);
    qDebug() << "In ManualSekaAlgLib::FindMacbeth m_rectCount = " << n;
    // Rectangles beyond the chart area and one per cell are ignored: with 24 cells at most 25 are
    // used, although the array holds every entry because parseRoiList writes them all.
    m_rectCount = std::min(n, 1 + cells);
    for (int i = 1; i < m_rectCount; ++i)
        m_pOut->vPatchSize.push_back(m_pRects[i].size());

    // 4. Reference colours.
    if (!colorchecker_sbgr) {
        fail(TARVO_ERROR_STD_COLOR_NOT_SET);
        return;
    }
    CvScalar** sbgr = nullptr;
    int tr = 0, tc = 0;
    m_pOut->createSbgr(sbgr, tr, tc);
    qDebug() << "In ManualSekaAlgLib::FindMacbeth t_row, t_col, iRow, iCol = " << tr << tc << MACBETH_HEIGHT << MACBETH_WIDTH;
    std::vector<CvScalar> refList;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Cells outside the evaluated area are zeroed in the grid and left out of refList,
            // which keeps refList index p in line with patch p below.
            const bool inside = r < evalRows && c < evalCols;
            sbgr[r][c] = inside ? colorchecker_sbgr[r][c] : cvScalarAll(0);
            if (inside)
                refList.push_back(sbgr[r][c]);
        }

    // Method 5 has its own measuring branch in step 6, and 3 and 6 share the other.
    if (m_iRoiMethod != 3 && m_iRoiMethod != 5 && m_iRoiMethod != 6) {
        fail(TARVO_ERROR_INVALID_PARAM);
        return;
    }
    // Every cell of the evaluated area needs its patch.
    if (m_rectCount - 1 < cells) {
        fail(TARVO_ERROR_SELECTION_INCOMPLETE);
        return;
    }

    // 5. Photograph (the previous one stays when this one cannot be read).
    qDebug() << "Before ManualSekaAlgLib::FindMacbeth() Call readImgFromPath g_pqimageSrc  = " << static_cast<void*>(g_pqimageSrc);
    QImage photo;
    readImgFromPath(m_imgPath, photo);
    if (photo.isNull()) {
        fail(TARVO_ERROR_FILE_OPEN);
        return;
    }
    // The shared pointer is aimed at the global copy, not at photo, which ends with this call.
    g_qimageSrc = photo;
    g_pqimageSrc = &g_qimageSrc;
    qDebug() << "After ManualSekaAlgLib::FindMacbeth() Call readImgFromPath g_pqimageSrc  = " << static_cast<void*>(g_pqimageSrc);
    // This image is a copy with its own pixels, so each exit from here on has to release it with
    // cvReleaseImage.
    IplImage* img = ImgCvt::ConvertToIplImage(g_qimageSrc, 0);
    if (!img) {
        fail(TARVO_ERROR_FILE_OPEN);
        return;
    }
    // All patches are checked before the first is measured: taking a submatrix outside the image
    // would throw, and blockAverage would otherwise average a clipped or empty block.
    for (int i = 1; i < m_rectCount; ++i) {
        if (!rectInside(m_pRects[i], img->width, img->height)) {
            Logger::instance()->logToConsole(LOG_INFO, "In ManualSekaAlgLib::FindMacbeth patch %d (%d, %d, %d, %d) outside the %d x %d photograph",
                i, m_pRects[i].x, m_pRects[i].y, m_pRects[i].width, m_pRects[i].height, img->width, img->height);
            cvReleaseImage(&img);
            fail(TARVO_ERROR_ROI_OUT_OF_IMAGE);
            return;
        }
    }

    // 6. Measured colours, B, G, R.
    CvScalar** dbgr = nullptr;
    m_pOut->createDbgr(dbgr, tr, tc);
    std::vector<CvScalar> measList;
    // A view on img's pixels, not a copy, so it may be used only until img is released.
    const cv::Mat photoMat = cv::cvarrToMat(img);
    if (m_iRoiMethod == 5) {
        std::vector<float> sn, snr, grey;
        // The last row of the evaluated area is taken as the grey row: on a 4 x 6 chart it starts
        // at patch 18.
        const int greyRowStart = (evalRows - 1) * evalCols;
        for (int p = 0; p < cells; ++p) {
            const cv::Mat patch = photoMat(m_pRects[p + 1]);
            cv::Mat g;
            cv::cvtColor(patch, g, cv::COLOR_BGR2GRAY);
            cv::Scalar gm, gs;
            cv::meanStdDev(g, gm, gs);
            // Signal to noise is the mean grey over its standard deviation, as a plain ratio and
            // in decibels: mean 100 with deviation 2 gives 50 and about 34 dB.
            if (p >= greyRowStart) {
                sn.push_back(static_cast<float>(gm[0] / gs[0]));
                snr.push_back(static_cast<float>(20.0 * std::log10(gm[0] / gs[0])));
                grey.push_back(static_cast<float>(gm[0]));
            }
            const cv::Scalar m = cv::mean(patch);
            const CvScalar cell = cvScalar(m[0], m[1], m[2], 0);
            // Rows are as long as the evaluated area is wide, not the chart: with 4 columns patch
            // 6 lands in row 1, column 2.
            const int r = p / evalCols, c = p % evalCols;
            dbgr[r][c] = cell;
            // This grid belongs to the input record, so a caller that supplied one gets the
            // measured colours there as well.
            if (colorchecker_dbgr)
                colorchecker_dbgr[r][c] = cell;
            measList.push_back(cell);
        }
        // The absolute error covers every patch, while the white balance below looks at the grey
        // row alone.
        genAbsMeErrLab(refList, measList, &m_pOut, kBgr, kBgr);
        const std::vector<CvScalar> refGrey(refList.begin() + greyRowStart, refList.end());
        const std::vector<CvScalar> measGrey(measList.begin() + greyRowStart, measList.end());
        genLabErrTypeWhBa(refGrey, measGrey, &m_pOut, m_vSlab, m_vDlab, kBgr, kBgr);
        m_pOut->setSN(sn);
        m_pOut->setSNR(snr);
        m_pOut->setGray(grey);
    } else {
        for (int p = 0; p < cells; ++p) {
            const cv::Rect& rc = m_pRects[p + 1];
            CvScalar cell = cvScalarAll(0);
            blockAverage(cell, rc.x, rc.y, rc.width, rc.height, img);
            const int r = p / evalCols, c = p % evalCols;
            dbgr[r][c] = cell;
            if (colorchecker_dbgr)
                colorchecker_dbgr[r][c] = cell;
            measList.push_back(cell);
        }
        // Here the white balance is taken over all patches, and neither the absolute Lab error nor
        // the noise figures are produced.
        genLabErrTypeWhBa(refList, measList, &m_pOut, m_vSlab, m_vDlab, kBgr, kBgr);
    }

    // 7. Colour differences over the evaluated area.
    if (m_bCustomColorChart)
        Logger::instance()->logToConsole(LOG_INFO, "In ManualSekaAlgLib::FindMacbeth true == m_bCustomColorChart");
    colourDifferences(sbgr, dbgr, evalRows, evalCols);

    // The pointer is cleared as well, because the destructor deletes it again.
    delete[] m_pRects;
    m_pRects = nullptr;
    qDebug() << "In ManualSekaAlgLib::FindMacbeth macbeth_img = " << static_cast<void*>(img);
    cvReleaseImage(&img);
    qDebug() << "In ManualSekaAlgLib::FindMacbeth macbeth_img = " << static_cast<void*>(img);
}

// Treats the pictures as a chart of one row, picture i in column i, so the grid functions can be
// used unchanged. One unusable picture ends the run before any colour difference is computed.
void ManualSekaAlgLib::eCallImgBlocks()
{
    FunctionTrace trace(QString::fromUtf8(__FILE__), __LINE__, QStringLiteral("eCallImgBlocks"));
    resetRunState();
    const QVector<QImage>* images = m_pInput->vecColorPat;
    const QVector<cv::Scalar>* refs = m_pInput->vecStdColor;
    const int n = refs ? refs->size() : 0;
    const int nImages = images ? images->size() : 0;
    MACBETH_HEIGHT = 1;
    MACBETH_WIDTH = n;
    qDebug() << "In ManualSekaAlgLib::eCallImgBlocks t_imgvec t_srgbvec size = " << nImages << n;
    m_pOut = new Color24Output(nullptr);
    // Pictures and references are paired by index, so unequal counts leave no valid pairing.
    if (nImages != n) {
        fail(TARVO_ERROR_FAILED);
        return;
    }
    CvScalar** sbgr = nullptr;
    CvScalar** dbgr = nullptr;
    CvScalar** errLab = nullptr;
    int r = 0, c = 0;
    m_pOut->createSbgr(sbgr, r, c);
    m_pOut->createDbgr(dbgr, r, c);
    m_pOut->createErrLab(errLab);
    for (int i = 0; i < n; ++i) {
        const QImage& im = images->at(i);
        qDebug() << "In ManualSekaAlgLib::eCallImgBlocks i t_width, t_height" << i << im.width() << im.height();
        // A header over the image's pixels where its format allows, a copy otherwise.
        IplImage* ipl = ImgCvt::ConvertToIplImage(im, 1);
        // Remembers which kind of image was obtained, since the two are released differently.
        const bool header = ipl != nullptr;
        if (!ipl)
            ipl = ImgCvt::ConvertToIplImage(im, 0);
        auto release = [&ipl, header]() {
            if (!ipl)
                return;
            // A header borrows the pixels of the QImage, and cvReleaseImage would try to free them
            // too; the copy owns its pixels and needs exactly that.
            if (header)
                cvReleaseImageHeader(&ipl);
            else
                cvReleaseImage(&ipl);
        };
        if (!ipl || im.width() < 1 || im.height() < 1) {
            release();
            fail(TARVO_ERROR_EMPTY_IMAGE);
            return;
        }
        CvScalar meas = cvScalarAll(0);
        blockAverage(meas, 0, 0, im.width(), im.height(), ipl);
        dbgr[0][i] = meas;
        // The reference colours arrive B, G, R, as the settings keep them.
        const cv::Scalar& s = refs->at(i);
        sbgr[0][i] = cvScalar(s[0], s[1], s[2], s[3]);
        qDebug() << "In ManualSekaAlgLib::eCallImgBlocks t_ppsbgr t_ppdbgr x, x, y, y = "
                 << sbgr[0][i].val[0] << dbgr[0][i].val[0] << sbgr[0][i].val[1] << dbgr[0][i].val[1];
        const CvScalar labRef = toLab(sbgr[0][i], kBgr), labMeas = toLab(meas, kBgr);
        // Reference minus measured, the opposite sign to labDiffCast: a reference L* of 60
        // measured as 55 gives +5.
        errLab[0][i] = cvScalar(labRef.val[0] - labMeas.val[0], labRef.val[1] - labMeas.val[1],
                                labRef.val[2] - labMeas.val[2], 0);
        release();
    }
    // Reached only when every picture has been measured, so no column of the grids is left
    // unfilled.
    colourDifferences(sbgr, dbgr, 1, n);
}
