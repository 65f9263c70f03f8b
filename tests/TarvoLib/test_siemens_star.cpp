// Siemens star: cycle count, arc tracing, grey patches, radii and the
// segment MTF on synthetic sine stars with a known Gaussian blur.
#include "CallAlg.h"
#include "SiemensStarInput.h"
#include "SiemensStarOutput.h"
#include "StatusCodes.h"
#include "siemens/SiemensStarAlg.h"
#include "picture_noise.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <memory>

struct SiemensStarAlgProbe
{
    static TARVORETURN trace(SiemensStarAlg& alg, cv::Mat& img, cv::Point c, float r, float a0, float a1,
                             cv::Mat& signal, std::vector<cv::Point>& pts)
    {
        return alg.segmentSignals(img, c, r, a0, a1, signal, pts);
    }
    static int changes(const std::vector<int>& signs) { return SiemensStarAlg::countSignChanges(signs); }
    static TARVORETURN calcFreq(SiemensStarAlg& alg) { return alg.calcFreq(); }
    static TARVORETURN linearDeal(SiemensStarAlg& alg) { return alg.linearDeal(); }
};

namespace {

const int kRoiSide = 400;
const int kMargin = 10;

// Sine star of `cycles` periods around (cx, cy), a bright lobe centred on +x,
// blurred with a Gaussian of `sigma` pixels; 8-bit BGR.
cv::Mat renderStar(int cycles, double sigma, int side = kRoiSide + 2 * kMargin)
{
    cv::Mat f(side, side, CV_32F);
    const double cx = kMargin + kRoiSide / 2;
    const double cy = kMargin + kRoiSide / 2;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const double phi = std::atan2(-(y - cy), x - cx);
            f.at<float>(y, x) = static_cast<float>(128.0 + 100.0 * std::cos(cycles * phi));
        }
    }
    if (sigma > 0.0)
        cv::GaussianBlur(f, f, cv::Size(0, 0), sigma, sigma, cv::BORDER_REFLECT);
    cv::Mat grey8, bgr;
    f.convertTo(grey8, CV_8U);
    cv::cvtColor(grey8, bgr, cv::COLOR_GRAY2BGR);
    return bgr;
}

struct StarRun
{
    TARVORETURN code = 0;
    std::unique_ptr<SiemensStarOutput> out;
};

StarRun runStar(const cv::Mat& img, const cv::Rect& roi, int segments, int radii, int type = 0,
                std::vector<cv::Rect> patches = {}, std::vector<float> density = {})
{
    SiemensStarInput in;
    in.m_image = img;
    in.setRoi(roi);
    in.setNSegment(segments);
    in.setNRadiusSample(radii);
    in.setSiemensType(static_cast<enSiemensType>(type));
    in.setPatches(patches);
    in.setDensity(density);
    ObjectBase* out = nullptr;
    StarRun r;
    r.code = CallAlg(&in, &out);
    r.out.reset(static_cast<SiemensStarOutput*>(out));
    return r;
}

const cv::Rect kRoi(kMargin, kMargin, kRoiSide, kRoiSide);

} // namespace

// ---------------------------------------------------------------------------
// Whole runs on sine stars

class SiemensSineStar : public ::testing::TestWithParam<int>
{
};

TEST_P(SiemensSineStar, CountsCyclesAndMatchesTheGaussianMtf)
{
    const int cycles = GetParam();
    const double sigma = 1.2;
    const StarRun r = runStar(renderStar(cycles, sigma), kRoi, 8, 8);
    ASSERT_EQ(r.code, TARVO_OK);
    ASSERT_NE(r.out, nullptr);
    EXPECT_EQ(r.out->m_method, METHOD_SIEMENS);
    EXPECT_EQ(r.out->cycle(), cycles);

    const std::vector<int> radius = r.out->radius();
    const std::vector<std::vector<float>> mtf = r.out->mtf();
    ASSERT_EQ(radius.size(), 8u);
    ASSERT_EQ(mtf.size(), 8u);
    ASSERT_EQ(r.out->angle().size(), 8u);
    auto gauss = [&](int rad) {
        const double f = cycles / (2.0 * M_PI * rad);
        return std::exp(-2.0 * M_PI * M_PI * sigma * sigma * f * f);
    };
    int checked = 0;
    for (size_t k = 0; k < mtf.size(); ++k) {
        ASSERT_EQ(mtf[k].size(), radius.size());
        EXPECT_FLOAT_EQ(mtf[k][0], 1.0f);
        for (size_t j = 0; j < radius.size(); ++j) {
            const double expected = gauss(radius[j]) / gauss(radius[0]);
            if (expected <= 0.2)
                continue;
            EXPECT_NEAR(mtf[k][j], expected, 0.05 * expected)
                << "segment " << k << " radius " << radius[j];
            ++checked;
        }
    }
    EXPECT_GT(checked, 30);

    // Frequencies in line pairs per picture height, rising as the radius falls.
    const std::vector<float> freq = r.out->freq();
    ASSERT_EQ(freq.size(), radius.size());
    for (size_t j = 0; j < freq.size(); ++j)
        EXPECT_NEAR(freq[j], 420.0 * cycles / (2.0 * M_PI * radius[j]), 1e-3 * freq[j]);
    EXPECT_NEAR(r.out->maxFreq(), cycles / (20.0 * 2.0 * M_PI), 1e-5);
}

