#pragma once
// Radial distortion coefficient K1 of the one-parameter division model
// (undistorted = distorted / (1 + K1 r^2), centre at the coordinate origin)
// from point samples of lines that are straight on the chart.
#include <opencv2/core.hpp>

#include <vector>

// Fits the algebraic circle x^2 + y^2 + D x + E y + F = 0 to every line
// (F = 1 / K1 for a straight line seen through the model) and returns the
// mean of 1 / F of the first two lines, in 1 / pixel^2. The points are
// relative to the distortion centre. With fewer than two lines the result is
// not a number; a line whose circle cannot be solved gives an infinite K1.
double calcRadialK1(std::vector<std::vector<cv::Point>> lines);
