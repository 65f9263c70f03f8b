#pragma once
// The slanted-edge MTF of one edge region of a chart picture, as the chart
// analyses (eSFR, SFRplus) measure their edges.
#include "ObjectBase.h"
#include "StatusCodes.h"

#include <opencv2/core.hpp>

// MTFAlg on ROI of IMG with over-sampling 4, scale 1 and no flag; RESERVED
// goes into the input's m_nReserved. *OUT receives the run's record (new,
// owned by the caller) whatever the run answered; the run's code is returned.
TARVORETURN measureChartEdge(const cv::Mat& img, const cv::Rect& roi, int reserved, ObjectBase** out);
