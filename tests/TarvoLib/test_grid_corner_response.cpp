// The grid run's corner response, computed band by band on all cores, is
// the response of one whole-picture call, pixel for pixel (up to the last
// bits of values that are zero in all but rounding).
#include "distortion/grid/DistortGridRun.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>

TEST(GridCornerResponse, BandsGiveTheWholePictureResponse)
{
    // Heights around and across the band size, thin lines and crossings as
    // the thinned grid has them, and a few specks.
    for (const cv::Size size : {cv::Size(300, 1), cv::Size(97, 255), cv::Size(640, 513), cv::Size(333, 1031)}) {
        cv::Mat img(size, CV_8UC1, cv::Scalar(0));
        for (int x = 7; x < size.width; x += 37)
            cv::line(img, cv::Point(x, 0), cv::Point(x + size.height / 9, size.height - 1), cv::Scalar(255), 1);
        for (int y = 5; y < size.height; y += 41)
            cv::line(img, cv::Point(0, y), cv::Point(size.width - 1, y + 3), cv::Scalar(255), 1);
        cv::RNG rng(size.area());
        for (int k = 0; k < 50; ++k)
            img.at<uchar>(rng.uniform(0, size.height), rng.uniform(0, size.width)) = 255;

        cv::Mat whole, banded;
        cv::cornerHarris(img, whole, 2, 3, 0.04);
        DistortGridRun::bandedHarris(img, banded);
        ASSERT_EQ(banded.size(), whole.size());
        ASSERT_EQ(banded.type(), whole.type());
        double lo = 0.0, hi = 0.0;
        cv::minMaxLoc(whole, &lo, &hi);
        EXPECT_LE(cv::norm(whole, banded, cv::NORM_INF), 1e-9 * std::max(hi, 1e-6)) << size;
    }
}
