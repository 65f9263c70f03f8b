/*
 * Tags the record as a dot-pattern output and keeps its own copies of the run's results. Each
 * getter returns a copy too, so calling dotVec() in a loop copies the whole dot list every time.
 */
#include "DotPatternOutput.h"

DotPatternOutput::DotPatternOutput(QObject* parent)
    : ObjectBase(parent)
{
    m_method = METHOD_DOTPATTERN;
}

DotPatternOutput::~DotPatternOutput() = default;

std::vector<SDotInfo> DotPatternOutput::dotVec() const { return m_dotVec; }
SDotResultInfo DotPatternOutput::dotResult() const { return m_dotResult; }
SDotDistortion DotPatternOutput::dotDistortion() const { return m_dotDistortion; }

void DotPatternOutput::setDotVec(const std::vector<SDotInfo>& v)
{
    // Copying first means the links are cleared here only and the caller's list keeps its own.
    m_dotVec = v;
    // Neighbour links point into the run's own list; they mean nothing here.
    for (SDotInfo& d : m_dotVec)
        for (SDotInfo*& n : d.neighbors)
            n = nullptr;
}

void DotPatternOutput::setDotResult(const SDotResultInfo& r) { m_dotResult = r; }
void DotPatternOutput::setDotDistortion(const SDotDistortion& d) { m_dotDistortion = d; }
