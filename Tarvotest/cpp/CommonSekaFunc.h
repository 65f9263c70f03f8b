#pragma once
// Line and polynomial fit used by the colour pages and the grid-chart axis
// rotation. Coefficients come back as a one-column CV_32F matrix, lowest
// power first; mode 1 gives intercept and slope of a line fitted by
// perpendicular distances, any other mode m a least-squares polynomial of
// degree m.
#include "UtilNamespace.h"

#include <opencv2/core.hpp>
#include <vector>

TARVO_UTIL_BEGIN

// *ok (optional) is false when the fit cannot be solved: fewer than two
// points for a line, a vertical line (its slope is then given as 1e7), or a
// singular normal matrix (all-zero coefficients). The points are unchanged.
cv::Mat polyfitorgingry(std::vector<cv::Point_<float> >& points, int mode, bool* ok = nullptr);

TARVO_UTIL_END
