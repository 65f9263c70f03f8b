/*
 * Passes a TV-line record to the page as a curve, eight reading texts and a resolution. dealData
 * runs the two senders one after the other, and each fetches the record again and checks it for
 * itself.
 */
#include "CTvlineResult.h"

#include "LogBoth.h"
#include "Logger.h"
#include "TvLineResult.h"

#include <QPointF>

namespace {

TvLineResult* recordOf(QObject* result)
{
    auto* record = qobject_cast<TvLineResult*>(result);
    if (!record)
        logBoth(LOG_ERROR, QStringLiteral("result obj not set"));
    return record;
}

// The first reading of a metric with three significant digits, "-" when the
// level was not reached.
QString metricText(const QVector<float>& metric)
{
    return metric.isEmpty() ? QStringLiteral("-") : QString::number(double(metric.first()), 'g', 3);
}

} // namespace

CTvlineResult::CTvlineResult(QObject* parent)
    : ResultBase(parent)
{
}

float CTvlineResult::curveEnd(const std::vector<float>& freq, size_t n)
{
    // With 10 values, 13 or more frequencies give the entry at index 12, 11 or 12 give index 10,
    // and exactly 10 give the last one.
    if (freq.size() >= n + 3)
        return freq[n + 2];
    if (freq.size() > n)
        return freq[n];
    return freq.empty() ? 0.0f : freq.back();
}

void CTvlineResult::dealData()
{
    // The return values are not used, so a curve that cannot be drawn does not hold back the
    // readings.
    drawCurve();
    sendMtfMetric();
}

TARVORETURN CTvlineResult::drawCurve()
{
    FUNCTION_TRACE;
    TvLineResult* record = recordOf(m_result);
    if (!record)
        return TARVO_ERROR_INVALID_PARAM;
    const std::vector<float> moudle = record->getMoudle();
    const std::vector<float> freq = record->getFreq();
    const size_t n = moudle.size();
    // The loop below reads one frequency per modulation value, so a shorter list has to be refused
    // first. Surplus frequencies are allowed and serve curveEnd.
    if (n > freq.size()) {
        ASSERT(0);
        return TARVO_ERROR_INVALID_PARAM;
    }
    QVariantList points;
    for (size_t i = 0; i < n; ++i)
        points.append(QVariant::fromValue(QPointF(freq[i], moudle[i])));
    const QVariantList ranges{0.0f, curveEnd(freq, n), 0.0f, 1.0f};
    const QVariantList names{tr("mtf curve")};
    emit sendMCurve(points, names, ranges);
    return TARVO_OK;
}

TARVORETURN CTvlineResult::sendMtfMetric()
{
    FUNCTION_TRACE;
    TvLineResult* record = recordOf(m_result);
    if (!record)
        return TARVO_ERROR_INVALID_PARAM;
    const SMtfResultBase m = record->getMtfMetric();
    // The receiver gets plain texts without labels, so this order is their only meaning and must
    // match what the receiver expects.
    const QStringList texts{metricText(m.mtf10), metricText(m.mtf10P), metricText(m.mtf20), metricText(m.mtf20P),
                            metricText(m.mtf30), metricText(m.mtf30P), metricText(m.mtf50), metricText(m.mtf50P)};
    emit signalMtfMetric(texts);
    emit signalLimitResolution(record->getResult());
    return TARVO_OK;
}
