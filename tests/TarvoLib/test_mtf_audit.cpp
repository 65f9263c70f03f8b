// Slanted-edge MTF checked against known answers from an edge renderer of
// its own: tilts of both signs, vertical and horizontal edges of both
// polarities, point-sampled and area-integrated pixels, edges away from the
// ROI centre, colour edges with known per-channel offsets, and ROIs that
// must be refused or must not break the run.
#include "mtf_edge_render.h"
#include "mtf_run.h"

#include "CallAlg.h"
#include "MtfInput.h"
#include "MtfResult.h"
#include "StatusCodes.h"
#include "mtf/MTFAlg.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <limits>
#include <memory>

using mtftest::aperture;
using mtftest::gaussMtf;
using mtftest::MtfRunResult;
using mtftest::phi;
using mtftest::phiInt;
using mtftest::runMtf;
using mtftest::solveLevel;

namespace {

const double kPiD = 3.14159265358979323846;

// A straight edge blurred by a Gaussian of `sigma` pixels. For a vertical
// edge the line passes (cx + shift, cy) and leans `angle` degrees from the
// columns (positive: the lower end further right); a horizontal edge is the
// same with rows and columns exchanged. `darkFirst`: dark left (vertical) or
// dark on top (horizontal).
struct Edge
{
    int width = 180;
    int height = 180;
    double cx = 90.0;
    double cy = 90.0;
    double angle = 5.0;
    bool horizontal = false;
    bool darkFirst = true;
    double sigma = 1.0;
    bool area = false;      // integrate over each pixel's square instead of sampling its centre
    double dark = 30.0;
    double light = 210.0;
    double shift[3] = { 0.0, 0.0, 0.0 };  // per channel B, G, R, along the rows (columns when horizontal)
    // Unsharp mask: the edge plus AMOUNT times its difference from the same
    // edge blurred further by a Gaussian of SHARPENSIGMA (point sampling only).
    double amount = 0.0;
    double sharpenSigma = 1.5;
};

// Fraction of the light side seen by pixel (x, y) of channel ch.
double lightFraction(const Edge& e, int ch, int x, int y)
{
    const double t = e.angle * kPiD / 180.0;
    // Signed distance d = a * u + b * v + c, with u across the edge and v along it.
    double u = x, v = y, cu = e.cx + e.shift[ch], cv0 = e.cy;
    if (e.horizontal) {
        u = y;
        v = x;
        cu = e.cy + e.shift[ch];
        cv0 = e.cx;
    }
    const double a = std::cos(t);
    const double b = -std::sin(t);
    const double c = -a * cu - b * cv0;
    const double sgn = e.darkFirst ? 1.0 : -1.0;
    if (e.sigma <= 0.0) {
        const double d = a * u + b * v + c;
        return sgn * d > 0.0 ? 1.0 : (d == 0.0 ? 0.5 : 0.0);
    }
    if (!e.area) {
        const double d = sgn * (a * u + b * v + c);
        const double wider = std::sqrt(e.sigma * e.sigma + e.sharpenSigma * e.sharpenSigma);
        return phi(d / e.sigma) + e.amount * (phi(d / e.sigma) - phi(d / wider));
    }
    // Exact along u (a = cos t dominates for tilts below 45 degrees), midpoints along v.
    const int sub = 48;
    double acc = 0.0;
    for (int k = 0; k < sub; ++k) {
        const double vv = v - 0.5 + (k + 0.5) / sub;
        const double r = b * vv + c;
        const double s0 = sgn * (a * (u - 0.5) + r) / e.sigma;
        const double s1 = sgn * (a * (u + 0.5) + r) / e.sigma;
        acc += (phiInt(s1) - phiInt(s0)) * e.sigma / (sgn * a);
    }
    return acc / sub;
}

cv::Mat render(const Edge& e, int depth = CV_8U, double noise = 0.0, unsigned seed = 11)
{
    cv::Mat img(e.height, e.width, CV_64FC3);
    cv::RNG rng(seed);
    for (int y = 0; y < e.height; ++y)
        for (int x = 0; x < e.width; ++x)
            for (int ch = 0; ch < 3; ++ch) {
                double v = e.dark + (e.light - e.dark) * lightFraction(e, ch, x, y);
                if (noise > 0.0)
                    v += rng.gaussian(noise);
                img.at<cv::Vec3d>(y, x)[ch] = v;
            }
    cv::Mat out;
    img.convertTo(out, CV_MAKETYPE(depth, 3), depth == CV_16U ? 256.0 : 1.0);
    return out;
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
// Known answers over tilt sign, orientation, polarity and pixel model

struct Case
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

class MtfAuditKnown : public ::testing::TestWithParam<Case>
{
};

TEST_P(MtfAuditKnown, MatchesTheModel)
{
    const Case c = GetParam();
    Edge e;
    e.angle = c.angle;
    e.horizontal = c.horizontal;
    e.darkFirst = c.darkFirst;
    e.area = c.area;
    e.sigma = c.sigma;
    // The edge line crosses the ROI centre row (column) `off` pixels from its centre.
    const cv::Rect roi = c.horizontal ? cv::Rect(90 - c.along / 2, 90 - c.across / 2 - int(c.off), c.along, c.across)
                                      : cv::Rect(90 - c.across / 2 - int(c.off), 90 - c.along / 2, c.across, c.along);
    const cv::Mat img = render(e);
    const MtfRunResult r = runMtf(img, roi);
    ASSERT_EQ(r.code, TARVO_OK) << c.name;
    const MtfResult& o = *r.out;
    expectFinite(o, c.name);
    const double t = c.angle * kPiD / 180.0;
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
    if (!c.area)
        EXPECT_NEAR(o.rise, 2.5631 * c.sigma, 0.05 * 2.5631 * c.sigma + 0.03) << c.name;
    EXPECT_NEAR(o.angle, std::fabs(c.angle), 0.15) << c.name;
    EXPECT_EQ(o.bRotated, c.horizontal) << c.name;
    // Slope in the plane frame: columns per row. A horizontal edge turned
    // clockwise reverses the sign of its lean.
    const double slope = std::tan(t) * (c.horizontal ? -1.0 : 1.0);
    EXPECT_NEAR(o.edgeLineA, slope, 0.004) << c.name;
    EXPECT_NEAR(r.fScaleAfter, std::cos(t), 2e-4) << c.name;
    const bool inGate = std::fabs(c.angle) >= 3.6 && std::fabs(c.angle) <= 9.9;
    if (inGate)
        EXPECT_EQ(o.m_nResult, TARVO_OK) << c.name;
    // No colour displacement: no aberration.
    EXPECT_NEAR(o.rgXShift, 0.0f, 0.06f) << c.name;
    EXPECT_NEAR(o.bgXShift, 0.0f, 0.06f) << c.name;
    EXPECT_LT(o.lcaArea, 0.02f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Edges, MtfAuditKnown,
    ::testing::Values(Case{ "v+5 dark-left point", 5.0, false, true, false, 1.0, 100, 100, 0.0 },
                      Case{ "v-5 dark-left point", -5.0, false, true, false, 1.0, 100, 100, 0.0 },
                      Case{ "v+7 light-left point", 7.0, false, false, false, 0.7, 90, 120, 0.0 },
                      Case{ "v-8 light-left area", -8.0, false, false, true, 0.6, 100, 100, 0.0 },
                      Case{ "v+2.5 dark-left point", 2.5, false, true, false, 1.5, 100, 140, 0.0 },
                      Case{ "v-10 dark-left area", -10.0, false, true, true, 1.2, 96, 100, 0.0 },
                      Case{ "v+4 dark-left point off-centre", 4.0, false, true, false, 0.9, 100, 100, 18.0 },
                      Case{ "v-6 light-left point off-centre", -6.0, false, false, false, 1.8, 101, 80, -15.0 },
                      Case{ "h+5 dark-top point", 5.0, true, true, false, 1.0, 100, 100, 0.0 },
                      Case{ "h-5 dark-top point", -5.0, true, true, false, 1.0, 100, 100, 0.0 },
                      Case{ "h+6 light-top point", 6.0, true, false, false, 0.8, 100, 120, 0.0 },
                      Case{ "h-9 light-top area", -9.0, true, false, true, 1.0, 90, 100, 0.0 },
                      Case{ "h+3 dark-top area", 3.0, true, true, true, 2.0, 100, 100, 0.0 },
                      Case{ "h-4 dark-top point off-centre", -4.0, true, true, false, 1.3, 100, 100, 12.0 }));

// ---------------------------------------------------------------------------
// Lateral chromatic aberration from colour edges with known offsets

struct CaCase
{
    const char* name;
    double angle;
    bool horizontal;
    bool darkFirst;
    double dR;  // red edge displaced along the rows (columns when horizontal), pixels
    double dB;
};

class MtfAuditCa : public ::testing::TestWithParam<CaCase>
{
};

TEST_P(MtfAuditCa, ShiftsAreMeasuredInEsfSamples)
{
    const CaCase c = GetParam();
    Edge e;
    e.angle = c.angle;
    e.horizontal = c.horizontal;
    e.darkFirst = c.darkFirst;
    e.sigma = 1.0;
    e.shift[2] = c.dR;
    e.shift[0] = c.dB;
    // The edge picture sits 60 px right of and 80 px below the centre of a
    // larger photograph: the ROI centre is 100 px from the image centre.
    const cv::Mat edge = render(e);
    cv::Mat photo(360, 300, CV_8UC3, cv::Scalar(0, 0, 0));
    const cv::Point at(150 + 60 - 90, 180 + 80 - 90);
    edge.copyTo(photo(cv::Rect(at, edge.size())));
    const cv::Rect roi(at.x + 40, at.y + 40, 100, 100);
    const MtfRunResult r = runMtf(photo, roi);
    ASSERT_EQ(r.code, TARVO_OK) << c.name;
    const MtfResult& o = *r.out;
    expectFinite(o, c.name);
    EXPECT_FLOAT_EQ(o.centerToRoi, 100.0f);
    // 4 ESF samples per pixel along the rows of the plane frame; turning a
    // horizontal edge clockwise sends "down" to "left".
    const double dir = c.horizontal ? -1.0 : 1.0;
    const double rg = 4.0 * c.dR * dir;
    const double bg = 4.0 * c.dB * dir;
    EXPECT_NEAR(o.rgXShift, rg, 0.12) << c.name;
    EXPECT_NEAR(o.bgXShift, bg, 0.12) << c.name;
    const double spread = std::max({ rg, bg, 0.0 }) - std::min({ rg, bg, 0.0 });
    EXPECT_NEAR(o.lcaCr, spread, 0.15) << c.name;
    EXPECT_NEAR(o.lcaCrPre, o.lcaCr, 1e-4) << c.name;  // centreToRoi = 100
    EXPECT_NEAR(o.rgCrShiftPre, o.rgXShift, 1e-4) << c.name;
    EXPECT_NEAR(o.bgCrShiftPre, o.bgXShift, 1e-4) << c.name;
    // Area between the extreme ESFs: their largest displacement across the
    // edge, in pixels.
    const double across = (std::max({ c.dR, c.dB, 0.0 }) - std::min({ c.dR, c.dB, 0.0 }))
        * std::cos(c.angle * kPiD / 180.0);
    EXPECT_NEAR(o.lcaArea, across, 0.04) << c.name;
    EXPECT_NEAR(o.lcaAreaPrecent, o.lcaArea, 1e-4) << c.name;
    // Displacing a plane moves its ESF only: the MTF of R, G and B stays the
    // blur's (Y mixes the displaced edges and is wider).
    for (int p = 0; p < 3; ++p)
        EXPECT_NEAR(o.mtf50[p], 0.18739, 0.025 * 0.18739) << c.name << " plane " << p;
}

INSTANTIATE_TEST_SUITE_P(Colour, MtfAuditCa,
                         ::testing::Values(CaCase{ "v+5 dark-left", 5.0, false, true, 0.5, -0.25 },
                                           CaCase{ "v-6 light-left", -6.0, false, false, -0.75, 0.25 },
                                           CaCase{ "v+8 dark-left, R and B together", 8.0, false, true, 1.0, 1.0 },
                                           CaCase{ "h+5 dark-top", 5.0, true, true, 0.5, -0.5 },
                                           CaCase{ "h-7 light-top", -7.0, true, false, 0.25, 0.75 }));

// ---------------------------------------------------------------------------
// Depth of the pixels does not change the figures

TEST(MtfAuditInputs, SixteenBitImageReadsLikeEightBit)
{
    Edge e;
    e.sigma = 1.1;
    const cv::Rect roi(40, 40, 100, 100);
    const MtfRunResult r8 = runMtf(render(e, CV_8U), roi);
    const MtfRunResult r16 = runMtf(render(e, CV_16U), roi);
    ASSERT_EQ(r8.code, TARVO_OK);
    ASSERT_EQ(r16.code, TARVO_OK);
    for (int p = 0; p < 4; ++p)
        EXPECT_NEAR(r16.out->mtf50[p], r8.out->mtf50[p], 0.01 * r8.out->mtf50[p]);
}

// Other over-sampling factors give the same curve on their own frequency
// axis; the fitted edge line is the same whatever the factor. Its offset is
// the 1-based centroid of the backward difference minus 0.5, which lies one
// column to the right of the 0-based column of the edge at row 0.
TEST(MtfAuditInputs, OverSamplingFactorsAndTheEdgeLine)
{
    for (double angle : { 5.0, -8.0 }) {
        Edge e;
        e.angle = angle;
        e.sigma = 1.0;
        const cv::Mat img = render(e);
        const cv::Rect roi(40, 40, 100, 100);
        const double t = angle * kPiD / 180.0;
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
TEST(MtfAuditInputs, SharpenedEdgeReadsItsPeakRelativeLevels)
{
    Edge e;
    e.sigma = 0.9;
    e.amount = 1.2;
    e.sharpenSigma = 1.6;
    e.dark = 60.0;
    e.light = 170.0;  // the overshoots stay inside 0..255
    const MtfRunResult r = runMtf(render(e), cv::Rect(40, 40, 100, 100));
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

// ---------------------------------------------------------------------------
// Readings of given curves

TEST(MtfAuditSteps, EdgeReadingsOfGivenCurves)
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

TEST(MtfAuditSteps, NyquistValueInterpolatesAtHalfACyclePerPixel)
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

TEST(MtfAuditRobustness, HostileRoisGiveACodeOrFiniteFigures)
{
    Edge e;
    e.sigma = 1.0;
    const cv::Mat edge = render(e);
    const cv::Mat flat(180, 180, CV_8UC3, cv::Scalar::all(128));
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
    Edge sharp;
    sharp.sigma = 0.0;
    const cv::Mat step = render(sharp);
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
        { "5 x 60", edge, cv::Rect(88, 60, 5, 60), kRefuse },
        { "60 x 5", edge, cv::Rect(60, 88, 60, 5), kRefuse },
        { "top left corner of the image", edge, cv::Rect(0, 0, 8, 8), kRefuse },
        { "bottom right, partly outside", edge, cv::Rect(150, 150, 40, 40), kRefuse },
        { "wholly outside", edge, cv::Rect(400, 400, 50, 50), kRefuse },
        { "negative size", edge, cv::Rect(50, 50, -20, 40), kRefuse },
        { "huge size", edge, cv::Rect(0, 0, std::numeric_limits<int>::max(), 40), kRefuse },
        { "uniform", flat, cv::Rect(40, 40, 100, 100), kRefuse },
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
TEST(MtfAuditRobustness, PerfectStepReadsAsVerySharp)
{
    Edge sharp;
    sharp.sigma = 0.0;
    sharp.area = false;
    const MtfRunResult r = runMtf(render(sharp), cv::Rect(40, 40, 100, 100));
    ASSERT_EQ(r.code, TARVO_OK);
    expectFinite(*r.out, "sharp step");
    for (int p = 0; p < 4; ++p)
        EXPECT_GT(r.out->nqmtf[p], 0.5f) << p;
    EXPECT_LT(r.out->rise, 0.6f);
}

// The dispatcher turns a run on a hostile record into a code, never an exception.
TEST(MtfAuditRobustness, DispatcherHandsOverARecordForEveryRefusal)
{
    MtfInput in;
    in.m_image = cv::Mat(50, 50, CV_8UC3, cv::Scalar::all(9));
    in.roi = cv::Rect(45, 45, 20, 20);
    in.overSample = 4;
    in.fScale = 1.0f;
    ObjectBase* out = nullptr;
    const TARVORETURN hr = CallAlg(&in, &out);
    EXPECT_EQ(hr, TARVO_ERROR_INVALID_PARAM);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->m_method, 1);
    delete out;
}
