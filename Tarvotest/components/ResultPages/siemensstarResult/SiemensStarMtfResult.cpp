/*
 * Turns a Siemens-star record into chart curves and a table of threshold frequencies. dealData
 * draws first and computes the readings second; a failure in either is logged and suppresses
 * dealDataFinished. Both steps fetch record and setting through recordAndSetting, and the readings
 * come from levelCrossing.
 */
#include "SiemensStarMtfResult.h"

#include "LogBoth.h"
#include "Logger.h"
#include "SiemensStarOutput.h"
#include "SiemensStarSetting.h"

#include <QPointF>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kShownSegments = 8;

float degrees(float radians)
{
    return float(radians * 360.0 / (2.0 * M_PI));
}

} // namespace

SiemensStarMtfResult::SiemensStarMtfResult(QObject* parent)
    : ResultBase(parent)
{
}

void SiemensStarMtfResult::dealData()
{
    // A failed chart also prevents the readings from being sent, whereas a failure of the readings
    // leaves the chart data already sent.
    if (drawChart() < 0) {
        logBoth(LOG_ERROR, QStringLiteral("draw chart error"));
        return;
    }
    if (calcMtfMetric() < 0) {
        logBoth(LOG_ERROR, QStringLiteral("calc mtf metric failed"));
        return;
    }
    emit dealDataFinished();
}

// The outputs are meant for use after TARVO_OK alone, as a failure can leave either pointer null.
// The profile is merely required to exist and is not handed out.
TARVORETURN SiemensStarMtfResult::recordAndSetting(SiemensStarOutput*& record, SiemensStarSetting*& setting) const
{
    record = qobject_cast<SiemensStarOutput*>(m_result);
    if (!record) {
        logBoth(LOG_ERROR, QStringLiteral("result not set"));
        return TARVO_ERROR_FAILED;
    }
    setting = qobject_cast<SiemensStarSetting*>(m_setting);
    if (!m_profile || !setting) {
        logBoth(LOG_ERROR, QStringLiteral("profile or set obj not set"));
        return TARVO_ERROR_INVALID_PARAM;
    }
    return TARVO_OK;
}

TARVORETURN SiemensStarMtfResult::drawChart()
{
    SiemensStarOutput* record = nullptr;
    SiemensStarSetting* setting = nullptr;
    const TARVORETURN ready = recordAndSetting(record, setting);
    if (ready < 0)
        return ready;
    const std::vector<float> angles = record->angle();
    const std::vector<float> freq = record->freq();
    const std::vector<std::vector<float>> mtf = record->mtf();
    const int n = int(angles.size());
    // The chart demands exactly as many angles as the setting has segments. calcMtfMetric is more
    // lenient and works on the smallest of the three counts.
    if (n != setting->getNSegment()) {
        logBoth(LOG_ERROR, QStringLiteral(" result not match the set"));
        return TARVO_ERROR_FAILED;
    }
    if (int(mtf.size()) != n) {
        logBoth(LOG_ERROR, QStringLiteral("mtf curve not OK"));
        return TARVO_ERROR_FAILED;
    }
    // The axis range below reads the last frequency, which an empty list does not have.
    if (freq.empty()) {
        logBoth(LOG_ERROR, QStringLiteral("no frequency in the result"));
        return TARVO_ERROR_FAILED;
    }
    QVariantList points;
    QVariantList angleList;
    for (int s = 0; s < n && s < kShownSegments; ++s) {
        // Lengths are checked for the drawn segments alone. Sending waits until the loop has
        // finished, so a mismatch produces no partial chart.
        if (mtf[s].size() != freq.size()) {
            logBoth(LOG_ERROR, QStringLiteral("freq not match mtf number"));
            return TARVO_ERROR_FAILED;
        }
        QVariantList curve;
        for (size_t j = 0; j < freq.size(); ++j)
            curve.append(QVariant::fromValue(QPointF(freq[j], mtf[s][j])));
        points.append(QVariant(curve));
        angleList.append(degrees(angles[s]));
    }
    const QVariantList range{0.0f, freq.back(), 0.0f, 1.2f};
    emit sendChartData(points, angleList, range);
    return TARVO_OK;
}

float SiemensStarMtfResult::levelCrossing(const std::vector<float>& curve, const std::vector<float>& freq,
                                          float level)
{
    int above = -1;
    int below = -1;
    // Values equal to the level move neither index. The loop stops at the first value below, so a
    // later rise and second fall are ignored, and a curve that starts below the level gives -1.
    for (int i = 0; i < int(curve.size()); ++i) {
        if (curve[i] > level) {
            above = i;
        } else if (curve[i] < level) {
            below = i;
            break;
        }
    }
    Logger::instance()->logToConsole(LOG_DEBUG, "%g: %d - %d", double(level), above, below);
    if (above < 0 || below < 0 || size_t(below) >= freq.size())
        return -1.0f;
    // The two values lie strictly on either side of the level, so the divisor is not zero. Values
    // 0.9, 0.6, 0.4 at 10, 20, 30 with level 0.5 give 20 + 10 * 0.5 = 25.
    return freq[above] + (freq[below] - freq[above]) * (level - curve[above]) / (curve[below] - curve[above]);
}

TARVORETURN SiemensStarMtfResult::calcMtfMetric()
{
    SiemensStarOutput* record = nullptr;
    SiemensStarSetting* setting = nullptr;
    const TARVORETURN ready = recordAndSetting(record, setting);
    if (ready < 0)
        return ready;
    const std::vector<float> angles = record->angle();
    const std::vector<float> freq = record->freq();
    const std::vector<std::vector<float>> mtf = record->mtf();
    // The segments of the setting that the record really holds.
    const int n = std::min({setting->getNSegment(), int(mtf.size()), int(angles.size())});
    QVariantList mtfData;
    QVariantList angleList;
    for (int s = 0; s < n; ++s) {
        QVariantList six;
        const std::vector<float>& row = mtf[s];
        const float peak = row.empty() ? 0.0f : *std::max_element(row.begin(), row.end());
        // Adds the absolute reading and then the one relative to the peak: with a peak of 0.8 the
        // first pair looks for 0.5 and 0.4. An empty curve yields six times -1, so the positions
        // stay fixed.
        for (float level : {0.5f, 0.2f, 0.1f}) {
            six.append(row.empty() ? -1.0f : levelCrossing(row, freq, level));
            six.append(row.empty() ? -1.0f : levelCrossing(row, freq, level * peak));
        }
        mtfData.append(QVariant(six));
        angleList.append(degrees(angles[s]));
    }
    emit sendMtfData(mtfData, angleList);
    return TARVO_OK;
}
