/*
 * Turns the zone tables into the level chart, a sampled fit curve and the SNR chart. dealResult
 * checks the record before calling the two senders, which dereference it unchecked. Each sender
 * logs and returns when its table is unusable, yet showResult is still emitted afterwards.
 */
#include "OecfResult.h"

#include "DynamicRangeOutput.h"
#include "LogBoth.h"
#include "Logger.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const DynamicRangeOutput* drRecord(QObject* result)
{
    return qobject_cast<const DynamicRangeOutput*>(result);
}

bool usable(const cv::Mat& m, int cols)
{
    return !m.empty() && m.type() == CV_32FC1 && m.cols >= cols;
}

} // namespace

OecfResult::OecfResult(QObject* parent)
    : ResultBase(parent)
{
    setObjectName(QStringLiteral("OecfResult"));
}

float OecfResult::gamma()
{
    const DynamicRangeOutput* record = drRecord(m_result);
    return record ? record->gamma : 0.0f;
}

void OecfResult::dealResult()
{
    FUNCTION_TRACE;
    if (!drRecord(m_result)) {
        logBoth(LOG_ERROR, QStringLiteral("result obj not set"));
        return;
    }
    sendOecfChart();
    sendNoiseChart();
    emit showResult();
}

void OecfResult::sendOecfChart()
{
    const DynamicRangeOutput* record = drRecord(m_result);
    if (!usable(record->zonePixel, 3)) {
        logBoth(LOG_ERROR, QStringLiteral("oecf chart: the zone table is missing"));
        return;
    }
    const cv::Mat& t = record->zonePixel;
    QVariantList series;
    std::vector<float> xs, ys;
    for (int r = 0; r < t.rows; ++r) {
        const float y = t.at<float>(r, 1);
        const float x = t.at<float>(r, 2);
        // The negated test also rejects NaN, which fails both comparisons.
        if (!(y >= -1000.0f && y <= 1000.0f))
            continue;
        xs.push_back(x);
        ys.push_back(y);
        series.append(QPointF(x, y));
    }
    // Without a point there is no minimum or maximum to read, so neither the chart nor the gamma
    // curve is sent.
    if (xs.empty()) {
        logBoth(LOG_ERROR, QStringLiteral("oecf chart: no zone has a level"));
        return;
    }
    const auto [xMin, xMax] = std::minmax_element(xs.begin(), xs.end());
    const auto [yMin, yMax] = std::minmax_element(ys.begin(), ys.end());
    const QVariantList range{*xMin, *xMax, *yMin, *yMax};
    emit updateData(0, QVariantList{QVariant(series)}, QVariantList{QStringLiteral("oecf")}, range);

    // The fitted curve across the x extent in twentieths; none for a zero
    // extent or a gamma that was not computed (-1).
    QVariantList curve;
    const float span = *xMax - *xMin;
    // The exact comparison works because -1 is a stored marker, not a computed value.
    const bool fitted = record->gamma != -1.0f && std::isfinite(record->gamma);
    if (span > 0.0f && fitted) {
        for (int i = 0; i <= 20; ++i) {
            // An extent of -3 to 0 is sampled every 0.15. The last sample takes the maximum
            // itself, so rounding cannot push the curve past the axis.
            const float x = i == 20 ? *xMax : *xMin + span * float(i) / 20.0f;
            // The fit is a straight line in log-log terms: gamma 0.5 with offset 0 gives 0.1 at x
            // = -2.
            curve.append(QPointF(x, std::pow(10.0f, record->gamma * x + record->gammaOffset)));
        }
    }
    // Sent even when empty, with the range of the measured points so that both share the same
    // axes.
    emit updateGammaCurve(curve, QVariant(QStringLiteral("gamma curve")), range);
}

void OecfResult::sendNoiseChart()
{
    const DynamicRangeOutput* record = drRecord(m_result);
    if (!usable(record->zoneSNR, 4) || !usable(record->zonePixel, 3)) {
        logBoth(LOG_ERROR, QStringLiteral("oecf chart: the SNR table is missing"));
        return;
    }
    // Both tables hold one row per zone; a zone one of them lacks is not drawn.
    const int rows = std::min(record->zoneSNR.rows, record->zonePixel.rows);
    QVariantList series;
    std::vector<float> xs, ys;
    for (int r = 0; r < rows; ++r) {
        // The exposure comes from the pixel table and the ratio from the SNR table, matched by
        // row; column 3 is the one the result file titles "G-S/N".
        const float x = record->zonePixel.at<float>(r, 2);
        const float y = record->zoneSNR.at<float>(r, 3);
        xs.push_back(x);
        ys.push_back(y);
        series.append(QPointF(x, y));
    }
    // Tells "no rows" apart from a chart, because the minimum of an empty list cannot be
    // dereferenced.
    if (xs.empty())
        return;
    const auto [xMin, xMax] = std::minmax_element(xs.begin(), xs.end());
    const auto [yMin, yMax] = std::minmax_element(ys.begin(), ys.end());
    emit updateData(1, QVariantList{QVariant(series)}, QVariantList{QStringLiteral("SNR")},
                    QVariantList{*xMin, *xMax, *yMin, *yMax});
}
