/*
 * Gathers the TV-line wedges of an eSFR record into one list of maps, each with a rectangle and a
 * line-pair reading, and emits it once per update.
 */
#include "EsfrTvlineResultDeal.h"

#include "EsfrResult.h"
#include "EsfrSubResults.h"
#include "LogBoth.h"
#include "Logger.h"
#include "TvLineResult.h"

#include <QDebug>
#include <QVariantMap>

EsfrTvlineResultDeal::EsfrTvlineResultDeal(QObject* parent)
    : ResultBase(parent)
{
}

void EsfrTvlineResultDeal::updateResult()
{
    FUNCTION_TRACE;
    EsfrResult* record = esfrRecordOf(m_result);
    if (!record)
        return;
    QVariantList list;
    for (ObjectBase* sub : esfrSubResults(*record, METHOD_TVLINE)) {
        auto* tv = dynamic_cast<TvLineResult*>(sub);
        if (!tv)
            continue;
        // The wedge rectangle is carried in the four nReserve fields, in the order x, y, width,
        // height.
        list.append(QVariantMap{{QStringLiteral("x"), tv->nReserve1},
                                {QStringLiteral("y"), tv->nReserve2},
                                {QStringLiteral("width"), tv->nReserve3},
                                {QStringLiteral("height"), tv->nReserve4},
                                {QStringLiteral("linePair"), tv->getResult()}});
    }
    // A record without wedges still sends an empty list.
    emit addResult(list);
}
