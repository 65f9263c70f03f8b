// Radial distortion models and their fit from exact radial samples.
#include "distortion/DistortCoefFit.h"
#include "distortion/DistortPerspectiveFit.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Samples (rd, ru - rd) at the radii the analysers use.
std::vector<CvPoint2D32f> samplesOf(float (*model)(float), const std::vector<float>& radii)
{
    std::vector<CvPoint2D32f> s;
    for (float r : radii)
        s.push_back(cvPoint2D32f(r, model(r) - r));
    return s;
}

const std::vector<float> kRadii = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.55f, 0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 0.95f};

TEST(DistortionFit, PolynomialFitRecoversKnownCoefficients)
{
    std::vector<float> c;
    const auto third = samplesOf([](float r) { return r + 0.02f * r * r * r; }, kRadii);
    genDistortCoefFit(third, std::vector<int>{3}, c);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_NEAR(c[0], 0.02f, 1e-5);
    genDistortCoefFit(third, std::vector<int>{3, 5}, c);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_NEAR(c[0], 0.02f, 1e-4);
    EXPECT_NEAR(c[1], 0.0f, 1e-4);

    const auto both = samplesOf([](float r) { return r - 0.12f * r * r * r + 0.05f * std::pow(r, 5.0f); }, kRadii);
    genDistortCoefFit(both, std::vector<int>{3, 5}, c);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_NEAR(c[0], -0.12f, 1e-4);
    EXPECT_NEAR(c[1], 0.05f, 1e-4);

    // Degenerate inputs: no orders, all samples at the centre (singular).
    genDistortCoefFit(both, std::vector<int>{}, c);
    EXPECT_TRUE(c.empty());
    genDistortCoefFit(std::vector<CvPoint2D32f>{cvPoint2D32f(0, 0), cvPoint2D32f(0, 0)}, std::vector<int>{3}, c);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0], 0.0f);
}

TEST(DistortionFit, TangentModelFoundOnEitherBranch)
{
    struct Case { float k; float c3; };
    for (const Case& tc : {Case{0.1f, 0.3f}, Case{0.05f, 0.1f}, Case{-0.08f, -0.2f}, Case{-0.3f, -0.5f}}) {
        std::vector<CvPoint2D32f> s;
        for (float r : kRadii) {
            const float ru = tc.k > 0 ? tanDistortModel(tc.k, r) : atanDistortModel(tc.k, r);
            s.push_back(cvPoint2D32f(r, ru - r));
        }
        std::vector<float> out;
        genDistortCoefFit(s, std::vector<float>{tc.c3}, out);
        ASSERT_EQ(out.size(), 2u) << tc.k;
        EXPECT_NEAR(out[0], tc.k, 1e-3) << tc.k;
        const float f = tc.k > 0 ? std::tan(10 * out[0]) / (10 * out[0]) : std::atan(10 * out[0]) / (10 * out[0]);
        EXPECT_NEAR(out[1], f / 1.1f, 1e-5) << tc.k;
    }
    std::vector<float> out = {9, 9};
    genDistortCoefFit(std::vector<CvPoint2D32f>{cvPoint2D32f(0.5f, 0.1f)}, std::vector<float>{0.0f}, out);
    EXPECT_EQ(out, (std::vector<float>{0.0f, 0.0f}));
    genDistortCoefFit(std::vector<CvPoint2D32f>{cvPoint2D32f(0.5f, 0.1f)}, std::vector<float>{}, out);
    EXPECT_TRUE(out.empty());
}

