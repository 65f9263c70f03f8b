#pragma once
// Input of the Siemens-star measurement (kind 8). m_image holds the
// photograph; the getters return values or copies.
#include "ObjectBase.h"

#include <vector>

// Star variant by its inner radius: 0 = 0.1 R, 1 = 0.05 R; any other value
// means no inner radius (the fixed underlying type makes every int a value).
enum enSiemensType : int
{
    SIEMENS_INNER_10 = 0,
    SIEMENS_INNER_5 = 1
};

class SiemensStarInput : public ObjectBase
{
    Q_OBJECT
public:
    explicit SiemensStarInput(QObject* parent = nullptr);
    ~SiemensStarInput() override;

    std::vector<cv::Rect> patches() const;
    std::vector<float> density() const;
    int nSegment() const;
    int nRadiusSample() const;
    cv::Rect roi() const;
    enSiemensType siemensType() const;

    void setPatches(const std::vector<cv::Rect>& v);
    void setDensity(const std::vector<float>& v);
    void setNSegment(int n);
    void setNRadiusSample(int n);
    void setRoi(const cv::Rect& r);
    void setSiemensType(const enSiemensType& t);

    std::vector<cv::Rect> m_patches;    // grey patches beside the star
    std::vector<float> m_density;       // densities of those patches
    int m_nSegment = 0;                 // angular segments
    int m_nRadiusSample = 0;            // radii sampled
    cv::Rect m_roi;                     // the star's ROI
    enSiemensType m_siemensType = SIEMENS_INNER_10;
};
