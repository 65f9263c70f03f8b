#pragma once
// The two tables of one slanted-edge record in a result file: the edge
// profile between -6 and 10 pixels from the edge, and the MTF below 1 cycle
// per pixel with its frequency also in LW/PH.
#include "ResultPages/ResultSaveBase2.h"

class SFRResultSave : public ResultSaveBase2
{
public:
    SFRResultSave(QString path, ResultInterface* pResultInterface, ObjectBase* pSubResult);

protected:
    TARVORETURN saveSpareArea1() override { return 0; }
    TARVORETURN saveSummaryArea() override { return 0; }
    TARVORETURN saveSpareArea2() override { return 0; }
    TARVORETURN saveExtraArea() override { return 0; }
    TARVORETURN saveTableArea() override;
};
