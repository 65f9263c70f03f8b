#pragma once
// Summary file of an SFRplus result: header and Exif blocks only; the
// tables are the files of its sub-results.
#include "ResultPages/ResultSaveBase2.h"

class SFRplusResultSave : public ResultSaveBase2
{
public:
    SFRplusResultSave(QString path, ResultInterface* pResultInterface, ObjectBase* pResult);
    ~SFRplusResultSave() override;

protected:
    TARVORETURN saveSpareArea1() override { return TARVO_OK; }
    TARVORETURN saveSummaryArea() override { return TARVO_OK; }
    TARVORETURN saveSpareArea2() override { return TARVO_OK; }
    TARVORETURN saveExtraArea() override { return TARVO_OK; }
    TARVORETURN saveTableArea() override { return TARVO_OK; }
};
