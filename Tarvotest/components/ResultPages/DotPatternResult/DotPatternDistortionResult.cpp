/*
 * Turns the record's cubic coefficients into a curve over the radius and each placed dot into a
 * percentage radial error, both measured from the picture centre. dealData runs drawChart, which
 * sends the coefficients, then the curve, then the points; both charts get the same ranges and so
 * share their axes. A missing record or picture ends the run before any signal.
 */
#include "DotPatternDistortionResult.h"

#include "CommonFunc.h"
#include "DotPatternGeometry.h"
#include "DotPatternOutput.h"
#include "LogBoth.h"
#include "Logger.h"

#include <QPointF>

#include <algorithm>

DotPatternDistortionResult::DotPatternDistortionResult(QObject* parent)
    : ResultBase(parent)
{
}

void DotPatternDistortionResult::dealData()
{
    if (drawChart() < 0)
        logBoth(LOG_ERROR, QStringLiteral("draw charts failed"));
}

TARVORETURN DotPatternDistortionResult::drawChart()
{
    FUNCTION_TRACE;
    auto* record = qobject_cast<DotPatternOutput*>(m_result);
    if (!record) {
        logBoth(LOG_ERROR, QStringLiteral("result not set"));
        return TARVO_ERROR_FAILED;
    }
    const DotPatternGeometry geometry(record->m_image);
    const int h = geometry.halfDiagonal;
    // The half diagonal is the divisor of the normalised radius below, so 0 has to be refused
    // here.
    if (h <= 0) {
        logBoth(LOG_ERROR, QStringLiteral("dot pattern result has no picture"));
        return TARVO_ERROR_FAILED;
    }
    const SDotDistortion coef = record->dotDistortion();

    QVariantList curve;
    float lowest = 0.0f;
    float highest = 0.0f;
    // Steps of 5 pixels: with h = 1102 the last sample is at 1100, where t is about 0.998.
    for (int r = 0; r <= h; r += 5) {
        const double t = double(r) / h;
        const float y = float(coef.coef0 + coef.coef1 * t + coef.coef2 * t * t + coef.coef3 * t * t * t);
        curve.append(QVariant::fromValue(QPointF(r, y)));
        lowest = r == 0 ? y : std::min(lowest, y);
        highest = r == 0 ? y : std::max(highest, y);
    }
    emit sendDistortionParam(QVariantList{coef.coef0, coef.coef1, coef.coef2, coef.coef3});

    QVariantList points;
    const cv::Point c = geometry.centre;
    for (const SDotInfo& dot : record->dotVec()) {
        if (!dot.placed)
            continue;
        const float ri = pointDistance(dot.idealCenter.x, dot.idealCenter.y, c.x, c.y);
        const float rm = pointDistance(dot.channelCenter[1].x, dot.channelCenter[1].y, c.x, c.y);
        if (ri <= 0.0f)
            continue;   // the dot at the centre has no relative distortion
        // An ideal radius of 100 measured at 101 gives the point (101, +1); a negative value means
        // the dot moved inwards.
        points.append(QVariant::fromValue(QPointF(rm, (rm - ri) * 100.0f / ri)));
    }
    const QVariantList ranges{0, h, lowest - 1.0f, highest + 1.0f};
    emit sendFitCurve(curve, ranges, QVariantList{QStringLiteral("optical distortion")});
    emit sendDistortionPts(points, ranges, QVariantList{QStringLiteral("precent distortion point")});
    return TARVO_OK;
}
