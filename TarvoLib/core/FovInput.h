#pragma once
// Input of the field-of-view measurement (kind 12). Filled directly by the
// program's field-of-view page; no meta-object of its own.
#include "ObjectBase.h"

#include <QString>

class FovInput : public ObjectBase
{
public:
    explicit FovInput(QObject* parent = nullptr);
    ~FovInput() override;

    cv::Rect roi = cv::Rect(0, 0, -1, -1);  // the chart ROI
    int index = 0;                 // ROI index of the page's addRoi
    QString imgPath;               // path of the photograph
    bool externPara = false;       // compute from the typed extents and distance only
    float scaX = 0.0f;             // horizontal extent
    float scaY = 0.0f;             // vertical extent
    float distance = 0.0f;         // camera-to-chart distance, unit of the extents
    float minAngle = 20.0f;        // angle of the angle card
    bool scaAng = false;           // the chart is the angle card
};
