#pragma once
// MTF page of one slanted-edge result: the MTF curves of R, G, B and Y
// against spatial frequency with a marker at the Nyquist frequency, the
// MTF30 / MTF50 / MTF30P / MTF50P / Nyquist figures of each channel, and where
// the edge lies. Every frequency is shown in the page's unit (FreqUnits.h).
#include "MtfResult.h"
#include "ResultPages/ResultBase.h"

#include <QVariantList>
#include <QtCharts/QXYSeries>
#include <QVector>

#include <memory>

class Roi;

class MtfCurve : public ResultBase
{
    Q_OBJECT
    Q_PROPERTY(QVariantList mtf50 READ mtf50 WRITE setMtf50 NOTIFY mtf50Changed)
    Q_PROPERTY(QVariantList mtf30 READ mtf30 WRITE setMtf30 NOTIFY mtf30Changed)
    Q_PROPERTY(QVariantList mtf50P READ mtf50P WRITE setMtf50P NOTIFY mtf50PChanged)
    Q_PROPERTY(QVariantList mtf30P READ mtf30P WRITE setMtf30P NOTIFY mtf30PChanged)
    Q_PROPERTY(QVariantList nqmtf READ nqmtf WRITE setNqmtf NOTIFY nqmtfChanged)
    Q_PROPERTY(QVariantList range READ range WRITE setRange NOTIFY rangeChanged)
    Q_PROPERTY(int unit READ unit WRITE setUnit NOTIFY unitChanged)

public:
    explicit MtfCurve(QObject* parent = nullptr);
    ~MtfCurve() override;

    // The record's figures per channel, frequencies in the current unit.
    QVariantList mtf50();
    QVariantList mtf30();
    QVariantList mtf50P();
    QVariantList mtf30P();
    QVariantList nqmtf();
    QVariantList range() const { return m_range; }
    int unit() const { return m_unit; }

    // Writes FREQ (cycles per pixel) in UNIT to OUT; writes nothing without a
    // record or a setting, for an unknown unit or when the pixel size does
    // not allow the unit.
    void convertFreq(float freq, int unit, float* out);

public slots:
    void setMtf50(QVariantList v) { m_mtf50 = v; }
    void setMtf30(QVariantList v) { m_mtf30 = v; }
    void setMtf30P(QVariantList v) { m_mtf30P = v; }
    void setMtf50P(QVariantList v) { m_mtf50P = v; }
    void setNqmtf(QVariantList nymtf) { m_nqmtf = nymtf; }
    void addSeries(QtCharts::QXYSeries* pSeries);
    void clearSeries();
    // Rebuilds the curves and sends the ROI, the picture size and the angle.
    void update();
    void setRange(QVariantList v) { m_range = v; }
    void setUnit(int unit);

signals:
    void imgReady();
    void mtf50Changed();
    void mtf30Changed();
    void mtf50PChanged();
    void mtf30PChanged();
    void nqmtfChanged();
    void rangeChanged();
    void updateData(QVariantList points, QVariantList names, QVariantList range);
    void sendRoi(QObject* pRoi);
    void sendImgSize(int width, int height);
    void sendDegress(float degress);
    void unitChanged();

private:
    MtfResult* record() const;
    // STORE rebuilt from the record's FIELD, frequencies in the current unit
    // when CONVERT is set; empty without a record.
    QVariantList figures(QVariantList& store, QVector<float> MtfResult::*field, bool convert);

    QVector<QtCharts::QXYSeries*> m_series;
    QVariantList m_mtf50;
    QVariantList m_mtf30;
    QVariantList m_mtf50P;
    QVariantList m_mtf30P;
    QVariantList m_nqmtf;
    QVariantList m_range;
    int m_unit = 0;
    std::unique_ptr<Roi> m_roi;   // the ROI last sent to the page
};
