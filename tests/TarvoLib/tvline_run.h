#pragma once
// One TV-line run through the dispatcher for the TV-line tests.
#include "CallAlg.h"
#include "StatusCodes.h"
#include "TvLineInput.h"
#include "TvLineResult.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include <memory>

struct TvLineRun
{
    TARVORETURN code = 0;
    std::unique_ptr<TvLineResult> out;
};

// Runs kind 0 on IMG, a wedge of LINES lines seen in direction DIR, for a
// picture PICHEIGHT rows high. The record is owned by the result.
inline TvLineRun runTvLine(const cv::Mat& img, int lines, int dir = 0, int picHeight = 2400)
{
    TvLineInput in;
    in.m_image = img;
    in.setType(lines);
    in.setDir(dir);
    in.setPicHeight(picHeight);
    ObjectBase* out = nullptr;
    TvLineRun r;
    r.code = CallAlg(&in, &out);
    r.out.reset(qobject_cast<TvLineResult*>(out));
    EXPECT_NE(r.out, nullptr);
    return r;
}
