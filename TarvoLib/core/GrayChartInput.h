#pragma once
// Input of the grey chart (kind 5). The constructor leaves the kind at -1:
// callers set m_method = METHOD_GRAYCHART themselves. The density array
// (rows x cols floats) belongs to the caller.
#include "ObjectBase.h"

#include <QList>
#include <QString>
#include <QVariant>

class GrayChartInput : public ObjectBase
{
    Q_OBJECT
public:
    explicit GrayChartInput(QObject* parent = nullptr);
    ~GrayChartInput() override;

    QString imgPath;               // path of the photograph; the run loads it
    QList<QVariant> roiList;       // ROI entries of the manual capture
    int autoManualType = 0;        // 1: take the ROIs from roiList
    float* density = nullptr;      // reference densities, rows x cols (not owned)
    float gamma = 2.2f;            // chart setting's gamma; not read by the run
    int rows = 0;                  // chart rows
    int cols = 0;                  // patches per row
    int picType = -1;              // 1 grey chart, 0 grey row of the colour chart
    float incidentLux = 0.0f;      // illuminance on the chart, lux
    float aperture = 0.0f;         // f-number
    float shotTime = 0.0f;         // exposure time
    int ifCalFlare = 0;            // 1: compute the veiling flare (one more ROI entry)
    void* reservedPtr = nullptr;   // not read by the run
    int reservedInt = 0;           // not read by the run

    void setSentity(float lux, float apertureValue, float time);
    void getSensity(float& lux, float& apertureValue, float& time) const;
};
