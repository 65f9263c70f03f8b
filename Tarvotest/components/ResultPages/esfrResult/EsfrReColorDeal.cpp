/*
 * Finds the last METHOD_COLOR24 sub-result of the eSFR record and passes it on in two forms: patch
 * lists built by ColorReductionBase, and the sub-result object itself.
 */
#include "EsfrReColorDeal.h"

#include "EsfrResult.h"
#include "EsfrSubResults.h"
#include "LogBoth.h"
#include "Logger.h"
#include "ResultPages/ColorReductionBase.h"

#include <QDebug>

EsfrReColorDeal::EsfrReColorDeal(QObject* parent)
    : ResultBase(parent)
{
}

void EsfrReColorDeal::updateResult()
{
    FUNCTION_TRACE;
    EsfrResult* record = esfrRecordOf(m_result);
    if (!record)
        return;
    ObjectBase* colour = lastEsfrSubResult(*record, METHOD_COLOR24);
    if (!colour) {
        Logger::instance()->logToConsole(LOG_DEBUG, "can't find color24 result obj");
        return;
    }
    // The lists go out before the object. showResult is sent even when infoShow could not build
    // its lists.
    infoShow(colour);
    emit showResult(colour);
}

void EsfrReColorDeal::infoShow(ObjectBase* pColor)
{
    FUNCTION_TRACE;
    QVariantList indexList, stdColorList, imgColorList, abberList;
    if (ColorReductionBase::summaryLists(pColor, indexList, stdColorList, imgColorList, abberList))
        emit showSumary(indexList, stdColorList, imgColorList, abberList);
}
