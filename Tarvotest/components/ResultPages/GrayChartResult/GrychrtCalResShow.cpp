/*
 * Turns a grey-chart record into the curves, text or pictures of its page. setResult checks and
 * stores the record, then picks the path by capture method: createChart24 for method 5,
 * createChart otherwise. createChart has prepareTables fill the member tables, and the send
 * functions then read those tables and emit one signal per chart, followed by the text. The tables
 * must therefore be prepared before anything is sent. They are copies, so filtering and sorting
 * them leaves the record as it was.
 */
#include "GrychrtCalResShow.h"

#include "GrayFitPicture.h"

#include "AnalysisPage/ImgProvider.h"
#include "AnalysisPage/manualseka/SrcRoiOffer.h"
#include "ResultPages/SharedImgProvider.h"

#include "GrayChartOutput.h"
#include "LogBoth.h"
#include "Logger.h"

#include <QDebug>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

GrayChartOutput* greyRecord(QObject* obj)
{
    return qobject_cast<GrayChartOutput*>(obj);
}

// Guards the unchecked at<float> reads: a matrix of another element type or with fewer columns
// would be read wrongly or past its row.
bool usable(const cv::Mat& m, int cols)
{
    return !m.empty() && m.type() == CV_32FC1 && m.cols >= cols;
}

// Column 0 of each working table is the x value; these are the Y, R, G and B columns, in the order
// of the series names.
const int kYCols[4] = {1, 2, 3, 4};

} // namespace

GrychrtCalResShow::GrychrtCalResShow(QObject* parent)
    : QObject(parent)
{
    FUNCTION_TRACE;
}

GrychrtCalResShow::~GrychrtCalResShow() = default;

void GrychrtCalResShow::setResult(QObject* pObj)
{
    FUNCTION_TRACE;
    qDebug() << "GrychrtCalResShow::setResult" << pObj;
    // A null or foreign object leaves the previous record in place, and nothing is emitted.
    if (!greyRecord(pObj)) {
        logBoth(LOG_ERROR, QStringLiteral("result obj not set"));
        return;
    }
    m_pResult = pObj;
    if (SrcRoiOffer::m_method == 5)
        createChart24();
    else
        createChart();
}

void GrychrtCalResShow::createChart()
{
    if (!prepareTables())
        return;
    sendDensityChart();
    sendSlopeChart();
    sendSnrChart();
    sendTextInfo();
}

void GrychrtCalResShow::sortRowsByColumn(cv::Mat& table, int col)
{
    if (table.empty() || col < 0 || col >= table.cols)
        return;
    for (int i = 0; i + 1 < table.rows; ++i) {
        int best = i;
        for (int r = i + 1; r < table.rows; ++r)
            if (table.at<float>(r, col) < table.at<float>(best, col))
                best = r;
        if (best != i) {
            // table.row() shares the table's memory, so row i needs a real copy; without the clone
            // the next line would overwrite it before it reaches its new place.
            cv::Mat tmp = table.row(i).clone();
            table.row(best).copyTo(table.row(i));
            tmp.copyTo(table.row(best));
        }
    }
}

bool GrychrtCalResShow::prepareTables()
{
    GrayChartOutput* record = greyRecord(m_pResult);
    if (!record) {
        logBoth(LOG_ERROR, QStringLiteral("result obj not set"));
        return false;
    }
    // An unusable matrix becomes an empty table, which sendSeries later skips with a log line, so
    // one bad table does not stop the other charts.
    m_densityTable = usable(record->DensityPixLev, 5) ? record->DensityPixLev.clone() : cv::Mat();
    m_slopeTable = usable(record->Slope, 5) ? record->Slope.clone() : cv::Mat();
    // A step pair of equal target density has no slope: the record marks all
    // four channels with -1 there, a mark the chart must not draw as a value.
    if (!m_slopeTable.empty()) {
        cv::Mat kept;
        for (int r = 0; r < m_slopeTable.rows; ++r) {
            const float* row = m_slopeTable.ptr<float>(r);
            // All four channels must be -1 for the row to go; a row with -1 in just one channel is
            // kept as a measured value.
            if (!(row[1] == -1.0f && row[2] == -1.0f && row[3] == -1.0f && row[4] == -1.0f))
                kept.push_back(m_slopeTable.row(r));
        }
        m_slopeTable = kept;
    }
    m_snrSource = usable(record->SnSNR, 8) ? record->SnSNR.clone() : cv::Mat();
    // SNR chart: the target density and the four SNR values in dB, for the
    // patches both tables hold.
    const int rows = std::min(m_snrSource.rows, m_densityTable.rows);
    m_snrTable = rows > 0 ? cv::Mat(rows, 5, CV_32FC1) : cv::Mat();
    // Density and SNR are paired by row index, so this has to run before the sorts below; sorting
    // the density table first would give a patch another patch's SNR. Source columns 4 to 7 land
    // in columns 1 to 4.
    for (int i = 0; i < rows; ++i) {
        m_snrTable.at<float>(i, 0) = m_densityTable.at<float>(i, 0);
        for (int k = 0; k < 4; ++k)
            m_snrTable.at<float>(i, k + 1) = m_snrSource.at<float>(i, 4 + k);
    }
    // Patches laid out in several rows need not follow each other in density, and an unsorted
    // curve would double back along x.
    if (record->rows > 1) {
        sortRowsByColumn(m_densityTable, 0);
        sortRowsByColumn(m_slopeTable, 0);
        sortRowsByColumn(m_snrTable, 0);
        for (int i = 0; i + 1 < m_slopeTable.rows; ++i) {
            float& next = m_slopeTable.at<float>(i + 1, 0);
            // A step closer than 0.01 to the one before moves midway between its neighbours: 0.50,
            // 0.505, 0.70 becomes 0.50, 0.60, 0.70. The order stays ascending, and the last row
            // stays put because nothing follows it. The moved value is the one compared in the
            // next pass.
            if (std::fabs(m_slopeTable.at<float>(i, 0) - next) < 0.01f && i + 2 < m_slopeTable.rows)
                next = (m_slopeTable.at<float>(i, 0) + m_slopeTable.at<float>(i + 2, 0)) * 0.5f;
        }
    }
    return true;
}

