#pragma once
// Output of the dot-pattern measurement (kind 11).
#include "ObjectBase.h"
#include "SDotDistortion.h"
#include "SDotInfo.h"
#include "SDotResultInfo.h"

#include <vector>

class DotPatternOutput : public ObjectBase
{
    Q_OBJECT
public:
    explicit DotPatternOutput(QObject* parent = nullptr);
    ~DotPatternOutput() override;

    std::vector<SDotInfo> dotVec() const;
    SDotResultInfo dotResult() const;
    SDotDistortion dotDistortion() const;

    void setDotVec(const std::vector<SDotInfo>& v);
    void setDotResult(const SDotResultInfo& r);
    void setDotDistortion(const SDotDistortion& d);

    std::vector<SDotInfo> m_dotVec;     // one entry per dot
    SDotResultInfo m_dotResult;         // no run writes it
    SDotDistortion m_dotDistortion;     // distortion fit of the dot centres
};
