/*
 * Forwards the path, interface and result to ResultSaveBase2, adding no behaviour.
 */
#include "EsfrResultSave.h"

EsfrResultSave::EsfrResultSave(QString path, ResultInterface* pResultInterface, ObjectBase* pResult)
    : ResultSaveBase2(path, pResultInterface, pResult)
{
}

EsfrResultSave::~EsfrResultSave() = default;
