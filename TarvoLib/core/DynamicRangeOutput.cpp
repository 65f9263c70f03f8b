#include "DynamicRangeOutput.h"

DynamicRangeOutput::DynamicRangeOutput(QObject* parent)
    : ObjectBase(parent)
{
    m_method = METHOD_DR;
}

DynamicRangeOutput::~DynamicRangeOutput()
{
    inputDensity = nullptr;  // belongs to the input record
}
