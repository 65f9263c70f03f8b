#pragma once
// Input of the grey-step dynamic-range measurement (kind 3). The run sorts
// densityVec (descending) and reorders patchVec with it, in place.
#include "ObjectBase.h"
#include "SDrPatch.h"

#include <vector>

class DynamicRangeInput : public ObjectBase
{
    Q_OBJECT
public:
    explicit DynamicRangeInput(QObject* parent = nullptr);
    ~DynamicRangeInput() override;

    int patches = 0;                  // number of ROIs; not read by the run
    std::vector<float> densityVec;    // one reference density per patch
    std::vector<SDrPatch> patchVec;   // the grey patches
    float incidentLux = 0.0f;         // illuminance on the chart, lux
    float aperture = 0.0f;            // f-number
    float shotTime = 0.0f;            // exposure time, seconds

public slots:
    void setPatches(int patches);
};
