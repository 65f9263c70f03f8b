#include "EsfrTvlineResultDeal.h"

#include "EsfrResult.h"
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
    auto* record = dynamic_cast<EsfrResult*>(m_result);
    if (!record) {
        logBoth(LOG_ERROR, QStringLiteral("result obj not set"));
        return;
    }
    qDebug() << "result: " << record->subResults.size();
    QVariantList list;
    for (ObjectBase* sub : record->subResults) {
        auto* tv = dynamic_cast<TvLineResult*>(sub);
        if (!tv || tv->m_method != METHOD_TVLINE)
            continue;
        list.append(QVariantMap{{QStringLiteral("x"), tv->nReserve1},
                                {QStringLiteral("y"), tv->nReserve2},
                                {QStringLiteral("width"), tv->nReserve3},
                                {QStringLiteral("height"), tv->nReserve4},
                                {QStringLiteral("linePair"), tv->getResult()}});
    }
    emit addResult(list);
}
