#pragma once
// The slanted-edge record the library itself gives for a region, run with the
// inputs every analyser of the program uses (over-sampling 4, scale 1, no
// flag). Layers above the library compare their record, and what they show
// and save of it, with this one: the known answers are the library's tests.
#include "CallAlg.h"
#include "MtfInput.h"
#include "MtfResult.h"

#include <opencv2/core.hpp>

#include <memory>

inline std::unique_ptr<MtfResult> libraryMtf(const cv::Mat& img, const cv::Rect& roi)
{
    MtfInput in;
    in.m_method = 1;
    in.m_image = img;
    in.roi = roi;
    in.overSample = 4;
    in.bFlag = false;
    in.fScale = 1.0f;
    ObjectBase* out = nullptr;
    CallAlg(&in, &out);
    return std::unique_ptr<MtfResult>(dynamic_cast<MtfResult*>(out));
}
