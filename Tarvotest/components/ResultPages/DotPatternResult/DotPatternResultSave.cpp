/*
 * Writes two tables from one pass over the record's dots, so a dot has the same row in both. Only
 * saveTableArea produces output; it takes the record from m_pSubResult and reports a wrong type as
 * an invalid parameter.
 */
#include "DotPatternResultSave.h"

#include "DotPatternOutput.h"
#include "LogBoth.h"
#include "Logger.h"

DotPatternResultSave::DotPatternResultSave(QString path, ResultInterface* pResultInterface, ObjectBase* pSubResult)
    : ResultSaveBase2(path, pResultInterface, pSubResult)
{
}

DotPatternResultSave::~DotPatternResultSave() = default;

// These four areas succeed without writing anything; returning an error would report a failure
// where there is simply no content.
TARVORETURN DotPatternResultSave::saveSpareArea1() { return TARVO_OK; }
TARVORETURN DotPatternResultSave::saveSummaryArea() { return TARVO_OK; }
TARVORETURN DotPatternResultSave::saveSpareArea2() { return TARVO_OK; }
TARVORETURN DotPatternResultSave::saveExtraArea() { return TARVO_OK; }

TARVORETURN DotPatternResultSave::saveTableArea()
{
    auto* record = qobject_cast<DotPatternOutput*>(m_pSubResult);
    if (!record) {
        logBoth(LOG_ERROR, QStringLiteral("sub result is no dot-pattern result"));
        return TARVO_ERROR_INVALID_PARAM;
    }
    const std::vector<SDotInfo> dots = record->dotVec();
    std::vector<std::vector<float>> radial;
    std::vector<std::vector<float>> centres;
    radial.reserve(dots.size());
    centres.reserve(dots.size());
    for (const SDotInfo& dot : dots) {
        // The index order 0, 1, 2 must match the Red, Green, Blue headers below.
        radial.push_back({dot.channelRadius[0], dot.channelRadius[1], dot.channelRadius[2]});
        centres.push_back({float(dot.channelCenter[1].x), float(dot.channelCenter[1].y)});
    }
    QString title = QStringLiteral("Radial Distances (radius in pixels)");
    QString text;
    makeTableText(nextTableNumber(), text, {QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")},
                  radial, title);
    // A failed first write returns here, before a number is taken for the second table.
    if (writeText(text) < 0)
        return TARVO_ERROR_FILE_OPEN;
    // The buffer is reused, so the first table's text is removed before the second is made.
    text.clear();
    title = QStringLiteral("Dot Center Coordinates");
    makeTableText(nextTableNumber(), text, {QStringLiteral("x"), QStringLiteral("y")}, centres, title);
    return writeText(text) < 0 ? TARVO_ERROR_FILE_OPEN : TARVO_OK;
}
