// Slanted-edge MTF: known answers on synthetic edges of every tilt sign,
// orientation, polarity and pixel model, output layout, chromatic aberration,
// readings of given curves, and the refusals of bad input.
#include "SlantedEdgeRender.h"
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
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace mtftest;

namespace {

// ROI of w x h centred on the edge of a 160 x 160 picture.
cv::Rect centredRoi(int w, int h) { return cv::Rect(80 - w / 2, 80 - h / 2, w, h); }

// A 180 x 180 edge through its centre, drawn between levels 30 and 210.
EdgeSpec wideEdge()
{
    EdgeSpec e;
    e.width = 180;
    e.height = 180;
    e.cx = 90.0;
    e.cy = 90.0;
    return e;
}

cv::Mat renderWide(const EdgeSpec& e, int depth = CV_8U, double shiftR = 0.0, double shiftB = 0.0)
{
    return renderEdge(e, 30.0, 210.0, 0.0, 11, shiftR, shiftB, depth);
}

bool allFinite(const QVector<float>& v)
{
    for (float x : v)
        if (!std::isfinite(x))
            return false;
    return true;
}

// Every figure of a result is a number (no NaN, no infinity).
void expectFinite(const MtfResult& o, const std::string& what)
{
    for (const QVector<float>* v : { &o.mtf30, &o.mtf50, &o.mtf30P, &o.mtf50P, &o.nqmtf, &o.esfAxis, &o.freq,
                                     &o.esfExtra })
        EXPECT_TRUE(allFinite(*v)) << what;
    for (const QVector<QVector<float>>* c : { &o.esfCurve, &o.lsfCurve, &o.mtfCurve })
        for (const QVector<float>& v : *c)
            EXPECT_TRUE(allFinite(v)) << what;
    for (float x : { o.centerToRoi, o.lcaArea, o.lcaAreaPrecent, o.lcaCr, o.lcaCrPre, o.rgCrShiftPre,
                     o.bgCrShiftPre, o.rgXShift, o.bgXShift, o.rise, o.angle, o.edgeLineA, o.edgeLineB })
        EXPECT_TRUE(std::isfinite(x)) << what;
}

// Position (fractional index) of the weighted centre of a curve.
double curveCentre(const QVector<float>& v)
{
    double s = 0.0, w = 0.0;
    for (int k = 0; k < v.size(); ++k) {
        s += v[k];
        w += k * double(v[k]);
    }
    return w / s;
}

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
        if (mtf30 < 0.5) {  // MTF30 of sigma 0.5 lies right at 0.5 cycles per pixel
            EXPECT_NEAR(r.out->mtf30[p], mtf30, 0.03 * mtf30) << "plane " << p;
        }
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
        if (mtf30 < 0.5) {
            EXPECT_NEAR(r.out->mtf30[p], mtf30, 0.03 * mtf30) << "plane " << p;
        }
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
        if (mtf30 < 0.5) {
            EXPECT_NEAR(r.out->mtf30[3], mtf30, 0.04 * mtf30) << "sigma " << sigma;
        }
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
// of the MTF50 error stays within 1.5 % on 100 x 100 ROIs and within 0.94 %
// on 200 x 200 ROIs, which hold four times the pixels. (The full table with
// run times: bench_mtf_noise_table.)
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
        EXPECT_LE(small, 0.015) << "MTF50 " << truth;
        EXPECT_LE(large, 0.0094) << "MTF50 " << truth;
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
// Known answers over tilt sign, orientation, polarity, pixel model and the
// edge's place in the ROI

struct GeometryCase
{
    const char* name;
    double angle;
    bool horizontal;
    bool darkFirst;
    bool area;
    double sigma;
    int across;   // ROI size across the edge
    int along;    // ROI size along the edge
    double off;   // edge position from the ROI centre, pixels across the edge
};

class MtfEdgeGeometry : public ::testing::TestWithParam<GeometryCase>
{
};

TEST_P(MtfEdgeGeometry, MatchesTheModel)
{
    const GeometryCase c = GetParam();
    EdgeSpec e = wideEdge();
    e.angleDeg = c.angle;
    e.horizontal = c.horizontal;
    e.darkLeft = c.darkFirst;
    e.integrate = c.area;
    e.sigma = c.sigma;
    // The edge line crosses the ROI centre row (column) `off` pixels from its centre.
    const cv::Rect roi = c.horizontal ? cv::Rect(90 - c.along / 2, 90 - c.across / 2 - int(c.off), c.along, c.across)
                                      : cv::Rect(90 - c.across / 2 - int(c.off), 90 - c.along / 2, c.across, c.along);
    const cv::Mat img = renderWide(e);
    const MtfRunResult r = runMtf(img, roi);
    ASSERT_EQ(r.code, TARVO_OK) << c.name;
    const MtfResult& o = *r.out;
    expectFinite(o, c.name);
    const double t = c.angle * M_PI / 180.0;
    auto model = [&](double f) {
        double m = gaussMtf(c.sigma, f);
        if (c.area)  // the pixel square seen along the edge normal
            m *= aperture(f * std::cos(t)) * aperture(f * std::sin(t));
        return m;
    };
    const double m50 = solveLevel(model, 0.5);
    const double m30 = solveLevel(model, 0.3);
    ASSERT_EQ(o.mtf50.size(), 4) << c.name;
    for (int p = 0; p < 4; ++p) {
        EXPECT_NEAR(o.mtf50[p], m50, 0.02 * m50) << c.name << " plane " << p;
        EXPECT_NEAR(o.mtf50P[p], o.mtf50[p], 1e-6) << c.name << " plane " << p;  // peak 1 at frequency 0
        if (m30 < 0.45) {
            EXPECT_NEAR(o.mtf30[p], m30, 0.03 * m30) << c.name << " plane " << p;
            EXPECT_NEAR(o.mtf30P[p], o.mtf30[p], 1e-6) << c.name << " plane " << p;
        }
        EXPECT_NEAR(o.nqmtf[p], model(0.5), 0.012) << c.name << " plane " << p;
        // Stored ESF runs from the first end to the last end of the edge as
        // photographed: 0 at its dark end, 1 at its light end.
        const bool darkAtStart = c.horizontal ? !c.darkFirst : c.darkFirst;  // turned clockwise: top goes right
        EXPECT_NEAR(o.esfCurve[p].first(), darkAtStart ? 0.0f : 1.0f, 1e-6) << c.name;
        EXPECT_NEAR(o.esfCurve[p].last(), darkAtStart ? 1.0f : 0.0f, 1e-6) << c.name;
        // Each plane's LSF is centred with its peak positive at (nn + 1) / 2 - 1.
        const QVector<float>& lsf = o.lsfCurve[p];
        const int nn = lsf.size();
        EXPECT_NEAR(curveCentre(lsf), (nn + 1) / 2 - 1, 1.0) << c.name << " plane " << p;
        EXPECT_GT(*std::max_element(lsf.begin(), lsf.end()), 0.0f) << c.name;
    }
    // 10-90 % rise across the edge: 2 * 1.28155 sigma for the Gaussian alone.
    if (!c.area) {
        EXPECT_NEAR(o.rise, 2.5631 * c.sigma, 0.05 * 2.5631 * c.sigma + 0.03) << c.name;
    }
    EXPECT_NEAR(o.angle, std::fabs(c.angle), 0.15) << c.name;
    EXPECT_EQ(o.bRotated, c.horizontal) << c.name;
    // Slope in the plane frame: columns per row. A horizontal edge turned
    // clockwise reverses the sign of its lean.
    const double slope = std::tan(t) * (c.horizontal ? -1.0 : 1.0);
    EXPECT_NEAR(o.edgeLineA, slope, 0.004) << c.name;
    EXPECT_NEAR(r.fScaleAfter, std::cos(t), 2e-4) << c.name;
    const bool inGate = std::fabs(c.angle) >= 3.6 && std::fabs(c.angle) <= 9.9;
    if (inGate) {
        EXPECT_EQ(o.m_nResult, TARVO_OK) << c.name;
    }
    // No colour displacement: no aberration.
    EXPECT_NEAR(o.rgXShift, 0.0f, 0.06f) << c.name;
    EXPECT_NEAR(o.bgXShift, 0.0f, 0.06f) << c.name;
    EXPECT_LT(o.lcaArea, 0.02f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Edges, MtfEdgeGeometry,
    ::testing::Values(GeometryCase{ "v+5 dark-left point", 5.0, false, true, false, 1.0, 100, 100, 0.0 },
                      GeometryCase{ "v-5 dark-left point", -5.0, false, true, false, 1.0, 100, 100, 0.0 },
                      GeometryCase{ "v+7 light-left point", 7.0, false, false, false, 0.7, 90, 120, 0.0 },
                      GeometryCase{ "v-8 light-left area", -8.0, false, false, true, 0.6, 100, 100, 0.0 },
                      GeometryCase{ "v+2.5 dark-left point", 2.5, false, true, false, 1.5, 100, 140, 0.0 },
                      GeometryCase{ "v-10 dark-left area", -10.0, false, true, true, 1.2, 96, 100, 0.0 },
                      GeometryCase{ "v+4 dark-left point off-centre", 4.0, false, true, false, 0.9, 100, 100, 18.0 },
                      GeometryCase{ "v-6 light-left point off-centre", -6.0, false, false, false, 1.8, 101, 80, -15.0 },
                      GeometryCase{ "h+5 dark-top point", 5.0, true, true, false, 1.0, 100, 100, 0.0 },
                      GeometryCase{ "h-5 dark-top point", -5.0, true, true, false, 1.0, 100, 100, 0.0 },
                      GeometryCase{ "h+6 light-top point", 6.0, true, false, false, 0.8, 100, 120, 0.0 },
                      GeometryCase{ "h-9 light-top area", -9.0, true, false, true, 1.0, 90, 100, 0.0 },
                      GeometryCase{ "h+3 dark-top area", 3.0, true, true, true, 2.0, 100, 100, 0.0 },
                      GeometryCase{ "h-4 dark-top point off-centre", -4.0, true, true, false, 1.3, 100, 100, 12.0 }));

// ---------------------------------------------------------------------------
// Lateral chromatic aberration: colour edges with known offsets between the planes

struct CaCase
{
    const char* name;
    double angle;
    bool horizontal;
    bool darkFirst;
    double dR;  // red edge displaced along the rows (columns when horizontal), pixels
    double dB;
};

class MtfChromaticAberration : public ::testing::TestWithParam<CaCase>
{
};

TEST_P(MtfChromaticAberration, ShiftsAreMeasuredInEsfSamples)
{
    const CaCase c = GetParam();
    EdgeSpec e = wideEdge();
    e.angleDeg = c.angle;
    e.horizontal = c.horizontal;
    e.darkLeft = c.darkFirst;
    e.sigma = 1.0;
    // The edge picture sits 30 px right of and 40 px below the centre of a
    // larger photograph: the ROI centre is 50 px from the image centre, so
    // every percentage is twice its figure.
    const cv::Mat edge = renderWide(e, CV_8U, c.dR, c.dB);
    cv::Mat photo(360, 300, CV_8UC3, cv::Scalar(0, 0, 0));
    const cv::Point at(150 + 30 - 90, 180 + 40 - 90);
    edge.copyTo(photo(cv::Rect(at, edge.size())));
    const cv::Rect roi(at.x + 40, at.y + 40, 100, 100);
    const MtfRunResult r = runMtf(photo, roi);
    ASSERT_EQ(r.code, TARVO_OK) << c.name;
    const MtfResult& o = *r.out;
    expectFinite(o, c.name);
    EXPECT_FLOAT_EQ(o.centerToRoi, 50.0f);
    // 4 ESF samples per pixel along the rows of the plane frame; turning a
    // horizontal edge clockwise sends "down" to "left".
    const double dir = c.horizontal ? -1.0 : 1.0;
    const double rg = 4.0 * c.dR * dir;
    const double bg = 4.0 * c.dB * dir;
    EXPECT_NEAR(o.rgXShift, rg, 0.12) << c.name;
    EXPECT_NEAR(o.bgXShift, bg, 0.12) << c.name;
    const double spread = std::max({ rg, bg, 0.0 }) - std::min({ rg, bg, 0.0 });
    EXPECT_NEAR(o.lcaCr, spread, 0.15) << c.name;
    EXPECT_NEAR(o.lcaCrPre, o.lcaCr / 50.0f * 100.0f, 1e-4) << c.name;
    EXPECT_NEAR(o.rgCrShiftPre, o.rgXShift * 2.0f, 1e-4) << c.name;
    EXPECT_NEAR(o.bgCrShiftPre, o.bgXShift * 2.0f, 1e-4) << c.name;
    // Area between the extreme ESFs: their largest displacement across the
    // edge, in pixels.
    const double across = (std::max({ c.dR, c.dB, 0.0 }) - std::min({ c.dR, c.dB, 0.0 }))
        * std::cos(c.angle * M_PI / 180.0);
    EXPECT_NEAR(o.lcaArea, across, 0.04) << c.name;
    EXPECT_NEAR(o.lcaAreaPrecent, o.lcaArea * 2.0f, 1e-4) << c.name;
    // Displacing a plane moves its ESF only: the MTF of R, G and B stays the
    // blur's (Y mixes the displaced edges and is wider).
    for (int p = 0; p < 3; ++p)
        EXPECT_NEAR(o.mtf50[p], 0.18739, 0.025 * 0.18739) << c.name << " plane " << p;
}

INSTANTIATE_TEST_SUITE_P(Offsets, MtfChromaticAberration,
                         ::testing::Values(CaCase{ "v+5 dark-left", 5.0, false, true, 0.5, -0.25 },
                                           CaCase{ "v-6 light-left", -6.0, false, false, -0.75, 0.25 },
                                           CaCase{ "v+8 dark-left, R and B together", 8.0, false, true, 1.0, 1.0 },
                                           CaCase{ "h+5 dark-top", 5.0, true, true, 0.5, -0.5 },
                                           CaCase{ "h-7 light-top", -7.0, true, false, 0.25, 0.75 }));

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
// Pixel depth, over-sampling, sharpening, and readings of given curves

TEST(MtfInputs, SixteenBitImageReadsLikeEightBit)
{
    EdgeSpec e = wideEdge();
    e.sigma = 1.1;
    const cv::Rect roi(40, 40, 100, 100);
    const MtfRunResult r8 = runMtf(renderWide(e, CV_8U), roi);
    const MtfRunResult r16 = runMtf(renderWide(e, CV_16U), roi);
    ASSERT_EQ(r8.code, TARVO_OK);
    ASSERT_EQ(r16.code, TARVO_OK);
    for (int p = 0; p < 4; ++p)
        EXPECT_NEAR(r16.out->mtf50[p], r8.out->mtf50[p], 0.01 * r8.out->mtf50[p]);
}

// Other over-sampling factors give the same curve on their own frequency
// axis; the fitted edge line is the same whatever the factor. Its offset is
// the 1-based centroid of the backward difference minus 0.5, which lies one
// column to the right of the 0-based column of the edge at row 0.
TEST(MtfInputs, OverSamplingFactorsAndTheEdgeLine)
{
    for (double angle : { 5.0, -8.0 }) {
        EdgeSpec e = wideEdge();
        e.angleDeg = angle;
        e.sigma = 1.0;
        const cv::Mat img = renderWide(e);
        const cv::Rect roi(40, 40, 100, 100);
        const double t = angle * M_PI / 180.0;
        const double columnAtRow0 = (e.cx - roi.x) + (roi.y - e.cy) * std::tan(t);
        for (int s : { 2, 4, 8 }) {
            SCOPED_TRACE(testing::Message() << "angle " << angle << " over-sampling " << s);
            const MtfRunResult r = runMtf(img, roi, s);
            ASSERT_EQ(r.code, TARVO_OK);
            ASSERT_EQ(r.out->freq.size(), 100 * s);
            ASSERT_EQ(r.out->mtfCurve[3].size(), 100 * s / 2 + 1);
            EXPECT_NEAR(r.out->freq[1], s / (cv::getOptimalDFTSize(100 * s) * r.fScaleAfter), 1e-6);
            for (int p = 0; p < 4; ++p)
                EXPECT_NEAR(r.out->mtf50[p], 0.18739, 0.02 * 0.18739) << p;
            EXPECT_NEAR(r.out->edgeLineA, std::tan(t), 0.002);
            EXPECT_NEAR(r.out->edgeLineB, columnAtRow0 + 1.0, 0.05);
            // ESF axis in pixels across the edge, 0 where the centred LSF keeps its centre.
            const int nn = 100 * s;
            EXPECT_NEAR(r.out->esfAxis[(nn + 1) / 2 - 1], 0.0f, 1e-6);
            EXPECT_NEAR(r.out->esfAxis[1] - r.out->esfAxis[0], std::cos(t) / s, 1e-4);
        }
    }
}

// A sharpened edge: MTF(f) = G(f) (1 + a (1 - G2(f))), G and G2 the
// Gaussians of the blur and of the unsharp mask. Its peak lies above 1, so
// the readings relative to the peak differ from the absolute ones.
TEST(MtfInputs, SharpenedEdgeReadsItsPeakRelativeLevels)
{
    EdgeSpec e = wideEdge();
    e.sigma = 0.9;
    e.amount = 1.2;
    e.sharpenSigma = 1.6;
    // Levels 60 and 170: the overshoots stay inside 0..255.
    const MtfRunResult r = runMtf(renderEdge(e, 60.0, 170.0), cv::Rect(40, 40, 100, 100));
    ASSERT_EQ(r.code, TARVO_OK);
    auto model = [&](double f) {
        return gaussMtf(e.sigma, f) * (1.0 + e.amount * (1.0 - gaussMtf(e.sharpenSigma, f)));
    };
    double peak = 1.0, fPeak = 0.0;
    for (double f = 0.0; f < 0.5; f += 1e-4)
        if (model(f) > peak) {
            peak = model(f);
            fPeak = f;
        }
    ASSERT_GT(peak, 1.1);
    // Falls after the peak.
    auto fall = [&](double level) {
        double lo = fPeak, hi = 1.0;
        for (int i = 0; i < 80; ++i) {
            const double mid = 0.5 * (lo + hi);
            (model(mid) > level ? lo : hi) = mid;
        }
        return lo;
    };
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        EXPECT_NEAR(r.out->mtf50[p], fall(0.5), 0.025 * fall(0.5));
        EXPECT_NEAR(r.out->mtf30[p], fall(0.3), 0.03 * fall(0.3));
        EXPECT_NEAR(r.out->mtf50P[p], fall(0.5 * peak), 0.025 * fall(0.5 * peak));
        EXPECT_NEAR(r.out->mtf30P[p], fall(0.3 * peak), 0.03 * fall(0.3 * peak));
        const QVector<float>& m = r.out->mtfCurve[p];
        EXPECT_NEAR(*std::max_element(m.begin(), m.begin() + m.size() / 2), peak, 0.03 * peak);
    }
}

// With noise the LSF window is cut to where the LSF stands out of the noise;
// the weak outer lobes of a sharpened edge must stay inside it, or the
// overshoot and the levels relative to it read wrong.
TEST(MtfNoise, SharpenedEdgeKeepsItsOvershootUnderNoise)
{
    EdgeSpec e = wideEdge();
    e.sigma = 0.9;
    e.amount = 1.2;
    e.sharpenSigma = 1.6;
    auto model = [&](double f) {
        return gaussMtf(e.sigma, f) * (1.0 + e.amount * (1.0 - gaussMtf(e.sharpenSigma, f)));
    };
    double peak = 1.0, fPeak = 0.0;
    for (double f = 0.0; f < 0.5; f += 1e-4)
        if (model(f) > peak) {
            peak = model(f);
            fPeak = f;
        }
    double lo = fPeak, hi = 1.0;
    for (int i = 0; i < 80; ++i) {
        const double mid = 0.5 * (lo + hi);
        (model(mid) > 0.5 * peak ? lo : hi) = mid;
    }
    const double mtf50P = lo;
    for (int seed = 0; seed < 10; ++seed) {
        SCOPED_TRACE(seed);
        // 2 % of the edge's contrast.
        const MtfRunResult r = runMtf(renderEdge(e, 60.0, 170.0, 2.2, 100 + seed), cv::Rect(40, 40, 100, 100));
        ASSERT_EQ(r.code, TARVO_OK);
        EXPECT_NEAR(r.out->mtf50P[3], mtf50P, 0.025 * mtf50P);
        const QVector<float>& m = r.out->mtfCurve[3];
        EXPECT_NEAR(*std::max_element(m.begin(), m.begin() + m.size() / 2), peak, 0.05 * peak);
    }
}

TEST(MtfSteps, EdgeReadingsOfGivenCurves)
{
    // A photograph of 1000 x 1000 whose ROI centre lies 300 right and 400
    // below its centre: centerToRoi = 500.
    const cv::Mat img(1000, 1000, CV_8UC3, cv::Scalar::all(0));
    MtfInput in;
    in.m_image = img;
    in.roi = cv::Rect(790, 890, 20, 20);
    in.overSample = 4;
    in.fScale = 1.0f;
    MTFAlg alg(&in);
    std::unique_ptr<MtfResult> o(MTFAlgProbe::out(alg));
    // Linear ramps crossing 0.5 at 200.2, 200.0 and 199.5 (R, G, B); Y steps
    // from 0 to 1 over samples 190 to 210.
    const int n = 400;
    auto ramp = [&](double half) {
        QVector<float> v(n);
        for (int k = 0; k < n; ++k)
            v[k] = float(std::min(1.0, std::max(0.0, 0.5 + (k - half) * 0.05)));
        return v;
    };
    o->esfCurve = { ramp(200.2), ramp(200.0), ramp(199.5), ramp(200.0) };
    for (int k = 0; k < n; ++k)
        o->esfAxis.append(0.25f * float(k - 199));
    MTFAlgProbe::evalEsf(alg);
    EXPECT_FLOAT_EQ(o->centerToRoi, 500.0f);
    EXPECT_NEAR(o->rgXShift, 0.2f, 1e-3);
    EXPECT_NEAR(o->bgXShift, -0.5f, 1e-3);
    EXPECT_NEAR(o->lcaCr, 0.7f, 1e-3);
    EXPECT_NEAR(o->lcaCrPre, 0.14f, 1e-4);
    // Spread of ramps 0.7 samples apart: area 0.7 samples = 0.175 px.
    EXPECT_NEAR(o->lcaArea, 0.175f, 1e-3);
    // Y ramp of slope 0.05 per sample: 0.1 to 0.9 over 16 samples = 4 px.
    EXPECT_NEAR(o->rise, 4.0f, 0.01f);
    ASSERT_EQ(o->esfExtra.size(), n);
}

TEST(MtfSteps, NyquistValueInterpolatesAtHalfACyclePerPixel)
{
    const cv::Mat img(100, 100, CV_8UC3, cv::Scalar::all(0));
    MtfInput in;
    in.m_image = img;
    in.roi = cv::Rect(0, 0, 10, 10);
    in.overSample = 4;
    in.fScale = 1.0f;
    MTFAlg alg(&in);
    std::unique_ptr<MtfResult> o(MTFAlgProbe::out(alg));
    // 0.5 lies between freq[14] = 0.49 and freq[15] = 0.52 (F = 40).
    for (int k = 0; k < 40; ++k)
        o->freq.append(k < 15 ? 0.035f * k : 0.52f + 0.03f * (k - 15));
    QVector<float> m(21);
    for (int k = 0; k < 21; ++k)
        m[k] = 1.0f - 0.04f * k;
    o->mtfCurve = { m, m, m, m };
    MTFAlgProbe::evalMtf(alg);
    ASSERT_EQ(o->nqmtf.size(), 4);
    // m[14] = 0.44, m[15] = 0.40, at (0.5 - 0.49) / 0.03 of the way.
    EXPECT_NEAR(o->nqmtf[0], 0.44f - 0.04f / 3.0f, 1e-5);
}

// ---------------------------------------------------------------------------
// ROIs that must be refused, or measured without a crash or a non-number

TEST(MtfRefusals, HostileRoisGiveACodeOrFiniteFigures)
{
    EdgeSpec e = wideEdge();
    e.sigma = 1.0;
    const cv::Mat edge = renderWide(e);
    cv::Mat noise(180, 180, CV_8UC3);
    cv::RNG(3).fill(noise, cv::RNG::UNIFORM, 0, 256);
    // Dark left half and light right half, each row's transition at a random column.
    cv::Mat scattered(180, 180, CV_8UC3);
    {
        cv::RNG rng(9);
        for (int y = 0; y < 180; ++y) {
            const int at = rng.uniform(0, 180);
            for (int x = 0; x < 180; ++x)
                scattered.at<cv::Vec3b>(y, x) = cv::Vec3b::all(x < at ? 20 : 230);
        }
    }
    // A light bar between two dark sides (the ESF ends are equal).
    cv::Mat bar(180, 180, CV_8UC3, cv::Scalar::all(20));
    bar(cv::Rect(85, 0, 10, 180)).setTo(cv::Scalar::all(220));
    // A 45-degree edge.
    cv::Mat diagonal(180, 180, CV_8UC3);
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 180; ++x)
            diagonal.at<cv::Vec3b>(y, x) = cv::Vec3b::all(x > y ? 220 : 30);
    // A perfectly sharp, tilted step.
    EdgeSpec sharp = wideEdge();
    sharp.sigma = 0.0;
    const cv::Mat step = renderWide(sharp);
    // A yellow edge on black: no edge in the blue plane, plain or noisy.
    cv::Mat yellow = edge.clone();
    {
        std::vector<cv::Mat> ch;
        cv::split(yellow, ch);
        ch[0].setTo(cv::Scalar(20));
        cv::merge(ch, yellow);
    }
    cv::Mat yellowNoisy = yellow.clone();
    {
        cv::Mat n(yellow.size(), CV_8UC3);
        cv::RNG(17).fill(n, cv::RNG::UNIFORM, 0, 4);
        yellowNoisy += n;
    }
    // Float pictures with a non-number or an infinity.
    cv::Mat withNan;
    edge.convertTo(withNan, CV_32FC3);
    withNan.at<cv::Vec3f>(90, 90)[1] = std::numeric_limits<float>::quiet_NaN();
    cv::Mat withInf;
    edge.convertTo(withInf, CV_32FC3);
    withInf.at<cv::Vec3f>(60, 20)[0] = std::numeric_limits<float>::infinity();

