#include "GammaPlot.h"

#include "ResultPages/SharedImgProvider.h"
#include "AnalysisPage/ImgProvider.h"

#include "Color24Output.h"
#include "ImgCvt.h"
#include "LogBoth.h"
#include "Logger.h"

#include <QDebug>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <set>
#include <opencv2/imgproc.hpp>

namespace {

const int kWidth = 452;
const int kHeight = 518;
const int kBase = 418;          // image row of luminance 0
const double kScale = 1.4588;   // pixels per luminance step (371 / 255)

double luminance(const CvScalar& bgr)
{
    return 0.299 * bgr.val[2] + 0.587 * bgr.val[1] + 0.114 * bgr.val[0];
}

void drawCaption(QPainter& p, const QStringList& chars, int y0, int yEnd)
{
    // Entries 1 .. 8 as a column of single characters: the two dots share one line.
    const int xs[8] = {428, 423, 423, 435, 423, 423, 423, 423};
    const int lines[8] = {0, 1, 2, 2, 3, 4, 5, 6};
    bool oneCharEach = true;
    for (const QString& c : chars)
        oneCharEach = oneCharEach && !c.contains(QLatin1Char('\n'));
    if (oneCharEach) {
        for (int i = 0; i < chars.size() && i < 8; ++i)
            p.drawText(xs[i], y0 + 25 * lines[i], chars[i]);
        return;
    }
    // A catalogue that spells a word letter by letter (one letter a line):
    // every letter gets a line of its own, entries translated to a blank are
    // left out, and the lines close up so that the column ends above YEND.
    QStringList rows;
    for (int i = 0; i < chars.size() && i < 8; ++i) {
        if (i == 3) {
            rows.last() += chars[i]; // the second dot beside the first
            continue;
        }
        if (chars[i].trimmed().isEmpty())
            continue;
        rows << chars[i].split(QLatin1Char('\n'));
    }
    const int pitch = rows.size() > 1 ? std::min(25, (yEnd - y0) / (int(rows.size()) - 1)) : 25;
    QFont font = p.font();
    font.setPixelSize(std::min(20, pitch));
    p.setFont(font);
    for (int r = 0; r < rows.size(); ++r)
        p.drawText(r == 0 ? 428 : 423, y0 + pitch * r, rows[r].trimmed());
}

} // namespace

GammaPlot::GammaPlot(QObject* parent)
    : QObject(parent)
{
}

bool GammaPlot::polynomial_curve_fit(std::vector<cv::Point>& points, int order, cv::Mat& A)
{
    const int n = order;
    cv::Mat X = cv::Mat::zeros(n + 1, n + 1, CV_64FC1);
    cv::Mat Y = cv::Mat::zeros(n + 1, 1, CV_64FC1);
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
            for (const cv::Point& p : points)
                X.at<double>(i, j) += std::pow(double(p.x), i + j);
    for (int i = 0; i <= n; ++i)
        for (const cv::Point& p : points)
            Y.at<double>(i, 0) += std::pow(double(p.x), i) * p.y;
    A = cv::Mat::zeros(n + 1, 1, CV_64FC1);
    return cv::solve(X, Y, A, cv::DECOMP_LU);
}

void GammaPlot::setResult(QObject* pObj)
{
    auto* record = qobject_cast<Color24Output*>(pObj);
    if (!record) {
        logBoth(LOG_ERROR, QStringLiteral("result obj not set"));
        return;
    }
    drawPlotFrame();
    drawFitCurve(*record);
    sharedImgProvider(QStringLiteral("Color24Image2"))->setImage(m_picture);
    emit imgReady();
}

