/*
 * Finds the first METHOD_COLOR24 sub-result of the current record, hands it to the base class for
 * drawing, and then announces it by signal. The choice is held in the member m_pColorResult, not
 * in a local, so it outlasts the call.
 */
#include "SFRplus_colorReduction.h"

#include "LogBoth.h"
#include "Logger.h"
#include "ResultPages/SharedImgProvider.h"
#include "SFRplusOutput.h"

SFRplus_colorReduction::SFRplus_colorReduction(QObject* parent)
    : ColorReductionBase(parent)
    , m_pProvider(sharedImgProvider(QStringLiteral("SFRplusColorReductionImg")))
{
}

void SFRplus_colorReduction::showResultImg()
{
    FUNCTION_TRACE;
    if (auto* record = dynamic_cast<SFRplusOutput*>(m_result))
        for (ObjectBase* sub : record->subResults)
            if (sub && sub->m_method == METHOD_COLOR24) {
                m_pColorResult = sub;
                break;
            }
    if (!m_pColorResult) {
        logBoth(LOG_ERROR, QStringLiteral("color result not found"));
        return;
    }
    drawImg(m_pColorResult);
    emit colorImgCreate(m_pColorResult);
}
