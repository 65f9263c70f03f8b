// Slanted-edge MTF: known answers on synthetic edges, output layout,
// chromatic aberration, and the refusals of bad input.
#include "mtf_edge_render.h"
#include "mtf_run.h"

#include "CallAlg.h"
#include "ChartLayout.h"
#include "ChartPhotograph.h"
#include "MtfInput.h"
#include "MtfResult.h"
#include "StatusCodes.h"
#include "SFRplusStudy.h"
#include "eSFRStudy.h"
#include "mtf/ChartEdgeMtf.h"
#include "mtf/MTFAlg.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

using namespace mtftest;

namespace {

// ROI of w x h centred on the edge of a 160 x 160 picture.
cv::Rect centredRoi(int w, int h) { return cv::Rect(80 - w / 2, 80 - h / 2, w, h); }

} // namespace

// ---------------------------------------------------------------------------
// Known answers

struct KnownCase
{
    double sigma;
    double angle;
    int width;  // 100 = 2^2 * 5^2; 97 and 77 need a padded transform
};

class MtfKnownAnswer : public ::testing::TestWithParam<KnownCase>
{
};

// Point-sampled Gaussian edge: MTF(f) = exp(-2 pi^2 sigma^2 f^2), so
// MTF50 = 0.18739 / sigma and MTF30 = 0.24697 / sigma cycles per pixel.
TEST_P(MtfKnownAnswer, PointSampledEdgeMatchesGaussian)
{
    const KnownCase c = GetParam();
    EdgeSpec e;
    e.sigma = c.sigma;
    e.angleDeg = c.angle;
    const cv::Mat img = renderEdge(e);
    const MtfRunResult r = runMtf(img, centredRoi(c.width, 100));
    ASSERT_EQ(r.code, TARVO_OK);
    ASSERT_EQ(r.out->mtf50.size(), 4);
    const double mtf50 = 0.18739 / c.sigma;
    const double mtf30 = 0.24697 / c.sigma;
    for (int p = 0; p < 4; ++p) {
        EXPECT_NEAR(r.out->mtf50[p], mtf50, 0.02 * mtf50) << "plane " << p;
        if (mtf30 < 0.5)  // MTF30 of sigma 0.5 lies right at 0.5 cycles per pixel
            EXPECT_NEAR(r.out->mtf30[p], mtf30, 0.03 * mtf30) << "plane " << p;
    }
    // 10-90 % rise of a Gaussian edge: 2 * 1.28155 sigma across the edge.
    EXPECT_NEAR(r.out->rise, 2.5631 * c.sigma, 0.05 * 2.5631 * c.sigma + 0.02);
    EXPECT_NEAR(r.out->angle, c.angle, 0.3);
}

// Edge integrated over each pixel: the Gaussian times the pixel aperture.
TEST_P(MtfKnownAnswer, IntegratedEdgeMatchesGaussianWithAperture)
{
    const KnownCase c = GetParam();
    EdgeSpec e;
    e.sigma = c.sigma;
    e.angleDeg = c.angle;
    e.integrate = true;
    const cv::Mat img = renderEdge(e);
    const MtfRunResult r = runMtf(img, centredRoi(c.width, 100));
    ASSERT_EQ(r.code, TARVO_OK);
    auto model = [&](double f) { return gaussMtf(c.sigma, f) * aperture(f); };
    const double mtf50 = solveLevel(model, 0.5);
    const double mtf30 = solveLevel(model, 0.3);
    for (int p = 0; p < 4; ++p) {
        EXPECT_NEAR(r.out->mtf50[p], mtf50, 0.02 * mtf50) << "plane " << p;
        if (mtf30 < 0.5)
            EXPECT_NEAR(r.out->mtf30[p], mtf30, 0.03 * mtf30) << "plane " << p;
    }
}

