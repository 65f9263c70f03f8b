#pragma once
// Dynamic-range quality densities and a photometric helper.
#include "StatusCodes.h"

#include <opencv2/core.hpp>
#include <vector>

// Row k of QUALITY (4 x 1 CV_32F) = the density at which the per-patch
// signal-to-noise ratio crosses 1, 2, 4 and 10, searched from the bright end
// over every pair of neighbouring patches below the saturation limit (90 %
// of full scale); 0 when the ratio stays above the threshold down to the
// darkest patch (the range reaches at least that patch); -1 when it cannot
// be computed (no unsaturated patch, or the ratio never reaches the
// threshold). LEVEL, SNR and DENSITY are in the order of falling density.
// Always TARVO_OK.
TARVORETURN calcDrQuality(const std::vector<float>& level, const std::vector<float>& snr,
                          const std::vector<float>& density, cv::Mat& quality);

// multiplier * 10^-density, divided by 3.141592 for a reflective chart.
float densityToLuminance(float density, float multiplier, bool reflective);
