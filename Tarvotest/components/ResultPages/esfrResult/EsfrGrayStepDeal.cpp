/*
 * Picks the last METHOD_DR sub-result of the eSFR record and sends its grey-step curves to the
 * window. GrayStepBase works out the series, and this class only forwards them as signals. Chart
 * index 0 carries the OECF and index 1 the SNR.
 */
#include "EsfrGrayStepDeal.h"

#include "EsfrResult.h"
#include "EsfrSubResults.h"
#include "LogBoth.h"
#include "Logger.h"
#include "ResultPages/GrayStepBase.h"

#include <QDebug>

EsfrGrayStepDeal::EsfrGrayStepDeal(QObject* parent)
    : ResultBase(parent)
{
}

void EsfrGrayStepDeal::updateResult()
{
    FUNCTION_TRACE;
    EsfrResult* record = esfrRecordOf(m_result);
    if (!record)
        return;
    ObjectBase* steps = lastEsfrSubResult(*record, METHOD_DR);
    if (!steps) {
        Logger::instance()->logToConsole(LOG_DEBUG, "can't find the gray step result obj;");
        return;
    }
    // The two charts are independent: if one has no series, the other is still tried.
    oecfChart(steps);
    snrChart(steps);
}

void EsfrGrayStepDeal::oecfChart(ObjectBase* pResult)
{
    FUNCTION_TRACE;
    GrayStepBase::OecfSeries series;
    if (!GrayStepBase::oecfSeries(pResult, series))
        return;
    // The QVariant wrapper makes the whole curve one element of the points list, matching the
    // single name.
    emit updateData(0, QVariantList{QVariant(series.oecf)}, QVariantList{QStringLiteral("oecf")}, series.ranges);
    emit updateGammaCurve(series.line, QStringLiteral("gamma curve"), series.ranges);
    emit updateGammaVal(series.gamma);
}

void EsfrGrayStepDeal::snrChart(ObjectBase* pResult)
{
    FUNCTION_TRACE;
    QVariantList points, names, ranges;
    if (GrayStepBase::snrSeries(pResult, points, names, ranges))
        emit updateData(1, points, names, ranges);
}
