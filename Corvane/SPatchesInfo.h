#pragma once
#include <cstdint>
#include <opencv2/core.hpp>

// One located slanted-edge patch (a dark slanted square on a light field) of
// the eSFR and SFRplus charts: a head of two 32-bit words and the regions of
// its four edges in full-image pixels. An edge region whose width or height
// is 0 stands for an edge that was not found (or a grid position that holds
// no square).
struct SPatchesInfo
{
    // Edge numbering of `rects`: the two near-vertical edges first (they
    // measure the horizontal MTF), then the two near-horizontal ones.
    enum Edge { EdgeLeft = 0, EdgeRight = 1, EdgeTop = 2, EdgeBottom = 3, EdgeCount = 4 };

    int32_t nGroup = -1;   // group (eSFR) or grid row (SFRplus) of the patch
    int32_t nIndex = -1;   // position inside its group or row
    cv::Rect rects[EdgeCount];
};
