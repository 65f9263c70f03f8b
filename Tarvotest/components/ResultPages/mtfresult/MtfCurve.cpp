/*
 * Prepares the MTF page's curves and figures from the current slanted-edge record. update() pushes
 * curves, Nyquist marker, ROI, picture size and angle by signal, while the figure getters rebuild
 * their lists on every read. Both routes convert through convertFreq in the unit held by m_unit,
 * with the pixel size read from the setting object and the row count from the record.
 */
#include "MtfCurve.h"

#include "FreqUnits.h"
#include "LogBoth.h"
#include "Logger.h"
#include "MtfResult.h"
#include "Roi.h"

#include <QDebug>
#include <QPointF>

#include <algorithm>
#include <cfloat>

MtfCurve::MtfCurve(QObject* parent)
    : ResultBase(parent)
{
}

MtfCurve::~MtfCurve() = default;

MtfResult* MtfCurve::record() const
{
    return dynamic_cast<MtfResult*>(m_result);
}

void MtfCurve::convertFreq(float freq, int unit, float* out)
{
    MtfResult* r = record();
    if (!r) {
        logBoth(LOG_ERROR, QStringLiteral("result object not set"));
        return;
    }
    if (!m_setting) {
        logBoth(LOG_ERROR, QStringLiteral("set object not set"));
        return;
    }
    if (!out)
        return;
    // The return value is dropped: callers load *out with the cycles-per-pixel value first, so a
    // refused conversion shows that value.
    freqInUnit(freq, unit, m_setting->property("spaceLen").toFloat(), m_setting->property("pixelType").toInt(),
               r->m_image.rows, *out);
}

QVariantList MtfCurve::figures(QVariantList& store, QVector<float> MtfResult::*field, bool convert)
{
    // Rebuilding on each read means a list stored through a setter lasts only until its getter is
    // next called.
    store.clear();
    if (MtfResult* r = record()) {
        for (float v : r->*field) {
            float shown = v;
            if (convert)
                convertFreq(v, m_unit, &shown);
            store.append(QVariant(shown));
        }
    }
    return store;
}

QVariantList MtfCurve::mtf50() { return figures(m_mtf50, &MtfResult::mtf50, true); }
QVariantList MtfCurve::mtf30() { return figures(m_mtf30, &MtfResult::mtf30, true); }
QVariantList MtfCurve::mtf50P() { return figures(m_mtf50P, &MtfResult::mtf50P, true); }
QVariantList MtfCurve::mtf30P() { return figures(m_mtf30P, &MtfResult::mtf30P, true); }
// These are MTF values at Nyquist, not frequencies, so they must not pass through the unit
// conversion.
QVariantList MtfCurve::nqmtf() { return figures(m_nqmtf, &MtfResult::nqmtf, false); }

void MtfCurve::addSeries(QtCharts::QXYSeries* pSeries)
{
    m_series.append(pSeries);
}

void MtfCurve::clearSeries()
{
    m_series.clear();
}

void MtfCurve::setUnit(int unit)
{
    // Figures follow the new unit when next read; curves already sent keep the old one until
    // update() runs.
    m_unit = unit;
    emit unitChanged();
}

void MtfCurve::update()
{
    MtfResult* r = record();
    if (!r)
        return;
    float minX = FLT_MAX, minY = FLT_MAX;
    float maxX = FLT_MIN, maxY = FLT_MIN;
    QVariantList points;
    for (const QVector<float>& channel : r->mtfCurve) {
        QVariantList series;
        // The first half of the samples, up to the sampling frequency; a
        // frequency list shorter than the channel ends it.
        const int n = std::min(channel.size() / 2, r->freq.size());
        for (int j = 0; j < n; ++j) {
            float x = r->freq[j];
            convertFreq(r->freq[j], m_unit, &x);
            const float y = channel[j];
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
            series.append(QPointF(x, y));
        }
        points.append(QVariant(series));
    }
    // The Nyquist marker, as high as the luminance MTF at Nyquist.
    float xN = 0.5f;
    // Nyquist is half a cycle per pixel; in LW/PH on 3000 rows the marker stands at 0.5 x 6000 =
    // 3000.
    convertFreq(0.5f, m_unit, &xN);
    // The 0.1 lifts the marker above the curve: a last value of 0.2 gives 0.3, and a record
    // without Nyquist values gives 1.1.
    const float top = (r->nqmtf.isEmpty() ? 1.0f : r->nqmtf.last()) + 0.1f;
    points.append(QVariant(QVariantList{QPointF(xN, 0.0), QPointF(xN, top)}));

    m_range = QVariantList{minX, maxX, minY, maxY};
    qDebug() << "m_axiasRange = " << m_range;
    const QVariantList names{QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B"), QStringLiteral("Y"),
                             QStringLiteral("nqmtf")};
    emit updateData(points, names, m_range);

    // The page only borrows the ROI: this reset deletes the one sent by the previous update(), so
    // receivers must not keep that pointer.
    m_roi.reset(new Roi(r->roi, nullptr));
    emit sendRoi(m_roi.get());
    emit sendImgSize(r->m_image.cols, r->m_image.rows);
    emit sendDegress(r->angle);
}
