/*
 * Tags the record as a dot-pattern input and gives access to its settings. Getters return copies,
 * so changing a returned ROI does not alter the record; setters store values unchecked, and the
 * ROI is not compared with the image size.
 */
#include "DotPatternInput.h"

DotPatternInput::DotPatternInput(QObject* parent)
    : ObjectBase(parent)
{
    m_method = METHOD_DOTPATTERN;
}

DotPatternInput::~DotPatternInput() = default;

cv::Rect DotPatternInput::roi() const { return m_roi; }
float DotPatternInput::dotDistance() const { return m_dotDistance; }
float DotPatternInput::lenToChart() const { return m_lenToChart; }
float DotPatternInput::maxCode() const { return m_maxCode; }
enDotPatternType DotPatternInput::dotType() const { return m_dotType; }

void DotPatternInput::setRoi(const cv::Rect& r) { m_roi = r; }
void DotPatternInput::setDotDistance(float v) { m_dotDistance = v; }
void DotPatternInput::setLenToChart(float v) { m_lenToChart = v; }
void DotPatternInput::setMaxCode(float v) { m_maxCode = v; }
void DotPatternInput::setDotType(const enDotPatternType& t) { m_dotType = t; }
