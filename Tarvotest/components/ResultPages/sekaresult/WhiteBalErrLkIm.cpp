/*
 * Turns a measured 24-patch record into two pictures and four text lines about white balance.
 * setResult stores the record pointer and checks it once; the picture step, the legend and
 * exposure step and the error text step then run in that order and use the pointer without a
 * further check. The picture step also needs the global photograph and patch rectangles, and when
 * these are missing it logs and returns while the texts still go out. The error lists computed for
 * the last text step are written back into the record.
 */
#include "WhiteBalErrLkIm.h"

#include "AnalysisPage/ImgProvider.h"
#include "AnalysisPage/manualseka/SrcRoiOffer.h"
#include "ResultPages/ResultSaveInterface.h"
#include "ResultPages/SharedImgProvider.h"

#include "Color24Output.h"
#include "CommonSekaFunc.h"
#include "ImgCvt.h"
#include "LogBoth.h"
#include "Logger.h"

#include <QColor>
#include <QDebug>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Grey levels. The same limit ends a run in the edge scan and decides which pixels of a grey patch
// get their saturation exaggerated.
const int kTolerance = 20;

// The last argument of the converter gives the channel order: 0 here, because the pixel is loaded
// as R, G, B, and 1 in the overload below for B, G, R. A wrong flag would swap the red and blue
// weights.
double grey709(const QImage& img, int x, int y)
{
    const QRgb p = img.pixel(x, y);
    CvScalar c = cvScalar(qRed(p), qGreen(p), qBlue(p), 0);
    ImgCvt::pixRgb2Gray709D65(c, c, 0);
    return c.val[0];
}

double grey709(const CvScalar& bgr)
{
    CvScalar c = bgr;
    ImgCvt::pixRgb2Gray709D65(c, c, 1);
    return c.val[0];
}

// McCamy's colour temperature of a B, G, R colour.
double colourTemperature(const CvScalar& bgr)
{
    CvScalar in = bgr, xyz;
    ImgCvt::pixsRgb2XYZ(in, xyz, 1);
    const float s = float(xyz.val[0] + xyz.val[1] + xyz.val[2]);
    const float x = s != 0.0f ? float(xyz.val[0]) / s : 0.0f;
    const float y = s != 0.0f ? float(xyz.val[1]) / s : 0.0f;
    // The denominator has the opposite sign to McCamy's usual form, so the odd powers below are
    // negative. For x = 0.3127 and y = 0.3290, n is about -0.135 and the result about 6505 K. The
    // tiny substitute avoids a division by zero.
    const float den = y == 0.1858f ? 0.0000001f : y - 0.1858f;
    const double n = (x - 0.332) / den;
    return -449 * n * n * n + 3525 * n * n - 6823.3 * n + 5520.33;
}

// Converts kelvin to mireds, so 5000 K gives 200. Zero gives a huge finite value instead of a
// division by zero.
double reciprocal(double t)
{
    return t == 0.0 ? 1e13 : 1e6 / t;
}

// Patch (ROW, COL) of a chart of COLS columns in the capture's list (entry 0
// is the chart's frame); false when the list does not hold it.
bool patchRect(const QVector<QRect>& rects, int row, int col, int cols, QRect* out)
{
    // Entry 0 is skipped by the added 1: with 6 columns, row 3 and column 0 lead to entry 19.
    const int at = 1 + row * cols + col;
    if (at < 1 || at >= rects.size())
        return false;
    *out = rects[at];
    return true;
}

} // namespace

void fillRectColor(QPaintDevice* device, CvScalar colour, int order, QRect rect)
{
    // QColor below takes R, G, B, so a B, G, R colour has its outer channels exchanged. The colour
    // is passed by value and the caller's copy keeps its order.
    if (order == 1)
        std::swap(colour.val[0], colour.val[2]);
    auto channel = [](double v) { return std::max(0, std::min(255, int(std::lround(v)))); };
    const QColor c(channel(colour.val[0]), channel(colour.val[1]), channel(colour.val[2]), 255);
    QPainter p(device);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QPen pen = p.pen();
    pen.setColor(c);
    p.setPen(pen);
    // With this pen the outline reaches one pixel past the filled rectangle on the right and at
    // the bottom.
    p.drawRect(rect);
    p.fillRect(rect, c);
}