INSTANTIATE_TEST_SUITE_P(SigmaAngleWidth, MtfKnownAnswer,
                         ::testing::Values(KnownCase{ 0.5, 5.0, 100 }, KnownCase{ 0.5, 3.0, 97 },
                                           KnownCase{ 0.7, 8.0, 77 }, KnownCase{ 1.0, 5.0, 97 },
                                           KnownCase{ 1.0, 10.0, 100 }, KnownCase{ 1.5, 4.0, 100 },
                                           KnownCase{ 1.5, 7.0, 77 }, KnownCase{ 2.0, 3.0, 100 },
                                           KnownCase{ 2.0, 6.0, 97 }));

TEST(MtfNoise, SeededNoiseStaysWithinFourPercent)
{
    for (double sigma : { 0.5, 1.0, 2.0 }) {
        EdgeSpec e;
        e.sigma = sigma;
        e.angleDeg = 5.0;
        e.integrate = true;
        const cv::Mat img = renderEdge(e, 40.0, 200.0, 2.0, 1234);
        const MtfRunResult r = runMtf(img, centredRoi(100, 100));
        ASSERT_EQ(r.code, TARVO_OK);
        auto model = [&](double f) { return gaussMtf(sigma, f) * aperture(f); };
        const double mtf50 = solveLevel(model, 0.5);
        const double mtf30 = solveLevel(model, 0.3);
        EXPECT_NEAR(r.out->mtf50[3], mtf50, 0.04 * mtf50) << "sigma " << sigma;
        if (mtf30 < 0.5)
            EXPECT_NEAR(r.out->mtf30[3], mtf30, 0.04 * mtf30) << "sigma " << sigma;
    }
}

// The reading must not depend on whether the ROI width has small prime
// factors (the transform is padded then).
TEST(MtfFrequencyAxis, FollowsTheTransformLength)
{
    EdgeSpec e;
    e.sigma = 1.0;
    const cv::Mat img = renderEdge(e);
    const MtfRunResult padded = runMtf(img, centredRoi(77, 100));   // nn = 308, transform 320
    const MtfRunResult plain = runMtf(img, centredRoi(100, 100));   // nn = 400, transform 400
    ASSERT_EQ(padded.code, TARVO_OK);
    ASSERT_EQ(plain.code, TARVO_OK);
    ASSERT_EQ(padded.out->freq.size(), 308);
    ASSERT_EQ(padded.out->mtfCurve[3].size(), 155);
    EXPECT_NEAR(padded.out->freq[1], 4.0 / (320.0 * padded.fScaleAfter), 1e-6);
    EXPECT_NEAR(plain.out->freq[1], 4.0 / (400.0 * plain.fScaleAfter), 1e-6);
    EXPECT_NEAR(padded.out->mtf50[3], plain.out->mtf50[3], 0.01 * plain.out->mtf50[3]);
    // A padded curve read at its own frequencies agrees with the model.
    const QVector<float>& f = padded.out->freq;
    const QVector<float>& m = padded.out->mtfCurve[3];
    for (int k = 1; k < m.size() && f[k] < 0.4f; k += 5)
        EXPECT_NEAR(m[k], gaussMtf(1.0, f[k]), 0.02) << "f " << f[k];
}

// Soft edges in narrow ROIs: the window, the corrections and the readings
// must not depend on how much of the ROI the edge takes up.
struct NarrowCase
{
    double sigma;
    int across;       // ROI size across the edge
    int along;        // ROI size along the edge
    double tolerance; // relative, for MTF50 and MTF30
};

void PrintTo(const NarrowCase& c, std::ostream* os)
{
    *os << "sigma " << c.sigma << ", " << c.across << " x " << c.along << " px";
}

class MtfNarrowRoi : public ::testing::TestWithParam<NarrowCase>
{
};

TEST_P(MtfNarrowRoi, SoftEdgeReadsItsGaussian)
{
    const NarrowCase c = GetParam();
    EdgeSpec e;
    e.width = 200;
    e.height = 200;
    e.cx = 100.3;  // off the ROI's centre by a fraction of a pixel
    e.cy = 100.0;
    e.sigma = c.sigma;
    const cv::Mat img = renderEdge(e);
    const MtfRunResult r = runMtf(img, cv::Rect(100 - c.across / 2, 100 - c.along / 2, c.across, c.along));
    ASSERT_EQ(r.code, TARVO_OK);
    const double mtf50 = 0.18739 / c.sigma;
    const double mtf30 = 0.24697 / c.sigma;
    for (int p = 0; p < 4; ++p) {
        EXPECT_NEAR(r.out->mtf50[p], mtf50, c.tolerance * mtf50) << "plane " << p;
        EXPECT_NEAR(r.out->mtf30[p], mtf30, c.tolerance * mtf30) << "plane " << p;
    }
}

