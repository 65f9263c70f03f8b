#pragma once
// SFRplus chart analysis (kind 10): grey patches (dynamic range), slanted
// edges (MTF), colour patches, light uniformity, the bars' distortion and
// the field of view, on patches located beforehand. The sub-records of the
// grey, SFR and colour steps are collected in the output's subResults,
// which owns them.
#include "AlgBase.h"

class SFRplusInput;
class SFRplusOutput;

class SFRplusAlg : public AlgBase
{
public:
    explicit SFRplusAlg(ObjectBase* in);
    ~SFRplusAlg();

    TARVORETURN doExcute() override;

private:
    TARVORETURN grayCirclePatchesAnalysis();
    TARVORETURN sfrPatchesAnalysis();
    TARVORETURN colorActualAnalysis();
    TARVORETURN lightUniformAnalysis();
    TARVORETURN distortionAnalysis();
    TARVORETURN fieldViewAnalysis();

    // True when every rectangle lies inside the chart image (logged otherwise).
    bool insideImage(const cv::Rect& r, const char* what) const;

    SFRplusInput* input() const;
    SFRplusOutput* output() const;
};