void exaggerateSat(CvScalar& hsv)
{
    // Curve points with x ascending to 968 and y counted downwards from 747. They are scaled to 0
    // .. 1 below, and y is flipped so that output rises with input. The x values must stay
    // strictly ascending, or the interpolation could divide by zero.
    static const int kPoints[72][2] = {
        {4, 734},   {8, 721},   {13, 708},  {17, 695},  {21, 681},  {26, 671},  {30, 660},  {34, 647},  {39, 634},
        {43, 621},  {47, 608},  {52, 598},  {55, 590},  {60, 578},  {65, 568},  {69, 557},  {73, 546},  {77, 537},
        {82, 526},  {87, 516},  {90, 506},  {95, 498},  {99, 490},  {103, 481}, {108, 472}, {113, 464}, {117, 455},
        {121, 449}, {125, 442}, {130, 434}, {134, 425}, {138, 416}, {143, 408}, {147, 401}, {151, 395}, {156, 389},
        {160, 382}, {164, 375}, {169, 369}, {173, 360}, {177, 354}, {181, 347}, {186, 341}, {190, 334}, {203, 317},
        {216, 300}, {225, 289}, {237, 272}, {254, 255}, {263, 244}, {285, 220}, {306, 199}, {313, 194}, {328, 182},
        {343, 168}, {356, 160}, {382, 142}, {413, 125}, {430, 116}, {456, 104}, {483, 90},  {503, 82},  {521, 73},
        {546, 65},  {579, 56},  {611, 47},  {646, 38},  {687, 30},  {750, 21},  {820, 13},  {871, 9},   {968, 0}};
    float s = float(hsv.val[1]);
    // Near zero the curve is a straight line of slope 4, which nearly meets the table: 0.02 gives
    // 0.08 by the line and about 0.081 by the points 17 and 21.
    if (s < 0.02f) {
        s = 4 * s;
    } else {
        for (int k = 0; k + 1 < 72; ++k) {
            const float x0 = float(kPoints[k][0]) / 968.0f, x1 = float(kPoints[k + 1][0]) / 968.0f;
            const float y0 = float(747 - kPoints[k][1]) / 747.0f, y1 = float(747 - kPoints[k + 1][1]) / 747.0f;
            // Linear interpolation inside the segment that holds s. A saturation above 1 matches
            // no segment and stays unchanged.
            if (x0 <= s && s <= x1) {
                s = y0 + (s - x0) * (y1 - y0) / (x1 - x0);
                break;
            }
        }
    }
    hsv.val[0] = float(hsv.val[0]);
    hsv.val[1] = s;
    hsv.val[2] = float(hsv.val[2]);
    hsv.val[3] = 0;
}

// Walks from the centre of the rectangle and measures two runs of like grey: the rest of the
// patch, then the band beside it. The scan stops when the second run ends. Null height or width
// falls back to the image size.
void findPatchEdge(const QImage& img, QRect rect, int* height, int* width, int direction, int tol, int* result)
{
    const int cx = (rect.left() + rect.right()) / 2;
    const int cy = (rect.top() + rect.bottom()) / 2;
    const int H = height ? *height : img.height();
    const int W = width ? *width : img.width();
    // Runs of like grey: a run keeps the rounded level of its first pixel;
    // a run of level 0 has none yet and takes the next pixel's.
    bool started = false;
    int runLevel = 0, runLength = 0;
    int closed = 0, first = 0, second = 0;
    auto visit = [&](int x, int y) {
        // A pixel outside the picture reads as level 0.
        const double g = img.valid(x, y) ? grey709(img, x, y) : 0.0;
        if (!started || runLevel == 0) {
            started = true;
            runLevel = int(std::lround(g));
            ++runLength;
            return false;
        }
        // The comparison is with the level at the start of the run, not with the previous pixel,
        // so a slow gradient also ends a run once it has drifted by the tolerance.
        if (std::fabs(g - runLevel) < tol) {
            ++runLength;
            return false;
        }
        (closed == 0 ? first : second) = runLength;
        ++closed;
        runLevel = int(std::lround(g));
        runLength = 1;
        return closed == 2;
    };
    bool done = false;
    int pos = 0;
    switch (direction) {
    case 1:
        for (int y = cy; y >= 1 && !done; --y)
            done = visit(cx, y);
        break;
    case 2:
        for (int x = cx; x < W && !done; ++x)
            done = visit(x, cy);
        break;
    case 3:
        for (int y = cy; y < H && !done; ++y)
            done = visit(cx, y);
        break;
    default:
        for (int x = cx; x >= 1 && !done; --x)
            done = visit(x, cy);
        break;
    }
    if (done) {
        // The first run counts the centre pixel. Scanning right from 100 with runs of 20 and 8
        // gives d = 20 + 6 and position 126, inside the band at 120 .. 127.
        const int d = first + (3 * second) / 4;
        pos = direction == 1 ? cy - d : direction == 2 ? cx + d : direction == 3 ? cy + d : cx - d;
    } else {
        // Fewer than two runs were closed before the scan limit, so the image border stands in for
        // the edge.
        pos = direction == 2 ? W : direction == 3 ? H : 0;
    }
    if (result)
        *result = pos;
}