INSTANTIATE_TEST_SUITE_P(SigmaAndWidth, MtfNarrowRoi,
                         ::testing::Values(NarrowCase{ 1.0, 24, 100, 0.02 }, NarrowCase{ 2.5, 24, 40, 0.02 },
                                           NarrowCase{ 1.5, 30, 50, 0.01 }, NarrowCase{ 2.5, 30, 100, 0.01 },
                                           NarrowCase{ 2.0, 36, 60, 0.01 }, NarrowCase{ 2.5, 50, 100, 0.01 },
                                           NarrowCase{ 2.5, 120, 100, 0.01 }));

// 1 % noise (of the 8-bit range) on 30 edges per case: the 95th percentile
// of the MTF50 error stays within 2 % on 100 x 100 ROIs and is smaller on
// 200 x 200 ROIs, which hold four times the pixels.
TEST(MtfNoise, MtfFiftySpreadShrinksWithTheRoi)
{
    const int seeds = 30;
    auto percentile95 = [&](int size, double truth) {
        std::vector<double> errors;
        for (int seed = 0; seed < seeds; ++seed) {
            EdgeSpec e;
            e.width = size + 40;
            e.height = size + 40;
            e.cx = e.width / 2.0 + 0.37 * seed / seeds;
            e.cy = e.height / 2.0;
            e.sigma = 0.18739 / truth;
            const cv::Mat img = renderEdge(e, 40.0, 200.0, 2.55, 1000 + seed);
            const MtfRunResult r = runMtf(img, cv::Rect(20, 20, size, size));
            if (r.code != TARVO_OK || r.out->mtf50.size() != 4)
                return 1e9;
            errors.push_back(std::fabs(r.out->mtf50[3] / truth - 1.0));
        }
        std::sort(errors.begin(), errors.end());
        return errors[static_cast<size_t>(std::ceil(0.95 * seeds)) - 1];
    };
    for (double truth : { 0.1, 0.2, 0.3 }) {
        const double small = percentile95(100, truth);
        const double large = percentile95(200, truth);
        EXPECT_LE(small, 0.02) << "MTF50 " << truth;
        EXPECT_LT(large, small) << "MTF50 " << truth;
    }
}

