#pragma once
// Input of the dot-pattern measurement (kind 11). m_image holds the chart
// image; the run reads roi and maxCode only.
#include "ObjectBase.h"

// Dot pattern variant; no run reads it.
enum enDotPatternType
{
    DOTPATTERN_DEFAULT = 0
};

class DotPatternInput : public ObjectBase
{
    Q_OBJECT
public:
    explicit DotPatternInput(QObject* parent = nullptr);
    ~DotPatternInput() override;

    cv::Rect roi() const;
    float dotDistance() const;
    float lenToChart() const;
    float maxCode() const;
    enDotPatternType dotType() const;

    void setRoi(const cv::Rect& r);
    void setDotDistance(float v);
    void setLenToChart(float v);
    void setMaxCode(float v);
    void setDotType(const enDotPatternType& t);

    cv::Rect m_roi;                 // the dot chart's ROI
    float m_dotDistance = 0.0f;     // dot spacing; not read
    float m_lenToChart = 0.0f;      // lens-to-chart distance; not read
    float m_maxCode = 0.0f;         // largest pixel code (the analyser passes 255)
    enDotPatternType m_dotType = DOTPATTERN_DEFAULT;
};
