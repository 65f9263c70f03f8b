/*
 * Formats one TV-line sub result as text for a result file. The table and summary methods each
 * cast m_pSubResult to TvLineResult, build their whole text in memory and hand it to one writeText
 * call, so a sub result of another type writes nothing. The spare and extra areas add no text of
 * their own.
 */
#include "TvlineResultSave.h"

#include "LogBoth.h"
#include "Logger.h"
#include "TvLineResult.h"

#include <algorithm>

namespace {

// ",label:,value" with six significant digits, "-" for a level not reached.
QString metricPiece(const QString& label, const QVector<float>& metric)
{
    const QString value = metric.isEmpty() ? QStringLiteral("-") : QString::number(double(metric.first()), 'g', 6);
    // Both texts go in with one arg call, so a percent sign in the label is not taken for the
    // second marker.
    return QStringLiteral(",%1:,%2").arg(label, value);
}

} // namespace

TvlineResultSave::TvlineResultSave(QString path, ResultInterface* pResultInterface, ObjectBase* pSubResult)
    : ResultSaveBase2(path, pResultInterface, pSubResult)
{
}

TvlineResultSave::~TvlineResultSave() = default;

TARVORETURN TvlineResultSave::saveSpareArea1()
{
    return TARVO_OK;
}

TARVORETURN TvlineResultSave::saveSpareArea2()
{
    if (m_pResultInterface)
        return TARVO_OK;
    logBoth(LOG_ERROR, QStringLiteral("result interface not set"));
    return TARVO_ERROR_INVALID_PARAM;
}

TARVORETURN TvlineResultSave::saveExtraArea()
{
    return saveSpareArea2();
}

TARVORETURN TvlineResultSave::saveTableArea()
{
    FUNCTION_TRACE;
    auto* record = qobject_cast<TvLineResult*>(m_pSubResult);
    if (!record) {
        logBoth(LOG_ERROR, QStringLiteral("sub result is no TV-line result"));
        return TARVO_ERROR_INVALID_PARAM;
    }
    const std::vector<float> freq = record->getFreq();
    const std::vector<float> moudle = record->getMoudle();
    Logger::instance()->logToConsole(LOG_DEBUG, "mtf length: %d", int(moudle.size()));
    // Expects at least one more frequency than modulation values. The row count takes the smaller
    // size, so 5 frequencies and 4 values give 4 rows.
    ASSERT(moudle.size() < freq.size());
    // A modulation value without its frequency has no place in the table.
    const size_t rowsWithFrequency = std::min(moudle.size(), freq.size());
    std::vector<std::vector<float>> rows;
    rows.reserve(rowsWithFrequency);
    for (size_t i = 0; i < rowsWithFrequency; ++i)
        rows.push_back({float(i + 1), freq[i], moudle[i]});
    QString title;
    QString text;
    makeTableText(nextTableNumber(), text, {QStringLiteral("index"), QStringLiteral("Freq"), QStringLiteral("mtf")},
                  rows, title);
    return writeText(text) < 0 ? TARVO_ERROR_FILE_OPEN : TARVO_OK;
}

TARVORETURN TvlineResultSave::saveSummaryArea()
{
    auto* record = qobject_cast<TvLineResult*>(m_pSubResult);
    if (!record) {
        logBoth(LOG_ERROR, QStringLiteral("sub result is no TV-line result"));
        return TARVO_ERROR_INVALID_PARAM;
    }
    const SMtfResultBase m = record->getMtfMetric();
    // Each plain reading is directly followed by its P reading, since the loop below puts entries
    // pair * 2 and pair * 2 + 1 on one line: pair 1 gives mtf20 and mtf20P. The pointers refer
    // into m, which must outlive them.
    const std::pair<const char*, const QVector<float>*> metrics[] = {
        {"mtf10", &m.mtf10}, {"mtf10P", &m.mtf10P}, {"mtf20", &m.mtf20}, {"mtf20P", &m.mtf20P},
        {"mtf30", &m.mtf30}, {"mtf30P", &m.mtf30P}, {"mtf50", &m.mtf50}, {"mtf50P", &m.mtf50P},
    };
    QString text;
    for (int pair = 0; pair < 4; ++pair) {
        QString line;
        for (int k = 0; k < 2; ++k) {
            const auto& metric = metrics[pair * 2 + k];
            line += metricPiece(QStringLiteral("%1(Cycle/pixel)").arg(QLatin1String(metric.first)), *metric.second);
        }
        // Drops the comma that metricPiece puts before the first label.
        text += line.mid(1) + QLatin1Char('\n');
    }
    text += QStringLiteral("\nTVLine Result,%1\n").arg(record->getResult());
    return writeText(text) < 0 ? TARVO_ERROR_FILE_OPEN : TARVO_OK;
}
