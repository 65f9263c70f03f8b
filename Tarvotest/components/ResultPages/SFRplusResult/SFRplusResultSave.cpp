/*
 * Passes its constructor arguments on to ResultSaveBase2 and adds no state.
 */
#include "SFRplusResultSave.h"

SFRplusResultSave::SFRplusResultSave(QString path, ResultInterface* pResultInterface, ObjectBase* pResult)
    : ResultSaveBase2(path, pResultInterface, pResult)
{
}

SFRplusResultSave::~SFRplusResultSave() = default;
