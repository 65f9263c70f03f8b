// Least-squares fit of the grey-chart code: line road with its ordinate
// floor, SVD polynomial road, and unsolvable fits reported to the caller.
#include "fit/LsqPolyfit.h"

#include <gtest/gtest.h>
#include <cmath>

using Pts = std::vector<cv::Point_<float> >;

TEST(Polyfit, LineRecoversInterceptAndSlope)
{
    Pts p;
    for (float x = -1.0f; x <= 0.0f; x += 0.1f)
        p.emplace_back(x, 1 + 2 * x);
    bool ok = false;
    cv::Mat c = polyfit(p, 1, &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(c.type(), CV_32F);
    ASSERT_EQ(c.rows, 2);
    EXPECT_NEAR(c.at<float>(0), 1.0f, 1e-4);
    EXPECT_NEAR(c.at<float>(1), 2.0f, 1e-4);
}

TEST(Polyfit, LineLeavesOutPointsBelowTheFloorOnly)
{
    Pts base;
    for (float x : {-1.0f, -0.5f, 0.0f, 0.5f})
        base.emplace_back(x, 0.45f * x - 0.5f);
    cv::Mat ref = polyfit(base, 1);

    Pts withBlack = base;
    withBlack.emplace_back(0.2f, -3.0f);  // below log10(1/255): dropped
    const Pts before = withBlack;
    cv::Mat a = polyfit(withBlack, 1);
    EXPECT_NEAR(a.at<float>(0), ref.at<float>(0), 1e-5);
    EXPECT_NEAR(a.at<float>(1), ref.at<float>(1), 1e-5);
    EXPECT_EQ(withBlack, before);

    Pts withDark = base;
    withDark.emplace_back(0.2f, -2.0f);   // above the floor: takes part
    cv::Mat b = polyfit(withDark, 1);
    EXPECT_GT(std::fabs(b.at<float>(1) - ref.at<float>(1)), 0.01f);

    // The same point below the floor takes part in a polynomial fit.
    Pts quad = {{-1, 1}, {0, 0}, {1, 1}, {0.2f, -3.0f}};
    cv::Mat q1 = polyfit(quad, 2);
    Pts quad0 = {{-1, 1}, {0, 0}, {1, 1}};
    cv::Mat q0 = polyfit(quad0, 2);
    EXPECT_GT(cv::norm(q1, q0), 0.1);
}

TEST(Polyfit, PolynomialRoad)
{
    Pts p = {{-1, 3}, {0, 1}, {2, 3}};  // y = 1 - x + x^2
    bool ok = false;
    cv::Mat c = polyfit(p, 2, &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(c.rows, 3);
    EXPECT_NEAR(c.at<float>(0), 1.0f, 1e-3);
    EXPECT_NEAR(c.at<float>(1), -1.0f, 1e-3);
    EXPECT_NEAR(c.at<float>(2), 1.0f, 1e-3);

    c = polyfit(p, 0, &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(c.rows, 1);
    EXPECT_NEAR(c.at<float>(0), 7.0f / 3.0f, 1e-5);
}

TEST(Polyfit, UnsolvableFitsSayNotOk)
{
    bool ok = true;
    Pts two = {{0, 1}, {1, 2}};
    cv::Mat c = polyfit(two, 2, &ok);       // pseudo-inverse still answers
    EXPECT_EQ(c.rows, 3);
    EXPECT_FALSE(ok);

    ok = true;
    Pts oneLeft = {{0, -0.5f}, {1, -3.0f}, {2, -4.0f}};
    c = polyfit(oneLeft, 1, &ok);           // one point above the floor
    EXPECT_EQ(c.rows, 2);
    EXPECT_FALSE(ok);

    ok = true;
    Pts empty;
    c = polyfit(empty, 2, &ok);
    EXPECT_EQ(c.rows, 3);
    EXPECT_FALSE(ok);

    ok = true;
    Pts vertical = {{2, 0}, {2, -1}, {2, -2}};
    c = polyfit(vertical, 1, &ok);
    EXPECT_FALSE(ok);
}
