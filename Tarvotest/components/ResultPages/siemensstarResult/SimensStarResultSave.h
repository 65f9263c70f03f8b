#pragma once
// The Siemens-star table of a result file: per sampling radius its index,
// radius and frequency (line pairs per picture height) and the modulation of
// every segment.
#include "ResultPages/ResultSaveBase2.h"

class SimensStarResultSave : public ResultSaveBase2
{
public:
    SimensStarResultSave(QString path, ResultInterface* pResultInterface, ObjectBase* pSubResult);
    ~SimensStarResultSave() override;

protected:
    TARVORETURN saveSpareArea1() override;
    TARVORETURN saveSummaryArea() override;
    TARVORETURN saveSpareArea2() override;
    TARVORETURN saveExtraArea() override;
    TARVORETURN saveTableArea() override;
};
