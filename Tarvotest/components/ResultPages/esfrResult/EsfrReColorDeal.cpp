#include "EsfrReColorDeal.h"

#include "EsfrResult.h"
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
    auto* record = dynamic_cast<EsfrResult*>(m_result);
    if (!record) {
        logBoth(LOG_ERROR, QStringLiteral("result obj not set"));
        return;
    }
    qDebug() << "result: " << record->subResults.size();
    ObjectBase* colour = nullptr;
    for (ObjectBase* sub : record->subResults)
        if (sub && sub->m_method == METHOD_COLOR24)
            colour = sub;
    if (!colour) {
        Logger::instance()->logToConsole(LOG_DEBUG, "can't find color24 result obj");
        return;
    }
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
