#pragma once
// The dynamic-range window of a grey-step result (QML type "DrFigure2"):
// density response, scene-referenced noise and pixel SNR charts, the
// dynamic range at the four quality levels in f-stops or decibels, and the
// two ISO sensitivities.
#include "ResultPages/ResultBase.h"

#include <QStringList>
#include <QVariantList>

class DrFigure2 : public ResultBase
{
    Q_OBJECT
public:
    explicit DrFigure2(QObject* parent = nullptr);

    // The four quality texts for UNITTYPE (0 f-stops, 1 dB): a measured
    // density in the unit with 2 decimals; ">=" and the darkest patch's
    // density with 1 decimal for a chart whose ratio never falls to the
    // level (0 in the record); "-" for a figure that was not computed (-1).
    // Empty when the record or its four qualities are missing.
    QStringList qualityTexts(int unitType) const;

signals:
    void updateData(int index, QVariantList points, QVariantList names, QVariantList range);
    void updateQuality(QVariantList quality);
    void showSensity(float ssat, float ssos);

public slots:
    void createChart();
    void showQuality(int unitType);

private:
    // The largest density of the record's zones (of the setting's reference
    // densities when the record has no zone table); -1 without either.
    float darkestDensity() const;
    void sendDensityResponse();
    void sendSceneNoise();
    void sendPixelSnr();
    void sendSensity();
};
