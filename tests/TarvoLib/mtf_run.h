#pragma once
// One slanted-edge MTF run on a picture for the MTF tests, and white-box
// access to the steps whose figures are checked on their own.
#include "MtfInput.h"
#include "MtfResult.h"
#include "StatusCodes.h"
#include "mtf/MTFAlg.h"

#include <opencv2/core.hpp>

#include <memory>

struct MTFAlgProbe
{
    static cv::Mat hamming(int n, int mid) { return MTFAlg::hammingWindow(n, mid); }
    static float centroid(const cv::Mat& m) { return MTFAlg::centroid(m); }
    static void evalMtf(MTFAlg& alg) { alg.evalMtf(); }
    static void evalEsf(MTFAlg& alg) { alg.evalEsf(); }
    static MtfResult* out(MTFAlg& alg) { return static_cast<MtfResult*>(alg.getOutput()); }
};

namespace mtftest {

struct MtfRunResult
{
    TARVORETURN code = 0;
    std::unique_ptr<MtfResult> out;
    float fScaleAfter = 0.0f;  // the input's fScale once the run is over
};

// MTFAlg on ROI of IMG with over-sampling OVERSAMPLE, fScale 1 and bFlag off.
inline MtfRunResult runMtf(const cv::Mat& img, const cv::Rect& roi, int overSample = 4)
{
    MtfInput in;
    in.m_image = img;
    in.roi = roi;
    in.overSample = overSample;
    in.bFlag = false;
    in.fScale = 1.0f;
    MtfRunResult r;
    {
        MTFAlg alg(&in);
        r.code = alg.doExcute();
        r.out.reset(static_cast<MtfResult*>(alg.getOutput()));
    }
    r.fScaleAfter = in.fScale;
    return r;
}

} // namespace mtftest
