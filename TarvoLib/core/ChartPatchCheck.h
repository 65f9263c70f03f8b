#pragma once
// The check the chart analyses make of every patch rectangle they cut from
// the chart picture.
#include <opencv2/core.hpp>

// True when R is a non-empty rectangle wholly inside IMG. Otherwise logs
// "<ANALYSIS>: <WHAT> (x, y, w x h) is not inside the image (cols x rows)"
// to the console and the log file, and gives false.
bool chartPatchInside(const cv::Mat& img, const cv::Rect& r, const char* analysis, const char* what);
