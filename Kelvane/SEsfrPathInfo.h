#pragma once
// The eSFR chart's grey and colour patches, placed relative to its circle
// markers (table units: the two diagonal markers lie fMarkerDx apart
// horizontally and fMarkerDy vertically).
#include <opencv2/core.hpp>

struct SEsfrPathInfo
{
    float fMarkerDy = 7.5f;
    float fMarkerDx = 10.0f;
    float nPatch = 20.0f;                // grey patches
    float nColor = 16.0f;                // colour patches
    cv::Point2f* pGrayPos = nullptr;     // 20 positions
    cv::Point2f* pColorPos = nullptr;    // 16 positions
    float* pGrayDensity = nullptr;       // 20 densities
    cv::Scalar* pColor = nullptr;        // 16 colours, B, G, R, 0

    SEsfrPathInfo();
    SEsfrPathInfo(const SEsfrPathInfo& other);
    SEsfrPathInfo& operator=(const SEsfrPathInfo& other);
    ~SEsfrPathInfo();
};
