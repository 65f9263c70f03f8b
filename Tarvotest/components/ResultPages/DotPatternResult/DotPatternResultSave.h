#pragma once
// The two tables of a dot-pattern result file: the radial distance of every
// dot in each colour plane, and every dot's measured centre.
#include "ResultPages/ResultSaveBase2.h"

class DotPatternResultSave : public ResultSaveBase2
{
public:
    DotPatternResultSave(QString path, ResultInterface* pResultInterface, ObjectBase* pSubResult);
    ~DotPatternResultSave() override;

protected:
    TARVORETURN saveSpareArea1() override;
    TARVORETURN saveSummaryArea() override;
    TARVORETURN saveSpareArea2() override;
    TARVORETURN saveExtraArea() override;
    TARVORETURN saveTableArea() override;
};
