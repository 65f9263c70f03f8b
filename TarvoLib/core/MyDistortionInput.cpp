/*
 * Keeps a list of points that is copied on each get and set, so changing a returned vector leaves
 * the record untouched.
 */
#include "MyDistortionInput.h"

MyDistortionInput::MyDistortionInput(QObject* parent)
    : ObjectBase(parent)
{
}

MyDistortionInput::~MyDistortionInput() = default;

std::vector<cv::Point> MyDistortionInput::crosses() const { return m_crosses; }
void MyDistortionInput::setCrosses(const std::vector<cv::Point>& c) { m_crosses = c; }
