/*
 * Tags the record with its kind and copies the chart lines both in and out, point lists included.
 */
#include "EsfrInput.h"

EsfrInput::EsfrInput(QObject* parent)
    : ObjectBase(parent)
{
    m_method = METHOD_ESFR;
}

EsfrInput::~EsfrInput() = default;

std::vector<std::vector<cv::Point2f>> EsfrInput::getLines() const { return lines; }
void EsfrInput::setLines(const std::vector<std::vector<cv::Point2f>>& l) { lines = l; }