    enum { kRefuse, kMeasure, kEither };
    struct Hostile
    {
        const char* what;
        cv::Mat img;
        cv::Rect roi;
        int expect;  // kRefuse, kMeasure or kEither
    } cases[] = {
        { "6 x 6 on the edge", edge, cv::Rect(87, 87, 6, 6), kEither },
        { "7 x 7 on the edge", edge, cv::Rect(86, 86, 7, 7), kEither },
        { "6 wide, 60 high", edge, cv::Rect(87, 60, 6, 60), kEither },
        { "60 wide, 6 high", edge, cv::Rect(60, 87, 60, 6), kRefuse },
        { "12 x 12 on the edge", edge, cv::Rect(84, 84, 12, 12), kMeasure },
        { "60 x 5", edge, cv::Rect(60, 88, 60, 5), kRefuse },
        { "top left corner of the image", edge, cv::Rect(0, 0, 8, 8), kRefuse },
        { "wholly outside", edge, cv::Rect(400, 400, 50, 50), kRefuse },
        { "negative size", edge, cv::Rect(50, 50, -20, 40), kRefuse },
        { "huge size", edge, cv::Rect(0, 0, std::numeric_limits<int>::max(), 40), kRefuse },
        { "uniform noise", noise, cv::Rect(40, 40, 100, 100), kEither },
        { "scattered transitions", scattered, cv::Rect(0, 0, 180, 180), kEither },
        { "scattered transitions, flat roi", scattered, cv::Rect(0, 80, 180, 8), kEither },
        { "light bar", bar, cv::Rect(40, 40, 100, 100), kEither },
        { "45-degree edge", diagonal, cv::Rect(40, 40, 100, 100), kRefuse },
        { "sharp step", step, cv::Rect(40, 40, 100, 100), kMeasure },
        { "edge at the roi border", edge, cv::Rect(91, 40, 60, 100), kEither },
        { "yellow edge", yellow, cv::Rect(40, 40, 100, 100), kEither },
        { "yellow edge with noise", yellowNoisy, cv::Rect(40, 40, 100, 100), kEither },
        { "float with a NaN", withNan, cv::Rect(40, 40, 100, 100), kRefuse },
        { "float with an infinity", withInf, cv::Rect(10, 40, 100, 100), kRefuse },
    };
    for (const Hostile& c : cases) {
        const MtfRunResult r = runMtf(c.img, c.roi);
        ASSERT_TRUE(r.out) << c.what;
        EXPECT_EQ(r.out->m_method, 1) << c.what;
        if (r.code == TARVO_OK) {
            EXPECT_NE(c.expect, kRefuse) << c.what << " was measured";
            EXPECT_EQ(r.out->mtfCurve.size(), 4) << c.what;
            EXPECT_LE(r.out->angle, 45.0f) << c.what;
            expectFinite(*r.out, c.what);
        } else {
            EXPECT_NE(c.expect, kMeasure) << c.what << " was refused";
            EXPECT_TRUE(r.code == TARVO_ERROR_INVALID_PARAM || r.code == TARVO_ERROR_LOW_EDGE_CONTRAST)
                << c.what << " code " << r.code;
            EXPECT_TRUE(r.out->mtfCurve.isEmpty()) << c.what;
            EXPECT_TRUE(r.out->mtf50.isEmpty()) << c.what;
        }
    }
}

// The sharp step has no samples between its levels: its readings still hold
// numbers, and the limits of a perfect edge (MTF above 0.5 everywhere up to
// 0.5 cycles per pixel) show as such.
TEST(MtfInputs, PerfectStepReadsAsVerySharp)
{
    EdgeSpec sharp = wideEdge();
    sharp.sigma = 0.0;
    sharp.integrate = false;
    const MtfRunResult r = runMtf(renderWide(sharp), cv::Rect(40, 40, 100, 100));
    ASSERT_EQ(r.code, TARVO_OK);
    expectFinite(*r.out, "sharp step");
    for (int p = 0; p < 4; ++p)
        EXPECT_GT(r.out->nqmtf[p], 0.5f) << p;
    EXPECT_LT(r.out->rise, 0.6f);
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
    EXPECT_EQ(badOut->m_method, METHOD_MTF);
    EXPECT_EQ(static_cast<MtfResult*>(badOut)->roi, bad.roi);
}
