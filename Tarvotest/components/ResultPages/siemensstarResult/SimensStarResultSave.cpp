/*
 * Writes the Siemens-star record as one table with a row per frequency and a column per segment.
 * The other areas of the save sequence report success without writing, and saveTableArea builds
 * the headings and rows before handing them to the base class for formatting and output.
 */
#include "SimensStarResultSave.h"

#include "LogBoth.h"
#include "Logger.h"
#include "SiemensStarOutput.h"

SimensStarResultSave::SimensStarResultSave(QString path, ResultInterface* pResultInterface, ObjectBase* pSubResult)
    : ResultSaveBase2(path, pResultInterface, pSubResult)
{
}

SimensStarResultSave::~SimensStarResultSave() = default;

TARVORETURN SimensStarResultSave::saveSpareArea1() { return TARVO_OK; }
TARVORETURN SimensStarResultSave::saveSummaryArea() { return TARVO_OK; }
TARVORETURN SimensStarResultSave::saveSpareArea2() { return TARVO_OK; }
TARVORETURN SimensStarResultSave::saveExtraArea() { return TARVO_OK; }

TARVORETURN SimensStarResultSave::saveTableArea()
{
    auto* record = qobject_cast<SiemensStarOutput*>(m_pSubResult);
    if (!record) {
        logBoth(LOG_ERROR, QStringLiteral("sub result is no Siemens-star result"));
        return TARVO_ERROR_INVALID_PARAM;
    }
    const std::vector<float> freq = record->freq();
    const std::vector<int> radius = record->radius();
    const std::vector<std::vector<float>> mtf = record->mtf();
    std::vector<QString> names{QStringLiteral("N"), QStringLiteral("Radius"), QStringLiteral("f(LP/PH)")};
    // Segment headings count from 1, while the row index in column N counts from 0.
    for (size_t s = 0; s < mtf.size(); ++s)
        names.push_back(QStringLiteral("seg %1").arg(s + 1));
    // A radius or segment value the record lacks is written as the blank
    // cell; the star run always fills them all.
    constexpr float kBlank = 1e-7f;
    std::vector<std::vector<float>> rows;
    rows.reserve(freq.size());
    for (size_t r = 0; r < freq.size(); ++r) {
        // Each row has three leading cells plus one per segment, the same number as the headings.
        // Short radius or segment lists are padded, so the columns stay aligned.
        std::vector<float> row{float(r), r < radius.size() ? float(radius[r]) : kBlank, freq[r]};
        for (const std::vector<float>& seg : mtf)
            row.push_back(r < seg.size() ? seg[r] : kBlank);
        rows.push_back(std::move(row));
    }
    QString title;
    QString text;
    makeTableText(nextTableNumber(), text, names, rows, title);
    // A negative write result of whatever kind is reported as a file-open error.
    return writeText(text) < 0 ? TARVO_ERROR_FILE_OPEN : TARVO_OK;
}
