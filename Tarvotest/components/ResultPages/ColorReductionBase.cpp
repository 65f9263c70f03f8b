/*
 * Flattens a colour record's patch grid into parallel text lists for the result page; drawImg
 * emits them only when summaryLists accepted the record.
 */
#include "ColorReductionBase.h"

#include "Color24Output.h"
#include "LogBoth.h"
#include "Logger.h"

namespace {

QString colourText(CvScalar** table, int r, int c, int decimals)
{
    // A missing table or row yields an empty text rather than no entry, so that the lists stay
    // equally long and one index means the same patch in each.
    if (!table || !table[r])
        return QString();
    const CvScalar& v = table[r][c];
    return QStringLiteral("%1,%2,%3")
        .arg(v.val[0], 0, 'f', decimals)
        .arg(v.val[1], 0, 'f', decimals)
        .arg(v.val[2], 0, 'f', decimals);
}

} // namespace

ColorReductionBase::ColorReductionBase(QObject* parent)
    : ResultBase(parent)
{
}

void ColorReductionBase::drawImg(ObjectBase* pResult)
{
    FUNCTION_TRACE;
    QVariantList indexList, stdColorList, imgColorList, abberList;
    if (summaryLists(pResult, indexList, stdColorList, imgColorList, abberList))
        emit showSumary(indexList, stdColorList, imgColorList, abberList);
}

bool ColorReductionBase::summaryLists(ObjectBase* pResult, QVariantList& indexList, QVariantList& stdColorList,
                                      QVariantList& imgColorList, QVariantList& abberList)
{
    // The cast also gives null for a null PRESULT, so both cases end in the same refusal.
    auto* record = dynamic_cast<Color24Output*>(pResult);
    if (!record) {
        logBoth(LOG_ERROR, QStringLiteral("colour summary: no colour record"));
        return false;
    }
    int n = 0;
    for (int r = 0; r < record->rows; ++r) {
        for (int c = 0; c < record->cols; ++c) {
            // Counts across rows: with 6 columns, row 1, column 2 becomes patch 9. Entries are
            // appended, so the caller must pass empty lists.
            ++n;
            indexList.append(n);
            stdColorList.append(colourText(record->sbgr, r, c, 0));
            imgColorList.append(colourText(record->dbgr, r, c, 0));
            // Errors keep two decimals, colours none.
            abberList.append(colourText(record->errLab, r, c, 2));
        }
    }
    return true;
}
