/*
 * Turns a record's two tables of patch colours into an a*b* chart and reports the colour errors as
 * text. setResult copies the tables and figures and sets the full view; setScaleInfo moves the
 * current view, and both then go through drawChart. There createBackground paints the plane and
 * fills the tick lists, addColorChecker puts the patches on top, and addScaleMarks draws and sends
 * the ticks, so the background has to come first. The view is held as two Lab corners plus a zoom
 * factor, and these three must change together.
 */
#include "ColorPieChart.h"

#include "AnalysisPage/ImgProvider.h"
#include "ResultPages/SharedImgProvider.h"

#include "Color24Output.h"
#include "ImgCvt.h"
#include "LogBoth.h"
#include "Logger.h"
#include "ScalarGrid.h"

#include <QDebug>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

namespace {

const int kBgr = 1;   // every table and the picture hold B, G, R
const int kFont = cv::FONT_HERSHEY_DUPLEX;

// The result has L* in val[0], a* in val[1] and b* in val[2], the same layout as the view corners,
// so the two can be compared index by index.
CvScalar labOf(const CvScalar& bgr)
{
    CvScalar in = bgr;
    CvScalar out = cvScalarAll(0);
    ImgCvt::pixsRgb2Lab(in, out, kBgr);
    return out;
}

void drawText(cv::Mat& canvas, const std::string& text, cv::Point at, const cv::Scalar& colour)
{
    cv::putText(canvas, text, at, kFont, 0.5, colour, 1, 8);
}

// posIndex picks the pixel coordinate, 0 for x or 1 for y, and val[3] is the axis value. A
// horizontal tick (100, 0, 1, 20) becomes {"pos":100,"val":20}; an empty list becomes [].
QString jsonOf(const QVector<CvScalar>& ticks, int posIndex)
{
    QStringList items;
    for (const CvScalar& t : ticks)
        items << QStringLiteral("{\"pos\":%1,\"val\":%2}")
                     .arg(QString::number(int(t.val[posIndex]), 'g', 6), QString::number(t.val[3], 'g', 6));
    return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace

ColorPieChart::ColorPieChart(QObject* parent)
    : QObject(parent)
{
    FUNCTION_TRACE;
    // The top left corner holds the smallest a* and the largest b*, because b* falls as pixel rows
    // go down. Differences such as bottom b* minus top b* are therefore negative throughout the
    // drawing code.
    m_fullTopLeft = cvScalar(m_dLightness, -128, 127, 0);
    m_fullBottomRight = cvScalar(m_dLightness, 127, -128, 0);
    m_curTopLeft = m_fullTopLeft;
    m_curBottomRight = m_fullBottomRight;
}

ColorPieChart::~ColorPieChart()
{
    releaseTables();
}

void ColorPieChart::releaseTables()
{
    // Both grids are freed by the row count they were allocated with, so this must run before
    // m_iRows takes a new value.
    freeScalarGrid(&m_ppSbgr, m_iRows);
    freeScalarGrid(&m_ppDbgr, m_iRows);
}

CvScalar ColorPieChart::xyzToSrgb(float X, float Y, float Z)
{
    // Linear R, G, B from XYZ. A colour outside the gamut gives a negative component here.
    float lin[3] = {3.241f * X - 1.5374f * Y - 0.4986f * Z, -0.9692f * X + 1.876f * Y + 0.0416f * Z,
                    0.0556f * X - 0.20401f * Y + 1.057f * Z};
    CvScalar out = cvScalarAll(0);
    for (int k = 0; k < 3; ++k) {
        const float v = lin[k];
        // Small and negative values take the straight branch, so pow never receives a negative
        // base. For v = 0.5 the curve gives about 0.721, or 184 after scaling. There is a cap at
        // 255 but no lower limit, so a negative component stays negative.
        float c = v <= 0.00304f ? 12.92f * v : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
        c *= 255.0f;
        out.val[k] = std::min(c, 255.0f);
    }
    return out;
}

void ColorPieChart::setResult(QObject* pObj, int iCallbackType)
{
    qDebug() << "In ColorPieChart::setResult pObj = " << pObj << iCallbackType;
    auto* record = qobject_cast<Color24Output*>(pObj);
    // A null object or one of another type leaves the previous chart and its tables as they were.
    if (!record) {
        logBoth(LOG_ERROR, QStringLiteral("result obj not set"));
        return;
    }
    // The old grids go first, while m_iRows still describes them.
    releaseTables();
    // Both tables are needed, since patches are compared pair by pair. With either one absent the
    // chart counts as having no patches and shows just the background.
    const bool tables = record->sbgr && record->dbgr;
    m_iRows = tables ? std::max(record->rows, 0) : 0;
    m_iCols = tables ? std::max(record->cols, 0) : 0;
    // A new record resets the number of patches to draw to its own size, so a size given earlier
    // through setCustomPara does not carry over.
    m_iCustomRows = m_iRows;
    m_iCustomCols = m_iCols;
    allocScalarGrid(&m_ppSbgr, m_iRows, m_iCols);
    allocScalarGrid(&m_ppDbgr, m_iRows, m_iCols);
    copyScalarGrid(m_ppSbgr, record->sbgr, &m_iRows, &m_iCols);
    copyScalarGrid(m_ppDbgr, record->dbgr, &m_iRows, &m_iCols);
    m_hasResult = true;
    m_saturation = record->saturation;
    m_summaries.clear();
    // The order of the lists fixes the order in which needClrDifInfoPub reports them. An empty
    // list is stored as NAN, which is shown there as a dash.
    for (const std::vector<CvScalar>* list : {&record->vCIE76, &record->vCIE94, &record->vCIEDE2000, &record->vCMC})
        m_summaries.push_back(list->empty() ? cvScalarAll(NAN) : (*list)[0]);

    // The full view: every colour with a margin of 20, within -128 .. 127.
    double aMin = -128, aMax = 127, bMin = -128, bMax = 127;
    if (m_iRows > 0 && m_iCols > 0) {
        // Inverted start values, so that the first colour replaces both the minimum and the
        // maximum.
        aMin = bMin = 1e9;
        aMax = bMax = -1e9;
        for (int r = 0; r < m_iRows; ++r)
            for (int c = 0; c < m_iCols; ++c)
                for (CvScalar** t : {m_ppSbgr, m_ppDbgr}) {
                    const CvScalar lab = labOf(t[r][c]);
                    aMin = std::min(aMin, lab.val[1]);
                    aMax = std::max(aMax, lab.val[1]);
                    bMin = std::min(bMin, lab.val[2]);
                    bMax = std::max(bMax, lab.val[2]);
                }
        // For example, a* values from -30 to 110 give a view from -50 to 127: the left margin
        // fits, the right one is cut at the limit.
        aMin = std::max(aMin - 20, -128.0);
        aMax = std::min(aMax + 20, 127.0);
        bMin = std::max(bMin - 20, -128.0);
        bMax = std::min(bMax + 20, 127.0);
    }
    m_fullTopLeft = cvScalar(m_dLightness, aMin, bMax, 0);
    m_fullBottomRight = cvScalar(m_dLightness, aMax, bMin, 0);
    m_curTopLeft = m_fullTopLeft;
    m_curBottomRight = m_fullBottomRight;
    // Factor 1 belongs to the full view. setScaleInfo works out new edges relative to this factor,
    // so it has to be reset along with the corners.
    m_fScale = 1.0f;
    if (!m_bDrawing)
        drawChart(m_iWidth, m_iHeight);
}

void ColorPieChart::setCustomPara(bool bCustomColorChart, int iCustomRows, int iCustomCols)
{
    m_bCustomColorChart = bCustomColorChart;
    // The two sizes are taken together or not at all. Nothing is redrawn here; the new limit shows
    // at the next drawing.
    if (iCustomRows >= 1 && iCustomCols >= 1) {
        m_iCustomRows = iCustomRows;
        m_iCustomCols = iCustomCols;
    }
    qDebug() << "In ColorPieChart::setCustomPara m_bCustomColorChart, m_iCustomRows, m_iCustomCols = "
             << (bCustomColorChart ? "true" : "false") << m_iCustomRows << m_iCustomCols;
}

void ColorPieChart::enlarge()
{
}

void ColorPieChart::setScaleInfo(QVariantList scaleinfo)
{
    // A list of the wrong shape leaves the ok flags false and is refused below, before the view is
    // touched.
    const QStringList point = scaleinfo.size() == 2 ? scaleinfo[0].toStringList() : QStringList();
    const QStringList factor = scaleinfo.size() == 2 ? scaleinfo[1].toStringList() : QStringList();
    bool okX = false, okY = false, okS = false;
    const float x = point.size() == 2 ? point[0].toFloat(&okX) : 0.0f;
    const float y = point.size() == 2 ? point[1].toFloat(&okY) : 0.0f;
    const float s = factor.size() == 1 ? factor[0].toFloat(&okS) : 0.0f;
    // The finite test is separate because a text such as "nan" can convert successfully, and NaN
    // would also slip past the comparison with 1 below.
    if (!okX || !okY || !okS || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(s)) {
        logBoth(LOG_ERROR, QStringLiteral("zoom request not understood"));
        return;
    }
    if (s < 1.0f) {
        logBoth(LOG_ERROR, QStringLiteral("zoom factor below 1 refused: %1").arg(double(s)));
        return;
    }
    const float f = m_fScale;
    const double al = m_curTopLeft.val[1], ar = m_curBottomRight.val[1];
    const double bt = m_curTopLeft.val[2], bb = m_curBottomRight.val[2];
    // The a* and b* under the requested pixel, which stay under it while the edges move.
    const double ac = al + (ar - al) * (double(x) / m_iWidth);
    const double bc = bt + (bb - bt) * (double(y) / m_iHeight);
    // The factor is absolute, so each edge's distance from the fixed point shrinks by f / s. With
    // a view from -100 to 100, a point a fifth of the way across is a* -60; going from 1 to 2
    // gives -80 to 20, where -60 is again a fifth of the way across.
    double nl = ac - (ac - al) * f / s, nr = ac - (ac - ar) * f / s;
    double nt = bc - (bc - bt) * f / s, nb = bc - (bc - bb) * f / s;
    if (s <= f) {
        // Zooming out keeps the view inside the full view, edge by edge.
        const double W = std::fabs(nr - nl), H = std::fabs(nb - nt);
        // A view that sticks out is shifted, not cropped, so its width and height still match the
        // factor. With a full right edge of 100, a new view from 60 to 140 becomes 20 to 100. The
        // b* tests run the other way round because the top edge has the larger value.
        const double fl = m_fullTopLeft.val[1], fr = m_fullBottomRight.val[1];
        const double ft = m_fullTopLeft.val[2], fb = m_fullBottomRight.val[2];
        if (nl <= fl) {
            nl = fl;
            nr = fl + W;
        }
        if (ft <= nt) {
            nt = ft;
            nb = ft - H;
        }
        if (fr <= nr) {
            nr = fr;
            nl = fr - W;
        }
        if (nb <= fb) {
            nb = fb;
            nt = fb + H;
        }
    }
    m_fScale = s;
    m_curTopLeft.val[1] = nl;
    m_curTopLeft.val[2] = nt;
    m_curBottomRight.val[1] = nr;
    m_curBottomRight.val[2] = nb;
    if (!m_bDrawing)
        drawChart(m_iWidth, m_iHeight);
}

void ColorPieChart::drawChart(int width, int height)
{
    // While this is set, setResult and setScaleInfo store their new state without starting another
    // drawing, for instance when called from a slot connected to one of the signals sent below.
    m_bDrawing = 1;
    cv::Mat canvas = createBackground(m_curTopLeft, m_curBottomRight, width, height);
    addColorChecker(canvas, m_curTopLeft, m_curBottomRight);
    addScaleMarks(canvas);
    if (m_fScale == 1.0f)
        addOtherInfo();
    // The assignment shares the pixels instead of copying them. That holds because each drawing
    // gets a newly allocated canvas.
    m_lastCanvas = canvas;
    // The provider gets the picture before imgReady goes out, so a listener that fetches it at
    // once finds the new one.
    sharedImgProvider(QStringLiteral("ColorPieChartClassImage1"))->setImage(ImgCvt::cvMat2QImage(canvas));
    emit imgReady();
    m_bDrawing = 0;
}

cv::Mat ColorPieChart::createBackground(const CvScalar& topLeft, const CvScalar& bottomRight, int w, int h)
{
    cv::Mat canvas(h, w, CV_8UC3);
    const double al = topLeft.val[1], ar = bottomRight.val[1];
    const double bt = topLeft.val[2], bb = bottomRight.val[2];
    const double L = topLeft.val[0];
    for (int y = 0; y < h; ++y) {
        cv::Vec3b* row = canvas.ptr<cv::Vec3b>(y);
        // Dividing by h - 1, and by w - 1 below, puts the corner values exactly on the first and
        // last pixels. Both sizes must therefore be at least 2.
        const double b = bt + y * (bb - bt) / (h - 1);
        for (int x = 0; x < w; ++x) {
            CvScalar lab = cvScalar(L, al + x * (ar - al) / (w - 1), b, 0);
            CvScalar rgb;
            ImgCvt::pixLab2sRgb(lab, rgb, kBgr);
            // Lab colours that sRGB cannot show are clipped per channel. A negative value, or NaN,
            // fails the test and becomes 0.
            for (int k = 0; k < 3; ++k)
                row[x][k] = rgb.val[k] > 0 ? cv::saturate_cast<uchar>(int(std::min(rgb.val[k], 255.0))) : 0;
        }
    }
    const cv::Scalar axisGrey(150, 150, 150);
    // The product is negative just when a* 0 lies strictly between the edges. From -128 to 127
    // over 490 pixels the axis falls on column 245, drawn as single dots ten pixels apart.
    if (al * ar < 0) {
        const int x0 = int(w * (0 - al) / (ar - al));
        for (int y = 0; y < h - 1; y += 10)
            cv::line(canvas, cv::Point(x0, y), cv::Point(x0, y), axisGrey, 1, 8);
    }
    if (bt * bb < 0) {
        const int y0 = int(h * (0 - bt) / (bb - bt));
        for (int x = 0; x < w; x += 10)
            cv::line(canvas, cv::Point(x, y0), cv::Point(x, y0), axisGrey, 1, 8);
    }
    // Grid marks every 20 units with their ticks. A view narrower than that
    // on both axes has no tick of its own and sends none.
    m_horScale.clear();
    m_vertScale.clear();
    if (ar - al >= 20 || bt - bb >= 20) {
        // The integer division rounds towards zero: -128 starts at -120, while 50 starts at 40. A
        // start outside the view is passed over by the checks in the loops, so no multiple of 20
        // inside the view is missed.
        const int a0 = 20 * (int(al) / 20);
        const int b0 = 20 * (int(bt) / 20);
        bool firstColumn = true;
        for (int a = a0; a <= ar; a += 20) {
            if (a < al)
                continue;
            const int x = int(w * (a - al) / (ar - al));
            for (int b = b0; b >= bb; b -= 20) {
                if (b > bt)
                    continue;
                const int y = int(h * (b - bt) / (bb - bt));
                // The b* ticks are the same for every column, so they are recorded just once, or
                // the list would hold duplicates.
                if (firstColumn)
                    m_vertScale.append(cvScalar(0, y, 0, b));
                // putText places the lower left corner of the text, so the offsets bring the
                // middle of the plus sign roughly onto the grid point.
                drawText(canvas, "+", cv::Point(std::max(x - 6, 0), std::max(y + 5, 0)), cv::Scalar(200, 200, 200));
            }
            firstColumn = false;
            m_horScale.append(cvScalar(x, 0, 1, a));
        }
    }
    addGamutBoundary(canvas, topLeft, bottomRight);
    if (m_fScale == 1.0f) {
        cv::rectangle(canvas, cv::Point(14, 16), cv::Point(24, 26), cv::Scalar(168, 137, 0), cv::FILLED, 8);
        cv::rectangle(canvas, cv::Point(14, 16), cv::Point(24, 26), cv::Scalar(0, 0, 0), 1, 8);
        drawText(canvas, "Ideal", cv::Point(39, 26), cv::Scalar(127, 127, 127));
        cv::circle(canvas, cv::Point(19, 48), 7, cv::Scalar(201, 155, 76), cv::FILLED, 8);
        cv::circle(canvas, cv::Point(19, 48), 7, cv::Scalar(0, 0, 0), 1, 8);
        drawText(canvas, "Camera", cv::Point(39, 55), cv::Scalar(127, 127, 127));
    }
    return canvas;
}

// Walks the triangle of the sRGB primaries in xy chromaticity, at luminance Y = 1, and plots the
// points that fall inside the view. The dots lie so close that they merge into a line.
void ColorPieChart::addGamutBoundary(cv::Mat& canvas, const CvScalar& topLeft, const CvScalar& bottomRight)
{
    const double al = topLeft.val[1], ar = bottomRight.val[1];
    const double bt = topLeft.val[2], bb = bottomRight.val[2];
    const int w = canvas.cols, h = canvas.rows;
    struct Edge
    {
        double from, to;
        double (*y)(double);
    };
    // The sides run blue to green, blue to red and green to red, between (0.15, 0.06), (0.3, 0.6)
    // and (0.64, 0.33).
    const Edge edges[3] = {
        {0.15, 0.3, [](double x) { return 0.06 + (x - 0.15) * 0.54 / 0.15; }},
        {0.15, 0.64, [](double x) { return 0.06 + (x - 0.15) * 0.27 / 0.49; }},
        {0.3, 0.64, [](double x) { return 0.6 - (x - 0.3) * 0.27 / 0.34; }},
    };
    for (const Edge& e : edges) {
        // Rounding to a whole number of steps makes sure the end point is reached; the first side
        // has 1500 steps and thus 1501 points.
        const int steps = int(std::lround((e.to - e.from) / 0.0001));
        for (int i = 0; i <= steps; ++i) {
            const double x = e.from + i * 0.0001;
            const double y = e.y(x);
            // X and Z follow from x, y and Y = 1. The lowest y on the triangle is 0.06, so the
            // division is always defined.
            CvScalar rgb = xyzToSrgb(float(x / y), 1.0f, float((1 - x - y) / y));
            CvScalar lab;
            ImgCvt::pixsRgb2Lab(rgb, lab, 0);   // R, G, B order
            const double a = lab.val[1], b = lab.val[2];
            if (al <= a && a <= ar && bb <= b && b <= bt)
                cv::circle(canvas, cv::Point(int((a - al) / (ar - al) * (w - 1)), int((b - bt) / (bb - bt) * (h - 1))), 2,
                           cv::Scalar(210, 210, 210), cv::FILLED, 8);
        }
    }
}

void ColorPieChart::addColorChecker(cv::Mat& canvas, const CvScalar& topLeft, const CvScalar& bottomRight)
{
    m_markers.clear();
    const double al = topLeft.val[1], ar = bottomRight.val[1];
    const double bt = topLeft.val[2], bb = bottomRight.val[2];
    const int W = canvas.cols, H = canvas.rows;
    // Markers grow slowly with the zoom: 8 pixels at factor 1, 12 at 15 and 16 at 30.
    const int r = int(8 * (1 + m_fScale / 30));
    const int limit = m_iCustomRows * m_iCustomCols;
    const cv::Scalar black(0, 0, 0), grey(127, 127, 127);
    int count = 0;
    for (int i = 0; i < m_iRows; ++i)
        for (int j = 0; j < m_iCols; ++j) {
            // Patches are counted row by row, including those outside the view, so zooming does
            // not change which patches belong to the limit.
            if (++count > limit)
                return;
            const CvScalar ideal = labOf(m_ppSbgr[i][j]);
            const CvScalar camera = labOf(m_ppDbgr[i][j]);
            auto inside = [&](const CvScalar& lab) {
                return al < lab.val[1] && lab.val[1] < ar && bb < lab.val[2] && lab.val[2] < bt;
            };
            // A pair is drawn whole or not at all; if either colour lies on or beyond an edge,
            // both markers and the number are left out.
            if (!inside(ideal) || !inside(camera))
                continue;
            const int x1 = int((ideal.val[1] - al) * W / (ar - al)), y1 = int((ideal.val[2] - bt) * H / (bb - bt));
            const int x2 = int((camera.val[1] - al) * W / (ar - al)), y2 = int((camera.val[2] - bt) * H / (bb - bt));
            qDebug() << "In ColorPieChart::addColorChecker t_curpos t_curpod x, x, y, y = " << x1 << x2 << y1 << y2;
            const CvScalar& s = m_ppSbgr[i][j];
            const CvScalar& d = m_ppDbgr[i][j];
            cv::rectangle(canvas, cv::Point(x1 - r, y1 - r), cv::Point(x1 + r, y1 + r),
                          cv::Scalar(s.val[0], s.val[1], s.val[2]), cv::FILLED, 8);
            cv::rectangle(canvas, cv::Point(x1 - r, y1 - r), cv::Point(x1 + r, y1 + r), black, 1, 8);
            cv::circle(canvas, cv::Point(x2, y2), r, cv::Scalar(d.val[0], d.val[1], d.val[2]), cv::FILLED, 8);
            cv::circle(canvas, cv::Point(x2, y2), r, black, 1, 8);

            // From the circle's edge to the square's edge.
            const double dx = x1 - x2, dy = y1 - y2;
            // The longer axis sets the number of steps, so the walk moves about one pixel at a
            // time. The tiny minimum avoids a division by zero when both centres coincide; the
            // loop then does not run.
            const double n = std::max({std::fabs(dx), std::fabs(dy), 1e-7});
            cv::Point start(x2, y2), end(x1, y1);
            bool started = false;
            // Walks from the camera centre towards the ideal one. With centres at x 100 and 130 on
            // one row and r = 8, the line starts at 108, on the circle, and ends at 122, on the
            // square. If the centres are closer than r, no start is found and the line joins the
            // centres.
            for (int k = 1; k <= n; ++k) {
                const double ox = k * dx / n, oy = k * dy / n;
                if (!started) {
                    if (std::hypot(ox, oy) >= r) {
                        start = cv::Point(x2 + int(ox), y2 + int(oy));
                        started = true;
                    }
                    continue;
                }
                const double px = x2 + ox;
                const int py = y2 + int(oy);
                if (px >= x1 - r && px <= x1 + r && py >= y1 - r && py <= y1 + r) {
                    end = cv::Point(x2 + int(ox), py);
                    break;
                }
            }
            cv::line(canvas, start, end, black, 1, 8);

            // The number comes from the table position, not from a count of drawn patches, so it
            // stays the same when others are skipped. With six columns, row 1 and column 2 give 9.
            const int number = i * m_iCols + j + 1;
            const bool lastRow = i == m_iRows - 1 && m_iRows > 1;
            // The last row carries numbers only when zoomed far enough to
            // tell its grey patches apart (a one-row chart always has them).
            if (!lastRow || m_fScale > 20) {
                // Last-row numbers sit at the middle of the joining line; the others go to the
                // lower right of both markers.
                cv::Point at = lastRow ? cv::Point((start.x + end.x) / 2, (start.y + end.y) / 2)
                                       : cv::Point(std::max(start.x, end.x) + r, std::max(start.y, end.y) + 2 * r);
                // Keeps the text's starting point inside the picture at the right and bottom
                // edges.
                at.x = std::min(at.x, W - 1);
                at.y = std::min(at.y, H - 1);
                drawText(canvas, std::to_string(number), at, grey);
            }
            m_markers.push_back({number, cv::Point(x1, y1), cv::Point(x2, y2)});
        }
}

void ColorPieChart::addScaleMarks(cv::Mat& canvas)
{
    if (canvas.empty())
        return;
    const int W = canvas.cols, H = canvas.rows;
    const cv::Scalar black(0, 0, 0);
    cv::line(canvas, cv::Point(0, 0), cv::Point(0, H - 1), black, 1, 8);
    cv::line(canvas, cv::Point(W - 1, 0), cv::Point(W - 1, H - 1), black, 1, 8);
    cv::line(canvas, cv::Point(0, 0), cv::Point(W - 1, 0), black, 1, 8);
    cv::line(canvas, cv::Point(0, H - 1), cv::Point(W - 1, H - 1), black, 1, 8);
    for (const CvScalar& t : m_horScale) {
        // Horizontal ticks carry y = 0, so this draws a mark at the top edge and its mirror image
        // at the bottom; the vertical list does the same for left and right.
        const int x = int(t.val[0]), y = int(t.val[1]);
        cv::line(canvas, cv::Point(x, y), cv::Point(x, y + 4), black, 1, 8);
        cv::line(canvas, cv::Point(x, H - 1), cv::Point(x, H - 5), black, 1, 8);
    }
    for (const CvScalar& t : m_vertScale) {
        const int x = int(t.val[0]), y = int(t.val[1]);
        cv::line(canvas, cv::Point(x, y), cv::Point(x + 4, y), black, 1, 8);
        cv::line(canvas, cv::Point(W - 1, y), cv::Point(W - 5, y), black, 1, 8);
    }
    emit axisScaleInfo(jsonOf(m_horScale, 0), jsonOf(m_vertScale, 1));
}

void ColorPieChart::addOtherInfo()
{
    qDebug() << "In ColorPieChart::addOtherInfo";
    // drawChart can be called before a record has arrived; there is nothing to report then.
    if (!m_hasResult)
        return;
    float maxCorr = 0, maxUncorr = 0, maxE = 0, sumCorr = 0, sumUncorr = 0, sumE = 0;
    int count = 0;
    for (int i = 0; i < m_iRows; ++i)
        for (int j = 0; j < m_iCols; ++j) {
            float corr = 0, uncorr = 0, dE = 0;
            // The errors cover the whole table, regardless of the limit set by setCustomPara or
            // the patches visible in the picture.
            labColorDiff(labOf(m_ppSbgr[i][j]), labOf(m_ppDbgr[i][j]), m_saturation, corr, uncorr, dE);
            maxCorr = std::max(maxCorr, corr);
            maxUncorr = std::max(maxUncorr, uncorr);
            maxE = std::max(maxE, dE);
            sumCorr += corr;
            sumUncorr += uncorr;
            sumE += dE;
            ++count;
        }
    qDebug() << "In ColorPieChart::addOtherInfo before if (t_count > 0) g_iCustomBlockWidth, g_iCustomBlockHeight = "
             << m_iCustomCols << m_iCustomRows;
    // Every mean covers every patch the text names, one-row charts included.
    const float meanCorr = count > 0 ? sumCorr / count : 0.0f;
    const float meanUncorr = count > 0 ? sumUncorr / count : 0.0f;
    const float meanE = count > 0 ? sumE / count : 0.0f;

    // White balance: the grey row's patches 2 .. c - 1.
    const int c = m_iCols;
    float wb = 0.0f;
    // The first and last patches of the bottom row are left out, so at least three columns are
    // needed; otherwise the figure stays 0. With six columns, j runs from 1 to 4 and the sum is
    // divided by 4.
    if (c > 2 && m_iRows > 0) {
        float sum = 0.0f;
        for (int j = 1; j <= c - 2; ++j) {
            float corr = 0, uncorr = 0, dE = 0;
            labColorDiff(labOf(m_ppSbgr[m_iRows - 1][j]), labOf(m_ppDbgr[m_iRows - 1][j]), m_saturation, corr, uncorr,
                         dE);
            sum += uncorr;
            Logger::instance()->logToConsole(LOG_INFO, "In addOtherInfo i, t_sz, t_single.val[1], t_sum = %d, %d, %f, %f",
                                             j, count + 1, double(uncorr), double(sum));
        }
        wb = sum / float(c - 2);
    }
    const QString blanks(4, QLatin1Char(' '));
    const int patches = m_iRows * m_iCols;
    QString text = QStringLiteral("\n");
    text += QString::asprintf("Mean camera chroma (saturation) = %.2f %%", double(m_saturation)) + blanks + QLatin1Char('\n');
    text += QString::asprintf("Color errors: \u25B3C*ab chroma corr: mean = %.2f ;  max = %.1f", double(meanCorr),
                              double(maxCorr))
        + blanks + QLatin1Char('\n');
    text += QString::asprintf("(1 - %d)  \u25B3C*ab uncorr: mean = %.2f ;  max = %.1f", patches, double(meanUncorr),
                              double(maxUncorr))
        + blanks + QLatin1Char('\n');
    text += QString::asprintf("\u25B3E*ab: mean = %.2f ;  max = %.1f", double(meanE), double(maxE)) + blanks
        + QLatin1Char('\n');
    // Names the patches averaged above, counted from 1: six columns give "Zones 2-5". The minimum
    // of 2 keeps the range from running backwards on a narrow chart.
    text += QString::asprintf("W Bal(Zones 2-%d) \u25B3C = %.1f", std::max(c - 1, 2), double(wb)) + blanks
        + QLatin1Char('\n');
    text += QStringLiteral("sRGB (D65)") + blanks;
    emit colorErrInfo(text);
}

void ColorPieChart::needClrDifInfoPub()
{
    QVariantList list;
    // Sends sixteen texts, four per formula, whatever has been stored. Before the first record the
    // list of summaries is empty, so they are all dashes.
    for (size_t f = 0; f < 4; ++f)
        for (int k = 0; k < 4; ++k) {
            const double v = f < m_summaries.size() ? m_summaries[f].val[k] : NAN;
            list << QVariant(std::isfinite(v) ? QString::number(v, 'f', 1) : QStringLiteral("-"));
        }
    emit colorErrInfoPub(list);
}
