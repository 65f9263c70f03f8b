#pragma once
// One TV-line wedge of the eSFR chart.
#include <opencv2/core.hpp>

struct STvlinePatchInfo
{
    int patchInfo = 0;   // wedge direction
    int type = 0;        // wedge type (the eSFR analyser sets 5)
    int nReserve = 0;    // not read
    cv::Rect rect;       // the wedge in the photograph
};
