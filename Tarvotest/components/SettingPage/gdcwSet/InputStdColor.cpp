/*
 * Maintains the reference colours in colorstd and builds the five analysis tables from them or
 * from a built-in set. fileRead parses a text file through txtFileRead, which swaps in a new
 * colorstd, and then has setGlobalInitialColor rebuild the other tables from it. These tables
 * share m_rows and m_cols, and m_rows is also the row count given when they are freed, so freeing
 * has to come before a change of size. CSVFileRead works apart from this state and fills just the
 * table and sizes its caller passes. Both readers fill a guarded grid and hand it over after the
 * last check.
 */
#include "InputStdColor.h"
#include "UserFile.h"

#include "CommonFunc.h"
#include "LogBoth.h"
#include "Logger.h"
#include "Notifier.h"
#include "ScalarGrid.h"
#include "StatusCodes.h"
#include "StatusText.h"
#include "TaggedNumberFile.h"

#include <QDebug>
#include <QFile>

#include <memory>

CvScalar** g_pColorSrgb = nullptr;
CvScalar** g_pColorDrgb = nullptr;
CvScalar** g_pColorDifrgb = nullptr;
CvScalar** g_pColorDlab = nullptr;
CvScalar** g_pColorDiflab = nullptr;

int InputStdColor::m_rows = 0;
int InputStdColor::m_cols = 0;
// The size named by the file's header, which can differ from m_rows x m_cols, the size of the grid
// the values were put into.
int InputStdColor::m_filerow = 0;
int InputStdColor::m_filecol = 0;
CvScalar** InputStdColor::colorstd = nullptr;

namespace {

const int kCsvRows = 4;
const int kCsvCols = 6;

// A grid that frees itself unless released, so that a refused read leaves
// no table behind.
struct GridGuard
{
    CvScalar** grid = nullptr;
    int rows = 0;
    GridGuard(int r, int c) : rows(r) { allocScalarGrid(&grid, r, c); }
    ~GridGuard() { freeScalarGrid(&grid, rows); }
    CvScalar** release()
    {
        // Clearing the member leaves the destructor a null grid, so the table handed over is not
        // freed with the guard.
        CvScalar** g = grid;
        grid = nullptr;
        return g;
    }
};

} // namespace

InputStdColor::InputStdColor(QObject* parent)
    : QObject(parent)
{
    FUNCTION_TRACE;
}

InputStdColor::~InputStdColor()
{
    // The operator's reference set and its two reference tables outlive the
    // analysis: a later run and the result pages still read them. Only the
    // work tables go (setGlobalInitialColor rebuilds all five anyway).
    freeScalarGrid(&g_pColorDifrgb, m_rows);
    freeScalarGrid(&g_pColorDlab, m_rows);
    freeScalarGrid(&g_pColorDiflab, m_rows);
}

CvScalar InputStdColor::builtInNeutral()
{
    // Patch 21 of the chart: the exactly neutral grey of the bottom row.
    return g_colorCheckerRef[0][20];
}

CvScalar InputStdColor::cellOf(CvScalar** table, int rows, int cols, int r, int c)
{
    // The row pointer is tested last, after the bounds have shown that r is a valid index.
    if (!table || r < 0 || c < 0 || r >= rows || c >= cols || !table[r])
        return cvScalar(0.0, 0.0, 0.0, 0.0);
    return table[r][c];
}

// Needs m_rows to still be the row count the tables were allocated with, and leaves it unchanged.
void InputStdColor::freeTables()
{
    freeScalarGrid(&colorstd, m_rows);
    freeScalarGrid(&g_pColorSrgb, m_rows);
    freeScalarGrid(&g_pColorDrgb, m_rows);
    freeScalarGrid(&g_pColorDifrgb, m_rows);
    freeScalarGrid(&g_pColorDlab, m_rows);
    freeScalarGrid(&g_pColorDiflab, m_rows);
}

