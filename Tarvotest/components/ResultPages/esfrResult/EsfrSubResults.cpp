/*
 * Shared lookups for the eSFR views: check the record first, then filter its sub-results by kind.
 * The returned pointers are the record's own entries, not copies.
 */
#include "EsfrSubResults.h"

#include "EsfrResult.h"
#include "LogBoth.h"
#include "Logger.h"

#include <QDebug>

EsfrResult* esfrRecordOf(QObject* result)
{
    // The cast also yields null for a null RESULT.
    auto* record = dynamic_cast<EsfrResult*>(result);
    if (!record) {
        logBoth(LOG_ERROR, QStringLiteral("result obj not set"));
        return nullptr;
    }
    qDebug() << "result: " << record->subResults.size();
    return record;
}

QVector<ObjectBase*> esfrSubResults(const EsfrResult& record, int kind)
{
    QVector<ObjectBase*> out;
    for (ObjectBase* sub : record.subResults)
        if (sub && sub->m_method == kind)
            out.append(sub);
    return out;
}

ObjectBase* lastEsfrSubResult(const EsfrResult& record, int kind)
{
    // With kinds 1, 4, 1 in the list, asking for 1 returns the third entry.
    const QVector<ObjectBase*> all = esfrSubResults(record, kind);
    return all.isEmpty() ? nullptr : all.last();
}
