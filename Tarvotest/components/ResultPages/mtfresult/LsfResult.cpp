/*
 * Turns the record's line spread samples into one point list per channel and sends them with the
 * channel names and axis range in a single updateData signal. Without a slanted-edge record
 * nothing is sent.
 */
#include "LsfResult.h"

#include "MtfResult.h"
#include "ResultPages/SharedImgProvider.h"

#include <QPointF>

#include <algorithm>
#include <cfloat>

LsfResult::LsfResult(QObject* parent)
    : ResultBase(parent)
{
    m_provider = sharedImgProvider(QStringLiteral("imgProvider4"));
}

LsfResult::~LsfResult() = default;

void LsfResult::addSeries(QtCharts::QXYSeries* pSeries)
{
    m_series.append(pSeries);
}

void LsfResult::clearSeries()
{
    m_series.clear();
}

void LsfResult::update()
{
    auto* r = dynamic_cast<MtfResult*>(m_result);
    if (!r)
        return;
    float minY = FLT_MAX;
    float maxY = FLT_MIN;
    QVariantList points;
    for (const QVector<float>& channel : r->lsfCurve) {
        QVariantList series;
        const int h = channel.size() / 2;
        // Sample h lands on x = 0: 8 samples give h = 4, so k runs from -4 to 3 and x from -1.0 to
        // 0.75. With an odd count the last sample is left out.
        for (int k = -h; k < h; ++k) {
            const float v = channel[k + h];
            minY = std::min(minY, v);
            maxY = std::max(maxY, v);
            series.append(QPointF(k * 0.25, v));
        }
        points.append(QVariant(series));
    }
    m_range = QVariantList{-6.0f, 10.0f, minY, maxY};
    emit updateData(points, QVariantList{QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B"),
                                         QStringLiteral("Y")},
                    m_range);
}
