/*
 * Tags the record with its kind and holds the result list; setting a new list replaces the old
 * pointers without deleting their records.
 */
#include "CustomOutput.h"

CustomOutput::CustomOutput(QObject* parent)
    : ObjectBase(parent)
{
    m_method = METHOD_CUSTOM;
}

CustomOutput::~CustomOutput() = default;

std::vector<ObjectBase*> CustomOutput::outputVec() const
{
    return m_outputVec;
}

void CustomOutput::setOutputVec(const std::vector<ObjectBase*>& vec)
{
    m_outputVec = vec;
}
