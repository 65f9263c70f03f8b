#pragma once
// The TV-line part of a result file: the modulation table of one
// TvLineResult and its summary lines (the eight MTF readings and the
// limiting resolution). Serves the summary file of a TV-line result and the
// per-wedge files of the eSFR, SFRplus and custom results.
#include "ResultPages/ResultSaveBase2.h"

class TvlineResultSave : public ResultSaveBase2
{
public:
    TvlineResultSave(QString path, ResultInterface* pResultInterface, ObjectBase* pSubResult);
    ~TvlineResultSave() override;

protected:
    TARVORETURN saveSpareArea1() override;
    TARVORETURN saveSummaryArea() override;
    TARVORETURN saveSpareArea2() override;
    TARVORETURN saveExtraArea() override;
    TARVORETURN saveTableArea() override;
};
