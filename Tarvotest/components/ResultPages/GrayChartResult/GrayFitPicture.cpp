/*
 * Draws two pictures of the grey row: its level along the photograph, and its log level over
 * density, each overlaid with the record's fitted values. Both are put together from separately
 * painted pieces of fixed size, which joinImages glues along an equal side, so the piece sizes and
 * the joining order depend on each other. Unusable input gives a refusal picture with the size of
 * the finished one.
 */
#include "GrayFitPicture.h"

#include "ResultPages/sekaresult/WhiteBalErrLkIm.h"

#include "GrayChartOutput.h"
#include "ImgCvt.h"
#include "LogBoth.h"
#include "Logger.h"

#include <QColor>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kGrey(140, 140, 140);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);

// Opens its own painter and closes it on return; an image accepts one active painter at a time, so
// the helpers can be called in turn on the same canvas.
void paintLine(QImage& img, const QColor& color, QPoint p1, QPoint p2, bool dotted)
{
    QPainter p(&img);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QPen pen = p.pen();
    pen.setColor(color);
    pen.setWidth(1);
    if (dotted)
        pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    p.drawLine(p1, p2);
}

// KIND 'p' is a 2-pixel dot and 's' a square reaching SIZE pixels each way, filled when FILL is 1.
// Any other character is drawn as text with its baseline at PT, ignoring SIZE and FILL.
void paintMark(QImage& img, const QColor& color, QPoint pt, char kind, int size, int fill)
{
    QPainter p(&img);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QPen pen = p.pen();
    pen.setColor(color);
    pen.setWidth(1);
    if (kind == 'p') {
        pen.setWidth(2);
        p.setPen(pen);
        p.drawPoint(pt);
    } else if (kind == 's') {
        p.setPen(pen);
        const QRect sq(QPoint(pt.x() - size, pt.y() - size), QPoint(pt.x() + size, pt.y() + size));
        p.drawRect(sq);
        if (fill == 1)
            p.fillRect(sq, color);
    } else {
        p.setPen(pen);
        p.drawText(pt, QString(QChar::fromLatin1(kind)));
    }
}

void paintText(QImage& img, const QColor& color, QPoint pt, const QString& text)
{
    QPainter p(&img);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QPen pen = p.pen();
    pen.setColor(color);
    p.setPen(pen);
    p.drawText(pt, text);
}

// Joins along the side the images share: stacked when only the widths agree, side by side when the
// heights agree. If neither agrees, OUT stays unchanged. The result takes the format of A.
void joinImages(QImage& out, const QImage& a, const QImage& b)
{
    if (a.width() != b.width() && a.height() != b.height())
        return;
    const bool stacked = a.width() == b.width() && a.height() != b.height();
    QImage joined = stacked ? QImage(a.width(), a.height() + b.height(), a.format())
                            : QImage(a.width() + b.width(), a.height(), a.format());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            joined.setPixel(x, y, a.pixel(x, y));
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            joined.setPixel(stacked ? x : a.width() + x, stacked ? a.height() + y : y, b.pixel(x, y));
    // Assigned only after both inputs were copied, so OUT may be one of them.
    out = joined;
}

double greyAt(const QImage& img, int x, int y)
{
    // A position outside the photograph counts as black, and so lowers the average of a row close
    // to the edge.
    if (!img.valid(x, y))
        return 0.0;
    const QRgb p = img.pixel(x, y);
    CvScalar c = cvScalar(qRed(p), qGreen(p), qBlue(p), 0);
    ImgCvt::pixRgb2Gray709D65(c, c, 0);
    return c.val[0];
}

// Whole values in the shortest form, others with one decimal.
QString labelOf(float v)
{
    // Also catches the negative zero that the second picture's labels pass in, which would
    // otherwise print as "-0".
    if (v == 0.0f)
        return QStringLiteral("0");
    return v == std::floor(v) ? QString::number(double(v), 'g', 6) : QString::number(double(v), 'f', 1);
}

// A picture of SIZE that tells the operator why nothing is drawn.
QImage refusal(const QSize& size, const QString& why)
{
    logBoth(LOG_ERROR, why);
    QImage img(size, QImage::Format_RGB888);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(kBlack);
    p.drawText(QRect(QPoint(0, 0), size).adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, why);
    return img;
}

} // namespace

GrayFitPicture::GrayFitPicture(GrayChartOutput* record)
    : m_pResult(record)
{
}

