#pragma once
// The grey-chart result file: the log-exposure, density-slope and
// signal-to-noise tables, then the summary lines (gamma, sensitivities,
// dynamic range, exposure error, visually distinct patches).
#include "ResultPages/ResultSaveBase2.h"

class GryChartResultSave : public ResultSaveBase2
{
public:
    GryChartResultSave(QString path, ResultInterface* pResultInterface, ObjectBase* pSubResult);
    ~GryChartResultSave() override;

protected:
    TARVORETURN saveSpareArea1() override;
    TARVORETURN saveSummaryArea() override;
    TARVORETURN saveSpareArea2() override;
    TARVORETURN saveExtraArea() override;
    TARVORETURN saveTableArea() override;
};
