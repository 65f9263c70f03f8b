/*
 * Keeps the shared hub pointer, which the destructor resets only for the registered hub.
 */
#include "VantorMsgManager.h"

VantorMsgManager* VantorMsgManager::m_pInstance = nullptr;

VantorMsgManager::VantorMsgManager(QObject* parent)
    : QObject(parent)
{
}

VantorMsgManager::~VantorMsgManager()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
}
