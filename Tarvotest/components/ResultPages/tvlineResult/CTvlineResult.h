#pragma once
// Result page of a TV-line measurement: the modulation curve over frequency
// with its axis ranges, the eight MTF readings as short texts and the
// limiting resolution, all taken from the TvLineResult record it is given.
#include "ResultPages/ResultBase.h"
#include "StatusCodes.h"

#include <QStringList>
#include <QVariantList>

class CTvlineResult : public ResultBase
{
    Q_OBJECT
public:
    explicit CTvlineResult(QObject* parent = nullptr);

    // The curve (one point per modulation value) and its ranges
    // [0, x maximum, 0, 1]; -2 without a record or with fewer frequencies
    // than modulation values (nothing is sent then).
    TARVORETURN drawCurve();
    // The eight readings in the order mtf10, mtf10P, mtf20, mtf20P, mtf30,
    // mtf30P, mtf50, mtf50P ("-" for one not found), then the resolution.
    TARVORETURN sendMtfMetric();

    // The upper x limit of the curve of N modulation values over FREQ: the
    // frequency two past the curve's end where the list reaches that far,
    // else the one just past it, else the last frequency (0 for none).
    static float curveEnd(const std::vector<float>& freq, size_t n);

public slots:
    void dealData() override;

signals:
    void sendMCurve(QVariantList points, QVariantList names, QVariantList ranges);
    void signalMtfMetric(QStringList szMetric);
    void signalLimitResolution(QString res);
};
