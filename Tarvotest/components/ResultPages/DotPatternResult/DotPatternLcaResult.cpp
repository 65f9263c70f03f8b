/*
 * Builds three point series, one per colour pair, with the dot's green radius as x and its stored
 * shift as y. The same pass finds the largest absolute shift, which sets a y range symmetric about
 * zero. dealData only runs drawChart and logs a failure.
 */
#include "DotPatternLcaResult.h"

#include "DotPatternGeometry.h"
#include "DotPatternOutput.h"
#include "LogBoth.h"
#include "Logger.h"

#include <QPointF>

#include <cmath>

DotPatternLcaResult::DotPatternLcaResult(QObject* parent)
    : ResultBase(parent)
{
}

void DotPatternLcaResult::dealData()
{
    if (drawChart() < 0)
        logBoth(LOG_ERROR, QStringLiteral("draw chart failed"));
}

TARVORETURN DotPatternLcaResult::drawChart()
{
    FUNCTION_TRACE;
    auto* record = qobject_cast<DotPatternOutput*>(m_result);
    if (!record) {
        logBoth(LOG_ERROR, QStringLiteral("result not set"));
        return TARVO_ERROR_FAILED;
    }
    const std::vector<SDotInfo> dots = record->dotVec();
    const DotPatternGeometry geometry(record->m_image);
    QVariantList rg, rb, bg;
    float largest = 0.0f;
    for (const SDotInfo& dot : dots) {
        rg.append(QVariant::fromValue(QPointF(dot.greenRadius, dot.rgShift)));
        rb.append(QVariant::fromValue(QPointF(dot.greenRadius, dot.rbShift)));
        bg.append(QVariant::fromValue(QPointF(dot.greenRadius, dot.bgShift)));
        for (float v : {dot.rgShift, dot.rbShift, dot.bgShift})
            largest = std::max(largest, std::fabs(v));
    }
    // A largest shift of 2.5 gives -3.5 to 3.5; anything below 1, or no dots at all, gives -1 to
    // 1.
    const float half = largest >= 1.0f ? largest + 1.0f : 1.0f;
    const QVariantList ranges{0, geometry.halfDiagonal, -half, half};
    const QVariantList names{QStringLiteral("rg curve"), QStringLiteral("rb curve"), QStringLiteral("bg curve")};
    // Each series is wrapped as one nested element, in the same order as the names.
    emit sendLcaCurve(QVariantList{QVariant(rg), QVariant(rb), QVariant(bg)}, ranges, names);
    return TARVO_OK;
}
