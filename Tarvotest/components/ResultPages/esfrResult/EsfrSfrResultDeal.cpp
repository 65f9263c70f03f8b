/*
 * Collects the slanted edges of an eSFR record into one list of maps and sends it in a single
 * signal. Both the record and m_setting must be in place before updateResult is called; without
 * either, nothing is emitted.
 */
#include "EsfrSfrResultDeal.h"

#include "EsfrResult.h"
#include "EsfrSubResults.h"
#include "LogBoth.h"
#include "Logger.h"
#include "MtfResult.h"
#include "ResultPages/mtfresult/FreqUnits.h"

#include <QDebug>
#include <QVariantMap>

EsfrSfrResultDeal::EsfrSfrResultDeal(QObject* parent)
    : ResultBase(parent)
{
}

void EsfrSfrResultDeal::updateResult()
{
    FUNCTION_TRACE;
    EsfrResult* record = esfrRecordOf(m_result);
    if (!record)
        return;
    if (!m_setting) {
        logBoth(LOG_ERROR, QStringLiteral("set obj not set"));
        return;
    }
    // Read anew on each update and before the loop, so all edges of one list share the same unit.
    // A property the setting lacks reads as 0.
    const int unit = m_setting->property("unit").toInt();
    const float spaceLen = m_setting->property("spaceLen").toFloat();
    const int pixelType = m_setting->property("pixelType").toInt();
    QVariantList list;
    for (ObjectBase* sub : esfrSubResults(*record, METHOD_MTF)) {
        // The kind number alone does not prove the type, so an entry that is no MtfResult is left
        // out.
        auto* edge = dynamic_cast<MtfResult*>(sub);
        if (!edge)
            continue;
        // The Y channel is the fourth reading; an edge without it is skipped.
        if (edge->mtf30.size() < 4 || edge->mtf50.size() < 4) {
            logBoth(LOG_ERROR, QStringLiteral("edge result without its four readings"));
            continue;
        }
        // The height comes from each edge's own picture, not from a common one, and goes into the
        // unit conversion.
        const int h = edge->m_image.rows;
        qDebug() << "图像高：" << h;
        qDebug() << "单位:" << unit;
        // A refused conversion keeps the cycles-per-pixel value.
        float mtf50 = edge->mtf50[3];
        float mtf30 = edge->mtf30[3];
        // Each variable is both input and output, so a converted value replaces the raw one in
        // place.
        freqInUnit(mtf50, unit, spaceLen, pixelType, h, mtf50);
        freqInUnit(mtf30, unit, spaceLen, pixelType, h, mtf30);
        qDebug() << "mtf50" << mtf50 << "mtf30" << mtf30;
        list.append(QVariantMap{{QStringLiteral("x"), edge->roi.x},
                                {QStringLiteral("y"), edge->roi.y},
                                {QStringLiteral("width"), edge->roi.width},
                                {QStringLiteral("height"), edge->roi.height},
                                {QStringLiteral("mtf30"), double(mtf30)},
                                {QStringLiteral("mtf50"), double(mtf50)}});
    }
    // Sent even when the list is empty, for instance when no edge had its readings.
    emit showResult(list);
}
