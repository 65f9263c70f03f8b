/*
 * Creates one hub object on the first instance() call and returns it afterwards.
 */
#include "ResultMsgManager.h"

ResultMsgManager::ResultMsgManager(QObject* parent)
    : QObject(parent)
{
}

ResultMsgManager* ResultMsgManager::instance()
{
    static ResultMsgManager* s_instance = nullptr;
    if (!s_instance)
        s_instance = new ResultMsgManager();
    return s_instance;
}
