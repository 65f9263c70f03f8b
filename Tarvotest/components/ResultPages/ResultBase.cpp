#include "ResultBase.h"

#include "Logger.h"

ResultBase::ResultBase(QObject* parent)
    : QObject(parent)
{
}

ResultBase::~ResultBase() = default;

void ResultBase::setResult(QObject* pObj)
{
    m_result = pObj;
    dealData();
    emit resultChanged();
}

void ResultBase::setprofile(QObject* pProfile)
{
    FUNCTION_TRACE;
    m_profile = pProfile;
    emit profileChanged();
}

void ResultBase::setSetting(QObject* pObj)
{
    FUNCTION_TRACE;
    m_setting = pObj;
    emit settingChanged();
}

void ResultBase::setPatchAnalysier(QObject* pVantor)
{
    FUNCTION_TRACE;
    m_patchAnalysier = pVantor;
    emit patchAnalysierChanged();
}

void ResultBase::dealData()
{
}
