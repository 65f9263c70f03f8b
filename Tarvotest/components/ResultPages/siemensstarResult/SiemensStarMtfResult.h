#pragma once
// Result page of a Siemens-star measurement: one MTF curve per segment (the
// first eight are drawn) and, per segment, the frequencies where the curve
// falls to 50 %, 20 % and 10 %, as absolute levels and relative to the
// segment's own peak.
#include "ResultPages/ResultBase.h"
#include "StatusCodes.h"

#include <QVariantList>

#include <vector>

class SiemensStarOutput;
class SiemensStarSetting;

class SiemensStarMtfResult : public ResultBase
{
    Q_OBJECT
public:
    explicit SiemensStarMtfResult(QObject* parent = nullptr);

    // Curves of at most the first eight segments and the range
    // [0, last frequency, 0, 1.2]; negative when the record does not match
    // its setting (nothing is sent then).
    TARVORETURN drawChart();
    // The six readings of every segment of the setting: MTF50, MTF50P,
    // MTF20, MTF20P, MTF10, MTF10P (-1 for a level not crossed).
    TARVORETURN calcMtfMetric();

    // Frequency where CURVE first falls below LEVEL, interpolated between the
    // last value above the level and the first value below it; -1 when the
    // curve has no value above the level before it falls, or never falls.
    static float levelCrossing(const std::vector<float>& curve, const std::vector<float>& freq, float level);

public slots:
    void dealData() override;

private:
    // The record and the setting both steps need: 0, or the failure logged.
    TARVORETURN recordAndSetting(SiemensStarOutput*& record, SiemensStarSetting*& setting) const;

signals:
    void sendChartData(QVariantList points, QVariantList angleList, QVariantList range);
    void sendMtfData(QVariantList mtfData, QVariantList angleList);
};
