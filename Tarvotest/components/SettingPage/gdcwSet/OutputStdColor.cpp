/*
 * Writes a colour table as text, either in its own shape or reflowed to a custom one. fileWrite
 * compares the two sizes and sets s_bCustom, which txtFileWrite reads to decide how cells are
 * looked up. The table pointer and both sizes must be set before fileWrite, which drops the
 * pointer afterwards without freeing the table.
 */
#include "OutputStdColor.h"

#include "InputStdColor.h"
#include "LogBoth.h"
#include "Logger.h"
#include "SafeSave.h"

CvScalar** OutputStdColor::s_pColor = nullptr;
bool OutputStdColor::s_bCustom = false;
int OutputStdColor::s_iCustomCols = 0;
int OutputStdColor::s_iCustomRows = 0;
int OutputStdColor::m_stdCols = 0;
int OutputStdColor::m_stdRows = 0;

bool OutputStdColor::fileWrite(QString path, QString* error)
{
    if (!path.endsWith(QLatin1String(".txt"), Qt::CaseSensitive)) {
        if (error)
            *error = tr("%1: a colour file must end in \".txt\".").arg(path);
        return false;
    }
    bool ok = false;
    if (m_stdRows == s_iCustomRows && m_stdCols == s_iCustomCols) {
        s_bCustom = false;
        ok = txtFileWrite(path, &s_pColor, &m_stdRows, &m_stdCols, error);
    } else {
        s_bCustom = true;
        ok = txtFileWrite(path, &s_pColor, &s_iCustomRows, &s_iCustomCols, error);
    }
    // Dropped after a failed write too, but not after the suffix refusal above.
    s_pColor = nullptr;
    return ok;
}

bool OutputStdColor::txtFileWrite(QString path, CvScalar*** table, int* rows, int* cols, QString* error)
{
    CvScalar** grid = table ? *table : nullptr;
    const int r = rows ? std::max(0, *rows) : 0;
    const int c = cols ? std::max(0, *cols) : 0;
    QByteArray out;
    out += "rows:" + QByteArray::number(r) + "        cols:" + QByteArray::number(c) + "\n";
    out += "data(BGR):\n";
    for (int y = 0; y < r; ++y) {
        for (int x = 0; x < c; ++x) {
            CvScalar cell;
            if (s_bCustom) {
                // Cells in storage order, laid out c to a line.
                const int i = y * c + x;
                // At least 1, since it divides below. Reflowing 4 x 6 to 3 x 8, row 1, column 2 is
                // cell 10, read from row 1, column 4; cells past the stored table come out as
                // zeros.
                const int sc = std::max(1, m_stdCols);
                cell = InputStdColor::cellOf(grid, m_stdRows, m_stdCols, i / sc, i % sc);
            } else {
                cell = InputStdColor::cellOf(grid, r, c, y, x);
            }
            out += QString::number(cell.val[0], 'g', 6).toLatin1() + ',' + QString::number(cell.val[1], 'g', 6).toLatin1()
                + ',' + QString::number(cell.val[2], 'g', 6).toLatin1() + ';';
        }
        out += '\n';
    }
    QString why;
    if (!saveFileContents(path, out, &why)) {
        logBoth(LOG_ERROR, QStringLiteral("Can't open the filemmmm! %1").arg(why));
        if (error)
            *error = why;
        return false;
    }
    return true;
}
