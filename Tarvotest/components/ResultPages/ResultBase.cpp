#include "ResultBase.h"

#include "Logger.h"

ResultBase::ResultBase(QObject* parent)
    : QObject(parent)
{
}

ResultBase::~ResultBase() = default;

void ResultBase::setResult(QObject* pObj)
{
    if (pObj != m_result) {
        // The record's owner frees it once a newer record is out: the page
        // then holds none rather than a freed one.
        disconnect(m_resultGone);
        m_resultGone = pObj ? connect(pObj, &QObject::destroyed, this, [this] { m_result = nullptr; })
                            : QMetaObject::Connection();
    }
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