WhiteBalErrLkIm::WhiteBalErrLkIm(QObject* parent)
    : QObject(parent)
{
}

// Compares measured and reference colours of the last row. Unusable records leave the three lists
// empty; otherwise each list gets one entry per column, which addWhiteBalErrInfo relies on when it
// indexes them.
void WhiteBalErrLkIm::whiteBalanceErrors(const Color24Output& record, std::vector<float>& sat,
                                         std::vector<float>& kelvin, std::vector<float>& mired)
{
    sat.clear();
    kelvin.clear();
    mired.clear();
    const int rows = record.rows, cols = record.cols;
    if (rows < 1 || cols < 1 || !record.dbgr || !record.sbgr)
        return;
    for (int j = 0; j < cols; ++j) {
        CvScalar hsv, meas = record.dbgr[rows - 1][j];
        ImgCvt::pixsRgb2HSV(meas, hsv, 1);
        sat.push_back(float(hsv.val[1]));
        const double tm = colourTemperature(record.dbgr[rows - 1][j]);
        const double tr = colourTemperature(record.sbgr[rows - 1][j]);
        // The kelvin error is cut towards zero, while the mired error keeps its fraction. For
        // positive temperatures the signs are opposite: 5500 K measured against 5000 K gives +500
        // and about -18.2.
        kelvin.push_back(float(int(tm - tr)));
        mired.push_back(float(reciprocal(tm) - reciprocal(tr)));
    }
}

void WhiteBalErrLkIm::setResult(QObject* pOut)
{
    qDebug() << "In WhiteBalErrLkIm::setResult";
    // The cast gives null for a null pointer or another type. The checks that follow are the
    // precondition of the three steps called below.
    m_pOut = qobject_cast<Color24Output*>(pOut);
    if (!m_pOut || m_pOut->rows < 1 || m_pOut->cols < 1 || !m_pOut->dbgr || !m_pOut->sbgr) {
        logBoth(LOG_ERROR, QStringLiteral("result obj not set"));
        return;
    }
    genOrgCorUco();
    addOtherInfo1();
    addWhiteBalErrInfo();
}

