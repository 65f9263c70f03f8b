#pragma once
// The eSFR record behind a result view and its sub-results by kind.
#include <QVector>

class EsfrResult;
class ObjectBase;
class QObject;

// RESULT as an eSFR record, with the count of its sub-results on the debug
// output; null (and a log line) for anything else.
EsfrResult* esfrRecordOf(QObject* result);
// Every sub-result of KIND, in list order.
QVector<ObjectBase*> esfrSubResults(const EsfrResult& record, int kind);
// The last sub-result of KIND, or null.
ObjectBase* lastEsfrSubResult(const EsfrResult& record, int kind);
