/*
 * Pairs four matrices of the record with their column names and passes each pair to saveZoneTable,
 * in the order of the tables array. The other save steps add nothing to the file and report
 * success. A sub result of another type is refused before anything is written.
 */
#include "DRResultSave.h"

#include "DynamicRangeOutput.h"
#include "LogBoth.h"
#include "Logger.h"

DRResultSave::DRResultSave(QString path, ResultInterface* pResultInterface, ObjectBase* pSubResult)
    : ResultSaveBase2(path, pResultInterface, pSubResult)
{
}

DRResultSave::~DRResultSave() = default;

TARVORETURN DRResultSave::saveSpareArea1() { return TARVO_OK; }
TARVORETURN DRResultSave::saveSummaryArea() { return TARVO_OK; }
TARVORETURN DRResultSave::saveSpareArea2() { return TARVO_OK; }
TARVORETURN DRResultSave::saveExtraArea() { return TARVO_OK; }

TARVORETURN DRResultSave::saveTableArea()
{
    auto* record = qobject_cast<DynamicRangeOutput*>(m_pSubResult);
    if (!record) {
        logBoth(LOG_ERROR, QStringLiteral("sub result is no dynamic-range result"));
        return TARVO_ERROR_INVALID_PARAM;
    }
    // The leading "zone" name has no matrix column behind it, so each name stands one place after
    // its data: "Pixel" belongs to column 0, "Log(exp)" to column 2.
    QString pixel[] = {QStringLiteral("zone"), QStringLiteral("Pixel"), QStringLiteral("Pixel/255"),
                       QStringLiteral("Log(exp)"), QStringLiteral("Log(px/255)")};
    QString density[] = {QStringLiteral("zone"), QStringLiteral("(-)Log(exp)"), QStringLiteral("Y-density"),
                         QStringLiteral("R-density"), QStringLiteral("G-density"), QStringLiteral("B-density")};
    QString snr[] = {QStringLiteral("zone"), QStringLiteral("Y-S/N"), QStringLiteral("R-S/N"),
                     QStringLiteral("G-S/N"), QStringLiteral("B-S/N"), QStringLiteral("Y-SNR(dB)"),
                     QStringLiteral("R-SNR(dB)"), QStringLiteral("G-SNR(dB)"), QStringLiteral("B-SNR(dB)")};
    QString fstop[] = {QStringLiteral("zone"), QStringLiteral("expose"), QStringLiteral("fstopNoise"),
                       QStringLiteral("screen-refrence noise"), QStringLiteral("fstopSNR")};
    // Borrows the local name arrays and the record's matrices, so an entry is valid only during
    // this call. N counts the names including "zone" and must equal the array's length.
    struct Table
    {
        QString* names;
        int n;
        cv::Mat* data;
    };
    const Table tables[] = {{pixel, 5, &record->zonePixel},
                            {density, 6, &record->zoneDensity},
                            {snr, 9, &record->zoneSNR},
                            {fstop, 5, &record->fstopNoise}};
    for (const Table& t : tables) {
        // The first failure is returned with its own code, and the tables after it are not
        // attempted.
        const TARVORETURN hr = saveZoneTable(t.names, t.n, *t.data);
        if (hr < 0)
            return hr;
    }
    return TARVO_OK;
}
