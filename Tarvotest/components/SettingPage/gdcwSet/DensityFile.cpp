/*
 * Keeps the process-wide density list and converts it to and from the text format. The two
 * functions for whole files check the suffix and work on the globals, while readDensityText and
 * writeDensityText parse and format what their arguments name. A read goes into a local list
 * first, so a refused file leaves the densities in use untouched. A write takes its list and size
 * from the three g_pDenWrite and g_iDenWrite slots, which must be filled beforehand. The grey
 * tables come from stored halves that are mirrored on request.
 */
#include "DensityFile.h"

#include "LogBoth.h"
#include "Logger.h"
#include "SafeSave.h"
#include "StatusCodes.h"
#include "TaggedNumberFile.h"

#include <QCoreApplication>

QVector<float> g_vecDensity;
// No function here sets this layout pair; a successful read reports its size in g_iDenFileRows and
// g_iDenFileCols instead.
int g_iDenRows = 0;
int g_iDenCols = 0;
int g_iDenReadErr = 0;
QString g_szDenReadErrText;
int g_iDenFileRows = 0;
int g_iDenFileCols = 0;
// Borrowed, not owned: writeDensityFile drops the pointer without deleting the vector.
QVector<float>* g_pDenWriteValues = nullptr;
int g_iDenWriteRows = 0;
int g_iDenWriteCols = 0;

namespace {

const char* const kCtx = "DensityFile";

bool endsWithTxt(const QString& path)
{
    return path.endsWith(QLatin1String(".txt"), Qt::CaseSensitive);
}

// Stored values of the grey tables 1-5 (table 0 is computed).
const QVector<float>& storedTable(int choice)
{
    // The empty entry 0 lets the choice serve directly as index. Callers must have limited it to
    // 0-5; being static, the tables outlive the returned reference.
    static const QVector<float> tables[6] = {
        {},
        {0.15f, 0.26f, 0.37f, 0.51f, 0.67f, 0.85f, 1.09f, 1.40f, 1.85f},
        {1.70f, 1.34f, 1.08f, 0.88f, 0.70f, 0.56f, 0.44f, 0.34f, 0.22f, 0.13f, 0.05f},
        {2.35f, 1.77f, 1.41f, 1.15f, 0.95f, 0.78f, 0.63f, 0.51f, 0.40f, 0.30f, 0.21f, 0.13f, 0.05f},
        {4.03f, 3.08f, 2.53f, 2.15f, 1.85f, 1.61f, 1.41f, 1.23f, 1.08f, 0.94f,
         0.81f, 0.70f, 0.59f, 0.50f, 0.41f, 0.32f, 0.24f, 0.17f, 0.10f, 0.03f},
        {0.21f, 0.26f, 0.32f, 0.38f, 0.45f, 0.53f, 0.62f, 0.78f, 1.05f, 1.67f},
    };
    return tables[choice];
}

} // namespace

int readDensityText(const QString& path, QVector<float>* values, int* rows, int* cols, QString* error)
{
    g_iDenReadErr = 0;
    g_szDenReadErrText.clear();
    TaggedNumberFile file;
    QString why;
    int code = file.read(path, {QStringLiteral("data(density):")}, &why);
    if (code == 0) {
        const qint64 n = file.values.size();
        const qint64 full = qint64(file.rows) * file.cols;
        // A two-row table may list its first row alone: "rows:2 cols:9" is accepted with 18 values
        // or with 9, and refused with 12.
        const bool half = file.rows == 2 && n == file.cols;
        if (n != full && !half) {
            // The message points at the line of the last value, or at the end of the file when it
            // held no values.
            const int line = file.lineOfValue.isEmpty() ? file.lineCount : file.lineOfValue.last();
            why = TaggedNumberFile::lineError(path, line,
                QCoreApplication::translate(kCtx, "the header names %1 x %2 values, the file holds %3.")
                    .arg(file.rows).arg(file.cols).arg(n));
            code = TARVO_ERROR_INVALID_PARAM;
        }
    }
    if (code != 0) {
        if (code == TARVO_ERROR_DENSITY_FILE_MISSING)
            logBoth(LOG_ERROR, QStringLiteral("Can't open the file !"));
        logBoth(LOG_ERROR, why);
        g_iDenReadErr = code;
        g_szDenReadErrText = why;
        if (error)
            *error = why;
        return code;
    }
    // Values are appended, so a caller who wants this file alone must pass an empty list.
    if (values)
        *values += file.values;
    if (rows)
        *rows = file.rows;
    if (cols)
        *cols = file.cols;
    return 0;
}

