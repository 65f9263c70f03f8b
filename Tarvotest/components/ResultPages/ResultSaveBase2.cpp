/*
 * Builds one CSV file by passing the text of the composers in ResultSaveInterface to writeText of
 * ResultSaveBase. doSave writes the header and Exif blocks itself and calls the derived class for
 * the areas between and after them. saveTable and saveZoneTable append TABLE blocks to the same
 * file and share one counter. A failing step ends doSave before the commit.
 */
#include "ResultSaveBase2.h"

#include "LogBoth.h"
#include "Logger.h"
#include "ObjectBase.h"
#include "ResultInterface.h"

#include <QDebug>

namespace {

// A failed area or composer: "hr = " with the value, the assertion line, and
// the value handed back.
TARVORETURN failed(TARVORETURN hr)
{
    qDebug() << "hr = " << hr;
    ASSERT(hr >= 0);
    return hr;
}

} // namespace

ResultSaveBase2::ResultSaveBase2(QString path, ResultInterface* pResultInterface, ObjectBase* pSubResult)
    : ResultSaveBase(path)
    , m_pResultInterface(pResultInterface)
    , m_pSubResult(pSubResult)
{
}

ResultSaveBase2::~ResultSaveBase2() = default;

// Two records are involved: the interface's current one supplies the chart type for the header,
// while m_pSubResult is the one this file is about and is only checked for presence here.
TARVORETURN ResultSaveBase2::doSave()
{
    FUNCTION_TRACE;
    if (!m_bOpen) {
        logBoth(LOG_ERROR, QStringLiteral("file not open"));
        return TARVO_ERROR_FILE_OPEN;
    }
    if (!m_pResultInterface) {
        logBoth(LOG_ERROR, QStringLiteral("result interface not set"));
        return TARVO_ERROR_INVALID_PARAM;
    }
    // A record never set, one deleted since, and an object that is no ObjectBase all give null
    // here and end in the same error.
    ObjectBase* record = dynamic_cast<ObjectBase*>(m_pResultInterface->m_result.data());
    if (!record) {
        logBoth(LOG_ERROR, QStringLiteral("result obj not set"));
        return TARVO_ERROR_INVALID_PARAM;
    }
    if (!m_pSubResult) {
        logBoth(LOG_DEBUG, QStringLiteral("sub result obj not set"));
        return TARVO_ERROR_SAVE_RESULT;
    }
    const QString imgPath = m_pResultInterface->imgPath();
    Logger::instance()->logToConsole(LOG_DEBUG, "image path: %s", imgPath.toUtf8().constData());

    QString text;
    makeHeaderText(text, imgPath, chartTypeName(record->m_method));
    if (writeText(text) < 0)
        return failed(TARVO_ERROR_FILE_OPEN);
    TARVORETURN hr = saveTableArea();
    if (hr < 0)
        return failed(hr);
    hr = saveSummaryArea();
    if (hr < 0)
        return failed(hr);
    // makeExifText clears the text first, so the header block still held in it is not written
    // twice.
    makeExifText(text, imgPath);
    if (writeText(text) < 0)
        return failed(TARVO_ERROR_FILE_OPEN);
    hr = saveExtraArea();
    if (hr < 0)
        return failed(hr);
    // The commit must stay last: an earlier return leaves the file open, and the base destructor
    // then discards it.
    if (commitFile() < 0)
        return failed(TARVO_ERROR_FILE_OPEN);
    return hr;
}

TARVORETURN ResultSaveBase2::saveTable(QString* names, int n, cv::Mat& data)
{
    // Four names need at least three columns. The table number is drawn only after these checks,
    // so a rejected table leaves no gap in the numbering.
    if (!names || n < 1 || data.empty() || data.type() != CV_32FC1 || data.cols < n - 1) {
        Logger::instance()->logToConsole(LOG_ERROR, "table data not right: %d names, %d x %d matrix", n, data.rows,
                                         data.cols);
        Logger::instance()->logToFile(LOG_ERROR, "table data not right");
        return TARVO_ERROR_INVALID_PARAM;
    }
    QString title;
    QString text;
    const TARVORETURN hr = makeTableText(nextTableNumber(), text, convertToStrVec(names, n), convertToVec(data, n - 1),
                                         title);
    if (hr < 0)
        return failed(hr);
    if (writeText(text) < 0)
        return TARVO_ERROR_FILE_OPEN;
    return hr;
}

TARVORETURN ResultSaveBase2::saveZoneTable(QString* names, int n, const cv::Mat& data)
{
    // Type and width are checked only when there are rows, so an empty matrix passes and still
    // gives a table.
    if (!names || n < 1 || (data.rows > 0 && (data.type() != CV_32FC1 || data.cols < n - 1))) {
        Logger::instance()->logToConsole(LOG_ERROR, "table data not right: %d names, %d x %d matrix", n, data.rows,
                                         data.cols);
        Logger::instance()->logToFile(LOG_ERROR, "table data not right");
        return TARVO_ERROR_INVALID_PARAM;
    }
    std::vector<std::vector<float>> rows;
    for (int r = 0; r < data.rows; ++r) {
        // The row index fills the first column, so three names use two matrix columns: row 1
        // holding 0.5 and 20 is written as 1.00,0.5000,20.00,, by tableRowText.
        std::vector<float> row{float(r)};
        for (int c = 0; c < n - 1; ++c)
            row.push_back(data.at<float>(r, c));
        rows.push_back(std::move(row));
    }
    QString title;
    QString text;
    const TARVORETURN hr = makeTableText(nextTableNumber(), text, convertToStrVec(names, n), rows, title);
    if (hr < 0)
        return failed(hr);
    return writeText(text) < 0 ? TARVO_ERROR_FILE_OPEN : hr;
}
