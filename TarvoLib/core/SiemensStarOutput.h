#pragma once
// Output of the Siemens-star measurement (kind 8). Getters return values or
// independent copies.
#include "ObjectBase.h"
#include "SGrayStepResult.h"

#include <vector>

class SiemensStarOutput : public ObjectBase
{
    Q_OBJECT
public:
    explicit SiemensStarOutput(QObject* parent = nullptr);
    ~SiemensStarOutput() override;

    int cycle() const;
    float maxFreq() const;
    std::vector<float> freq() const;
    std::vector<float> angle() const;
    std::vector<std::vector<float>> mtf() const;
    std::vector<int> radius() const;
    SGrayStepResult grayStepRes() const;
    std::vector<std::vector<float>> metric() const;

    void setCycle(int c);
    void setMaxFreq(float f);
    void setFreq(const std::vector<float>& v);
    void setAngle(const std::vector<float>& v);
    void setMtf(const std::vector<std::vector<float>>& v);
    void setRadius(const std::vector<int>& v);
    void setGrayStepRes(const SGrayStepResult& r);
    void setMetric(const std::vector<std::vector<float>>& v);

    int m_cycle = 0;                           // star cycles on a full circle
    float m_maxFreq = 0.0f;                    // highest frequency, cycles/pixel
    std::vector<float> m_freq;                 // frequency per sampled radius
    std::vector<float> m_angle;                // segment angles
    std::vector<std::vector<float>> m_mtf;     // modulation per segment and radius
    std::vector<int> m_radius;                 // sampled radii
    SGrayStepResult m_grayStepRes;             // grey-patch linearisation
    std::vector<std::vector<float>> m_metric;  // per-segment readings
};