int readDensityFile(const QString& path, QString* error)
{
    if (!endsWithTxt(path)) {
        const QString why = QCoreApplication::translate(kCtx, "%1: a density file must end in \".txt\".").arg(path);
        g_iDenReadErr = TARVO_ERROR_INVALID_PARAM;
        g_szDenReadErrText = why;
        if (error)
            *error = why;
        return TARVO_ERROR_INVALID_PARAM;
    }
    QVector<float> values;
    int rows = 0, cols = 0;
    const int code = readDensityText(path, &values, &rows, &cols, error);
    if (code != 0)
        return code;
    g_vecDensity = values;
    g_iDenFileRows = rows;
    g_iDenFileCols = cols;
    return 0;
}

bool writeDensityText(const QString& path, QVector<float>** values, int* rows, int* cols, QString* error)
{
    const QVector<float> none;
    // A missing list counts as empty, but the header still names the requested size.
    const QVector<float>& list = (values && *values) ? **values : none;
    const int r = rows ? *rows : 0;
    const int c = cols ? *cols : 0;
    QByteArray out;
    out += "rows:" + QByteArray::number(r) + "        cols:" + QByteArray::number(c) + "\n";
    out += "data(density):\n";
    int k = 0;
    for (int y = 0; y < r; ++y) {
        // k runs on across rows: five values at 2 x 3 give a line of three and a line of two.
        for (int x = 0; x < c && k < list.size(); ++x, ++k)
            out += QString::number(double(list[k]), 'f', 6).toLatin1() + ';';
        out += '\n';
    }
    QString why;
    if (!saveFileContents(path, out, &why)) {
        logBoth(LOG_ERROR, QStringLiteral("Can't write file !!! %1").arg(why));
        if (error)
            *error = why;
        return false;
    }
    return true;
}

bool writeDensityFile(const QString& path, QString* error)
{
    if (!endsWithTxt(path)) {
        if (error)
            *error = QCoreApplication::translate(kCtx, "%1: a density file must end in \".txt\".").arg(path);
        return false;
    }
    const bool ok = writeDensityText(path, &g_pDenWriteValues, &g_iDenWriteRows, &g_iDenWriteCols, error);
    // The slot is emptied after a failed write too, whereas the suffix refusal above leaves it
    // set.
    g_pDenWriteValues = nullptr;
    return ok;
}

void clearDensity()
{
    g_iDenReadErr = 0;
    g_vecDensity.clear();
}

QVector<float> builtInGreyDensities(int choice)
{
    QVector<float> out;
    if (choice == 0) {
        // Computed as 0.05, 0.15 and so on up to 1.95, and not mirrored.
        for (int k = 0; k < 20; ++k)
            out.push_back(0.05f + 0.10f * float(k));
        return out;
    }
    if (choice < 1 || choice > 5)
        return out;
    const QVector<float>& stored = storedTable(choice);
    out = stored;
    // The last stored value appears twice in the middle: table 1 grows from 9 to 18 values, with
    // 1.85 at indices 8 and 9. Looping over the stored table keeps the growing result out of the
    // bounds.
    for (int i = stored.size() - 1; i >= 0; --i)
        out.push_back(stored[i]);
    return out;
}

int builtInGreyStoredCount(int choice)
{
    // Counts before mirroring, so table 1 gives 9 here but 18 values from builtInGreyDensities.
    if (choice == 0)
        return 20;
    if (choice < 1 || choice > 5)
        return 0;
    return storedTable(choice).size();
}

QVector<float> colourChartDensities()
{
    return {0.05f, 0.23f, 0.44f, 0.70f, 1.05f, 1.50f};
}
