// Polynomial fits of the shared utilities (double precision) and the line /
// polynomial fit of the colour pages (single precision).
#include "CommonSekaFunc.h"
#include "PolyFit.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

using Pts = std::vector<cv::Point_<float> >;

// Coefficients run from the constant term upward: c = {1.5, -2} at x = 3 gives 1.5 - 6 = -4.5. The
// sum is held in double and rounded to float when stored, so the fits may get slightly inexact
// ordinates.
Pts sample(const std::vector<double>& c, const std::vector<float>& xs)
{
    Pts p;
    for (float x : xs) {
        double y = 0;
        // pow(0, 0) is 1, so the constant term also counts at x = 0.
        for (size_t i = 0; i < c.size(); ++i)
            y += c[i] * std::pow(x, static_cast<double>(i));
        p.emplace_back(x, static_cast<float>(y));
    }
    return p;
}

} // namespace

TEST(PolyVal, EvaluatesRowAndColumnCoefficientsAlike)
{
    // The polynomial is 1 + 2x + 3x^2: x = 2 gives 1 + 4 + 12 = 17, and x = -1 gives 1 - 2 + 3 =
    // 2.
    cv::Mat col = (cv::Mat_<double>(3, 1) << 1, 2, 3);
    cv::Mat row = col.t();
    const std::vector<float> xs = {2.0f, 0.0f, -1.0f};
    cv::Mat a = polyVal(col, xs), b = polyVal(row, xs);
    ASSERT_EQ(a.rows, 3);
    EXPECT_DOUBLE_EQ(a.at<double>(0), 17.0);
    EXPECT_DOUBLE_EQ(a.at<double>(1), 1.0);
    EXPECT_DOUBLE_EQ(a.at<double>(2), 2.0);
    EXPECT_EQ(cv::norm(a, b), 0.0);
    EXPECT_TRUE(polyVal(col, {}).empty());
    cv::Mat c0 = (cv::Mat_<double>(1, 1) << 4.5);
    EXPECT_DOUBLE_EQ(polyVal(c0, {0.0f}).at<double>(0), 4.5);
}

TEST(PolyDeriv, GivesScaledCoefficients)
{
    cv::Mat c = (cv::Mat_<double>(1, 3) << 5, 2, 3);
    // The derivative of 5 + 2x + 3x^2 is 2 + 6x. It comes back as a column although the input is a
    // row.
    cv::Mat d = polyDeriv(c);
    ASSERT_EQ(d.rows, 2);
    ASSERT_EQ(d.cols, 1);
    EXPECT_DOUBLE_EQ(d.at<double>(0), 2.0);
    EXPECT_DOUBLE_EQ(d.at<double>(1), 6.0);
    // A constant leaves no coefficients, so the result is empty, not a zero.
    EXPECT_TRUE(polyDeriv(cv::Mat(1, 1, CV_64F, cv::Scalar(7))).empty());
}

TEST(PolyFits, RecoverKnownPolynomialsExactly)
{
    struct Case { std::vector<double> c; std::vector<float> xs; };
    const Case cases[] = {
        {{1.5, -2.0}, {-2, -1, 0, 1, 2, 3}},
        {{0.5, 1.0, -0.25}, {-1, 0.5, 2}},                       // interpolating parabola
        {{-3.0, 0.5, 0.125, -0.01}, {-4, -3, -2, -1, 0, 1, 2, 3, 4}},
    };
    for (const Case& cs : cases) {
        Pts p = sample(cs.c, cs.xs);
        // The copy owns its points, so the comparison below shows whether a fit changed its input.
        const Pts before = p;
        const int order = static_cast<int>(cs.c.size()) - 1;
        // Starting from false, a flag that a fit never sets fails the check.
        bool ok1 = false, ok3 = false;
        cv::Mat a = polyFitNormal(p, order, &ok1);
        cv::Mat b;
        const bool ok2 = polyFitSolve(p, order, b);
        cv::Mat c = matlab_polyfit(p, order, &ok3);
        EXPECT_TRUE(ok1 && ok2 && ok3);
        for (const cv::Mat& m : {a, b, c}) {
            ASSERT_EQ(m.rows, order + 1);
            ASSERT_EQ(m.type(), CV_64F);
            for (int i = 0; i <= order; ++i)
                EXPECT_NEAR(m.at<double>(i), cs.c[i], 1e-5) << "order " << order << " coef " << i;
        }
        EXPECT_EQ(p, before);
    }
}