// Builds one point list per name and a single range over all of them, so the series share their
// axes. yCols must hold at least as many entries as names.
void GrychrtCalResShow::sendSeries(const QVariantList& names, int index, const cv::Mat& table, int xCol,
                                   const int* yCols, float xScale, float yScale)
{
    QVariantList points;
    std::vector<float> xs, ys;
    for (int k = 0; k < names.size(); ++k) {
        QVariantList series;
        const int c = yCols[k];
        // A series whose column is missing stays in the list as an empty one, which keeps points
        // and names aligned by index.
        if (usable(table, std::max(c, xCol) + 1))
            for (int r = 0; r < table.rows; ++r) {
                const float y = table.at<float>(r, c) * yScale;
                // Written as a negated range test so that NaN, which fails every comparison, is
                // dropped along with the infinities; either would spoil the range.
                if (!(y >= -1000.0f && y <= 1000.0f))
                    continue;
                const float x = table.at<float>(r, xCol) * xScale;
                series.append(QPointF(x, y));
                xs.push_back(x);
                ys.push_back(y);
            }
        points.append(QVariant(series));
    }
    // A chart without a single point has no range: it is not sent.
    if (xs.empty()) {
        logBoth(LOG_ERROR, QStringLiteral("grey chart %1: no point to draw").arg(index));
        return;
    }
    // The range is taken after scaling because a factor of -1 swaps the ends: densities 0.1 to 2.0
    // become -2.0 to -0.1.
    const auto [xMin, xMax] = std::minmax_element(xs.begin(), xs.end());
    const auto [yMin, yMax] = std::minmax_element(ys.begin(), ys.end());
    emit updateData(index, points, names, QVariantList{*xMin, *xMax, *yMin, *yMax});
}

void GrychrtCalResShow::sendDensityChart()
{
    // Both axes are negated, so a target density of 1.5 is drawn at x -1.5, with darker patches to
    // the left.
    sendSeries(QVariantList{tr("Y"), tr("R"), tr("G"), tr("B")}, 0, m_densityTable, 0, kYCols, -1.0f, -1.0f);
}

void GrychrtCalResShow::sendSlopeChart()
{
    // Only x changes sign here; the slopes are drawn as stored.
    sendSeries(QVariantList{tr("Y"), tr("R"), tr("G"), tr("B")}, 1, m_slopeTable, 0, kYCols, -1.0f, 1.0f);
}

void GrychrtCalResShow::sendSnrChart()
{
    sendSeries(QVariantList{tr("Y"), tr("R"), tr("G"), tr("B")}, 2, m_snrTable, 0, kYCols, -1.0f, 1.0f);
}

int GrychrtCalResShow::sendTextInfo()
{
    GrayChartOutput* record = greyRecord(m_pResult);
    if (!record)
        return -1;
    QString t;
    // Gamma is shown with its reciprocal: 0.45 gives "Gamma=0.450=1/2.22".
    t += QStringLiteral("Gamma") + QStringLiteral("=") + QString::number(double(record->gamma), 'f', 3)
        + QStringLiteral("=") + QStringLiteral("1/") + QString::number(1.0 / double(record->gamma), 'f', 2)
        + QStringLiteral("\n\n");
    t += QStringLiteral("Std Output Sensitivity(Ssos)") + QStringLiteral("=") + QString::number(double(record->sos), 'f', 2)
        + QStringLiteral("\n\n");
    t += QStringLiteral("ISO Sensitivity(Ssat)") + QStringLiteral("=") + QString::number(double(record->sat), 'f', 2)
        + QStringLiteral("\n\n");
    t += QStringLiteral("Dynamic Range") + QStringLiteral("=") + QString::number(record->dynamicRange[3], 'f', 2)
        + QStringLiteral("\n\n");
    emit updateTextInfo(t);
    return 0;
}

void GrychrtCalResShow::createChart24()
{
    GrayChartOutput* record = greyRecord(m_pResult);
    GrayFitPicture maker(record);
    // The photograph, the rectangles and the column count come from the current analysis globals,
    // not from the record; without a source offer an empty image is passed on.
    const QImage chart = g_pSrcRoiOffer ? g_pSrcRoiOffer->m_srcImg : QImage();
    const int cols = g_anaGridSize.width();
    ImgProvider* provider = sharedImgProvider(QStringLiteral("GrychrtImg1"));
    QImage picture;
    maker.genPNPFstSndFitPic(chart, g_vecRoiRects, cols, picture);
    provider->setImage(picture.convertToFormat(QImage::Format_RGB888));
    // Each signal follows its own setImage, so a listener that fetches the picture on imgReady
    // finds the one just stored. Both pictures go through the same provider.
    emit imgReady(1);
    maker.genLNPLEFstSndFitPic(cols, picture);
    provider->setImage(picture.convertToFormat(QImage::Format_RGB888));
    emit imgReady(2);
}
