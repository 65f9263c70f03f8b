#pragma once
// A synthetic sine Siemens star, for the tests that measure one: grey level
// 128 + 100 cos(periods * angle) about CENTRE, slightly blurred, as an
// 8-bit three-channel B, G, R picture.
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>

namespace startest {

inline cv::Mat sineStar(cv::Size size, cv::Point2d centre, int periods = 36, double blurSigma = 1.0)
{
    cv::Mat f(size, CV_32F);
    for (int y = 0; y < f.rows; ++y)
        for (int x = 0; x < f.cols; ++x)
            f.at<float>(y, x) =
                static_cast<float>(128.0 + 100.0 * std::cos(periods * std::atan2(-(y - centre.y), x - centre.x)));
    cv::GaussianBlur(f, f, cv::Size(0, 0), blurSigma);
    cv::Mat grey, bgr;
    f.convertTo(grey, CV_8U);
    cv::cvtColor(grey, bgr, cv::COLOR_GRAY2BGR);
    return bgr;
}

} // namespace startest