// Even and odd counts; the odd ones read the segments at 0 and 180 degrees right too.
INSTANTIATE_TEST_SUITE_P(EvenAndOdd, SiemensSineStar, ::testing::Values(36, 35, 24, 17));

TEST(SiemensStar, BoundaryOnTheStartDirectionStillCountsEveryCycle)
{
    // Square-wave star whose dark/bright boundary lies on the +x axis.
    const int cycles = 16;
    const int side = kRoiSide + 2 * kMargin;
    cv::Mat grey(side, side, CV_8U);
    const double c = kMargin + kRoiSide / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            double phi = std::atan2(-(y - c), x - c);
            if (phi < 0)
                phi += 2 * M_PI;
            grey.at<uchar>(y, x) = (static_cast<int>(std::floor(phi * cycles / M_PI)) % 2) ? 40 : 210;
        }
    cv::Mat bgr;
    cv::cvtColor(grey, bgr, cv::COLOR_GRAY2BGR);
    const StarRun r = runStar(bgr, kRoi, 4, 3);
    ASSERT_EQ(r.code, TARVO_OK);
    EXPECT_EQ(r.out->cycle(), cycles);
}

TEST(SiemensStar, SegmentAndRadiusCountsOfZero)
{
    const cv::Mat img = renderStar(24, 1.0);
    const StarRun none = runStar(img, kRoi, 0, 4);
    ASSERT_EQ(none.code, TARVO_OK);
    EXPECT_TRUE(none.out->angle().empty());
    EXPECT_TRUE(none.out->mtf().empty());
    const StarRun noRadius = runStar(img, kRoi, 4, 0);
    ASSERT_EQ(noRadius.code, TARVO_OK);
    EXPECT_TRUE(noRadius.out->radius().empty());
    EXPECT_TRUE(noRadius.out->freq().empty());
    ASSERT_EQ(noRadius.out->mtf().size(), 4u);
    for (const auto& list : noRadius.out->mtf())
        EXPECT_TRUE(list.empty());
}

TEST(SiemensStar, BadRoiAndCountsGiveInvalidParam)
{
    const cv::Mat img = renderStar(24, 1.0);
    struct Case
    {
        const char* what;
        cv::Rect roi;
        int segments;
        int radii;
    } cases[] = {
        { "roi at x = 0", cv::Rect(0, 10, 400, 400), 8, 4 },
        { "roi reaching the right side", cv::Rect(20, 10, 400, 400), 8, 4 },
        { "empty roi", cv::Rect(10, 10, 0, 0), 8, 4 },
        { "negative segment count", kRoi, -1, 4 },
        { "negative radius count", kRoi, 8, -3 },
    };
    for (const Case& c : cases) {
        const StarRun r = runStar(img, c.roi, c.segments, c.radii);
        EXPECT_EQ(r.code, TARVO_ERROR_INVALID_PARAM) << c.what;
        ASSERT_NE(r.out, nullptr) << c.what;
        EXPECT_EQ(r.out->m_nResult, r.code) << c.what;  // never read as a success
        EXPECT_TRUE(r.out->mtf().empty()) << c.what;
    }
    // No star at all: nothing to count, the segment fit is refused.
    const cv::Mat flat(420, 420, CV_8UC3, cv::Scalar::all(128));
    const StarRun r = runStar(flat, kRoi, 8, 4);
    EXPECT_EQ(r.code, TARVO_ERROR_NO_STAR);
    EXPECT_EQ(r.out->cycle(), 0);
}