TEST(PolyFits, SingularSystemsAreReportedNotSolved)
{
    // Every point has abscissa 1: no line or parabola is determined.
    Pts p = {{1, 2}, {1, 3}, {1, 4}};
    // For a line the normal equations have the matrix {3, 3; 3, 3}, whose determinant is 0; for a
    // parabola all nine entries are 3.
    for (int order : {1, 2}) {
        bool ok = true;
        cv::Mat a = polyFitNormal(p, order, &ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(cv::countNonZero(a), 0);
        cv::Mat b;
        EXPECT_FALSE(polyFitSolve(p, order, b));
        // Set back to true so that the false below must come from this call.
        ok = true;
        matlab_polyfit(p, order, &ok);
        EXPECT_FALSE(ok);
    }
    // Two points do not determine a parabola; nothing to fit at all either.
    Pts two = {{0, 1}, {1, 2}};
    cv::Mat out;
    // A parabola has three unknowns, so order + 1 points are the least that can determine a fit.
    EXPECT_FALSE(polyFitSolve(two, 2, out));
    EXPECT_FALSE(polyFitSolve(Pts(), 1, out));
    bool ok = true;
    matlab_polyfit(two, 2, &ok);
    EXPECT_FALSE(ok);
}

TEST(Polyfitorgingry, LineModeUsesEveryPoint)
{
    Pts p;
    for (float x : {-3.f, -1.f, 0.f, 2.f, 5.f})
        p.emplace_back(x, 1 + 2 * x);  // includes ordinates far below zero
    const Pts before = p;
    bool ok = false;
    cv::Mat c = polyfitorgingry(p, 1, &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(c.type(), CV_32F);
    ASSERT_EQ(c.rows, 2);
    EXPECT_NEAR(c.at<float>(0), 1.0f, 1e-4);
    EXPECT_NEAR(c.at<float>(1), 2.0f, 1e-4);
    EXPECT_EQ(p, before);
}

TEST(Polyfitorgingry, VerticalLineAndTooFewPoints)
{
    Pts v = {{5, 0}, {5, 1}, {5, 3}};
    bool ok = true;
    cv::Mat c = polyfitorgingry(v, 1, &ok);
    EXPECT_FALSE(ok);
    // Exactly vertical: (x0, 1e7); the solver may also leave a tiny x
    // component, which gives a huge plain quotient.
    EXPECT_GE(std::fabs(c.at<float>(1)), 1e6f);
    Pts one = {{1, 1}};
    ok = true;
    c = polyfitorgingry(one, 1, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(c.rows, 2);
}

TEST(Polyfitorgingry, PolynomialModes)
{
    Pts p = {{-1, 3}, {0, 1}, {2, 3}};  // y = 1 - x + x^2
    bool ok = false;
    cv::Mat c = polyfitorgingry(p, 2, &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(c.rows, 3);
    EXPECT_NEAR(c.at<float>(0), 1.0f, 1e-4);
    EXPECT_NEAR(c.at<float>(1), -1.0f, 1e-4);
    EXPECT_NEAR(c.at<float>(2), 1.0f, 1e-4);

    // Order 0 is the mean of the ordinates, (3 + 1 + 3) / 3.
    c = polyfitorgingry(p, 0, &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(c.rows, 1);
    EXPECT_NEAR(c.at<float>(0), 7.0f / 3.0f, 1e-5);

    // Unlike line mode, which answers equal abscissas with a very steep slope, this mode returns
    // zeros.
    Pts same = {{1, 1}, {1, 2}, {1, 3}};
    c = polyfitorgingry(same, 2, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(cv::countNonZero(c), 0);
}
