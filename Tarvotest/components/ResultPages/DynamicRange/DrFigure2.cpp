/*
 * Converts the record's zone tables into chart series with axis ranges, and its quality figures
 * into display texts. createChart is the entry point: it checks the record once, and the three
 * chart senders rely on that check, each skipping its chart when its table does not fit.
 * showQuality can be called again alone to change the unit, as it reads the record afresh through
 * qualityTexts and darkestDensity.
 */
#include "DrFigure2.h"

#include "BaseSetting.h"
#include "DynamicRangeOutput.h"
#include "LogBoth.h"
#include "Logger.h"

#include <QPointF>

#include <algorithm>
#include <vector>

namespace {

// The cast gives null for no object as well as for one of another type, so one test covers both.
const DynamicRangeOutput* drRecord(QObject* result)
{
    return qobject_cast<const DynamicRangeOutput*>(result);
}

// The at<float> reads below need exactly this element type and enough columns; a wrong type would
// reinterpret the bytes.
bool usable(const cv::Mat& m, int cols)
{
    return !m.empty() && m.type() == CV_32FC1 && m.cols >= cols;
}

// f-stops per decade of density: log2(10).
const float kStopsPerDecade = 3.3219f;
// Decibels per f-stop: 20 log10(2).
const float kDbPerStop = 6.02f;

} // namespace

DrFigure2::DrFigure2(QObject* parent)
    : ResultBase(parent)
{
}

void DrFigure2::createChart()
{
    if (!drRecord(m_result)) {
        logBoth(LOG_ERROR, QStringLiteral("result obj not set"));
        return;
    }
    sendDensityResponse();
    sendSceneNoise();
    sendPixelSnr();
    // The first display is in decibels; unit 0 would give f-stops.
    showQuality(1);
    sendSensity();
}