TEST(DistortionFit, TangentSearchStaysWhereTheTangentIsDefined)
{
    // Strong pincushion samples would like a k far beyond the pole of tan.
    const auto strong = samplesOf([](float r) { return r + 3.0f * r * r * r; }, kRadii);
    std::vector<float> out;
    genDistortCoefFit(strong, std::vector<float>{3.0f}, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_GT(out[0], 0.0f);
    EXPECT_LT(10.0 * out[0], 1.5707963);
    EXPECT_LE(out[0], tanModelUpperBound(0.95f));
    EXPECT_TRUE(std::isfinite(out[1]));
    EXPECT_GT(out[1], 0.0f);

    // Strong barrel: the atan branch is defined everywhere; k stays in [-1, -1e-7].
    const auto barrel = samplesOf([](float r) { return r - 0.9f * r * r * r; }, kRadii);
    genDistortCoefFit(barrel, std::vector<float>{-0.9f}, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_GE(out[0], -1.0f);
    EXPECT_LE(out[0], -1e-7f);
}

TEST(DistortionFit, TanFitErrorWithZeroCoefficientComparesWithTheRadius)
{
    const std::vector<CvPoint2D32f> s = {cvPoint2D32f(0.2f, 0.25f), cvPoint2D32f(0.5f, 0.4f)};
    const float k0 = 0.0f;
    EXPECT_NEAR(calTanFitError(s, 2, &k0), 0.05f + 0.1f, 1e-6);
    EXPECT_EQ(calTanFitError(s, 0, &k0), 0.0f);
    const float k = 0.1f;
    EXPECT_NEAR(calTanFitError(s, 1, &k), std::fabs(0.25f - std::tan(0.2f) / 1.0f), 1e-6);
}

TEST(DistortionFit, FifthOrderIsKeptFromBendingAgainstTheDistortion)
{
    // k = 0.2, c3 = 0.5, c5 = -0.4 bends at r = 1; the candidates run from
    // -0.12 up to 0 in steps of 0.008 and the samples lie on c5 = -0.08.
    const auto s = samplesOf([](float r) { return r + 0.5f * r * r * r - 0.08f * std::pow(r, 5.0f); }, kRadii);
    std::vector<float> set = {0.5f, -0.4f};
    needAdapt5thCoef(s, 0.2f, set);
    EXPECT_EQ(set[0], 0.5f);
    EXPECT_NEAR(set[1], -0.08f, 1e-4);

    // Nothing moves when c3 has the other sign, k is 0 or out of range, or
    // the set does not hold two values.
    for (float k : {0.2f, 0.0f, 2.0f}) {
        std::vector<float> other = {-0.5f, -0.4f};
        needAdapt5thCoef(s, k, other);
        EXPECT_EQ(other, (std::vector<float>{-0.5f, -0.4f})) << k;
    }
    std::vector<float> three = {0.5f, -0.4f, 1.0f};
    needAdapt5thCoef(s, 0.2f, three);
    EXPECT_EQ(three[1], -0.4f);
    // A set that does not bend stays as it is.
    std::vector<float> fine = {0.5f, -0.05f};
    needAdapt5thCoef(s, 0.2f, fine);
    EXPECT_EQ(fine[1], -0.05f);
}

} // namespace

// The fifth-order adjustment ends whatever the size of c5: with a c5 so small
// that its fine step underflows to nothing it keeps the coarse candidate
// instead of stepping in place for ever; ordinary sets still move to the best
// candidate on the way to zero.
TEST(DistortionFit, FifthOrderAdjustmentAlwaysEnds)
{
    const std::vector<CvPoint2D32f> samples{{0.3f, 0.0f}, {0.6f, 0.0f}, {0.9f, 0.0f}};
    struct Case { float k, c3, c5; };
    for (const Case& c : {Case{0.2f, 2e-44f, -2e-44f}, Case{-0.2f, -2e-44f, 2e-44f}, Case{0.2f, 1e-45f, -1e-44f}}) {
        std::vector<float> set{c.c3, c.c5};
        needAdapt5thCoef(samples, c.k, set);
        EXPECT_EQ(set[0], c.c3);
        EXPECT_LE(std::fabs(set[1]), std::fabs(c.c5));
        EXPECT_GE(set[1] * c.c5, 0.0f);
    }
    // Samples on 0.5 x^3 - 0.1 x^5: from -0.4 the coarse steps reach -0.12,
    // and the fine steps of 0.008 end next to -0.1 on their way to zero.
    std::vector<CvPoint2D32f> curve;
    for (float x = 0.1f; x < 1.0f; x += 0.1f)
        curve.push_back(cvPoint2D32f(x, 0.5f * x * x * x - 0.1f * std::pow(x, 5.0f)));
    std::vector<float> set{0.5f, -0.4f};
    needAdapt5thCoef(curve, 0.2f, set);
    EXPECT_NEAR(set[1], -0.1f, 0.0045f);
}

// ---------------------------------------------------------------------------
// Perspective told apart from the lens on exact lattice points

namespace {

const cv::Point2d kLensCentre(600.0, 400.0);
const double kR = 700.0;

// Lattice points (i, j), |i|, |j| <= HALF, of a chart of PITCH pixels seen
// through the homography VIEW (chart about the lens centre -> undistorted
// picture about it) and the lens ru = rd (1 + k rd^2), with Gaussian noise of
// NOISE pixels; the centre point first.
std::vector<DistortPerspectiveFit::LatticePoint> photographed(const cv::Matx33d& view, double k, int half,
                                                             double pitch, double noise = 0.0)
{
    cv::RNG rng(5);
    std::vector<DistortPerspectiveFit::LatticePoint> pts(1);
    for (int j = -half; j <= half; ++j)
        for (int i = -half; i <= half; ++i) {
            const cv::Vec3d v = view * cv::Vec3d(i * pitch, j * pitch, 1.0);
            DistortPerspectiveFit::LatticePoint p;
            p.i = i;
            p.j = j;
            p.pos = kLensCentre + DistortPerspectiveFit::distort(cv::Point2d(v[0], v[1]) / v[2] / kR, k, 0.0) * kR
                    + cv::Point2d(rng.gaussian(noise), rng.gaussian(noise));
            if (i == 0 && j == 0)
                pts[0] = p;
            else
                pts.push_back(p);
        }
    return pts;
}

// A chart turned by YAW degrees about the vertical axis, seen from FOCAL
// pixels, plus an in-plane turn of ROLL degrees.
cv::Matx33d turned(double yaw, double roll, double focal)
{
    const double a = yaw * CV_PI / 180.0, r = roll * CV_PI / 180.0;
    const cv::Matx33d inPlane(std::cos(r), -std::sin(r), 0.0, std::sin(r), std::cos(r), 0.0, 0.0, 0.0, 1.0);
    const cv::Matx33d project(focal * std::cos(a), 0.0, 0.0, 0.0, focal, 0.0, -std::sin(a), 0.0, focal);
    return project * inPlane;
}

} // namespace

// A chart square to the camera (turned in its plane only) is left alone; one
// at 35 degrees gives the lens back with a stray point left out; a chart of
// three by three corners found to a twentieth of a pixel cannot tell the two
// apart (exact, it could).
TEST(PerspectiveFit, TellsTheTiltFromTheLens)
{
    const double k = 0.07;
    const auto square = DistortPerspectiveFit::fit(photographed(turned(0.0, 3.0, 1400.0), k, 8, 40.0), kLensCentre, kR);
    EXPECT_EQ(square.outcome, DistortPerspectiveFit::SquareOn);
    EXPECT_LT(square.perspectivePx, 0.01);

    auto pts = photographed(turned(35.0, 3.0, 1400.0), k, 8, 40.0);
    pts[40].pos += cv::Point2d(9.0, -7.0);  // a crossing of the background
    const auto tilted = DistortPerspectiveFit::fit(pts, kLensCentre, kR);
    ASSERT_EQ(tilted.outcome, DistortPerspectiveFit::Tilted);
    EXPECT_GT(tilted.perspectivePx, 10.0);
    EXPECT_NEAR(tilted.k1, k, 1e-4);
    EXPECT_NEAR(tilted.k2, 0.0, 1e-4);
    EXPECT_LT(tilted.rmsPx, 1e-3);
    ASSERT_EQ(tilted.inlier.size(), pts.size());
    for (size_t p = 0; p < pts.size(); ++p) {
        EXPECT_EQ(tilted.inlier[p], p == 40 ? 0 : 1) << p;
        if (p == 40)
            continue;
        // The ideal point is where the undistorted lens shows the point.
        const cv::Point2d u = kLensCentre + DistortPerspectiveFit::undistort((pts[p].pos - kLensCentre) / kR, k, 0.0) * kR;
        EXPECT_LT(cv::norm(tilted.ideal[p] - u), 1e-3) << p;
    }

    const auto few =
        DistortPerspectiveFit::fit(photographed(turned(35.0, 0.0, 1400.0), k, 1, 40.0, 0.05), kLensCentre, kR);
    EXPECT_EQ(few.outcome, DistortPerspectiveFit::Unresolved);

    // The lens and its inverse.
    const cv::Point2d q(0.3, -0.4);
    EXPECT_LT(cv::norm(DistortPerspectiveFit::undistort(DistortPerspectiveFit::distort(q, 0.1, -0.02), 0.1, -0.02) - q),
              1e-12);
}
