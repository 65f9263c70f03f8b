#pragma once
// eSFR chart analysis (kind 9) on patches located beforehand: TV-line
// wedges, slanted edges, the 16 colour patches, the 20 grey steps and the
// radial distortion K1 from straight chart lines. Messages and progress go
// through AlgMsgManager. The sub-records (kinds 0, 1, 4, 3) are collected in
// the output's subResults, which owns them.
#include "AlgBase.h"

#include <opencv2/core/types_c.h>

class EsfrInput;
class EsfrResult;

class EsfrAlg : public AlgBase
{
public:
    explicit EsfrAlg(ObjectBase* in);
    ~EsfrAlg();

    TARVORETURN doExcute() override;

    static const int kColorPatches = 16;

private:
    TARVORETURN tvlineAnalysis();
    TARVORETURN sfrAnalysis();
    TARVORETURN colorAnalysis();
    TARVORETURN grayStepAnalysis();
    TARVORETURN distortionAnalysis();

    bool insideImage(const cv::Rect& r, const char* what) const;
    EsfrInput* input() const;
    EsfrResult* output() const;

    std::vector<cv::Rect>* pColorPatches = nullptr;  // the input's list; not owned
    CvScalar** m_ppDbgr = nullptr;                   // 1 x 16 copy of the measured colours
};
