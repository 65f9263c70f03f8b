/*
 * Picks the edge sub-results out of an SFRplus record and gathers channel curves into lists that
 * share one range. The edge lists hold plain pointers to the record's own sub-results, so they are
 * usable only while those objects live. A CurveSet grows with each add, and its range covers the
 * curves added so far.
 */
#include "SFRplusCurves.h"

#include "LogBoth.h"
#include "Logger.h"
#include "ObjectBase.h"
#include "SFRplusOutput.h"

#include <QPointF>

#include <algorithm>
#include <limits>

std::vector<ObjectBase*> sfrplusEdges(ObjectBase* record)
{
    // A null record or one of another type fails the cast and leaves the list empty; null entries
    // are skipped.
    std::vector<ObjectBase*> edges;
    if (auto* plus = dynamic_cast<SFRplusOutput*>(record))
        for (ObjectBase* sub : plus->subResults)
            if (sub && sub->m_method == METHOD_MTF)
                edges.push_back(sub);
    return edges;
}

std::vector<ObjectBase*> keptSfrplusEdges(QObject* result)
{
    std::vector<ObjectBase*> edges = sfrplusEdges(dynamic_cast<ObjectBase*>(result));
    Logger::instance()->logToConsole(LOG_DEBUG, "draw sfr result of sfrplus: %d", int(edges.size()));
    Logger::instance()->logToFile(LOG_DEBUG, "draw sfr result of sfrplus: %d", int(edges.size()));
    if (edges.empty())
        logBoth(LOG_ERROR, QStringLiteral("no result exist"));
    return edges;
}

QString channelName(int channel)
{
    static const char* const names[] = {"R", "G", "B", "Y"};
    // Positions outside the four names fall back to the number, so 4 gives "4".
    return channel >= 0 && channel < 4 ? QLatin1String(names[channel]) : QString::number(channel);
}

CurveSet::CurveSet()
    : xMin(std::numeric_limits<float>::max())
    , xMax(std::numeric_limits<float>::min())
    , yMin(std::numeric_limits<float>::max())
    , yMax(std::numeric_limits<float>::min())
{
}

void CurveSet::add(const QVector<float>& x, const QVector<float>& y, int count, const QString& name)
{
    // The shortest of the three limits the loop, so neither vector is read past its end.
    const int n = std::min({count, x.size(), y.size()});
    QVariantList curve;
    for (int k = 0; k < n; ++k) {
        curve.append(QPointF(x[k], y[k]));
        // A NaN coordinate loses these comparisons, so it leaves the range alone although its
        // point stays in the curve.
        xMin = std::min(xMin, x[k]);
        xMax = std::max(xMax, x[k]);
        yMin = std::min(yMin, y[k]);
        yMax = std::max(yMax, y[k]);
    }
    // The QVariant wrapper keeps the curve as one nested entry; appending the bare list would
    // merge its points into the outer list. An empty curve is added too, which keeps points and
    // names in step.
    points.append(QVariant(curve));
    names.append(name);
}