void DrFigure2::sendDensityResponse()
{
    const DynamicRangeOutput* record = drRecord(m_result);
    const cv::Mat& t = record->zoneDensity;
    if (!usable(t, 5))
        return;
    const QVariantList names{QStringLiteral("Y"), QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")};
    QVariantList points;
    std::vector<float> xs, ys;
    for (int k = 0; k < 4; ++k) {
        QVariantList series;
        for (int r = 0; r < t.rows; ++r) {
            // The table holds positive densities, so both axes are negated into logs: a density of
            // 2 is plotted at -2.
            const float y = -t.at<float>(r, k + 1);
            const float x = -t.at<float>(r, 0);
            // Written as a negated range test so that NaN is dropped along with infinite and huge
            // values; NaN would spoil the minimum and maximum.
            if (!(y >= -1000.0f && y <= 1000.0f))
                continue;
            series.append(QPointF(x, y));
            xs.push_back(x);
            ys.push_back(y);
        }
        // A series is added even when all its points were dropped, which keeps series and names in
        // step.
        points.append(QVariant(series));
    }
    if (xs.empty())
        return;
    const auto [xMin, xMax] = std::minmax_element(xs.begin(), xs.end());
    const auto [yMin, yMax] = std::minmax_element(ys.begin(), ys.end());
    emit updateData(0, points, names, QVariantList{*xMin, *xMax, *yMin, *yMax});
}

void DrFigure2::sendSceneNoise()
{
    const DynamicRangeOutput* record = drRecord(m_result);
    const cv::Mat& t = record->fstopNoise;
    // Row 0 is not plotted; a curve needs two more.
    if (!usable(t, 2) || t.rows < 2)
        return;
    QVariantList series;
    std::vector<float> xs, ys;
    for (int r = 1; r < t.rows; ++r) {
        const float x = t.at<float>(r, 0);
        const float y = t.at<float>(r, t.cols - 1);
        series.append(QPointF(x, y));
        xs.push_back(x);
        ys.push_back(y);
    }
    // The row check above leaves at least one point, so these iterators can be dereferenced.
    const auto [xMin, xMax] = std::minmax_element(xs.begin(), xs.end());
    const auto [yMin, yMax] = std::minmax_element(ys.begin(), ys.end());
    float lo, hi;
    // The y axis is limited in three cases. Values from 250 to 900 show 200 to 400; values from
    // -30 to 500 show -10 to 200; values from 0.1 to 3 keep their own range.
    if (*yMax > 200 && *yMin >= 200) {
        lo = 200;
        hi = 400;
    } else if (*yMax > 200) {
        lo = std::max(*yMin, -10.0f);
        hi = 200;
    } else {
        lo = std::max(*yMin, -10.0f);
        hi = *yMax;
    }
    emit updateData(1, QVariantList{QVariant(series)}, QVariantList{QStringLiteral("Y")},
                    QVariantList{*xMin, *xMax, lo, hi});
}

void DrFigure2::sendPixelSnr()
{
    const DynamicRangeOutput* record = drRecord(m_result);
    if (!usable(record->zoneSNR, 8) || !usable(record->zoneDensity, 1))
        return;
    // SNR and density are paired by row, so rows beyond the shorter table have no partner and are
    // left out.
    const int rows = std::min(record->zoneSNR.rows, record->zoneDensity.rows);
    if (rows < 1)
        return;
    // Columns 4 .. 7 hold the dB values of Y, R, G, B in this order.
    const QVariantList names{QStringLiteral("Y"), QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")};
    QVariantList points;
    std::vector<float> xs, ys;
    for (int k = 0; k < 4; ++k) {
        QVariantList series;
        for (int r = 0; r < rows; ++r) {
            const float x = -record->zoneDensity.at<float>(r, 0);
            const float y = record->zoneSNR.at<float>(r, 4 + k);
            series.append(QPointF(x, y));
            xs.push_back(x);
            ys.push_back(y);
        }
        points.append(QVariant(series));
    }
    const float xMin = *std::min_element(xs.begin(), xs.end());
    const auto [yMin, yMax] = std::minmax_element(ys.begin(), ys.end());
    // The x axis ends at 0, the position of zero density, whatever the lightest zone's density is.
    emit updateData(2, points, names, QVariantList{xMin, 0, *yMin, *yMax});
}

float DrFigure2::darkestDensity() const
{
    // The record's own densities (column 0 of the zone table); the chart's
    // reference densities when the record has none.
    const DynamicRangeOutput* record = drRecord(m_result);
    float darkest = -1.0f;
    if (record && usable(record->zoneDensity, 1)) {
        for (int r = 0; r < record->zoneDensity.rows; ++r)
            darkest = std::max(darkest, record->zoneDensity.at<float>(r, 0));
        return darkest;
    }
    // Reached only without a usable zone table; a record with one never falls back to the setting.
    if (auto* setting = qobject_cast<BaseSetting*>(m_setting))
        for (float d : setting->densities)
            darkest = std::max(darkest, d);
    return darkest;
}

QStringList DrFigure2::qualityTexts(int unitType) const
{
    const DynamicRangeOutput* record = drRecord(m_result);
    if (!record) {
        logBoth(LOG_ERROR, QStringLiteral("result obj not set"));
        return {};
    }
    if (record->drQuality.size() != 4) {
        logBoth(LOG_ERROR, QStringLiteral("quality number not right:%1").arg(record->drQuality.size()));
        return {};
    }
    const float darkest = darkestDensity();
    // A missing density is logged but does not end the call: positive figures still get their
    // text, and a 0 turns into "-" below.
    if (darkest < 0.0f)
        logBoth(LOG_ERROR, QStringLiteral("density not set"));
    // A density of 3 becomes 9.97 f-stops, or 59.99 dB after the second factor.
    const auto inUnit = [unitType](float density) {
        float v = density * kStopsPerDecade;
        if (unitType == 1)
            v *= kDbPerStop;
        return double(v);
    };
    QStringList texts;
    for (float q : record->drQuality) {
        Logger::instance()->logToConsole(LOG_DEBUG, "quality:%.2f", double(q));
        // The order of the cases matters. With a darkest density of 3, a figure of 0 reads
        // ">=10.0" in f-stops; -1, and 0 without a known density, fall through to the dash.
        if (q > 0.0f)
            texts << QString::number(inUnit(q), 'f', 2);
        else if (q == 0.0f && darkest >= 0.0f)
            // The ratio stays above the level down to the darkest patch.
            texts << QStringLiteral(">=%1").arg(QString::number(inUnit(darkest), 'f', 1));
        else
            texts << QStringLiteral("-");   // not computed
    }
    return texts;
}

void DrFigure2::showQuality(int unitType)
{
    FUNCTION_TRACE;
    const QStringList texts = qualityTexts(unitType);
    // No texts means no signal, so listeners are not sent an empty list.
    if (texts.isEmpty())
        return;
    QVariantList quality;
    for (const QString& t : texts)
        quality << t;
    emit updateQuality(quality);
}

void DrFigure2::sendSensity()
{
    FUNCTION_TRACE;
    // A 0 in either speed holds back both, since they travel in one signal.
    const DynamicRangeOutput* record = drRecord(m_result);
    // A speed that was not computed (-1) reaches the page, which shows "-".
    if (record && record->sensitivitySat != 0.0f && record->sensitivitySos != 0.0f)
        emit showSensity(record->sensitivitySat, record->sensitivitySos);
}
