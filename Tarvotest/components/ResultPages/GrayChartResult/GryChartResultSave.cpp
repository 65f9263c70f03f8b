/*
 * Writes one grey-chart record as comma-separated text: three tables from saveTableArea and
 * labelled values from saveSummaryArea. Both first narrow the base's m_pSubResult to a
 * GrayChartOutput and return TARVO_ERROR_INVALID_PARAM if that fails. Within an area the first
 * failed write ends the work and gives an error code. The remaining three areas report success and
 * write nothing.
 */
#include "GryChartResultSave.h"

#include "GrayChartOutput.h"
#include "LogBoth.h"
#include "Logger.h"

namespace {

GrayChartOutput* greyRecord(ObjectBase* record)
{
    // The cast gives null for a null pointer as well as for another type, so both are logged and
    // refused by the callers.
    auto* grey = qobject_cast<GrayChartOutput*>(record);
    if (!grey)
        logBoth(LOG_ERROR, QStringLiteral("sub result is no grey-chart result"));
    return grey;
}

QString shortest(double v)
{
    // Six significant digits: 0.45 gives "0.45" and 1234567 gives "1.23457e+06". QString::number
    // writes a decimal point in every locale, so a value cannot split into two comma-separated
    // fields.
    return QString::number(v, 'g', 6);
}

} // namespace

GryChartResultSave::GryChartResultSave(QString path, ResultInterface* pResultInterface, ObjectBase* pSubResult)
    : ResultSaveBase2(path, pResultInterface, pSubResult)
{
}

GryChartResultSave::~GryChartResultSave() = default;

TARVORETURN GryChartResultSave::saveSpareArea1() { return TARVO_OK; }
TARVORETURN GryChartResultSave::saveSpareArea2() { return TARVO_OK; }
TARVORETURN GryChartResultSave::saveExtraArea() { return TARVO_OK; }

TARVORETURN GryChartResultSave::saveTableArea()
{
    GrayChartOutput* record = greyRecord(m_pSubResult);
    if (!record)
        return TARVO_ERROR_INVALID_PARAM;
    QString exposure[] = {QStringLiteral("zone"), QStringLiteral("pixel"), QStringLiteral("Pixel/255"),
                          QStringLiteral("log(expose)"), QStringLiteral("log(Pixel/255)")};
    QString slope[] = {QStringLiteral("zone"), QStringLiteral("-log(expose)"), QStringLiteral("yslop"),
                       QStringLiteral("rslop"), QStringLiteral("gslop"), QStringLiteral("bslop")};
    QString snr[] = {QStringLiteral("zone"), QStringLiteral("y-S/N"), QStringLiteral("r-S/N"),
                     QStringLiteral("g-S/N"), QStringLiteral("b-S/N"), QStringLiteral("y-SNR"),
                     QStringLiteral("r-SNR"), QStringLiteral("g-SNR"), QStringLiteral("b-SNR")};
    // Each count must equal the length of its header array. A negative code skips the tables after
    // it and is returned unchanged; any other code ends as TARVO_OK.
    TARVORETURN hr = saveZoneTable(exposure, 5, record->LogExpAnaLeLu);
    if (hr >= 0)
        hr = saveZoneTable(slope, 6, record->Slope);
    if (hr >= 0)
        hr = saveZoneTable(snr, 9, record->SnSNR);
    return hr < 0 ? hr : TARVO_OK;
}

TARVORETURN GryChartResultSave::saveSummaryArea()
{
    GrayChartOutput* record = greyRecord(m_pSubResult);
    if (!record)
        return TARVO_ERROR_INVALID_PARAM;
    const QString lines[] = {
        QStringLiteral("\n"),
        QStringLiteral("gammma:") + QStringLiteral(",%1\n").arg(shortest(record->gamma)),
        QStringLiteral("sos:,%1\n sat:,%2\n").arg(shortest(record->sos), shortest(record->sat)),
        QStringLiteral("Dynamic range:,%1\n").arg(shortest(record->dynamicRange[3])),
        QStringLiteral("expose error:,%1\n").arg(shortest(record->exposeError)),
        QStringLiteral("visual patch:,%1\n").arg(record->getVisualPatch()),
        QStringLiteral("\n"),
    };
    // Lines go out in array order. A failure leaves the earlier lines written and is reported as
    // TARVO_ERROR_FILE_OPEN, whatever code writeText gave.
    for (const QString& line : lines)
        if (writeText(line) < 0)
            return TARVO_ERROR_FILE_OPEN;
    return TARVO_OK;
}
