#pragma once
// Abstract writer of one CSV result file for one output record. doSave fixes
// the order of the file: header block, the kind's TABLE blocks, its summary
// lines, the Exif block, its extra lines; each kind's writer fills the
// areas. The file replaces an earlier one of the same name only when every
// part was written.
#include "ResultSaveBase.h"
#include "ResultSaveInterface.h"
#include "StatusCodes.h"

#include <QString>
#include <opencv2/core.hpp>

class ObjectBase;
class ResultInterface;

class ResultSaveBase2 : public ResultSaveBase, public ResultSaveInterface
{
public:
    ResultSaveBase2(QString path, ResultInterface* pResultInterface, ObjectBase* pSubResult);
    ~ResultSaveBase2() override;

    // Writes and puts the whole file in place: 0, or the first failure
    // (-17 file, -2 no interface or record, -61 no record for this file, or
    // an area's own code).
    TARVORETURN doSave();
    // One TABLE block of the N column NAMES and the first N - 1 columns of
    // DATA (single-channel 32-bit float), numbered after the blocks this
    // writer has already written.
    TARVORETURN saveTable(QString* names, int n, cv::Mat& data);
    // One TABLE block of the N column NAMES whose rows are the row number
    // (from 0) followed by the first N - 1 columns of DATA (single-channel
    // 32-bit float); a table without rows gives its header line alone.
    TARVORETURN saveZoneTable(QString* names, int n, const cv::Mat& data);

protected:
    virtual TARVORETURN saveSpareArea1() = 0;
    virtual TARVORETURN saveSummaryArea() = 0;
    virtual TARVORETURN saveSpareArea2() = 0;
    virtual TARVORETURN saveExtraArea() = 0;
    virtual TARVORETURN saveTableArea() = 0;

    // Number for the next TABLE block of this file (0, 1, 2, ...).
    int nextTableNumber() { return m_nTables++; }

    ResultInterface* m_pResultInterface = nullptr;
    ObjectBase* m_pSubResult = nullptr;

private:
    int m_nTables = 0;
};
