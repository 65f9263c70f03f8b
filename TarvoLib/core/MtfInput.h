#pragma once
// Input of the slanted-edge MTF of one ROI (kind 1). m_image holds the ROI
// crop; roi is the edge ROI in the photograph. Callers write the fields.
#include "ObjectBase.h"

class MtfInput : public ObjectBase
{
    Q_OBJECT
public:
    explicit MtfInput(QObject* parent = nullptr);
    ~MtfInput() override;

    int overSample = 0;    // over-sampling factor of the edge profile (analyser: 4)
    bool bFlag = false;    // not read by the run
    float fScale = 0.0f;   // frequency-axis scale (1.0: cycles per pixel); must be > 0
    cv::Rect roi;          // the edge ROI in the photograph
};
