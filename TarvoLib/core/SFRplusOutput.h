#pragma once
// Output of the SFRplus chart (kind 10). subResults lists the sub-records of
// the SFR, grey-step and colour steps; the record owns them and frees them
// with itself. srcImg is not owned.
#include "ObjectBase.h"

#include <vector>

class SFRplusOutput : public ObjectBase
{
    Q_OBJECT
public:
    explicit SFRplusOutput(QObject* parent = nullptr);
    ~SFRplusOutput() override;

    std::vector<ObjectBase*> subResults;
    float err3rd = 0.0f;                              // third-order distortion error
    float k1 = 0.0f;                                  // k1 of the distortion fit
    float k2 = 0.0f;                                  // k2 of the distortion fit
    float smiaTvDistortion = 0.0f;                    // SMIA TV distortion, per cent
    std::vector<float> fieldView;                     // field-of-view values
    std::vector<std::vector<cv::Scalar>> uniformAvg;  // per uniformity patch, per row
    // Spare rows of rectangles, shaped like the input's uniformPatches (one
    // list per patch row, parallel to uniformAvg); empty unless filled.
    std::vector<std::vector<cv::Rect>> vReserve;
    cv::Mat* srcImg = nullptr;                        // not owned

public slots:
    void setSrcImg(cv::Mat* pSrcImg);
};
