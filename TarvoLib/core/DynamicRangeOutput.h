#pragma once
// Output of the grey-step dynamic-range measurement (kind 3). Tables are
// CV_32F with one row per patch. inputDensity points into the input record
// and is valid only while that input lives; this record never frees it.
#include "ObjectBase.h"

#include <QVector>
#include <vector>

class DynamicRangeOutput : public ObjectBase
{
    Q_OBJECT
public:
    explicit DynamicRangeOutput(QObject* parent = nullptr);
    ~DynamicRangeOutput() override;

    cv::Mat zonePixel;                   // n x 4
    cv::Mat zoneDensity;                 // n x 5
    cv::Mat zoneSNR;                     // n x 8
    cv::Mat zoneExtra;                   // n x 4, values not set
    cv::Mat fstopNoise;                  // m x 4
    float gammaOffset = 0.0f;            // intercept of the tone line
    float gamma = 0.0f;                  // slope of the tone line
    QVector<float> drQuality;            // densities at f-stop SNR 1, 2, 4, 10
    std::vector<float>* inputDensity = nullptr;  // not owned
    std::vector<float> vReserve1;
    std::vector<float> vReserve2;
    std::vector<float> vReserve3;
    std::vector<float> vReserve4;
    std::vector<float> vReserve5;
    float sensitivitySat = 0.0f;         // saturation-based ISO sensitivity
    float sensitivitySos = 0.0f;         // standard output sensitivity
};
