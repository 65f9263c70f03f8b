// The grid run's corner marks, computed tile by tile on all cores, are the
// marks of one whole-picture corner response thresholded at a twentieth of
// its largest value, pixel for pixel.
#include "distortion/grid/DistortGridRun.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

TEST(GridCornerResponse, TilesGiveTheWholePictureMarks)
{
    // Sizes around and across the tile size (one row, one column, exact
    // multiples, odd remainders), thin lines and crossings as the thinned
    // grid has them, and a few specks.
    for (const cv::Size size : {cv::Size(300, 1), cv::Size(1, 300), cv::Size(97, 255), cv::Size(512, 256),
                                cv::Size(640, 513), cv::Size(333, 1031)}) {
        cv::Mat img(size, CV_8UC1, cv::Scalar(0));
        for (int x = 7; x < size.width; x += 37)
            cv::line(img, cv::Point(x, 0), cv::Point(x + size.height / 9, size.height - 1), cv::Scalar(255), 1);
        for (int y = 5; y < size.height; y += 41)
            cv::line(img, cv::Point(0, y), cv::Point(size.width - 1, y + 3), cv::Scalar(255), 1);
        cv::RNG rng(size.area());
        for (int k = 0; k < 50; ++k)
            img.at<uchar>(rng.uniform(0, size.height), rng.uniform(0, size.width)) = 255;

        cv::Mat whole;
        cv::cornerHarris(img, whole, 2, 3, 0.04);
        double lo = 0.0, hi = 0.0;
        cv::minMaxLoc(whole, &lo, &hi);
        cv::Mat expected(size, CV_8UC1);
        for (int r = 0; r < size.height; ++r)
            for (int c = 0; c < size.width; ++c)
                expected.at<uchar>(r, c) = double(whole.at<float>(r, c)) > 0.05 * hi ? 255 : 0;

        cv::Mat marks;
        DistortGridRun::harrisMarks(img, marks);
        ASSERT_EQ(marks.size(), size);
        ASSERT_EQ(marks.type(), CV_8UC1);
        EXPECT_EQ(cv::countNonZero(marks != expected), 0) << size;
        if (size.area() > 1000) {
            EXPECT_GT(cv::countNonZero(expected), 0) << size; // the comparison has marks to compare
        }
    }
}
