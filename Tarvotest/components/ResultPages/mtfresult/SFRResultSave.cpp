/*
 * Writes a slanted-edge record as two numbered tables, first the edge profile and then the MTF.
 * Each table is collected as rows of floats, formatted into text and written before the next one
 * starts. A negative write result ends the save at once and is returned to the caller.
 */
#include "SFRResultSave.h"

#include "FreqUnits.h"
#include "LogBoth.h"
#include "Logger.h"
#include "MtfResult.h"

#include <algorithm>

SFRResultSave::SFRResultSave(QString path, ResultInterface* pResultInterface, ObjectBase* pSubResult)
    : ResultSaveBase2(path, pResultInterface, pSubResult)
{
}

TARVORETURN SFRResultSave::saveTableArea()
{
    Logger::instance()->logToConsole(LOG_DEBUG, "%s %s %d", __FILE__, "saveTableArea", __LINE__);
    auto* r = dynamic_cast<MtfResult*>(m_pSubResult);
    if (!r) {
        logBoth(LOG_ERROR, QStringLiteral("edge tables: the record is not a slanted-edge result"));
        return TARVO_ERROR_INVALID_PARAM;
    }
    QString title;
    QString text;

    // Positions past the longest profile have no samples to write.
    int samples = 0;
    for (const QVector<float>& channel : r->esfCurve)
        samples = std::max(samples, channel.size());
    const int n = std::min(r->esfAxis.size(), samples);
    std::vector<std::vector<float>> rows;
    for (int i = 0; i < n; ++i) {
        const float x = r->esfAxis[i];
        // The negated range test also skips a position that is NaN.
        if (!(x >= -6.0f && x <= 10.0f))
            continue;
        std::vector<float> row{x};
        for (const QVector<float>& channel : r->esfCurve) {
            if (i < channel.size())
                row.push_back(channel[i]);
        }
        rows.push_back(row);
    }
    makeTableText(nextTableNumber(), text,
                  {"x pixels", "R Edge", "G Edge", "B Edge", "Y Edge", "CA(max delta)"}, rows, title);
    TARVORETURN hr = writeText(text);
    if (hr < 0)
        return hr;

    // The same row buffer serves both tables; without this the edge rows would reappear in the MTF
    // table.
    rows.clear();
    const int h = r->m_image.rows;
    for (int i = 0; i < r->freq.size(); ++i) {
        const float f = r->freq[i];
        // Stopping at the first frequency of 1 or more relies on the list being in ascending
        // order.
        if (f >= 1.0f)
            break;
        float lwph = f;
        // At 0.25 cycles/pixel and 3000 rows the second column reads 1500.
        cyPxToLwph(f, h, lwph);
        std::vector<float> row{f, lwph};
        for (const QVector<float>& channel : r->mtfCurve) {
            if (i < channel.size())
                row.push_back(channel[i]);
        }
        rows.push_back(row);
    }
    makeTableText(nextTableNumber(), text, {"cycle/pixel", "LW/PH", "MTF(R)", "MTF(G)", "MTF(B)", "MTF(Y)"}, rows,
                  title);
    hr = writeText(text);
    // Any non-negative write result is reported as 0.
    return hr < 0 ? hr : 0;
}