int InputStdColor::setGlobalInitialColor(int mode)
{
    const bool builtIn = mode == 0 || mode == 1;
    if (builtIn) {
        // Must run before m_rows becomes 4, because it frees with the old row count.
        freeTables();
        m_rows = 4;
        m_cols = 6;
        g_iMacbethHeight = 4;
        g_iMacbethWidth = 6;
    } else {
        // Here the size already in m_rows and m_cols is kept, and colorstd is left alone because
        // it is the source of the copies below.
        g_iMacbethHeight = m_rows;
        g_iMacbethWidth = m_cols;
        freeScalarGrid(&g_pColorSrgb, m_rows);
        freeScalarGrid(&g_pColorDrgb, m_rows);
        freeScalarGrid(&g_pColorDifrgb, m_rows);
        freeScalarGrid(&g_pColorDlab, m_rows);
        freeScalarGrid(&g_pColorDiflab, m_rows);
    }
    const int rows = std::max(0, m_rows);
    const int cols = std::max(0, m_cols);
    allocScalarGrid(&g_pColorSrgb, rows, cols);
    allocScalarGrid(&g_pColorDrgb, rows, cols);
    allocScalarGrid(&g_pColorDiflab, rows, cols);
    allocScalarGrid(&g_pColorDifrgb, rows, cols);
    allocScalarGrid(&g_pColorDlab, rows, cols);
    if (builtIn) {
        // One built-in set is a flat run of 24 colours, copied into the 4 x 6 grids.
        const CvScalar* set = g_colorCheckerRef[mode];
        copyScalarGridFromArray(g_pColorSrgb, set, &rows, &cols);
        copyScalarGridFromArray(g_pColorDrgb, set, &rows, &cols);
        allocScalarGrid(&colorstd, rows, cols);
        // colorstd receives the set as well, so a later call with another mode starts from these
        // colours.
        copyScalarGridFromArray(colorstd, set, &rows, &cols);
    } else if (colorstd) {
        copyScalarGrid(g_pColorSrgb, colorstd, &rows, &cols);
        copyScalarGrid(g_pColorDrgb, colorstd, &rows, &cols);
    }
    // The count follows the grid size, 24 for a built-in set, even if there was no colorstd to
    // copy from.
    g_colorPatchCount = rows * cols;
    return g_colorPatchCount;
}

bool InputStdColor::fileRead(QString path)
{
    // A ".bin" path is turned down without a message, unlike the other wrong suffixes below.
    if (path.endsWith(QLatin1String(".bin"), Qt::CaseSensitive))
        return false;
    if (!path.endsWith(QLatin1String(".txt"), Qt::CaseSensitive)) {
        notifyCritical(tr("Error!"), tr("StdColor file path error!"));
        return false;
    }
    int fileRows = 0, fileCols = 0;
    QString why;
    // The current m_rows and m_cols go in as the size of the new table, so a file does not resize
    // the grid: with 4 x 6 set, a 5 x 8 file supplies the first six colours of its first four
    // rows.
    const int code = txtFileRead(path, &colorstd, &fileRows, &fileCols, &m_rows, &m_cols, &why);
    if (code != 0) {
        logBoth(LOG_ERROR, QStringLiteral("InputStdColor::txtFileRead Can't read the file! %1").arg(why));
        notifyCritical(tr("Error!"), tr("Load StdColor file failed!") + QLatin1Char('\n') + why);
        return false;
    }
    m_filerow = fileRows;
    m_filecol = fileCols;
    // Mode 2 stands for neither built-in set, so the reference tables are copied from the colorstd
    // just read.
    setGlobalInitialColor(2);
    return true;
}

