/*
 * Defines the shared hub pointer, which a hub's destructor clears only if it is the registered
 * one.
 */
#include "AlgMsgManager.h"

AlgMsgManager* AlgMsgManager::m_pInstance = nullptr;

AlgMsgManager::AlgMsgManager(QObject* parent)
    : QObject(parent)
{
}

AlgMsgManager::~AlgMsgManager()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
}