// A ROI without a star is refused as such, whatever sign changes the
// counting circle happens to see, and hands out no figures; a star under
// noise, or with its centre beside the ROI's, is still measured.
TEST(SiemensStar, RoisWithoutAStarAreRefused)
{
    const int side = kRoiSide + 2 * kMargin;
    cv::Mat greyNoise(side, side, CV_8UC3, cv::Scalar::all(128));
    tarvotest::addNoise(greyNoise, 2.0, 41);
    cv::Mat plainNoise(side, side, CV_8UC3);
    cv::RNG(42).fill(plainNoise, cv::RNG::UNIFORM, cv::Scalar::all(0), cv::Scalar::all(256));
    // One dark half and one bright half: a single period, no star.
    cv::Mat edge(side, side, CV_8UC3, cv::Scalar::all(210));
    edge(cv::Rect(0, 0, side / 2, side)).setTo(cv::Scalar::all(40));
    tarvotest::addNoise(edge, 2.0, 43);
    // Blurred blobs of light and shade.
    cv::Mat blobs(side, side, CV_8UC3, cv::Scalar::all(150));
    cv::RNG rng(44);
    for (int i = 0; i < 40; ++i)
        cv::circle(blobs, cv::Point(rng.uniform(0, side), rng.uniform(0, side)), rng.uniform(10, 60),
                   cv::Scalar::all(rng.uniform(40, 230)), cv::FILLED);
    cv::GaussianBlur(blobs, blobs, cv::Size(0, 0), 6.0);
    tarvotest::addNoise(blobs, 2.0, 45);

    struct Case
    {
        const char* what;
        cv::Mat image;
    } cases[] = {
        {"flat grey with sensor noise", greyNoise},
        {"plain noise", plainNoise},
        {"one edge through the centre", edge},
        {"blurred blobs", blobs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StarRun r = runStar(c.image, kRoi, 8, 8);
        EXPECT_EQ(r.code, TARVO_ERROR_NO_STAR);
        ASSERT_NE(r.out, nullptr);
        EXPECT_EQ(r.out->m_nResult, TARVO_ERROR_NO_STAR);
        EXPECT_TRUE(r.out->mtf().empty());
        EXPECT_TRUE(r.out->freq().empty());
    }

    cv::Mat noisyStar = renderStar(24, 1.2);
    tarvotest::addNoise(noisyStar, 12.0, 46);
    const StarRun star = runStar(noisyStar, kRoi, 8, 8);
    EXPECT_EQ(star.code, TARVO_OK);
    EXPECT_EQ(star.out->cycle(), 24);
    EXPECT_EQ(star.out->mtf().size(), 8u);
    // A ROI drawn 12 pixels beside the star's centre: the periods round the
    // counting circle stretch on one side, yet it is a star.
    const StarRun beside = runStar(renderStar(36, 1.2, kRoiSide + 4 * kMargin),
                                   cv::Rect(2 * kMargin + 2, kMargin, kRoiSide, kRoiSide), 8, 8);
    EXPECT_EQ(beside.code, TARVO_OK);
    EXPECT_EQ(beside.out->cycle(), 36);
    EXPECT_EQ(beside.out->mtf().size(), 8u);
}

// The cycles are counted on the circle of the documented radius: a side of
// 100 gives 34.
TEST(SiemensStar, CyclesAreCountedOnTheCircleOfRadius34ForASideOf100)
{
    // Square-wave star with 16 periods inside the distance 34.5 from the
    // centre of the 100 x 100 ROI and 24 periods outside it: the count tells
    // on which circle it was read.
    const cv::Rect roi(10, 10, 100, 100);
    const cv::Point2d c(roi.x + 50, roi.y + 50);
    cv::Mat grey(120, 120, CV_8U);
    for (int y = 0; y < grey.rows; ++y)
        for (int x = 0; x < grey.cols; ++x) {
            const double dx = x - c.x, dy = y - c.y;
            double phi = std::atan2(-dy, dx);
            if (phi < 0)
                phi += 2 * M_PI;
            const int periods = std::hypot(dx, dy) < 34.5 ? 16 : 24;
            grey.at<uchar>(y, x) = (static_cast<int>(std::floor((phi + 0.05) * periods / M_PI)) % 2) ? 40 : 210;
        }
    cv::Mat bgr;
    cv::cvtColor(grey, bgr, cv::COLOR_GRAY2BGR);
    SiemensStarInput in;
    in.m_image = bgr;
    in.setRoi(roi);
    in.setNSegment(4);
    in.setNRadiusSample(2);
    ObjectBase* o = nullptr;
    const TARVORETURN code = CallAlg(&in, &o);
    std::unique_ptr<SiemensStarOutput> out(static_cast<SiemensStarOutput*>(o));
    EXPECT_EQ(code, TARVO_OK);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->cycle(), 16);
}

