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

    // The four quality texts for UNITTYPE (0 f-stops, 1 dB); empty when the
    // record, its four qualities, the setting or its densities are missing.
    QStringList qualityTexts(int unitType) const;

signals:
    void updateData(int index, QVariantList points, QVariantList names, QVariantList range);
    void updateQuality(QVariantList quality);
    void showSensity(float ssat, float ssos);

public slots:
    void createChart();
    void showQuality(int unitType);

private:
    void sendDensityResponse();
    void sendSceneNoise();
    void sendPixelSnr();
    void sendSensity();
};