int InputStdColor::txtFileRead(QString path, CvScalar*** table, int* fileRows, int* fileCols, int* tableRows,
                               int* tableCols, QString* error)
{
    TaggedNumberFile file;
    // The order of the tags matters: index 1, "data(rgb):", is what the channel swap below tests
    // for.
    const int code = file.read(path, {QStringLiteral("data(bgr):"), QStringLiteral("data(rgb):")}, error);
    if (code != 0)
        return code;
    auto refuse = [&](int line, const QString& what) {
        if (error)
            *error = TaggedNumberFile::lineError(path, line, what);
        return TARVO_ERROR_INVALID_PARAM;
    };
    // Checked line by line so that a colour cannot be split over two lines, even if the total
    // would divide by three.
    for (int i = 0; i < file.valuesPerLine.size(); ++i)
        if (file.valuesPerLine[i] % 3 != 0)
            return refuse(file.dataLines[i], tr("every colour needs three values; the line holds %1.")
                                                 .arg(file.valuesPerLine[i]));
    const int cells = file.values.size() / 3;
    // Too few colours are refused, while surplus ones are accepted.
    if (cells < qint64(file.rows) * file.cols)
        return refuse(file.lineOfValue.isEmpty() ? file.lineCount : file.lineOfValue.last(),
                      tr("the header names %1 x %2 colours, the file holds %3.")
                          .arg(file.rows).arg(file.cols).arg(cells));

    const int rows = tableRows ? std::max(0, *tableRows) : 0;
    const int cols = tableCols ? std::max(0, *tableCols) : 0;
    GridGuard fresh(rows, cols);
    for (int k = 0; k < file.values.size(); ++k) {
        // The position follows the file's own width, not the table's. With 6 columns, value 20 is
        // the third number of colour 6, so it lands in row 1, column 0; its channel is 2 under the
        // bgr tag and 0 under the rgb tag.
        const qint64 r = k / (3 * qint64(file.cols));
        const qint64 c = (k / 3) % file.cols;
        const int ch = file.tagOfValue[k] == 1 ? 2 - k % 3 : k % 3;
        if (r < rows && c < cols)
            fresh.grid[size_t(r)][size_t(c)].val[ch] = double(file.values[k]);
    }
    if (table) {
        // The old table is freed with the row count given for the new one, so *tableRows must
        // match the table passed in.
        freeScalarGrid(table, rows);
        *table = fresh.release();
    }
    if (fileRows)
        *fileRows = file.rows;
    if (fileCols)
        *fileCols = file.cols;
    return 0;
}

