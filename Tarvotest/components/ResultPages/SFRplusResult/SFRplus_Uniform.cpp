/*
 * Turns the uniformity grid and its rectangles into horizontal and vertical profiles and sends
 * them in one signal. drawCharts takes values from uniformAvg and positions from vReserve at the
 * same [r][c], so it compares their shapes before it indexes either. Value lists and position
 * lists receive their lines in the same order, so entry i of one belongs to entry i of the other.
 */
#include "SFRplus_Uniform.h"

#include "LogBoth.h"
#include "Logger.h"
#include "SFRplusOutput.h"

#include <QJsonArray>

namespace {

QJsonArray components(const cv::Scalar& v)
{
    return QJsonArray{v[0], v[1], v[2], v[3]};
}

} // namespace

SFRplus_Uniform::SFRplus_Uniform(QObject* parent)
    : ResultBase(parent)
{
}

// One test per index keeps the result ascending and free of duplicates: 5 gives 0, 2, 4; 2 gives
// 0, 1, because 2 / 2 and 2 - 1 are the same line; 0 gives an empty list.
std::vector<int> SFRplus_Uniform::chosen(int n)
{
    std::vector<int> out;
    for (int r = 0; r < n; ++r)
        if (r == 0 || r == n / 2 || r == n - 1)
            out.push_back(r);
    return out;
}

void SFRplus_Uniform::drawCharts()
{
    FUNCTION_TRACE;
    auto* record = dynamic_cast<SFRplusOutput*>(m_result);
    if (!record) {
        logBoth(LOG_ERROR, QStringLiteral("result obj not set"));
        return;
    }
    const auto& grid = record->uniformAvg;
    const auto& rects = record->vReserve;
    const int rows = int(grid.size());
    const int cols = rows > 0 ? int(grid[0].size()) : 0;
    Logger::instance()->logToConsole(LOG_DEBUG, "uniform space: row-%d,col-%d", rows, cols);
    Logger::instance()->logToFile(LOG_DEBUG, "uniform space: row-%d,col-%d", rows, cols);
    const int w = record->srcImg ? record->srcImg->cols : 0;
    const int h = record->srcImg ? record->srcImg->rows : 0;
    // Every row must hold C values and C rectangles, and the picture must
    // have a size: a grid that does not is not drawn.
    bool whole = w > 0 && h > 0 && int(rects.size()) == rows;
    for (int r = 0; whole && r < rows; ++r)
        whole = int(grid[r].size()) == cols && int(rects[r].size()) == cols;
    QVariantList hUniform, vUniform, hX, vX;
    // An empty grid is no error: it falls through, the loops do nothing, and the four lists go out
    // empty.
    if (!whole && rows > 0) {
        logBoth(LOG_ERROR, QStringLiteral("uniformity grid and its rectangles do not match"));
        emit sendData(hUniform, vUniform, hX, vX);
        return;
    }
    for (int r : chosen(rows)) {
        QVariantList values, positions;
        for (int c = 0; c < cols; ++c) {
            values.append(QVariant(components(grid[r][c]).toVariantList()));
            const cv::Rect& rc = rects[r][c];
            // The patch centre as a fraction of the picture width, with the half width in whole
            // pixels: x 100, width 51 and w 1000 give 125 / 1000 = 0.125.
            positions.append(float(double(rc.x + rc.width / 2) / w));
        }
        // Wrapping the list in a QVariant keeps it as one element; appending the bare list would
        // splice in its values and lose the line boundaries.
        hUniform.append(QVariant(values));
        hX.append(QVariant(positions));
    }
    for (int c : chosen(cols)) {
        QVariantList values, positions;
        for (int r = 0; r < rows; ++r) {
            values.append(QVariant(components(grid[r][c]).toVariantList()));
            const cv::Rect& rc = rects[r][c];
            positions.append(float(double(rc.y + rc.height / 2) / h));
        }
        vUniform.append(QVariant(values));
        vX.append(QVariant(positions));
    }
    emit sendData(hUniform, vUniform, hX, vX);
}
