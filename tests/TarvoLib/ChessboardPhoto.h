#pragma once
// A photograph of a chessboard (no dots) for the dot-pattern analysis.
#include "picture_noise.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace tarvotest {

// Squares of SQUARE pixels, dark 30 and light 220, blurred; the light
// falling off towards the corners to FALLOFF of the centre's (1 = none) and
// sensor noise of NOISE levels (fixed seed). Where the light squares fall
// to the dark squares' level the dark shapes merge into large ragged blobs
// with countless specks. 8-bit B, G, R.
inline cv::Mat chessboardPhoto(cv::Size size, int square, double falloff, double noise)
{
    cv::Mat grey(size, CV_32F);
    const cv::Point2d c(size.width / 2.0, size.height / 2.0);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const int cell = int(std::floor((x - c.x) / square)) + int(std::floor((y - c.y) / square));
            const double dx = (x - c.x) / c.x, dy = (y - c.y) / c.y;
            const double light = 1.0 - (1.0 - falloff) * 0.5 * (dx * dx + dy * dy);
            grey.at<float>(y, x) = float(((cell & 1) ? 30.0 : 220.0) * light);
        }
    }
    cv::GaussianBlur(grey, grey, cv::Size(0, 0), 2.0);
    cv::Mat grey8, bgr;
    grey.convertTo(grey8, CV_8U);
    cv::cvtColor(grey8, bgr, cv::COLOR_GRAY2BGR);
    addNoise(bgr, noise, 20261218);
    return bgr;
}

} // namespace tarvotest