namespace {

// A chart photographed through a lens with a Gaussian blur of SIGMA pixels:
// photographed and blurred at four times the resolution, then averaged over
// each pixel's area. Every edge then has the MTF of the Gaussian times the
// pixel aperture seen along the edge's normal.
cv::Mat softChart(ChartLayout::Kind kind, int width, double fraction, double sigma)
{
    const int over = 4;
    ChartPhotograph::Conditions c;
    c.width = width * over;
    c.height = width * 3 / 4 * over;
    c.chartFraction = fraction;
    c.rotationDeg = 1.5;
    c.blurSigma = sigma * over;
    c.surround = cv::Scalar(128, 128, 128);
    const ChartPhotograph photo(ChartLayout::make(kind), c);
    cv::Mat img;
    cv::resize(photo.image(), img, cv::Size(width, width * 3 / 4), 0.0, 0.0, cv::INTER_AREA);
    return img;
}

// Measures every located edge as the chart runs do and checks MTF50 and
// MTF30 of all planes against the model; answers the number of edges.
int expectChartEdgesWithin(const cv::Mat& img, const std::vector<SPatchesInfo>& patches, double sigma,
                           double tolerance)
{
    int edges = 0;
    for (const SPatchesInfo& p : patches) {
        for (const cv::Rect& roi : p.rects) {
            if (roi.width == 0 || roi.height == 0)
                continue;
            ObjectBase* out = nullptr;
            const TARVORETURN hr = measureChartEdge(img, roi, 0, &out);
            std::unique_ptr<MtfResult> owner(static_cast<MtfResult*>(out));
            EXPECT_EQ(hr, TARVO_OK) << "edge at " << roi;
            if (hr != TARVO_OK || owner->mtf50.size() != 4)
                continue;
            ++edges;
            const double t = owner->angle * M_PI / 180.0;
            auto model = [&](double f) {
                return gaussMtf(sigma, f) * aperture(f * std::cos(t)) * aperture(f * std::sin(t));
            };
            const double mtf50 = solveLevel(model, 0.5);
            const double mtf30 = solveLevel(model, 0.3);
            for (int pl = 0; pl < 4; ++pl) {
                EXPECT_NEAR(owner->mtf50[pl], mtf50, tolerance * mtf50) << "edge at " << roi << " plane " << pl;
                EXPECT_NEAR(owner->mtf30[pl], mtf30, tolerance * mtf30) << "edge at " << roi << " plane " << pl;
            }
        }
    }
    return edges;
}

// The SFR patches that the chart's locator finds in IMG (written to a
// scratch file for it), one list over all groups or grid rows; empty when
// the locator fails.
std::vector<SPatchesInfo> locateChartPatches(ChartLayout::Kind kind, const cv::Mat& img)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("chart.png");
    if (!dir.isValid() || !cv::imwrite(path.toStdString(), img))
        return {};
    std::vector<std::vector<SPatchesInfo>> rows;
    if (kind == ChartLayout::Esfr) {
        eSFRStudy study(path);
        if (study.locate() == 0)
            rows = study.m_sfrPatchGroups;
    } else {
        SFRplusStudy study(path);
        if (study.locate() == 0)
            rows = study.m_sfrPatchGrid;
    }
    std::vector<SPatchesInfo> patches;
    for (const auto& row : rows)
        patches.insert(patches.end(), row.begin(), row.end());
    return patches;
}

} // namespace

// Soft charts whose edge regions are 24 to 40 pixels across the edge, as the
// locators cut them on photographs of common size.
struct ChartCase
{
    ChartLayout::Kind kind;
    double fraction;  // chart width in the frame
    int narrowest;    // at least one edge region is this narrow or narrower
    int edges;        // edges located and measured
};

void PrintTo(const ChartCase& c, std::ostream* os)
{
    *os << (c.kind == ChartLayout::Esfr ? "eSFR" : "SFRplus") << " chart";
}

class MtfChartEdges : public ::testing::TestWithParam<ChartCase>
{
};

TEST_P(MtfChartEdges, SoftChartReadsEveryEdge)
{
    const ChartCase c = GetParam();
    const double sigma = 2.0;
    const cv::Mat img = softChart(c.kind, 1500, c.fraction, sigma);
    const std::vector<SPatchesInfo> patches = locateChartPatches(c.kind, img);
    ASSERT_FALSE(patches.empty());
    int narrowest = 1 << 30;
    for (const SPatchesInfo& p : patches)
        if (p.rects[SPatchesInfo::EdgeLeft].width > 0)
            narrowest = std::min(narrowest, p.rects[SPatchesInfo::EdgeLeft].width);
    EXPECT_LE(narrowest, c.narrowest);
    EXPECT_EQ(expectChartEdgesWithin(img, patches, sigma, 0.015), c.edges);
}

INSTANTIATE_TEST_SUITE_P(Charts, MtfChartEdges,
                         ::testing::Values(ChartCase{ ChartLayout::Esfr, 0.95, 32, 36 },
                                           ChartCase{ ChartLayout::SfrPlus7, 0.9, 26, 124 }));

// ---------------------------------------------------------------------------
// Layout of a successful run

