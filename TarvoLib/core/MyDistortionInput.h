#pragma once
// Distortion record kept with the record set; no algorithm uses it. The
// constructor leaves the kind at -1.
#include "ObjectBase.h"

#include <vector>

class MyDistortionInput : public ObjectBase
{
    Q_OBJECT
public:
    explicit MyDistortionInput(QObject* parent = nullptr);
    ~MyDistortionInput() override;

    std::vector<cv::Point> crosses() const;
    void setCrosses(const std::vector<cv::Point>& c);

    std::vector<cv::Point> m_crosses;
};
