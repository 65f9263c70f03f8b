#pragma once
// The four tables of a dynamic-range result in a result file: OECF values,
// pixel densities, signal-to-noise ratios and the f-stop noise, each row
// led by its zone number.
#include "ResultPages/ResultSaveBase2.h"

class DRResultSave : public ResultSaveBase2
{
public:
    DRResultSave(QString path, ResultInterface* pResultInterface, ObjectBase* pSubResult);
    ~DRResultSave() override;

protected:
    TARVORETURN saveSpareArea1() override;
    TARVORETURN saveSummaryArea() override;
    TARVORETURN saveSpareArea2() override;
    TARVORETURN saveExtraArea() override;
    TARVORETURN saveTableArea() override;
};