TEST(MtfRun, FillsEveryCurveAndReadingPerPlane)
{
    EdgeSpec e;
    e.sigma = 1.0;
    const cv::Mat img = renderEdge(e);
    const MtfRunResult r = runMtf(img, centredRoi(100, 100));
    ASSERT_EQ(r.code, TARVO_OK);
    const MtfResult& o = *r.out;
    EXPECT_EQ(o.m_method, 1);
    EXPECT_EQ(o.m_nResult, 0);
    EXPECT_EQ(o.roi, centredRoi(100, 100));
    EXPECT_EQ(o.m_image.data, img.data);  // shares the caller's pixels
    for (const QVector<float>* v : { &o.mtf30, &o.mtf50, &o.mtf30P, &o.mtf50P, &o.nqmtf })
        EXPECT_EQ(v->size(), 4);
    EXPECT_EQ(o.esfCurve.size(), 4);
    EXPECT_EQ(o.lsfCurve.size(), 4);
    EXPECT_EQ(o.mtfCurve.size(), 4);
    EXPECT_EQ(o.esfAxis.size(), 4 * 400);
    EXPECT_EQ(o.freq.size(), 400);
    EXPECT_EQ(o.esfExtra.size(), 400);
    for (int p = 0; p < 4; ++p) {
        ASSERT_EQ(o.mtfCurve[p].size(), 201);
        EXPECT_FLOAT_EQ(o.mtfCurve[p][0], 1.0f);
        EXPECT_EQ(o.esfCurve[p].size(), 400);
        EXPECT_EQ(o.lsfCurve[p].size(), 400);
        // Normalised ESF: dark end 0, bright end 1.
        EXPECT_NEAR(o.esfCurve[p].first(), 0.0f, 1e-6);
        EXPECT_NEAR(o.esfCurve[p].last(), 1.0f, 1e-6);
        // The MTF at the peak-relative levels equals the absolute ones when the peak is 1.
        EXPECT_FLOAT_EQ(o.mtf50P[p], o.mtf50[p]);
        EXPECT_NEAR(o.nqmtf[p], gaussMtf(1.0, 0.5), 0.01);
    }
    for (const QVector<float>* v : { &o.vReserve1, &o.vReserve2, &o.vReserve3, &o.vReserve4 })
        EXPECT_TRUE(v->isEmpty());
    EXPECT_EQ(o.rgCrShift, 0.0f);
    EXPECT_EQ(o.bgCrShift, 0.0f);
    EXPECT_FALSE(o.bRotated);
    EXPECT_NEAR(r.fScaleAfter, std::cos(5.0 * M_PI / 180.0), 1e-4);
    // Centred ROI: no distance from the image centre, so no percentages.
    EXPECT_EQ(o.centerToRoi, 0.0f);
    EXPECT_EQ(o.lcaCrPre, 0.0f);
}

TEST(MtfRun, HorizontalAndBrightLeftEdgesReadTheSame)
{
    EdgeSpec e;
    e.sigma = 0.8;
    const MtfRunResult base = runMtf(renderEdge(e), centredRoi(100, 100));
    EdgeSpec h = e;
    h.horizontal = true;
    const MtfRunResult turned = runMtf(renderEdge(h), centredRoi(100, 100));
    EdgeSpec b = e;
    b.darkLeft = false;
    const MtfRunResult bright = runMtf(renderEdge(b), centredRoi(100, 100));
    ASSERT_EQ(base.code, TARVO_OK);
    ASSERT_EQ(turned.code, TARVO_OK);
    ASSERT_EQ(bright.code, TARVO_OK);
    EXPECT_TRUE(turned.out->bRotated);
    EXPECT_FALSE(bright.out->bRotated);
    EXPECT_NEAR(turned.out->mtf50[3], base.out->mtf50[3], 0.01 * base.out->mtf50[3]);
    EXPECT_NEAR(bright.out->mtf50[3], base.out->mtf50[3], 0.01 * base.out->mtf50[3]);
    // Bright left: the stored ESF still runs from the dark end (0) to the bright end (1).
    EXPECT_NEAR(bright.out->esfCurve[3].first(), 1.0f, 1e-6);
    EXPECT_NEAR(bright.out->esfCurve[3].last(), 0.0f, 1e-6);
}

// ---------------------------------------------------------------------------
// Lateral chromatic aberration: R and B edges displaced along the rows.

