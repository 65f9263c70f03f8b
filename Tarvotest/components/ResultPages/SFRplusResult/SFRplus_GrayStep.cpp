/*
 * Shows the grey-step part of an SFRplus record: drawCharts finds the first METHOD_DR sub-result,
 * puts the picture into the shared provider, signals it, and then draws both charts from that
 * sub-result.
 */
#include "SFRplus_GrayStep.h"

#include "AnalysisPage/ImgProvider.h"
#include "ImgCvt.h"
#include "LogBoth.h"
#include "Logger.h"
#include "ResultPages/SharedImgProvider.h"
#include "SFRplusOutput.h"

SFRplus_GrayStep::SFRplus_GrayStep(QObject* parent)
    : GrayStepBase(parent)
    , m_pProvider(sharedImgProvider(QStringLiteral("SFRplusGrayStepImg")))
{
}

void SFRplus_GrayStep::drawCharts()
{
    FUNCTION_TRACE;
    auto* record = dynamic_cast<SFRplusOutput*>(m_result);
    ObjectBase* steps = nullptr;
    if (record)
        for (ObjectBase* sub : record->subResults)
            if (sub && sub->m_method == METHOD_DR) {
                steps = sub;
                break;
            }
    if (!steps) {
        logBoth(LOG_ERROR, QStringLiteral("dynamic range result not found"));
        return;
    }
    // steps is set only when the cast above succeeded, so record needs no null check here. Without
    // a picture the charts are left out too.
    if (!record->srcImg || record->srcImg->empty()) {
        logBoth(LOG_ERROR, QStringLiteral("src img not exist"));
        return;
    }
    m_pProvider->setImage(ImgCvt::cvMat2QImage(record->srcImg->clone()));
    emit updateImg();
    oecfChart(steps);
    snrChart(steps);
}
