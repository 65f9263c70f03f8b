#pragma once
// Input of the SFRplus chart (kind 10). srcImg is the caller's photograph
// (not owned).
#include "ObjectBase.h"

#include <vector>

class SFRplusInput : public ObjectBase
{
    Q_OBJECT
public:
    explicit SFRplusInput(QObject* parent = nullptr);
    ~SFRplusInput() override;

    cv::Mat* srcImg = nullptr;                            // the photograph (not owned)
    std::vector<float> density;                           // grey circle patch densities
    std::vector<cv::Scalar> stdColors;                    // reference colours
    std::vector<cv::Rect> sfrPatches;                     // SFR edge patches
    std::vector<cv::Rect> colorPatches;                   // colour patches
    std::vector<cv::Rect> grayPatches;                    // grey circle patches
    std::vector<std::vector<cv::Rect>> uniformPatches;    // light uniformity, one list per row
    std::vector<std::vector<cv::Point>> lines;            // the two bar lines
    // Chart geometry for the field-of-view step, from the setting, in the
    // order spaceLen, incidentLux, barHeight, lenChartDis.
    float chartParams[4] = {0.0f, 0.0f, 0.0f, 0.0f};

    std::vector<std::vector<cv::Rect>> getUniformPatches() const;

public slots:
    void setSrcImg(cv::Mat* pSrcImg);
};