TEST(MtfChromaticAberration, MeasuresTheShiftsBetweenThePlanes)
{
    EdgeSpec e;
    e.sigma = 1.0;
    // Red 0.5 px right of green, blue 0.25 px left: 2 and -1 ESF samples at 4x.
    const cv::Mat img = renderEdge(e, 40.0, 200.0, 0.0, 7, 0.5, -0.25);
    // ROI away from the centre: 30 px right and 40 px below gives 50 px.
    cv::Mat big(260, 260, CV_8UC3, cv::Scalar(0, 0, 0));
    img.copyTo(big(cv::Rect(80, 90, 160, 160)));
    const cv::Rect roi(80 + 30, 90 + 30, 100, 100);
    const MtfRunResult r = runMtf(big, roi);
    ASSERT_EQ(r.code, TARVO_OK);
    const MtfResult& o = *r.out;
    EXPECT_FLOAT_EQ(o.centerToRoi, 50.0f);
    EXPECT_NEAR(o.rgXShift, 2.0f, 0.15f);
    EXPECT_NEAR(o.bgXShift, -1.0f, 0.15f);
    EXPECT_NEAR(o.lcaCr, 3.0f, 0.2f);
    EXPECT_NEAR(o.lcaCrPre, o.lcaCr / 50.0f * 100.0f, 1e-4);
    EXPECT_NEAR(o.rgCrShiftPre, o.rgXShift * 2.0f, 1e-4);
    EXPECT_NEAR(o.bgCrShiftPre, o.bgXShift * 2.0f, 1e-4);
    // The spread curve's area: the ESF of a unit step shifted by d has area d
    // between the extremes; R and B are 0.75 px apart across the rows.
    EXPECT_NEAR(o.lcaArea, 0.75 * std::cos(5.0 * M_PI / 180.0), 0.05);
    EXPECT_NEAR(o.lcaAreaPrecent, o.lcaArea / 50.0f * 100.0f, 1e-4);
    // Without displacement there is no aberration.
    const MtfRunResult none = runMtf(renderEdge(e), centredRoi(100, 100));
    ASSERT_EQ(none.code, TARVO_OK);
    EXPECT_NEAR(none.out->rgXShift, 0.0f, 0.05f);
    EXPECT_NEAR(none.out->bgXShift, 0.0f, 0.05f);
}

// ---------------------------------------------------------------------------
// Angle gate and refusals

TEST(MtfAngle, SmallAngleWarnsThroughTheResultField)
{
    EdgeSpec e;
    e.sigma = 1.0;
    e.angleDeg = 2.0;
    const MtfRunResult r = runMtf(renderEdge(e), centredRoi(100, 100));
    EXPECT_EQ(r.code, TARVO_OK);
    EXPECT_EQ(r.out->m_nResult, TARVO_ERROR_FAILED);
    EXPECT_NEAR(r.out->angle, 2.0f, 0.3f);
    e.angleDeg = 12.0;
    const MtfRunResult steep = runMtf(renderEdge(e), centredRoi(100, 100));
    EXPECT_EQ(steep.code, TARVO_OK);
    EXPECT_EQ(steep.out->m_nResult, TARVO_ERROR_FAILED);
}

TEST(MtfAngle, EdgeAlongThePixelGridIsRefused)
{
    for (double angle : { 0.0, 0.2 }) {
        EdgeSpec e;
        e.sigma = 1.0;
        e.angleDeg = angle;
        const MtfRunResult r = runMtf(renderEdge(e), centredRoi(100, 100));
        EXPECT_EQ(r.code, TARVO_ERROR_INVALID_PARAM) << angle;
        EXPECT_TRUE(r.out->mtfCurve.isEmpty());
        EXPECT_TRUE(r.out->mtf50.isEmpty());
    }
}

