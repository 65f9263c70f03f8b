/*
 * Turns a dynamic-range record into point lists for the OECF and SNR charts. oecfChart and
 * snrChart each call a static series builder and emit only when it returns true. The builders
 * check type and width of the record's tables before reading them, collect the points, and derive
 * the axis ranges from the same values. Nothing is kept in the object between calls, so the charts
 * can be built in either order.
 */
#include "GrayStepBase.h"

#include "DynamicRangeOutput.h"
#include "LogBoth.h"
#include "Logger.h"

#include <QPointF>

#include <algorithm>
#include <vector>

namespace {

const DynamicRangeOutput* greyStepRecord(ObjectBase* pResult)
{
    // A null pointer also casts to null, so a missing record and one of another type take the same
    // logged path.
    auto* record = dynamic_cast<DynamicRangeOutput*>(pResult);
    if (!record)
        logBoth(LOG_ERROR, QStringLiteral("grey-step chart: no dynamic-range record"));
    return record;
}

// at<float> does not verify the element type in release builds, so each table passes here before
// it is read.
bool floatTable(const cv::Mat& m, int cols)
{
    return !m.empty() && m.type() == CV_32FC1 && m.cols >= cols;
}

} // namespace

GrayStepBase::GrayStepBase(QObject* parent)
    : ResultBase(parent)
{
}

void GrayStepBase::oecfChart(ObjectBase* pResult)
{
    FUNCTION_TRACE;
    OecfSeries series;
    // On failure neither signal goes out, not even the gamma value.
    if (!oecfSeries(pResult, series))
        return;
    emit updateData(0, QVariantList{QVariant(series.oecf), QVariant(series.line)},
                    QVariantList{QStringLiteral("oecf"), QStringLiteral("gamma curve")}, series.ranges);
    emit updateGammaVal(series.gamma);
}

bool GrayStepBase::oecfSeries(ObjectBase* pResult, OecfSeries& out)
{
    const DynamicRangeOutput* record = greyStepRecord(pResult);
    if (!record)
        return false;
    // Four columns are needed because the loop reads x from column 2 and y from column 3.
    if (!floatTable(record->zonePixel, 4)) {
        logBoth(LOG_ERROR, QStringLiteral("grey-step chart: the zone table is missing"));
        return false;
    }
    QVariantList oecf;
    std::vector<float> xs;
    std::vector<float> ys;
    for (int r = 0; r < record->zonePixel.rows; ++r) {
        const float x = record->zonePixel.at<float>(r, 2);
        // The negated form also catches NaN, for which both comparisons are false.
        const float y = record->zonePixel.at<float>(r, 3);
        // log10 of a zero level: left out of the series, the ranges and the line.
        if (!(y >= -1000.0f && y <= 1000.0f))
            continue;
        xs.push_back(x);
        ys.push_back(y);
        oecf.append(QPointF(x, y));
    }
    if (xs.empty()) {
        logBoth(LOG_ERROR, QStringLiteral("grey-step chart: no zone has a pixel level"));
        return false;
    }
    const auto [xMin, xMax] = std::minmax_element(xs.begin(), xs.end());
    const auto [yMin, yMax] = std::minmax_element(ys.begin(), ys.end());
    const QVariantList ranges{*xMin, *xMax, *yMin, *yMax};

    // The fitted line across the x extent in twentieths; a zero extent draws
    // no line.
    QVariantList line;
    const float lo = *xMin;
    const float span = *xMax - *xMin;
    // The extent is zero when a single zone remains or all x values are equal; the points are
    // still returned, with an empty line.
    if (span > 0.0f) {
        for (int i = 0; i <= 20; ++i) {
            // Gives 21 points: from -2.0 to 0.0 the step is 0.1. The last point takes the maximum
            // itself, so rounding cannot end the line short of the data or beyond it.
            const float t = i == 20 ? *xMax : lo + span * static_cast<float>(i) / 20.0f;
            line.append(QPointF(t, record->gamma * t + record->gammaOffset));
        }
    }
    // The output is filled only after every check has passed, so a false return leaves the
    // caller's series untouched.
    out.oecf = oecf;
    out.line = line;
    out.ranges = ranges;
    out.gamma = record->gamma;
    return true;
}

void GrayStepBase::snrChart(ObjectBase* pResult)
{
    FUNCTION_TRACE;
    QVariantList points, names, ranges;
    if (snrSeries(pResult, points, names, ranges))
        emit updateData(1, points, names, ranges);
}

bool GrayStepBase::snrSeries(ObjectBase* pResult, QVariantList& points, QVariantList& names, QVariantList& ranges)
{
    const DynamicRangeOutput* record = greyStepRecord(pResult);
    if (!record)
        return false;
    // The SNR table is read up to column 7 (4 + 3), the density table only in column 0.
    if (!floatTable(record->zoneSNR, 8) || !floatTable(record->zoneDensity, 1)) {
        logBoth(LOG_ERROR, QStringLiteral("grey-step chart: the SNR or density table is missing"));
        return false;
    }
    const cv::Mat& snr = record->zoneSNR;
    const cv::Mat& density = record->zoneDensity;
    ASSERT(snr.rows == density.rows);
    // Rows that one of the two tables lacks are never read.
    const int rows = std::min(snr.rows, density.rows);

    // Columns 4 to 7 hold the dB values of the statistics in the order the
    // record keeps them: Y, R, G, B.
    names = QVariantList{QStringLiteral("Y"), QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")};
    // The list belongs to the caller and is appended to below; series left from an earlier call
    // would shift the match with names.
    points.clear();
    std::vector<float> xs;
    std::vector<float> ys;
    for (int k = 0; k < 4; ++k) {
        QVariantList series;
        for (int r = 0; r < rows; ++r) {
            // Density is a negative log10, so its negation serves as log exposure: density 1.5 is
            // drawn at -1.5. The x values repeat for each of the four channels.
            const float x = -density.at<float>(r, 0);
            const float y = snr.at<float>(r, 4 + k);
            series.append(QPointF(x, y));
            xs.push_back(x);
            ys.push_back(y);
        }
        points.append(QVariant(series));
    }
    ASSERT(xs.size() > 2);
    ASSERT(ys.size() > 2);
    if (xs.empty()) {
        logBoth(LOG_ERROR, QStringLiteral("grey-step chart: the SNR table has no zone"));
        return false;
    }
    const float xMin = *std::min_element(xs.begin(), xs.end());
    const auto [yMin, yMax] = std::minmax_element(ys.begin(), ys.end());
    // The upper x end is fixed at density 0 and not taken from the points: densities 0.1 to 2.5
    // give an axis from -2.5 to 0. The y range covers all four channels together.
    ranges = QVariantList{xMin, 0, *yMin, *yMax};
    return true;
}