int InputStdColor::CSVFileRead(QString path, CvScalar*** table, int* rows, int* cols, int oldRows, QString* error)
{
    auto fail = [&](int code, const QString& why) {
        if (error)
            *error = why;
        logBoth(LOG_ERROR, why);
        return code;
    };
    // The path's type is looked at before anything opens it: a FIFO or a
    // device is named, never waited on.
    const UserFileRefusal refusal = userFileRefusal(path, kMaxTextFileBytes);
    if (refusal == UserFileRefusal::Missing || refusal == UserFileRefusal::NoName)
        return fail(TARVO_ERROR_DENSITY_FILE_MISSING, userFileRefusalText(path, refusal));
    if (refusal != UserFileRefusal::None)
        return fail(TARVO_ERROR_FILE_OPEN, userFileRefusalText(path, refusal));
    QByteArray bytes;
    QString refused;
    if (!readUserFile(path, kMaxTextFileBytes, &bytes, &refused)) {
        logBoth(LOG_ERROR, refused);
        // The path is examined once more for a specific reason; the general open error is used
        // when that finds none.
        const QString problem = userFileProblem(path, kMaxTextFileBytes);
        return fail(TARVO_ERROR_FILE_OPEN, problem.isEmpty() ? path + QStringLiteral(": ") + errorText(TARVO_ERROR_FILE_OPEN)
                                                             : problem);
    }

    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // Blank lines at the end are dropped so they don't count as patches. One between patches is
    // still refused below, as a line holding 0 values.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return fail(TARVO_ERROR_INVALID_PARAM, TaggedNumberFile::emptyFileReason(path));
    for (int i = 0; i < lines.size(); ++i)
        if (TaggedNumberFile::hasNonText(lines[i]))
            return fail(TARVO_ERROR_INVALID_PARAM, TaggedNumberFile::lineError(path, i + 1, TaggedNumberFile::nonTextReason()));

    // Line 1: "rows:R,cols:C".
    int hdrRows = 0, hdrCols = 0;
    const QString& head = lines[0];
    if (head.contains(QLatin1String("rows:")) && head.contains(QLatin1String("cols:"))) {
        const QStringList f = head.split(QLatin1Char(','));
        // Takes the number after the colon, and gives 0 for a missing or unreadable one, which the
        // check below refuses.
        auto after = [](const QString& field) {
            const QString t = field.trimmed();
            const int colon = t.indexOf(QLatin1Char(':'));
            bool ok = false;
            const int v = colon < 0 ? 0 : t.mid(colon + 1).trimmed().toInt(&ok);
            return ok ? v : 0;
        };
        if (f.size() >= 2) {
            // Fields count by position: "rows:4,cols:6" gives 4 and 6, so rows must come first.
            hdrRows = after(f[0]);
            hdrCols = after(f[1]);
        }
    }
    if (hdrRows < 1 || hdrCols < 1)
        return fail(TARVO_ERROR_INVALID_PARAM,
                    TaggedNumberFile::lineError(path, 1, tr("the header \"rows:R,cols:C\" is missing or names 0.")));
    // Without this exact mark the values are taken as B, G, R.
    const bool rgb = lines.size() > 1 && lines[1].contains(QLatin1String("data(RGB):"));

    GridGuard fresh(kCsvRows, kCsvCols);
    int patches = 0;
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(QLatin1Char(','));
        // Fields after the third are ignored.
        if (f.size() < 3)
            return fail(TARVO_ERROR_INVALID_PARAM,
                        TaggedNumberFile::lineError(path, i + 1, tr("a patch needs three values; the line holds %1.")
                                                                     .arg(lines[i].trimmed().isEmpty() ? 0 : f.size())));
        float v[3];
        for (int k = 0; k < 3; ++k)
            if (!TaggedNumberFile::parseNumber(f[k].trimmed(), &v[k]))
                return fail(TARVO_ERROR_INVALID_PARAM,
                            TaggedNumberFile::lineError(path, i + 1, TaggedNumberFile::noNumberReason(f[k].trimmed())));
        // Surplus patches are still parsed and counted, so a malformed one refuses the file even
        // though it would not be stored. Patch index 7 goes to row 1, column 1.
        const int k = patches++;
        if (k >= kCsvRows * kCsvCols)
            continue;   // beyond the 24 cells of the table
        CvScalar& cell = fresh.grid[k / kCsvCols][k % kCsvCols];
        for (int j = 0; j < 3; ++j)
            cell.val[rgb ? 2 - j : j] = double(v[j]);
    }
    // The 64-bit product keeps a huge header from overflowing int. Coming before the size limit,
    // this check answers first: a 5 x 8 header over 10 patches is reported as short, over 40 as
    // too large.
    if (qint64(hdrRows) * hdrCols > patches)
        return fail(TARVO_ERROR_INVALID_PARAM,
                    TaggedNumberFile::lineError(path, lines.size(), tr("the header names %1 x %2 patches, the file holds %3.")
                                                                       .arg(hdrRows).arg(hdrCols).arg(patches)));
    if (hdrRows > kCsvRows || hdrCols > kCsvCols)
        return fail(TARVO_ERROR_INVALID_PARAM,
                    TaggedNumberFile::lineError(path, 1, tr("a chart of more than %1 x %2 patches cannot be read from a CSV file.")
                                                             .arg(kCsvRows).arg(kCsvCols)));
    if (table) {
        freeScalarGrid(table, oldRows);
        *table = fresh.release();
    }
    // This is the header's size; the table handed over has 4 x 6 cells even when the header names
    // fewer.
    if (rows)
        *rows = hdrRows;
    if (cols)
        *cols = hdrCols;
    return 0;
}