TEST(MtfRefusals, BadInputGivesItsCodeAndNoCurves)
{
    EdgeSpec e;
    const cv::Mat colour = renderEdge(e);
    cv::Mat grey;
    cv::extractChannel(colour, grey, 1);
    cv::Mat twoChannel;
    cv::Mat pair[] = { grey, grey };
    cv::merge(pair, 2, twoChannel);
    const cv::Mat flat(160, 160, CV_8UC3, cv::Scalar(120, 120, 120));
    cv::Mat noisy(160, 160, CV_8UC3);
    cv::RNG rng(5);
    rng.fill(noisy, cv::RNG::NORMAL, cv::Scalar::all(120), cv::Scalar::all(3));

    struct Case
    {
        const char* what;
        cv::Mat img;
        cv::Rect roi;
        int overSample;
        TARVORETURN code;
    } cases[] = {
        { "roi past the right side", colour, cv::Rect(100, 30, 100, 100), 4, TARVO_ERROR_INVALID_PARAM },
        { "roi at negative x", colour, cv::Rect(-1, 30, 100, 100), 4, TARVO_ERROR_INVALID_PARAM },
        { "empty roi", colour, cv::Rect(30, 30, 0, 100), 4, TARVO_ERROR_INVALID_PARAM },
        { "roi of 5 columns", colour, cv::Rect(78, 30, 5, 100), 4, TARVO_ERROR_INVALID_PARAM },
        { "no image", cv::Mat(), cv::Rect(0, 0, 10, 10), 4, TARVO_ERROR_INVALID_PARAM },
        { "over-sampling 0", colour, centredRoi(100, 100), 0, TARVO_ERROR_INVALID_PARAM },
        { "single channel", grey, centredRoi(100, 100), 4, TARVO_ERROR_SINGLE_CHANNEL },
        { "two channels", twoChannel, centredRoi(100, 100), 4, TARVO_ERROR_INVALID_PARAM },
        { "uniform grey", flat, centredRoi(100, 100), 4, TARVO_ERROR_LOW_EDGE_CONTRAST },
        { "noise without an edge", noisy, centredRoi(100, 100), 4, TARVO_ERROR_LOW_EDGE_CONTRAST },
    };
    for (const Case& c : cases) {
        const MtfRunResult r = runMtf(c.img, c.roi, c.overSample);
        EXPECT_EQ(r.code, c.code) << c.what;
        EXPECT_TRUE(r.out->mtfCurve.isEmpty()) << c.what;
        EXPECT_TRUE(r.out->esfCurve.isEmpty()) << c.what;
        EXPECT_EQ(r.out->roi, c.roi) << c.what;
    }
}

TEST(MtfRefusals, LowButRealContrastIsMeasured)
{
    // 15 % contrast only warns.
    EdgeSpec e;
    e.sigma = 1.0;
    const MtfRunResult r = runMtf(renderEdge(e, 100.0, 135.0), centredRoi(100, 100));
    ASSERT_EQ(r.code, TARVO_OK);
    EXPECT_NEAR(r.out->mtf50[3], 0.18739, 0.03 * 0.18739);
}

TEST(MtfInputs, FourChannelImageIsMeasuredWithoutItsAlpha)
{
    EdgeSpec e;
    e.sigma = 1.0;
    cv::Mat bgr = renderEdge(e);
    cv::Mat bgra;
    cv::cvtColor(bgr, bgra, cv::COLOR_BGR2BGRA);
    const MtfRunResult r = runMtf(bgra, centredRoi(100, 100));
    ASSERT_EQ(r.code, TARVO_OK);
    EXPECT_NEAR(r.out->mtf50[3], 0.18739, 0.02 * 0.18739);
}

TEST(MtfInputs, ClippedBlackSideKeepsItsLevel)
{
    // A dark side at 0 is a measured level, not an empty bin.
    EdgeSpec e;
    e.sigma = 1.0;
    const MtfRunResult r = runMtf(renderEdge(e, 0.0, 160.0), centredRoi(100, 100));
    ASSERT_EQ(r.code, TARVO_OK);
    EXPECT_NEAR(r.out->mtf50[3], 0.18739, 0.02 * 0.18739);
    EXPECT_NEAR(r.out->rise, 2.5631, 0.1);
}

// ---------------------------------------------------------------------------
// Helpers and readings on given curves

