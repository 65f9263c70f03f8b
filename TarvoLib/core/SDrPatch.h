#pragma once
// One grey patch of a dynamic-range input.
#include <opencv2/core.hpp>

struct SDrPatch
{
    int nReserve1 = 0;   // always 0
    int nReserve2 = 0;   // always 0
    cv::Mat image;       // view of the photograph on the patch (shares pixels)
    cv::Rect rect;       // the patch rectangle in the photograph
};