// ---------------------------------------------------------------------------
// Grey patches

TEST(SiemensStarPatches, GammaFromTheInnerPatches)
{
    const double gamma = 0.45;
    cv::Mat img = renderStar(24, 1.0, 600);
    std::vector<cv::Rect> patches;
    std::vector<float> density;
    for (int i = 0; i < 16; ++i) {
        const float d = 0.1f * i;
        const cv::Rect r(450, 20 + 30 * i, 20, 20);
        const double level = 255.0 * std::pow(10.0, -gamma * d);
        img(r).setTo(cv::Scalar::all(std::round(level)));
        patches.push_back(r);
        density.push_back(d);
    }
    // The first and the last patch are never measured.
    img(patches.front()).setTo(cv::Scalar::all(0));
    img(patches.back()).setTo(cv::Scalar::all(0));
    const StarRun r = runStar(img, kRoi, 4, 3, 0, patches, density);
    ASSERT_EQ(r.code, TARVO_OK);
    const SGrayStepResult g = r.out->grayStepRes();
    ASSERT_EQ(g.pixelLevel.size(), 14u);
    ASSERT_EQ(g.density.size(), 14u);
    EXPECT_FLOAT_EQ(g.density[0], 0.1f);  // the 2nd density pairs with the 2nd patch
    EXPECT_NEAR(g.pixelLevel[0], std::round(255.0 * std::pow(10.0, -gamma * 0.1)), 1e-3);
    EXPECT_NEAR(g.gamma, gamma, 0.01);

    // One density too many: logged, and the run goes on.
    std::vector<float> longer = density;
    longer.push_back(2.0f);
    EXPECT_EQ(runStar(img, kRoi, 4, 3, 0, patches, longer).code, TARVO_OK);
    // Too few densities for the measured patches, or a patch off the image: refused.
    std::vector<float> shorter(density.begin(), density.begin() + 10);
    EXPECT_EQ(runStar(img, kRoi, 4, 3, 0, patches, shorter).code, TARVO_ERROR_INVALID_PARAM);
    std::vector<cv::Rect> outside = patches;
    outside[3] = cv::Rect(590, 20, 20, 20);
    EXPECT_EQ(runStar(img, kRoi, 4, 3, 0, outside, density).code, TARVO_ERROR_INVALID_PARAM);
}

// ---------------------------------------------------------------------------
// Radii and frequencies

TEST(SiemensStarRadii, RadiiAndFrequenciesOfTheSampleCircles)
{
    struct Case
    {
        int type;
        int samples;
        std::vector<int> radii;
    } cases[] = {
        { 0, 4, { 95, 58, 37, 21 } },
        { 2, 4, { 94, 54, 30, 13 } },
        { 0, 8, { 95, 68, 52, 41, 32, 25, 19, 14 } },
    };
    for (const Case& c : cases) {
        SiemensStarInput in;
        in.m_image = cv::Mat(1000, 1200, CV_8UC3, cv::Scalar::all(0));
        in.setRoi(cv::Rect(100, 100, 200, 200));
        in.setNRadiusSample(c.samples);
        in.setSiemensType(static_cast<enSiemensType>(c.type));
        SiemensStarAlg alg(&in);
        std::unique_ptr<SiemensStarOutput> out(static_cast<SiemensStarOutput*>(alg.getOutput()));
        out->setCycle(36);
        ASSERT_EQ(SiemensStarAlgProbe::calcFreq(alg), TARVO_OK);
        EXPECT_EQ(out->radius(), c.radii) << "type " << c.type << " samples " << c.samples;
        if (c.type == 0 && c.samples == 4) {
            const std::vector<float> f = out->freq();
            EXPECT_NEAR(f[0], 60.31, 0.01);
            EXPECT_NEAR(f[1], 98.79, 0.01);
            EXPECT_NEAR(f[2], 154.85, 0.01);
            EXPECT_NEAR(f[3], 272.84, 0.01);
            EXPECT_NEAR(out->maxFreq(), 0.5730, 1e-4);
        }
        if (c.type == 2) {
            EXPECT_EQ(out->maxFreq(), 0.0f);
        }
    }
}

// ---------------------------------------------------------------------------
// Arc tracing and sign counting