// The finished picture is 440 x 271: 30 columns of labels beside a 410-wide stack of photo strip
// (25) and plot (246).
void GrayFitPicture::genPNPFstSndFitPic(const QImage& chartImage, const QVector<QRect>& patchRects, const int& cols,
                                        QImage& out)
{
    const int n = patchRects.size();
    // More patches than one row are required, since the grey row is taken as the last COLS entries
    // of the list.
    if (!m_pResult || chartImage.isNull() || cols < 1 || n < cols + 1) {
        out = refusal(QSize(440, 271), QStringLiteral("No grey row to draw: the photograph or its patches are missing."));
        return;
    }
    // One direct-colour format for all pieces: the canvas and labels inherit it from the strip,
    // and setPixel would expect palette indices in an indexed one.
    const QImage chart = chartImage.convertToFormat(QImage::Format_RGB32);
    const QRect W = patchRects[n - cols], K = patchRects[n - 1];
    int H = chart.height(), Wd = chart.width();
    int xl = 0, xr = 0;
    findPatchEdge(chart, W, &H, &Wd, 4, 20, &xl);
    findPatchEdge(chart, K, &H, &Wd, 2, 20, &xr);
    // The width xr - xl sizes the profile and the scale, so it must be positive.
    if (xr <= xl) {
        out = refusal(QSize(440, 271), QStringLiteral("No grey row to draw: its ends were not found."));
        return;
    }
    // The mean of the two end patches' centre rows: 400 and 410 give 405, which splits the
    // difference on a tilted row.
    const int yc = ((W.top() + W.bottom()) / 2 + (K.top() + K.bottom()) / 2) / 2;
    std::vector<float> profile;
    for (int x = xl; x < xr; ++x) {
        double sum = 0;
        // Averages 24 rows, from 12 above to 11 below, and scales to 0 to 1; the divisor 24 must
        // follow these limits.
        for (int y = yc - 12; y <= yc + 11; ++y)
            sum += greyAt(chart, x, y);
        profile.push_back(float(sum / 24 / 255));
    }
    // The same 24 rows and the same x extent as the profile, so each grey step sits above its part
    // of the curve.
    const QImage strip = chart.copy(QRect(QPoint(xl, yc - 12), QPoint(xr - 1, yc + 11)))
                             .scaled(410, 25, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QImage canvas(410, 246, strip.format());
    canvas.fill(Qt::white);
    // Photo pixels per canvas pixel: a row 1000 pixels wide gives about 2.44.
    const float s = float(xr - xl) / 410.0f;
    // 46 pixels per 0.2 of level, growing upwards: level 0 maps to 246 and level 1 to 16.
    auto Y = [](float v) { return int(246 - v * 46 / 0.2f); };
    for (int i = 0; i <= 408; ++i) {
        const int j = i + 1;
        const int pi = int(float(i) * s), pj = int(float(j) * s);
        // The first index never exceeds the second, so this one test covers both reads.
        if (pj < int(profile.size()))
            paintLine(canvas, kBlack, QPoint(i, Y(profile[size_t(pi)])), QPoint(j, Y(profile[size_t(pj)])), false);
    }
    paintLine(canvas, kBlack, QPoint(0, 245), QPoint(409, 245), false);
    const std::vector<cv::Vec3f>& fit = m_pResult->fitCurve;
    // The fit may have fewer entries than the row has patches; with fewer than two no segment is
    // drawn.
    const int m = std::min(int(fit.size()), cols);
    for (int k = 0; k + 1 < m; ++k) {
        const QRect rk = patchRects[n - cols + k], rk1 = patchRects[n - cols + k + 1];
        // Moves a patch centre into canvas pixels: centre 300 with xl = 50 and s = 2.44 lands at
        // 102.
        const int xk = int(float((rk.left() + rk.right()) / 2 - xl) / s);
        const int xk1 = int(float((rk1.left() + rk1.right()) / 2 - xl) / s);
        paintLine(canvas, kBlack, QPoint(xk, 245), QPoint(xk, 242), false);
        paintLine(canvas, kBlack, QPoint(xk1, 245), QPoint(xk1, 242), false);
        // The first two fit values are log10 levels and are raised back to linear, so 0 becomes
        // level 1 at height 16. The third, drawn in red, is already linear.
        const QPoint b0(xk, Y(std::pow(10.0f, fit[size_t(k)][0]))), b1(xk1, Y(std::pow(10.0f, fit[size_t(k) + 1][0])));
        paintLine(canvas, kBlue, b0, b1, true);
        paintMark(canvas, kBlue, b0, 'p', 1, 0);
        paintMark(canvas, kBlue, b1, 'p', 1, 0);
        const QPoint g0(xk, Y(std::pow(10.0f, fit[size_t(k)][1]))), g1(xk1, Y(std::pow(10.0f, fit[size_t(k) + 1][1])));
        paintLine(canvas, kGreen, g0, g1, true);
        paintMark(canvas, kGreen, g0, 'X', 1, 0);
        paintMark(canvas, kGreen, g1, 'X', 1, 0);
        paintMark(canvas, kRed, QPoint(xk, Y(fit[size_t(k)][2])), 'p', 1, 0);
        paintMark(canvas, kRed, QPoint(xk1, Y(fit[size_t(k) + 1][2])), 'p', 1, 0);
    }
    paintLine(canvas, kBlack, QPoint(0, 245), QPoint(0, 0), false);
    // Ticks at the heights of levels 0 to 1 in steps of 0.2, as Y gives them.
    for (int y : {246, 200, 154, 108, 62, 16})
        paintLine(canvas, kBlack, QPoint(0, y), QPoint(3, y), false);
    const float g = m_pResult->gamma;
    // A gamma of 0.5 reads "Gamma = 0.500 = 1 / 2.00".
    paintText(canvas, kBlue, QPoint(210, 80),
              QStringLiteral("Gamma = ") + QString::number(double(g), 'f', 3) + QStringLiteral(" = 1 / ")
                  + QString::number(1.0 / double(g), 'f', 2) + QStringLiteral("     ") + QStringLiteral("............."));
    paintText(canvas, kGreen, QPoint(260, 100), QStringLiteral("2nd Order     ............."));
    paintText(canvas, kRed, QPoint(310, 120), QStringLiteral("Nominal     ."));

    QImage labels(30, 271, strip.format());
    labels.fill(Qt::white);
    // Baselines match the ticks once the strip lies on top: canvas height 200 plus 25 is 225,
    // which is 271 - 46.
    for (int i = 0; i <= 5; ++i)
        paintText(labels, kBlack, QPoint(0, 271 - 46 * i), labelOf(float(i) * 0.2f));
    QImage right;
    // The strip and canvas must be stacked first; only their joint height of 271 equals that of
    // the labels.
    joinImages(right, strip, canvas);
    joinImages(out, labels, right);
}

void GrayFitPicture::genLNPLEFstSndFitPic(const int& cols, QImage& out)
{
    // The conditional yields a temporary copy, kept alive by the reference, so a null record gives
    // an empty list.
    const std::vector<float>& d = m_pResult ? m_pResult->density : std::vector<float>();
    const int n = int(d.size());
    if (!m_pResult || n < 1 || cols < 1) {
        out = refusal(QSize(312, 242), QStringLiteral("No log-exposure picture: the grey row has no densities."));
        return;
    }
    // Only complete rows count towards the maximum: 26 densities in rows of 6 use the first 24.
    // With less than one row only the first density is used.
    const int whole = std::max(1, (n / cols) * cols);
    float dMax = d[0];
    for (int i = 0; i < whole && i < n; ++i)
        dMax = std::max(dMax, d[size_t(i)]);
    // The axis scale divides by a value derived from this maximum; the negated test refuses NaN as
    // well.
    if (!(dMax > 0.0f)) {
        out = refusal(QSize(312, 242),
                      QStringLiteral("No log-exposure picture: the largest reference density is %1, not above 0.")
                          .arg(double(dMax)));
        return;
    }
    QImage canvas(282, 212, QImage::Format_RGB888);
    canvas.fill(Qt::white);
    // Rounds the axis up to the next half: a maximum of 1.7 gives 4 steps, an axis to 2.0 and
    // 140.5 pixels per unit.
    const int top = int(std::ceil(2 * dMax));
    const float axisMax = float(top) * 0.5f;
    const float sx = 281.0f / axisMax;
    // Density 0 sits at the right edge and the axis maximum at the left, so exposure grows to the
    // right.
    auto X = [&](float D) { return int(281 - sx * D); };
    // Takes the negated log level, growing downwards: 0 is the top and 2.5 the bottom row, 211.
    auto Y = [](float p) { return int(p * 84.4f); };
    paintLine(canvas, kBlack, QPoint(281, 211), QPoint(0, 211), false);
    for (int k = 0; k <= top; ++k) {
        const int x = int(281 - float(k) * 0.5f * sx);
        // The outer grid lines are solid black as a frame, the inner ones dotted grey.
        const bool edge = k == 0 || k == top;
        paintLine(canvas, edge ? kBlack : kGrey, QPoint(x, 211), QPoint(x, 0), !edge);
        paintLine(canvas, kBlack, QPoint(x, 211), QPoint(x, 208), false);
    }
    for (int i = 0; i <= 5; ++i) {
        const int y = Y(float(i) * 0.5f);
        const bool edge = i == 0 || i == 5;
        paintLine(canvas, edge ? kBlack : kGrey, QPoint(0, y), QPoint(281, y), !edge);
        paintLine(canvas, kBlack, QPoint(0, y), QPoint(3, y), false);
    }
    const cv::Mat& t = m_pResult->DensityPixLev;
    for (int i = 0; i < cols && i < n; ++i) {
        // The grey row is the table's last COLS rows, paired with the first COLS densities: with
        // 24 rows of 6, density 0 meets row 18. A shorter table gives a negative row, which is
        // skipped.
        const int r = t.rows - cols + i;
        if (r < 0 || t.cols < 2 || t.type() != CV_32FC1)
            continue;
        paintMark(canvas, kBlack, QPoint(X(d[size_t(i)]), Y(t.at<float>(r, 1))), 's', 2, 1);
    }
    const std::vector<cv::Vec3f>& fit = m_pResult->fitCurve;
    // Limits the index for both lists, since each segment reads fit and density at k and k - 1.
    const int m = std::min(int(fit.size()), n);
    for (int k = m - 1; k >= 1; --k) {
        const int x1 = X(d[size_t(k)]), x2 = X(d[size_t(k) - 1]);
        // Fit values are log10 levels, so they are negated to suit the downward axis; -1 lands at
        // row 84.
        const QPoint b1(x1, int(-fit[size_t(k)][0] * 84.4f)), b2(x2, int(-fit[size_t(k) - 1][0] * 84.4f));
        paintLine(canvas, kBlue, b1, b2, true);
        paintMark(canvas, kBlue, b1, 'p', 1, 0);
        paintMark(canvas, kBlue, b2, 'p', 1, 0);
        const QPoint g1(x1, int(-fit[size_t(k)][1] * 84.4f)), g2(x2, int(-fit[size_t(k) - 1][1] * 84.4f));
        paintLine(canvas, kGreen, g1, g2, true);
        paintMark(canvas, kGreen, g1, 'X', 1, 0);
        paintMark(canvas, kGreen, g2, 'X', 1, 0);
        const float n1 = fit[size_t(k)][2], n2 = fit[size_t(k) - 1][2];
        // The third value is linear, and its logarithm exists only above 0.
        if (n1 > 0)
            paintMark(canvas, kRed, QPoint(x1, int(-std::log10(n1) * 84.4f)), 'p', 1, 0);
        if (n2 > 0)
            paintMark(canvas, kRed, QPoint(x2, int(-std::log10(n2) * 84.4f)), 'p', 1, 0);
    }
    paintText(canvas, kRed, QPoint(50, 202),
              QStringLiteral("Exposure Error = ") + QString::number(double(m_pResult->exposeError), 'f', 3)
                  + QStringLiteral("f-stops"));
    paintText(canvas, kBlue, QPoint(11, 10), QStringLiteral("1st Order ........"));
    paintText(canvas, kGreen, QPoint(11, 20), QStringLiteral("2nd Order ........"));

    QImage left(30, 212, canvas.format());
    left.fill(Qt::white);
    for (int i = 0; i <= 5; ++i) {
        const float v = float(i) * 0.5f;
        // The baseline is held at 10 or lower down, so that the topmost label is not cut off.
        paintText(left, kBlack, QPoint(0, std::max(Y(v), 10)), labelOf(-v));
    }
    QImage bottom(30 + 282, 30, canvas.format());
    bottom.fill(Qt::white);
    // Multiples of 0.5 are exact in a float, so the comparison includes the label at the axis end.
    for (int i = 0; float(i) * 0.5f <= axisMax; ++i) {
        const float v = float(i) * 0.5f;
        // 311 is the canvas's right edge 281 plus the 30 label columns, which puts each number
        // below its grid line.
        paintText(bottom, kBlack, QPoint(311 - int(sx * v), 20), labelOf(-v));
    }
    QImage upper;
    // Labels and canvas share the height 212 and go side by side; the resulting width of 312 then
    // matches the bottom strip, giving 312 x 242.
    joinImages(upper, left, canvas);
    joinImages(out, upper, bottom);
}