TEST(MtfSteps, HammingWindowAndCentroid)
{
    const cv::Mat w8 = MTFAlgProbe::hamming(8, 4);
    EXPECT_NEAR(w8.at<float>(0), 0.08f, 1e-5);
    EXPECT_NEAR(w8.at<float>(4), 1.0f, 1e-6);
    const cv::Mat w9 = MTFAlgProbe::hamming(9, 4);
    EXPECT_NEAR(w9.at<float>(8), 0.54 + 0.46 * std::cos(0.8 * 3.141592), 1e-5);

    cv::Mat v = (cv::Mat_<float>(4, 1) << 0, 1, 3, 0);
    EXPECT_NEAR(MTFAlgProbe::centroid(v), (2 * 1 + 3 * 3) / 4.0f, 1e-6);
    EXPECT_EQ(MTFAlgProbe::centroid(cv::Mat::zeros(5, 1, CV_32F)), 0.0f);
}

TEST(MtfSteps, LevelReadingsInterpolateAfterThePeak)
{
    MtfInput in;
    in.roi = cv::Rect(0, 0, 10, 10);
    MTFAlg alg(&in);
    MtfResult* o = MTFAlgProbe::out(alg);
    std::unique_ptr<MtfResult> owner(o);
    const int n = 40;
    for (int k = 0; k < 2 * n; ++k)
        o->freq.append(0.01f * k);
    // Plain curve: 0.62 at index 10, 0.46 at 11 -> MTF50 = 0.1075.
    QVector<float> plain(n, 0.0f);
    for (int k = 0; k <= 10; ++k)
        plain[k] = 1.0f - 0.038f * k;
    plain[11] = 0.46f;
    for (int k = 12; k < n; ++k)
        plain[k] = 0.4f;  // never below 0.3
    // Sharpened curve: rises to 1.2 at index 5, then falls by 0.11 per sample.
    QVector<float> sharp(n);
    for (int k = 0; k < n; ++k)
        sharp[k] = k <= 5 ? 1.0f + 0.04f * k : std::max(0.0f, 1.2f - 0.11f * (k - 5));
    o->mtfCurve = { plain, sharp, plain, sharp };
    MTFAlgProbe::evalMtf(alg);
    ASSERT_EQ(o->mtf50.size(), 4);
    EXPECT_NEAR(o->mtf50[0], 0.1075f, 1e-5);
    EXPECT_EQ(o->mtf30[0], 0.0f);
    EXPECT_EQ(o->mtf30P[0], 0.0f);
    // Levels read after the peak at index 5: 0.6 between 0.65 and 0.54,
    // 0.5 between 0.54 and 0.43, 0.36 between 0.43 and 0.32, 0.3 between 0.32 and 0.21.
    EXPECT_NEAR(o->mtf50P[1], 0.104545f, 1e-4);
    EXPECT_NEAR(o->mtf50[1], 0.113636f, 1e-4);
    EXPECT_NEAR(o->mtf30P[1], 0.126364f, 1e-4);
    EXPECT_NEAR(o->mtf30[1], 0.131818f, 1e-4);
}

// ---------------------------------------------------------------------------
// Through the dispatcher

TEST(MtfDispatch, CallAlgRunsKindOneAndHandsOverTheRecord)
{
    EdgeSpec e;
    e.sigma = 1.0;
    MtfInput in;
    in.m_image = renderEdge(e);
    in.roi = centredRoi(100, 100);
    in.overSample = 4;
    in.fScale = 1.0f;
    ObjectBase* out = nullptr;
    EXPECT_EQ(CallAlg(&in, &out), TARVO_OK);
    ASSERT_NE(out, nullptr);
    std::unique_ptr<ObjectBase> owner(out);
    ASSERT_EQ(out->m_method, METHOD_MTF);
    EXPECT_NEAR(static_cast<MtfResult*>(out)->mtf50[3], 0.18739, 0.02 * 0.18739);

    // A failed run still hands its record over.
    MtfInput bad;
    bad.m_image = in.m_image;
    bad.roi = cv::Rect(150, 150, 100, 100);
    bad.overSample = 4;
    bad.fScale = 1.0f;
    ObjectBase* badOut = nullptr;
    EXPECT_EQ(CallAlg(&bad, &badOut), TARVO_ERROR_INVALID_PARAM);
    ASSERT_NE(badOut, nullptr);
    std::unique_ptr<ObjectBase> badOwner(badOut);
    EXPECT_EQ(static_cast<MtfResult*>(badOut)->roi, bad.roi);
}
