// Every least-squares polynomial fitter of the program over one table of
// known polynomials (known points in, known coefficients out) and one table
// of point sets that determine no polynomial; then what each fitter does of
// its own: the grey-chart line fit's ordinate floor, the vertical line of the
// colour pages' fit, evaluation and derivative of a fitted polynomial.
#include "CommonSekaFunc.h"
#include "PolyFit.h"
#include "fit/LsqPolyfit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using Pts = std::vector<cv::Point_<float> >;

struct Fit
{
    cv::Mat coef;
    bool ok = false;
};

struct Fitter
{
    const char* name;
    std::function<Fit(Pts&, int)> run;
    int type;          // element type of the coefficients
    double tolerance;  // absolute, on each coefficient
};

const std::vector<Fitter>& fitters()
{
    static const std::vector<Fitter> all = {
        {"polyFitNormal", [](Pts& p, int order) { Fit f; f.coef = polyFitNormal(p, order, &f.ok); return f; },
         CV_64F, 1e-5},
        {"polyFitSolve", [](Pts& p, int order) { Fit f; f.ok = polyFitSolve(p, order, f.coef); return f; }, CV_64F,
         1e-5},
        {"matlab_polyfit", [](Pts& p, int order) { Fit f; f.coef = matlab_polyfit(p, order, &f.ok); return f; },
         CV_64F, 1e-5},
        {"polyfitorgingry", [](Pts& p, int order) { Fit f; f.coef = polyfitorgingry(p, order, &f.ok); return f; },
         CV_32F, 1e-3},
        {"polyfit", [](Pts& p, int order) { Fit f; f.coef = polyfit(p, order, &f.ok); return f; }, CV_32F, 1e-3},
    };
    return all;
}

double coefAt(const cv::Mat& m, int i)
{
    return m.type() == CV_64F ? m.at<double>(i) : double(m.at<float>(i));
}

// Points of the polynomial C (lowest power first) at XS.
Pts sample(const std::vector<double>& c, const std::vector<float>& xs)
{
    Pts p;
    for (float x : xs) {
        double y = 0;
        for (size_t i = 0; i < c.size(); ++i)
            y += c[i] * std::pow(x, static_cast<double>(i));
        p.emplace_back(x, static_cast<float>(y));
    }
    return p;
}

} // namespace

TEST(PolynomialFitters, RecoverKnownCoefficients)
{
    struct Case
    {
        const char* what;
        Pts points;
        std::vector<double> coef;  // the least-squares answer, lowest power first
    };
    // Every ordinate stays above the grey-chart fit's floor (log10(1/255)).
    const Case cases[] = {
        {"constant", sample({2.5}, {-1, 0, 3}), {2.5}},
        {"line through its points", sample({1.0, 2.0}, {-1, -0.5f, 0, 0.5f, 1, 2}), {1.0, 2.0}},
        {"line through three points off it", {{0, 0}, {1, 1}, {2, 0}}, {1.0 / 3.0, 0.0}},
        {"interpolating parabola", sample({1.0, -1.0, 1.0}, {-1, 0, 2}), {1.0, -1.0, 1.0}},
        {"parabola through four points", sample({0.5, 1.0, -0.25}, {-1, 0.5f, 2, 3}), {0.5, 1.0, -0.25}},
        {"cubic through nine points", sample({-1.0, 0.5, 0.125, -0.01}, {-4, -3, -2, -1, 0, 1, 2, 3, 4}),
         {-1.0, 0.5, 0.125, -0.01}},
    };
    for (const Fitter& fitter : fitters()) {
        for (const Case& c : cases) {
            Pts points = c.points;
            const int order = static_cast<int>(c.coef.size()) - 1;
            const Fit f = fitter.run(points, order);
            EXPECT_TRUE(f.ok) << fitter.name << ": " << c.what;
            EXPECT_EQ(points, c.points) << fitter.name << " changed the points of " << c.what;
            ASSERT_EQ(f.coef.type(), fitter.type) << fitter.name;
            ASSERT_EQ(int(f.coef.total()), order + 1) << fitter.name << ": " << c.what;
            for (int i = 0; i <= order; ++i)
                EXPECT_NEAR(coefAt(f.coef, i), c.coef[size_t(i)], fitter.tolerance)
                    << fitter.name << ": " << c.what << ", coefficient " << i;
        }
    }
}