// Changes the image in place and returns the area around the grey row, or a null rectangle when
// the patch list is too short. The row is taken from the end of the list.
QRect WhiteBalErrLkIm::exaggerateGrayRow(QImage& img)
{
    const int rows = m_pOut->rows, cols = m_pOut->cols;
    const QVector<QRect>& rects = g_vecRoiRects;
    const int n = rects.size();
    if (n < rows * cols + 1)
        return QRect();
    std::vector<double> g;
    int brightest = 0;
    for (int j = 0; j < cols; ++j) {
        g.push_back(grey709(m_pOut->dbgr[rows - 1][j]));
        if (g.back() > g[size_t(brightest)])
            brightest = j;
    }
    int H = img.height(), W = img.width();
    int top = 0;
    // One top edge, found above the brightest patch, serves the whole row; the other three edges
    // are searched for each patch. On equal greys the leftmost patch is used.
    findPatchEdge(img, rects[n - cols + brightest], &H, &W, 1, kTolerance, &top);
    QRect area;
    for (int j = 0; j < cols; ++j) {
        const QRect r = rects[n - cols + j];
        int bottom = 0, right = 0, left = 0;
        findPatchEdge(img, r, &H, &W, 3, kTolerance, &bottom);
        findPatchEdge(img, r, &H, &W, 2, kTolerance, &right);
        findPatchEdge(img, r, &H, &W, 4, kTolerance, &left);
        for (int y = std::max(top, 0); y < std::min(bottom, H); ++y)
            for (int x = std::max(left, 0); x < std::min(right, W); ++x) {
                // Pixels that differ from the measured grey of the patch by the tolerance or more,
                // such as the surrounding band, keep their colour.
                if (std::fabs(grey709(img, x, y) - g[size_t(j)]) >= kTolerance)
                    continue;
                const QRgb p = img.pixel(x, y);
                CvScalar c = cvScalar(qRed(p), qGreen(p), qBlue(p), 0);
                ImgCvt::pixsRgb2HSV(c, c, 0);
                exaggerateSat(c);
                ImgCvt::pixHSV2Rgb(c, c, 0);
                auto ch = [](double v) { return std::max(0, std::min(255, int(std::lround(v)))); };
                img.setPixel(x, y, qRgba(ch(c.val[0]), ch(c.val[1]), ch(c.val[2]), 255));
            }
        // A QRect built from two points includes its lower right corner, so the area goes one
        // pixel beyond the loops above.
        const QRect patch(QPoint(left, top), QPoint(right, bottom));
        area = area.isNull() ? patch : area.united(patch);
    }
    return area;
}

void WhiteBalErrLkIm::genOrgCorUco()
{
    qDebug() << "FileName: " << __FILE__ << "Function: " << "genOrgCorUco" << "Line: " << __LINE__;
    const QImage chart = g_pSrcRoiOffer ? g_pSrcRoiOffer->m_srcImg : QImage();
    const int rows = m_pOut->rows, cols = m_pOut->cols;
    if (chart.isNull() || g_vecRoiRects.size() < rows * cols + 1) {
        logBoth(LOG_ERROR, QStringLiteral("look image: no chart photograph or patch rectangles"));
        return;
    }
    // The 32-bit format lets setPixel take a colour value; in an indexed format it would expect a
    // palette index. The second image is a separate copy because the two are painted differently.
    QImage a = chart.convertToFormat(QImage::Format_RGB32);
    QImage b = a.copy();
    // This must run before any patch is painted, since it finds edges and selects pixels from the
    // photograph itself.
    const QRect u = exaggerateGrayRow(b);

    // The camera's luminance response: measured over reference HSL lightness of the grey row.
    std::vector<cv::Point2f> points;
    for (int j = 0; j < cols; ++j) {
        // The conversions below work in place, so they are given copies and the record keeps its
        // B, G, R values.
        CvScalar s = m_pOut->sbgr[rows - 1][j], d = m_pOut->dbgr[rows - 1][j];
        ImgCvt::pixsRgb2HSL(s, s, 1);
        ImgCvt::pixsRgb2HSL(d, d, 1);
        points.emplace_back(float(s.val[2]), float(d.val[2]));
    }
    bool ok = false;
    const cv::Mat coef = polyfitorgingry(points, 2, &ok);
    // These defaults are the identity, so without a usable fit the lightness passes through
    // unchanged.
    double c0 = 0, c1 = 1, c2 = 0;
    if (ok && coef.rows >= 3) {
        c0 = coef.at<float>(0);
        c1 = coef.at<float>(1);
        c2 = coef.at<float>(2);
    } else {
        logBoth(LOG_ERROR, QStringLiteral("look image: the grey row gives no luminance response; none applied"));
    }
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            QRect r;
            if (!patchRect(g_vecRoiRects, i, j, cols, &r))
                continue;
            CvScalar hsl = m_pOut->sbgr[i][j];
            ImgCvt::pixsRgb2HSL(hsl, hsl, 1);
            const double L = hsl.val[2];
            // Applies the fitted response to the reference lightness: coefficients 0.02, 0.9 and
            // 0.05 turn 0.5 into 0.4825. Hue and saturation stay those of the reference.
            hsl.val[2] = c0 + c1 * L + c2 * L * L;
            CvScalar corrected;
            ImgCvt::pixHSL2sRgb(hsl, corrected, 1);
            const bool greyRow = i == rows - 1;
            // The whole rectangle is filled first and the unchanged reference goes on top of it
            // later. In the second image this also covers the exaggerated pixels inside the
            // rectangle, which remain visible around it.
            fillRectColor(&a, corrected, 1, r);
            if (greyRow)
                fillRectColor(&b, corrected, 1, r);
            const int w = r.width(), h = r.height();
            const int aw = int(float(w) * 0.3f), bh = int(float(h) * 0.7f);
            // The inner area takes the right 30 percent of the width and the lower 70 percent of
            // the height. A 40 by 40 patch gets one of 12 by 28 pixels, starting 28 to the right
            // and 12 down.
            const QRect inner(QPoint(r.left() + w - aw, r.top() + h - bh), r.bottomRight());
            fillRectColor(&a, m_pOut->sbgr[i][j], 1, inner);
            if (greyRow)
                fillRectColor(&b, m_pOut->sbgr[i][j], 1, inner);
        }
    ImgProvider* provider = sharedImgProvider(QStringLiteral("WhBaImg1"));
    m_picture1 = a;
    // Both pictures go through the same provider, so the first is announced before the second is
    // set. Keep this order of set and emit.
    provider->setImage(a);
    emit imgReady(1);
    // Without a valid grey row area the second picture is null, yet it is still set and announced.
    m_picture2 = u.isValid() ? b.copy(u) : QImage();
    provider->setImage(m_picture2);
    emit imgReady(2);
}

