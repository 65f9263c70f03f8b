// Straightness of a line of points and the radial K1 of the division model
// from chart lines bent by a known K1.
#include "esfr/RadialK1.h"
#include "esfr/SLinePts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A straight line of the undistorted scene seen through the division model
// (undistorted = distorted / (1 + K r^2)), as truncated integer points
// relative to the centre, like the eSFR run hands them over.
std::vector<cv::Point> bentLine(double K, double y0, double xFrom, double xTo, double step = 2.0)
{
    std::vector<cv::Point> pts;
    for (double x = xFrom; x <= xTo; x += step) {
        const double ru = std::hypot(x, y0);
        // ru = rd / (1 + K rd^2)  ->  K ru rd^2 - rd + ru = 0
        const double rd = std::fabs(K) < 1e-18 ? ru : (1.0 - std::sqrt(1.0 - 4.0 * K * ru * ru)) / (2.0 * K * ru);
        const double s = ru > 0.0 ? rd / ru : 1.0;
        pts.emplace_back(static_cast<int>(x * s), static_cast<int>(y0 * s));
    }
    return pts;
}

} // namespace

TEST(SLinePts, StraightnessError)
{
    SLinePts straight;
    straight.m_linePts = { { 0, 3 }, { 10, 8 }, { 20, 13 }, { 30, 18 } };
    EXPECT_NEAR(straight.calcFitError(), 0.0f, 1e-4);

    SLinePts bent;
    bent.m_linePts = { { 0, 0 }, { 10, 1 }, { 20, 0 } };
    EXPECT_NEAR(bent.calcFitError(), 4.0f / 3.0f, 1e-4);

    SLinePts vertical;
    vertical.m_linePts = { { 5, 0 }, { 5, 10 }, { 5, 20 }, { 6, 30 } };
    EXPECT_TRUE(std::isfinite(vertical.calcFitError()));
    EXPECT_LT(vertical.calcFitError(), 2.0f);

    SLinePts two;
    two.m_linePts = { { 0, 0 }, { 10, 3 } };
    EXPECT_NEAR(two.calcFitError(), 0.0f, 1e-5);
    SLinePts none;
    EXPECT_EQ(none.calcFitError(), 0.0f);
}

TEST(RadialK1, CircleThroughThreePoints)
{
    const std::vector<cv::Point> circle = { { 100, 0 }, { 0, 100 }, { -100, 0 } };
    EXPECT_NEAR(calcRadialK1({ circle, circle }), -0.0001, 1e-12);
    // A third line is fitted but does not enter K1.
    const std::vector<cv::Point> other = { { 50, 0 }, { 0, 50 }, { -50, 0 } };
    EXPECT_NEAR(calcRadialK1({ circle, circle, other }), -0.0001, 1e-12);
}

TEST(RadialK1, DegenerateInputHasNoFiniteValue)
{
    const std::vector<cv::Point> circle = { { 100, 0 }, { 0, 100 }, { -100, 0 } };
    EXPECT_TRUE(std::isnan(calcRadialK1({})));
    EXPECT_TRUE(std::isnan(calcRadialK1({ circle })));
    const std::vector<cv::Point> spot = { { 4, 4 }, { 4, 4 }, { 4, 4 } };
    EXPECT_FALSE(std::isfinite(calcRadialK1({ spot, circle })));
    EXPECT_FALSE(std::isfinite(calcRadialK1({ {}, circle })));
}

// A lens without distortion images the chart lines exactly straight, even
// along the pixel rows, where the circle fit has no solution: K1 is 0, not
// infinite. Nearly straight lines tend to the same value.
TEST(RadialK1, StraightLinesGiveZero)
{
    std::vector<cv::Point> top, bottom, slanted;
    for (int x = -700; x <= 700; x += 10) {
        top.push_back({ x, -500 });
        bottom.push_back({ x, 500 });
        slanted.push_back({ x, 400 + x / 10 });
    }
    EXPECT_EQ(calcRadialK1({ top, bottom }), 0.0);
    EXPECT_EQ(calcRadialK1({ slanted, bottom }), 0.0);
    // One line bent by a weak lens, the other straight: half the lens's K1.
    const auto bentTop = bentLine(2e-8, -500.0, -700.0, 700.0);
    EXPECT_NEAR(calcRadialK1({ bentTop, bottom }), 1e-8, 0.15e-8);
}

// Lines beyond 40 % of the half-height of a 1600 x 1200 picture give K1
// within 3 %, for barrel and pincushion.
TEST(RadialK1, RecoversTheModelFromBentLines)
{
    for (double K : { -1.5e-7, -6e-8, 1e-7 }) {
        for (double frac : { 0.45, 0.7, 0.9 }) {
            const double y = frac * 600.0;
            const auto top = bentLine(K, -y, -700.0, 700.0);
            const auto bottom = bentLine(K, y, -700.0, 700.0);
            const double k1 = calcRadialK1({ top, bottom });
            EXPECT_NEAR(k1, K, 0.03 * std::fabs(K)) << "K " << K << " at " << frac << " of the half-height";
        }
    }
}
