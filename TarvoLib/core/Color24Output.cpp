/*
 * Holds the results of a colour run in three tables that follow the library-wide chart size. The
 * constructor and each create call go through fitTables, which reallocates only on a size change.
 * The handed-out pointers stay owned by the record.
 */
#include "Color24Output.h"

#include "ColorChartState.h"
#include "ScalarGrid.h"

#include <QDebug>
#include <opencv2/core/core_c.h>

Color24Output::Color24Output(QObject* parent)
    : ObjectBase(parent)
{
    m_method = METHOD_COLOR24;
    fitTables();
    pChecker = new SColorChecker();
}

Color24Output::~Color24Output()
{
    freeScalarGrid(&dbgr, m_dbgrRows);
    freeScalarGrid(&sbgr, m_sbgrRows);
    freeScalarGrid(&errLab, m_errLabRows);
    // The matrices are released first, while the checker still holds their pointers.
    if (pChecker) {
        if (pChecker->values)
            cvReleaseMat(&pChecker->values);
        if (pChecker->points)
            cvReleaseMat(&pChecker->points);
        delete pChecker;
        pChecker = nullptr;
    }
    // Cleared as well, so that none still points to a table just freed.
    colorchecker_dbgr = nullptr;
    colorchecker_sbgr = nullptr;
    colorchecker_diflab = nullptr;
    qDebug() << "In Color24Output::~Color24Output";
    qDebug() << "~Color24Output";
}

void Color24Output::fitTable(CvScalar**& table, int& allocRows, int& allocCols)
{
    // A negative chart size counts as 0.
    const int r = MACBETH_HEIGHT > 0 ? MACBETH_HEIGHT : 0;
    const int c = MACBETH_WIDTH > 0 ? MACBETH_WIDTH : 0;
    if (table && allocRows == r && allocCols == c)
        return;
    // Must use the old row count, before it is overwritten: going from 4 to 6 rows, 4 are freed.
    freeScalarGrid(&table, allocRows);
    allocRows = 0;
    allocCols = 0;
    allocScalarGrid(&table, r, c);
    allocRows = r;
    allocCols = c;
}

void Color24Output::fitTables()
{
    fitTable(dbgr, m_dbgrRows, m_dbgrCols);
    fitTable(sbgr, m_sbgrRows, m_sbgrCols);
    fitTable(errLab, m_errLabRows, m_errLabCols);
    // One table's size stands for all three, which were just fitted alike.
    rows = m_dbgrRows;
    cols = m_dbgrCols;
}

// After a chart size change, this call frees all three old tables, so pointers from earlier create
// calls become invalid and must be fetched again.
void Color24Output::createDbgr(CvScalar**& grid, int& r, int& c)
{
    fitTables();
    r = rows;
    c = cols;
    grid = dbgr;
}

void Color24Output::createSbgr(CvScalar**& grid, int& r, int& c)
{
    qDebug() << "In Color24Output::createSbgr MACBETH_WIDTH, MACBETH_HEIGHT = " << MACBETH_WIDTH << MACBETH_HEIGHT;
    fitTables();
    r = rows;
    c = cols;
    grid = sbgr;
}

void Color24Output::createErrLab(CvScalar**& grid)
{
    fitTables();
    grid = errLab;
}

std::vector<float> Color24Output::getSN() const { return SN; }
std::vector<float> Color24Output::getSNR() const { return SNR; }
std::vector<float> Color24Output::getGray() const { return gray; }
void Color24Output::setSN(const std::vector<float>& v) { SN = v; }
void Color24Output::setSNR(const std::vector<float>& v) { SNR = v; }
void Color24Output::setGray(const std::vector<float>& v) { gray = v; }

void Color24Output::setLErr(float v) { lErr = v; }
void Color24Output::setAErr(float v) { aErr = v; }
void Color24Output::setBErr(float v) { bErr = v; }
void Color24Output::setLabErr(float v) { labErr = v; }
void Color24Output::setAbErr(float v) { abErr = v; }