void GammaPlot::drawPlotFrame()
{
    cv::Mat canvas(kHeight, kWidth, CV_8UC3, cv::Scalar::all(0));
    cv::rectangle(canvas, cv::Point(0, 0), cv::Point(451, 485), cv::Scalar(209, 209, 209), cv::FILLED, 8);
    const int stripX[7] = {0, 75, 150, 225, 300, 375, 451};
    const int greys[6] = {0, 42, 84, 126, 168, 255};
    for (int i = 0; i < 6; ++i)
        cv::rectangle(canvas, cv::Point(stripX[i], 486), cv::Point(stripX[i + 1], 517), cv::Scalar::all(greys[i]),
                      cv::FILLED, 8);
    cv::rectangle(canvas, cv::Point(41, 48), cv::Point(413, 420), cv::Scalar::all(255), cv::FILLED, 8);
    cv::rectangle(canvas, cv::Point(41, 48), cv::Point(413, 420), cv::Scalar::all(0), 1, 8);
    cv::line(canvas, cv::Point(413, 48), cv::Point(41, 420), cv::Scalar::all(127), 1, 8);
    // The darker half: each row from the right up to the diagonal.
    for (int y = 49; y <= 419; ++y)
        for (int x = 412; x >= 42; --x) {
            cv::Vec3b& px = canvas.at<cv::Vec3b>(y, x);
            if (px[0] == 127)
                break;
            px = cv::Vec3b(245, 245, 245);
        }
    const auto number = [&](const char* t, int x, int y) {
        cv::putText(canvas, t, cv::Point(x, y), cv::FONT_HERSHEY_DUPLEX, 0.5, cv::Scalar::all(0), 1, 8);
    };
    number("255", 21, 38);
    number("0", 21, 440);
    number("Y", 21, 234);
    number("255", 393, 440);
    number("X", 227, 440);

    QImage img = ImgCvt::cvMat2QImage(canvas);
    QPainter p(&img);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QFont font = p.font();
    font.setPixelSize(40);
    p.setFont(font);
    p.setPen(QColor(200, 200, 200, 255));
    p.drawText(134, 141, tr("偏白"));
    p.drawText(264, 327, tr("偏黑"));
    font.setPixelSize(20);
    p.setFont(font);
    p.setPen(Qt::black);
    drawCaption(p, {QStringLiteral("x"), tr("轴"), QStringLiteral("."), QStringLiteral("."), tr("原"), tr("图"),
                    tr("数"), tr("据")},
                73, 259 - 25);
    drawCaption(p, {QStringLiteral("y"), tr("轴"), QStringLiteral("."), QStringLiteral("."), tr("测"), tr("试"),
                    tr("数"), tr("据")},
                259, 480);
    p.end();
    m_picture = img.copy();
}

void GammaPlot::drawFitCurve(const Color24Output& record)
{
    const int H = record.rows, W = record.cols;
    if (H < 1 || W < 2 || !record.sbgr || !record.dbgr) {
        logBoth(LOG_ERROR, QStringLiteral("gamma plot: the record has no grey row"));
        return;
    }
    // (reference, measured) luminance of every grey patch, by reference
    // luminance (selection sort: among equal ones the later patch first).
    std::vector<cv::Point2d> pairs;
    for (int i = 0; i < W; ++i)
        pairs.emplace_back(luminance(record.sbgr[H - 1][i]), luminance(record.dbgr[H - 1][i]));
    for (int i = 0; i + 1 < W; ++i) {
        int best = i;
        for (int j = i; j < W; ++j)
            if (pairs[size_t(j)].x <= pairs[size_t(best)].x)
                best = j;
        std::swap(pairs[size_t(i)], pairs[size_t(best)]);
    }
    // Every grey pair enters the fit, at whole luminances.
    std::vector<cv::Point> fit;
    std::set<int> distinct;
    for (const cv::Point2d& p : pairs) {
        fit.emplace_back(int(p.x), int(p.y));
        distinct.insert(int(p.x));
    }
    // A cubic needs four distinct luminances; fewer give the highest degree they allow.
    const int order = std::min(3, int(distinct.size()) - 1);
    cv::Mat A;
    if (order < 1 || !polynomial_curve_fit(fit, order, A)) {
        logBoth(LOG_ERROR, QStringLiteral("gamma plot: the grey row cannot be fitted"));
        return;
    }
    double c[4] = {0, 0, 0, 0};
    for (int i = 0; i <= order; ++i)
        c[i] = A.at<double>(i, 0);
    qDebug() << "gammaPlot polynomial_curve_fit A" << c[0] << "  " << c[1] << "   " << c[2] << "  " << c[3];

    // Vertices at the reference luminances; a value above the plot is held
    // one row above its frame.
    std::vector<cv::Point> vertices;
    double fLast = 0.0;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const double x = pairs[i].x;
        const double f = c[0] + c[1] * x + c[2] * x * x + c[3] * x * x * x;
        const int vx = int(kScale * x) + 42;
        double vy;
        if (kScale * f > 371.0) {
            vy = kBase - 371;
        } else {
            vy = i == 0 ? kBase - kScale * f : vertices.back().y - kScale * (f - fLast);
            fLast = f;
        }
        vertices.emplace_back(vx, int(vy));
    }
    // Drawn straight into the picture (B, G, R, A in memory).
    cv::Mat view(m_picture.height(), m_picture.width(), CV_8UC4, m_picture.bits(), size_t(m_picture.bytesPerLine()));
    for (size_t k = 0; k + 1 < vertices.size(); ++k) {
        const int r = int(k) / W, col = int(k) % W;
        const CvScalar ref = r < H ? record.sbgr[r][col] : cvScalarAll(0);
        cv::line(view, vertices[k], vertices[k + 1], cv::Scalar(ref.val[0], ref.val[1], ref.val[2], 255), 1, 8);
    }
}