TEST(PolynomialFitters, PointsThatDetermineNoPolynomialAreReportedNotSolved)
{
    struct Case
    {
        const char* what;
        Pts points;
        int order;
    };
    const Case cases[] = {
        {"line through one abscissa", {{1, 2}, {1, 3}, {1, 4}}, 1},
        {"parabola through one abscissa", {{1, 2}, {1, 3}, {1, 4}}, 2},
        {"parabola through two points", {{0, 1}, {1, 2}}, 2},
        {"line through one point", {{1, 1}}, 1},
        {"line through no point", {}, 1},
    };
    for (const Fitter& fitter : fitters())
        for (const Case& c : cases) {
            Pts points = c.points;
            EXPECT_FALSE(fitter.run(points, c.order).ok) << fitter.name << ": " << c.what;
        }
}

TEST(PolynomialFitters, SingularNormalEquationsGiveZeroCoefficients)
{
    Pts p = {{1, 2}, {1, 3}, {1, 4}};
    for (int order : {1, 2})
        EXPECT_EQ(cv::countNonZero(polyFitNormal(p, order)), 0) << order;
    EXPECT_EQ(cv::countNonZero(polyfitorgingry(p, 2)), 0);
}

TEST(PolynomialFitters, AVerticalLineGetsASteepSlope)
{
    // Exactly vertical: (x0, 1e7); a solver may also leave a tiny x
    // component, which gives a huge plain quotient.
    Pts v = {{5, 0}, {5, 1}, {5, 3}};
    bool ok = true;
    const cv::Mat c = polyfitorgingry(v, 1, &ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(c.rows, 2);
    EXPECT_GE(std::fabs(c.at<float>(1)), 1e6f);
    Pts w = {{2, 0}, {2, -1}, {2, -2}};
    ok = true;
    EXPECT_EQ(polyfit(w, 1, &ok).rows, 2);
    EXPECT_FALSE(ok);
}

TEST(GreyChartFit, LineLeavesOutPointsBelowTheFloorOnly)
{
    Pts base;
    for (float x : {-1.0f, -0.5f, 0.0f, 0.5f})
        base.emplace_back(x, 0.45f * x - 0.5f);
    cv::Mat ref = polyfit(base, 1);

    Pts withBlack = base;
    withBlack.emplace_back(0.2f, -3.0f);  // below log10(1/255): dropped
    cv::Mat a = polyfit(withBlack, 1);
    EXPECT_NEAR(a.at<float>(0), ref.at<float>(0), 1e-5);
    EXPECT_NEAR(a.at<float>(1), ref.at<float>(1), 1e-5);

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

    // One point left above the floor determines no line; the coefficients
    // come all the same.
    bool ok = true;
    Pts oneLeft = {{0, -0.5f}, {1, -3.0f}, {2, -4.0f}};
    EXPECT_EQ(polyfit(oneLeft, 1, &ok).rows, 2);
    EXPECT_FALSE(ok);
}

TEST(PolyVal, EvaluatesRowAndColumnCoefficientsAlike)
{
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
    cv::Mat d = polyDeriv(c);
    ASSERT_EQ(d.rows, 2);
    ASSERT_EQ(d.cols, 1);
    EXPECT_DOUBLE_EQ(d.at<double>(0), 2.0);
    EXPECT_DOUBLE_EQ(d.at<double>(1), 6.0);
    EXPECT_TRUE(polyDeriv(cv::Mat(1, 1, CV_64F, cv::Scalar(7))).empty());
}