void WhiteBalErrLkIm::addOtherInfo1()
{
    // The number sent with a text identifies its line: 0 for this legend, 1 for time and exposure
    // error, 3 and 4 for the lines of addWhiteBalErrInfo.
    emit txtReady1(QStringLiteral("Inner squares: ColorChecker reference : with, w/o") + QStringLiteral(" HSL ")
                       + QStringLiteral("luminance corr.") + QStringLiteral("\n"),
                   0);
    const QDateTime now = ResultSaveInterface::now();
    qDebug() << now.time() << now.date() << "addOtherInfo1";
    emit txtReady1(now.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss")) + QStringLiteral("  ") + QStringLiteral("sRGB")
                       + QStringLiteral("  ") + QStringLiteral("Exposure error = ")
                       + QString::number(double(m_pOut->exposeError), 'f', 2) + QStringLiteral(" f-stops")
                       + QStringLiteral("\n"),
                   1);
}

void WhiteBalErrLkIm::addWhiteBalErrInfo()
{
    const int cols = m_pOut->cols;
    std::vector<float> sat, kelvin, mired;
    whiteBalanceErrors(*m_pOut, sat, kelvin, mired);
    const int n = int(m_pOut->vCIE76.size());
    QString text3 = QStringLiteral("\n");
    for (int j = 0; j < cols; ++j) {
        // Counts back from the end of the difference list, so the last row is found whether or not
        // entries precede the patches. Index 0 is never used as a patch.
        const int at = n - cols + j;
        // A patch without its own difference entry shows none.
        text3 += (at >= 1 && at < n ? QString::number(m_pOut->vCIE76[size_t(at)].val[1], 'f', 1) : QStringLiteral("-"))
            + QStringLiteral("[") + QString::number(double(sat[size_t(j)]), 'f', 3) + QStringLiteral("]")
            + QStringLiteral("  ");
    }
    text3 += QStringLiteral("\n");
    m_pOut->vReserve1 = sat;
    emit txtReady1(text3, 3);

    QString text4;
    for (int j = 0; j < cols; ++j) {
        // The value is already whole, so the cast loses nothing. A plus sign is added for positive
        // errors, while negative numbers bring their own minus.
        const int dK = int(kelvin[size_t(j)]);
        const float dM = mired[size_t(j)];
        text4 += (dK > 0 ? QStringLiteral("+") : QString()) + QString::number(dK) + QStringLiteral("[")
            + (dM > 0 ? QStringLiteral("+") : QString()) + QString::number(double(dM), 'f', 1) + QStringLiteral("]")
            + QStringLiteral("  ");
    }
    text4 += QStringLiteral("\n");
    m_pOut->vReserve2 = kelvin;
    m_pOut->vReserve3 = mired;
    emit txtReady1(text4, 4);
}