TEST(SiemensStarTrace, ValidatesAnglesCentreRadiusAndImage)
{
    SiemensStarInput in;
    SiemensStarAlg alg(&in);
    std::unique_ptr<ObjectBase> owner(alg.getOutput());
    cv::Mat img(100, 120, CV_8U, cv::Scalar(7));
    cv::Mat signal;
    std::vector<cv::Point> pts;
    const float twoPi = 6.2831855f;
    auto run = [&](cv::Mat& m, cv::Point c, float r, float a0, float a1) {
        return SiemensStarAlgProbe::trace(alg, m, c, r, a0, a1, signal, pts);
    };
    EXPECT_EQ(run(img, { 50, 50 }, 10, twoPi + 0.0005f, 0.0f), TARVO_OK);
    EXPECT_EQ(run(img, { 50, 50 }, 10, twoPi + 0.002f, 0.0f), TARVO_ERROR_INVALID_PARAM);
    EXPECT_EQ(run(img, { 50, 50 }, 10, 1.0f, -0.001f), TARVO_ERROR_INVALID_PARAM);
    EXPECT_EQ(run(img, { 120, 50 }, 0, 1.0f, 0.5f), TARVO_OK);   // x equal to the width passes
    EXPECT_EQ(run(img, { 121, 50 }, 0, 1.0f, 0.5f), TARVO_ERROR_INVALID_PARAM);
    EXPECT_EQ(run(img, { 50, 40 }, 40, 1.0f, 0.5f), TARVO_OK);   // radius up to the nearest side
    EXPECT_EQ(run(img, { 50, 40 }, 41, 1.0f, 0.5f), TARVO_ERROR_INVALID_PARAM);
    cv::Mat colour(100, 120, CV_8UC3, cv::Scalar::all(7));
    EXPECT_EQ(run(colour, { 50, 50 }, 10, 1.0f, 0.5f), TARVO_ERROR_INVALID_PARAM);
    cv::Mat deep(100, 120, CV_16U, cv::Scalar(300));
    EXPECT_EQ(run(deep, { 50, 50 }, 10, 1.0f, 0.5f), TARVO_OK);
    EXPECT_EQ(deep.type(), CV_8U);  // converted in place, saturated
    ASSERT_FALSE(pts.empty());
    EXPECT_EQ(signal.at<uchar>(0), 255);
}

TEST(SiemensStarTrace, FullCircleAndShortArcs)
{
    SiemensStarInput in;
    SiemensStarAlg alg(&in);
    std::unique_ptr<ObjectBase> owner(alg.getOutput());
    cv::Mat img(200, 200, CV_8U, cv::Scalar(9));
    cv::Mat signal;
    std::vector<cv::Point> pts;
    const cv::Point c(100, 100);

    // 2 pi to 0: once round, starting right of the centre and going down.
    ASSERT_EQ(SiemensStarAlgProbe::trace(alg, img, c, 50, 6.2831855f, 0.0f, signal, pts), TARVO_OK);
    ASSERT_GT(pts.size(), 200u);
    EXPECT_EQ(pts[0], cv::Point(150, 100));
    EXPECT_GT(pts[1].y, pts[0].y);
    EXPECT_LE(std::abs(pts.back().x - pts[0].x), 1);
    EXPECT_LE(std::abs(pts.back().y - pts[0].y), 1);
    EXPECT_LT(pts.size(), 8u * 52u);
    EXPECT_EQ(signal.rows, static_cast<int>(pts.size()));

    // An arc of about 4 pixels (24 segments at radius 10) traces only itself.
    const float step = static_cast<float>(2.0 * M_PI / 24.0);
    ASSERT_EQ(SiemensStarAlgProbe::trace(alg, img, c, 10, 2 * step, step, signal, pts), TARVO_OK);
    EXPECT_GE(pts.size(), 2u);
    EXPECT_LE(pts.size(), 5u);
    // A segment through angle 0 runs from just above +x to just below it.
    ASSERT_EQ(SiemensStarAlgProbe::trace(alg, img, c, 40, step / 2, 2 * M_PI - step / 2, signal, pts), TARVO_OK);
    EXPECT_LE(pts.size(), 14u);
    EXPECT_LT(pts.front().y, 100);
    EXPECT_GT(pts.back().y, 100);
}

TEST(SiemensStarTrace, SignChangesAroundTheClosedCircle)
{
    struct Case
    {
        std::vector<int> signs;
        int changes;
    } cases[] = {
        { { 1, 1, 1, -1, -1, -1, 1, 1, 1 }, 2 },
        { { 1, -1, 1, -1, 1, -1, 1, -1 }, 2 },         // flips right after a change are ignored
        { { -1, -1, -1, 1, 1, 1 }, 2 },                // a change across the trace's ends counts
        { { 1, 1, 1, 1 }, 0 },
        { { 1 }, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SiemensStarAlgProbe::changes(c.signs), c.changes);
}
