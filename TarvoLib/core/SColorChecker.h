#pragma once
// One fit of the colour-chart grid found by the automatic colour run.
// values: R x C, 3 channels of 32-bit float, measured mean B, G, R per patch.
// points: R x C, 2 channels of 32-bit float, centre of each sampling square.
// The record that holds an SColorChecker owns the two matrices.
#include <opencv2/core/core_c.h>

struct SColorChecker
{
    double error = 0.0;        // sum of squared reference - measured over patches and channels
    CvMat* values = nullptr;
    CvMat* points = nullptr;
    double size = 0.0;         // side of the sampling squares, pixels
};
