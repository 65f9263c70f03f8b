#include "PhotoProcess.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

TEST(PhotoProcess, LinesOfOneGroupGiveOneOutlineAroundThemAll)
{
    // Five vertical dark bars 6 pixels wide, 6 apart, on a light ground.
    cv::Mat img(80, 120, CV_8UC3, cv::Scalar(210, 210, 210));
    for (int k = 0; k < 5; ++k)
        img(cv::Rect(30 + 12 * k, 15, 6, 50)).setTo(cv::Scalar(35, 35, 35));
    PhotoProcess p;
    const cv::Mat edges = p.edgeCheck(img, 1, 0.0f, 1.0f);
    ASSERT_EQ(edges.size(), img.size());
    ASSERT_EQ(edges.type(), CV_8UC1);
    const auto contours = p.getContours(edges, 1);
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_EQ(cv::boundingRect(contours[0]), cv::Rect(30, 15, 54, 50));
    // Every contour with mode 0: the outline ring's outer and inner border.
    EXPECT_EQ(p.getContours(edges, 0).size(), 2u);
}

TEST(PhotoProcess, NothingToOutline)
{
    PhotoProcess p;
    cv::Mat flat(40, 40, CV_8UC1, cv::Scalar(128));
    cv::Mat edges = p.edgeCheck(flat, 1, 0.0f, 1.0f);
    ASSERT_EQ(edges.size(), flat.size());
    EXPECT_EQ(cv::countNonZero(edges), 0);
    EXPECT_TRUE(p.getContours(edges, 1).empty());

    // Noise of a few grey levels is not a pattern.
    cv::Mat noise(60, 60, CV_8UC1);
    cv::theRNG().state = 3;
    cv::randn(noise, 150, 3);
    EXPECT_TRUE(p.getContours(p.edgeCheck(noise, 1, 0.0f, 1.0f), 1).empty());

    cv::Mat empty, deep(10, 10, CV_16UC1, cv::Scalar(5)), two(10, 10, CV_8UC2, cv::Scalar(5));
    EXPECT_TRUE(p.edgeCheck(empty, 1, 0.0f, 1.0f).empty());
    EXPECT_TRUE(p.edgeCheck(deep, 1, 0.0f, 1.0f).empty());
    EXPECT_TRUE(p.edgeCheck(two, 1, 0.0f, 1.0f).empty());
    EXPECT_TRUE(p.edgeCheck(flat, 2, 0.0f, 1.0f).empty());
    EXPECT_TRUE(p.getContours(cv::Mat(), 1).empty());
    EXPECT_TRUE(p.getContours(deep, 1).empty());
}
