// Patch statistics and the grey-step dynamic-range analysis (kind 3) on
// synthetic charts of known densities, tone curves and noise.
#include "CallAlg.h"
#include "DynamicRangeInput.h"
#include "DynamicRangeOutput.h"
#include "Notifier.h"
#include "RecordingNotifier.h"
#include "RunReason.h"
#include "ToneChartFixture.h"
#include "dynamicrange/DrQuality.h"
#include "dynamicrange/PatchesBase.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

using namespace tonefixture;

namespace {

struct DrRun
{
    std::unique_ptr<DynamicRangeInput> in;
    std::unique_ptr<DynamicRangeOutput> out;
    TARVORETURN hr = 0;
};

DrRun runDr(const Chart& ch, float lux = 240.0f, float fnum = 8.0f, float t = 0.8f)
{
    DrRun r;
    r.in.reset(new DynamicRangeInput);
    r.in->m_image = ch.image;
    r.in->densityVec = ch.density;
    for (const cv::Rect& rc : ch.patches) {
        SDrPatch p;
        p.rect = rc;
        if ((rc & cv::Rect(0, 0, ch.image.cols, ch.image.rows)) == rc)
            p.image = ch.image(rc);
        r.in->patchVec.push_back(p);
    }
    r.in->incidentLux = lux;
    r.in->aperture = fnum;
    r.in->shotTime = t;
    ObjectBase* out = nullptr;
    r.hr = CallAlg(r.in.get(), &out);
    r.out.reset(static_cast<DynamicRangeOutput*>(out));
    return r;
}

struct NotifierGuard
{
    RecordingNotifier rec;
    NotifierGuard() { setNotifier(&rec); }
    ~NotifierGuard() { setNotifier(nullptr); }
};

} // namespace

TEST(PatchStats, RefusesBadInput)
{
    cv::Mat img(40, 40, CV_8UC3, cv::Scalar(100, 100, 100));
    cv::Mat mean, sd;
    EXPECT_EQ(PatchesBase::calcMeanStd(img, {cv::Rect(0, 0, 5, 5)}, mean, sd), TARVO_ERROR_INVALID_PARAM);
    cv::Mat four(40, 40, CV_8UC4, cv::Scalar::all(9));
    EXPECT_EQ(PatchesBase::calcMeanStd(four, {cv::Rect(0, 0, 5, 5), cv::Rect(5, 5, 5, 5)}, mean, sd),
              TARVO_ERROR_INVALID_PARAM);
    for (const cv::Rect& bad : {cv::Rect(36, 0, 5, 5), cv::Rect(-1, 0, 5, 5), cv::Rect(3, 3, 0, 4)})
        EXPECT_EQ(PatchesBase::calcMeanStd(img, {cv::Rect(0, 0, 5, 5), bad}, mean, sd), TARVO_ERROR_INVALID_PARAM);
}

TEST(PatchStats, FlatPatchGivesZeroRatioAndMinusInfinityDb)
{
    cv::Mat img(40, 40, CV_8UC3, cv::Scalar(100, 100, 100));
    cv::randn(img(cv::Rect(20, 0, 20, 40)), cv::Scalar::all(100), cv::Scalar::all(5));
    const std::vector<cv::Rect> r = {cv::Rect(0, 0, 10, 10), cv::Rect(25, 5, 10, 10)};
    cv::Mat sn, db;
    ASSERT_EQ(PatchesBase::calcSN(img, r, sn), TARVO_OK);
    ASSERT_EQ(PatchesBase::calcStdSNR(img, r, db), TARVO_OK);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(sn.at<float>(0, k), 0.0f);
        EXPECT_TRUE(std::isinf(db.at<float>(0, k)) && db.at<float>(0, k) < 0);
        EXPECT_GT(sn.at<float>(1, k), 5.0f);
    }
}

TEST(PatchStats, IsoWindowAndLinearCameraSpeeds)
{
    // Linear camera: level = 255 * 10^-D. Only levels within 10..90 % enter.
    std::vector<float> D = {1.2f, 0.6f, 0.3f, 0.1f, 0.03f};
    std::vector<float> L;
    for (float d : D)
        L.push_back(static_cast<float>(toneLevel(d, 1.0)));
    float sos = 0, sat = 0;
    ASSERT_EQ(PatchesBase::calcISOSensitivity(L, D, 240.0f, 8.0f, 0.8f, sos, sat), TARVO_OK);
    // Saturation reflectance 1: 364.6 * 64 / (240 * 0.8); level 118 at
    // reflectance 118/255: 46.37 * 64 / (0.46275 * 240 * 0.8).
    EXPECT_NEAR(sat, 364.6 * 64 / 192.0, 0.01 * 121.5);
    EXPECT_NEAR(sos, 46.37 * 64 / ((118.0 / 255.0) * 192.0), 0.01 * 33.4);

    // Brighter than the chart's white saturates: the reflectance is capped at 1.414.
    std::vector<float> Ldim;
    for (float d : D)
        Ldim.push_back(static_cast<float>(toneLevel(d, 1.0, 0.5)));
    ASSERT_EQ(PatchesBase::calcISOSensitivity(Ldim, D, 240.0f, 8.0f, 0.8f, sos, sat), TARVO_OK);
    EXPECT_NEAR(sat, 364.6 * 64 / (1.414 * 192.0), 0.01);
}

TEST(PatchStats, IsoWithoutUsablePatchesSaysSoAndFails)
{
    NotifierGuard guard;
    float sos = 7, sat = 7;
    EXPECT_EQ(PatchesBase::calcISOSensitivity({250, 251, 10}, {0.0f, 0.1f, 2.0f}, 240, 8, 0.8f, sos, sat),
              TARVO_ERROR_FAILED);
    EXPECT_EQ(sos, 7.0f);
    ASSERT_EQ(guard.rec.messages.size(), 1);
    EXPECT_EQ(guard.rec.messages[0].title, QStringLiteral("Error!"));
    EXPECT_EQ(guard.rec.messages[0].text, QStringLiteral("Patches size is 0"));
    // Two usable patches do not determine the density curve: failure, no box.
    EXPECT_EQ(PatchesBase::calcISOSensitivity({60, 200}, {0.6f, 0.1f}, 240, 8, 0.8f, sos, sat), TARVO_ERROR_FAILED);
    EXPECT_EQ(guard.rec.messages.size(), 1);
}

TEST(PatchStats, FStopNoise)
{
    std::vector<float> out = {1, 2};
    EXPECT_EQ(PatchesBase::calcFStopNoise({10, 20}, {1, 1}, {1, 0}, out), TARVO_ERROR_INVALID_PARAM);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(PatchesBase::calcFStopNoise({10, 20, 30}, {1, 1}, {1, 0, 2}, out), TARVO_ERROR_INVALID_PARAM);

    // Linear camera, level = 255 * 2^s with s the exposure in stops: the
    // slope is ln2 * level, so the f-stop noise is noise / (ln2 * level).
    std::vector<float> D = steps(12, 0.05f, 0.15f);
    std::vector<float> L, N;
    for (float d : D) {
        L.push_back(static_cast<float>(255.0 * std::pow(2.0, -d / 0.301)));
        N.push_back(2.0f);
    }
    N[3] = 0.0f;
    ASSERT_EQ(PatchesBase::calcFStopNoise(L, N, D, out), TARVO_OK);
    ASSERT_EQ(out.size(), D.size());
    EXPECT_EQ(out[3], 0.0f);
    // Inside the fit window and outside it (levels below 25.5) alike.
    for (size_t i = 0; i < D.size(); ++i) {
        if (i == 3)
            continue;
        EXPECT_NEAR(out[i], 2.0 / (std::log(2.0) * L[i]), 0.02 * out[i]) << i;
    }
    // Two exposures in the window: no slope curve.
    EXPECT_EQ(PatchesBase::calcFStopNoise({10, 100, 120, 250}, {1, 1, 1, 1}, {2, 0.4f, 0.3f, 0}, out),
              TARVO_ERROR_FAILED);
}

TEST(DrQuality, SaturationLimitAndBracketing)
{
    cv::Mat q;
    // Levels at or above 229.5 (90 % of full scale) count as saturated: the
    // search starts at the patch of level 224.
    std::vector<float> level = {20, 60, 120, 224, 250};
    std::vector<float> snr = {0.5f, 3.0f, 12.0f, 50.0f, 60.0f};
    std::vector<float> dens = {2.0f, 1.5f, 1.0f, 0.5f, 0.0f};
    ASSERT_EQ(calcDrQuality(level, snr, dens, q), TARVO_OK);
    ASSERT_EQ(q.rows, 4);
    EXPECT_NEAR(q.at<float>(0), 2.0f + (1.0f - 0.5f) * (-0.5f) / 2.5f, 1e-5);  // SNR 1
    EXPECT_NEAR(q.at<float>(1), 2.0f + (2.0f - 0.5f) * (-0.5f) / 2.5f, 1e-5);  // SNR 2
    EXPECT_NEAR(q.at<float>(2), 1.5f + (4.0f - 3.0f) * (-0.5f) / 9.0f, 1e-5);  // SNR 4
    EXPECT_NEAR(q.at<float>(3), 1.5f + (10.0f - 3.0f) * (-0.5f) / 9.0f, 1e-5); // SNR 10

    // Every patch saturated: not computed.
    ASSERT_EQ(calcDrQuality({240, 245, 250}, {1, 5, 20}, {0.2f, 0.1f, 0}, q), TARVO_OK);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(q.at<float>(k), -1.0f);

    // A crossing between the two brightest unsaturated patches, however close
    // to the brightest one they lie (levels 200 and 210 of a white of 212).
    ASSERT_EQ(calcDrQuality({20, 100, 200, 210}, {0.5f, 3.0f, 9.0f, 11.0f}, {2.0f, 1.0f, 0.2f, 0.1f}, q), TARVO_OK);
    EXPECT_NEAR(q.at<float>(3), 0.15f, 1e-5);
    // The ratio stays above a threshold down to the darkest patch: 0 (the
    // range reaches at least that patch); never as high as it: -1.
    ASSERT_EQ(calcDrQuality({20, 100, 200}, {3.0f, 5.0f, 8.0f}, {2.0f, 1.0f, 0.2f}, q), TARVO_OK);
    EXPECT_EQ(q.at<float>(0), 0.0f);
    EXPECT_EQ(q.at<float>(1), 0.0f);
    EXPECT_NEAR(q.at<float>(2), 1.5f, 1e-5);
    EXPECT_EQ(q.at<float>(3), -1.0f);

    // SNR crossing 10 twice: the crossing nearest the bright end wins.
    ASSERT_EQ(calcDrQuality({10, 30, 60, 100, 150, 250}, {1, 20, 5, 8, 12, 30},
                            {2.5f, 2.0f, 1.5f, 1.0f, 0.5f, 0.0f}, q), TARVO_OK);
    EXPECT_NEAR(q.at<float>(3), 1.0f + (10.0f - 8.0f) * (-0.5f) / 4.0f, 1e-5);
}

TEST(DrAnalysis, GammaSnrAndOrderingOnGreyCharts)
{
    struct Case { double g; std::vector<float> dens; double sigma; };
    const Case cases[] = {
        {1.0 / 2.2, steps(12, 0.05f, 0.16f), 2.0},
        {1.0, steps(12, 0.05f, 0.12f), 1.0},
    };
    for (const Case& cs : cases) {
        // Hand the patches over in shuffled order.
        std::vector<float> dens = cs.dens;
        std::swap(dens[0], dens[7]);
        std::swap(dens[3], dens[10]);
        Chart ch = renderChart(dens, cs.g, 1.0, cv::Scalar::all(cs.sigma), true, 1234, 6, 80, 64);
        DrRun r = runDr(ch);
        ASSERT_EQ(r.hr, TARVO_OK);
        ASSERT_TRUE(r.out);
        EXPECT_NEAR(r.out->gamma, cs.g, 0.02 * cs.g);
        const auto& dv = r.in->densityVec;
        ASSERT_EQ(dv.size(), dens.size());
        for (size_t i = 1; i < dv.size(); ++i)
            EXPECT_GT(dv[i - 1], dv[i]);
        ASSERT_EQ(r.out->zoneSNR.rows, 12);
        ASSERT_EQ(r.out->zoneSNR.cols, 8);
        for (int i = 0; i < 12; ++i) {
            // Row i belongs to the i-th patch of the sorted lists.
            EXPECT_EQ(r.in->patchVec[i].rect, ch.patches[std::find(dens.begin(), dens.end(), dv[i]) - dens.begin()]);
            // Exactly the patch's own mean over its population deviation...
            cv::Mat grey;
            cv::cvtColor(ch.image(r.in->patchVec[i].rect), grey, cv::COLOR_BGR2GRAY);
            cv::Scalar m, sd;
            cv::meanStdDev(grey, m, sd);
            EXPECT_NEAR(r.out->zoneSNR.at<float>(i, 0), m[0] / sd[0], 1e-3 * m[0] / sd[0]);
            // ...which is the rendered level over the rendered noise.
            const double L = toneLevel(dv[i], cs.g);
            if (L - 3 * cs.sigma < 0.5 || L + 3 * cs.sigma > 254.5)
                continue;  // clipped noise
            const double expect = L / std::sqrt(cs.sigma * cs.sigma + 1.0 / 12.0);
            EXPECT_NEAR(r.out->zoneSNR.at<float>(i, 0), expect, 0.05 * expect) << "patch " << i;
            EXPECT_NEAR(r.out->zoneSNR.at<float>(i, 4), 20 * std::log10(r.out->zoneSNR.at<float>(i, 0)), 1e-3);
            EXPECT_NEAR(r.out->zonePixel.at<float>(i, 0), L, 0.5);
            EXPECT_FLOAT_EQ(r.out->zonePixel.at<float>(i, 2), -dv[i]);
            EXPECT_NEAR(r.out->zoneDensity.at<float>(i, 1), -std::log10(L / 255.0), 0.01);
        }
        EXPECT_EQ(r.out->drQuality.size(), 4);
        EXPECT_EQ(r.out->inputDensity, &r.in->densityVec);
    }
}

TEST(DrAnalysis, ChannelColumnsFollowTheirTitles)
{
    // Independent noise of 2 (blue), 3 (green) and 6 (red) levels: the
    // columns titled R, G, B hold the red, green and blue ratios.
    Chart ch = renderChart(steps(6, 0.2f, 0.1f), 1.0 / 2.2, 1.0, cv::Scalar(2, 3, 6), false, 99, 6, 80, 64);
    DrRun r = runDr(ch);
    ASSERT_EQ(r.hr, TARVO_OK);
    for (int i = 0; i < 6; ++i) {
        const double L = toneLevel(r.in->densityVec[i], 1.0 / 2.2);
        const double q = 1.0 / 12.0;  // 8-bit rounding
        EXPECT_NEAR(r.out->zoneSNR.at<float>(i, 1), L / std::sqrt(36 + q), 0.05 * L / 6.0);
        EXPECT_NEAR(r.out->zoneSNR.at<float>(i, 2), L / std::sqrt(9 + q), 0.05 * L / 3.0);
        EXPECT_NEAR(r.out->zoneSNR.at<float>(i, 3), L / std::sqrt(4 + q), 0.05 * L / 2.0);
        // Output densities under the same titles.
        const cv::Scalar m = cv::mean(ch.image(r.in->patchVec[i].rect));
        EXPECT_NEAR(r.out->zoneDensity.at<float>(i, 2), -std::log10(m[2] / 255.0), 1e-4);
        EXPECT_NEAR(r.out->zoneDensity.at<float>(i, 4), -std::log10(m[0] / 255.0), 1e-4);
    }
}

TEST(DrAnalysis, DenserPatchesFirstForThreeUnsortedDensities)
{
    Chart ch = renderChart({0.1f, 1.5f, 0.7f}, 1.0 / 2.2, 1.0, cv::Scalar::all(1), true, 5);
    DrRun r = runDr(ch);
    ASSERT_EQ(r.hr, TARVO_OK);
    EXPECT_EQ(r.in->densityVec, (std::vector<float>{1.5f, 0.7f, 0.1f}));
    EXPECT_EQ(r.in->patchVec[0].rect, ch.patches[1]);
    EXPECT_EQ(r.in->patchVec[1].rect, ch.patches[2]);
    EXPECT_EQ(r.in->patchVec[2].rect, ch.patches[0]);
    EXPECT_NEAR(r.out->zonePixel.at<float>(0, 0), toneLevel(1.5, 1.0 / 2.2), 0.5);
}

TEST(DrAnalysis, DynamicRangeShrinksWhenNoiseDoubles)
{
    // 36-step high-dynamic-range chart through gamma 1/2.2.
    const std::vector<float> dens = steps(36, 0.05f, 0.1f);
    Chart quiet = renderChart(dens, 1.0 / 2.2, 1.0, cv::Scalar::all(1.5), true, 7);
    Chart noisy = renderChart(dens, 1.0 / 2.2, 1.0, cv::Scalar::all(3.0), true, 7);
    DrRun a = runDr(quiet), b = runDr(noisy);
    ASSERT_EQ(a.hr, TARVO_OK);
    ASSERT_EQ(b.hr, TARVO_OK);
    ASSERT_EQ(a.out->fstopNoise.rows, 36);
    ASSERT_EQ(a.out->drQuality.size(), 4);
    // SNR 10 and 4 are reached in both; with more noise at a lower density.
    for (int k : {2, 3}) {
        EXPECT_GT(a.out->drQuality[k], 0.0f) << k;
        EXPECT_GT(b.out->drQuality[k], 0.0f) << k;
        EXPECT_LT(b.out->drQuality[k], a.out->drQuality[k] - 0.1f) << k;
    }
    // Thresholds in order: a higher SNR is met at a lower density.
    EXPECT_LT(a.out->drQuality[3], a.out->drQuality[2]);
    for (int i = 0; i < 36; ++i) {
        const float F = a.out->fstopNoise.at<float>(i, 1);
        EXPECT_FLOAT_EQ(a.out->fstopNoise.at<float>(i, 0), -a.in->densityVec[i]);
        if (F != 0.0f) {
            EXPECT_FLOAT_EQ(a.out->fstopNoise.at<float>(i, 3), 1.0f / F);
        }
    }
}

// Grey steps at the 20 eSFR densities through level = white * 10^(-g D) with
// Gaussian noise: the slope of the tone curve is ln2 * g * level per stop, so
// the f-stop SNR is ln2 * g times the Y S/N, and the dynamic range at SNR t
// is the density where ln2 * g * level / noise_Y falls to t.
TEST(DrAnalysis, FStopSnrAndDynamicRangeFollowTheToneCurve)
{
    const std::vector<float> esfr = {3.1f, 2.59f, 2.23f, 1.95f, 1.72f, 1.52f, 1.35f, 1.19f, 1.06f, 0.94f,
                                     0.82f, 0.72f, 0.62f, 0.54f, 0.45f, 0.37f, 0.3f, 0.23f, 0.16f, 0.1f};
    struct Case
    {
        double g, white;
        cv::Scalar sigma;  // B, G, R
        bool shared;
        double noiseY;     // noise of the grey image, with the 8-bit rounding
        bool checked[4];   // thresholds 1, 2, 4, 10 whose crossing lies on the chart
    };
    const double q = 1.0 / 12.0;
    const double perChannel = std::sqrt(0.114 * 0.114 * (1.0 + q) + 0.587 * 0.587 * (1.69 + q)
                                        + 0.299 * 0.299 * (2.89 + q) + q);
    const Case cases[] = {
        // Noise per channel; SNR 1 and 2 lie beyond the darkest patch.
        {0.5, 235, cv::Scalar(1.0, 1.3, 1.7), false, perChannel, {true, true, true, true}},
        // A flat tone curve and more noise: SNR 1 and 2 lie on the chart, SNR
        // 10 between the two brightest patches (0.124 D, 0.41 EV), above 90 %
        // of the white level.
        {0.35, 160, cv::Scalar::all(3.5), true, std::sqrt(3.5 * 3.5 + q), {true, true, true, true}},
    };
    const double ln2 = std::log(2.0);
    const float thresholds[4] = {1, 2, 4, 10};
    for (const Case& cs : cases) {
        SCOPED_TRACE(testing::Message() << "gamma " << cs.g);
        Chart ch = renderChart(esfr, cs.g, cs.white / 255.0, cs.sigma, cs.shared, 4, 10, 80, 64);
        DrRun r = runDr(ch);
        ASSERT_EQ(r.hr, TARVO_OK);
        ASSERT_EQ(r.out->fstopNoise.rows, 20);
        for (int i = 0; i < 20; ++i) {
            const float P = r.out->zonePixel.at<float>(i, 0);
            if (P <= 8.0f)
                continue;
            const double expect = ln2 * cs.g * r.out->zoneSNR.at<float>(i, 0);
            EXPECT_NEAR(r.out->fstopNoise.at<float>(i, 3), expect, 0.05 * expect) << "density " << r.in->densityVec[i];
        }
        ASSERT_EQ(r.out->drQuality.size(), 4);
        for (int k = 0; k < 4; ++k) {
            if (!cs.checked[k])
                continue;
            // Density at which the continuous SNR curve reaches the threshold.
            const double D = std::log10(ln2 * cs.g * cs.white / (thresholds[k] * cs.noiseY)) / cs.g;
            if (D > esfr.front())
                EXPECT_EQ(r.out->drQuality[k], 0.0f) << "SNR " << thresholds[k];  // never reached
            else
                EXPECT_NEAR(r.out->drQuality[k], D, 0.05) << "SNR " << thresholds[k];
        }
        if (cs.white == 160) {   // the crossing above 90 % of white: 0.124 D, 0.41 EV
            EXPECT_NEAR(r.out->drQuality[3] * std::log2(10.0), 0.41, 0.1);
        }
    }
}

TEST(DrAnalysis, IsoSpeedsOfALinearCamera)
{
    Chart ch = renderChart(steps(12, 0.05f, 0.12f), 1.0, 1.0, cv::Scalar::all(1), true, 3);
    DrRun r = runDr(ch, 240.0f, 8.0f, 0.8f);
    ASSERT_EQ(r.hr, TARVO_OK);
    EXPECT_NEAR(r.out->sensitivitySat, 364.6 * 64 / 192.0, 0.02 * 121.5);
    EXPECT_NEAR(r.out->sensitivitySos, 46.37 * 64 / ((118.0 / 255.0) * 192.0), 0.02 * 33.4);

    DrRun noLight = runDr(ch, 0.0f, 8.0f, 0.8f);
    ASSERT_EQ(noLight.hr, TARVO_OK);
    EXPECT_EQ(noLight.out->sensitivitySat, -1.0f);
    EXPECT_EQ(noLight.out->sensitivitySos, -1.0f);
}

TEST(DrAnalysis, FailuresAreReportedAndLoseNothing)
{
    Chart ch = renderChart(steps(6, 0.2f, 0.2f), 1.0 / 2.2, 1.0, cv::Scalar::all(1), true, 11);

    {   // one density
        Chart one = ch;
        one.density.resize(1);
        one.patches.resize(1);
        DrRun r = runDr(one);
        EXPECT_EQ(r.hr, TARVO_ERROR_INVALID_PARAM);
        ASSERT_TRUE(r.out);
    }
    {   // more patches than densities: lists untouched
        Chart more = ch;
        more.density = {0.5f, 0.1f, 0.9f};
        more.patches.resize(4);
        DrRun r = runDr(more);
        EXPECT_EQ(r.hr, TARVO_ERROR_INVALID_PARAM);
        EXPECT_EQ(r.in->densityVec, (std::vector<float>{0.5f, 0.1f, 0.9f}));
        // The run says why: the two counts that do not pair.
        EXPECT_EQ(runReason(r.out.get()), QStringLiteral("The chart has 4 grey steps and the density list 3 values."));
        EXPECT_EQ(r.in->patchVec[0].rect, ch.patches[0]);
    }
    {   // a rectangle outside the photograph
        Chart off = ch;
        off.patches[2].x = ch.image.cols - 10;
        DrRun r = runDr(off);
        EXPECT_EQ(r.hr, TARVO_ERROR_INVALID_PARAM);
        EXPECT_EQ(r.out->gamma, 0.0f);
        EXPECT_TRUE(runReason(r.out.get()).contains(QStringLiteral("outside the photograph")))
            << runReason(r.out.get()).toStdString();
    }
    {   // a 4-channel or missing photograph
        Chart four = ch;
        cv::cvtColor(ch.image, four.image, cv::COLOR_BGR2BGRA);
        EXPECT_EQ(runDr(four).hr, TARVO_ERROR_INVALID_PARAM);
        Chart none = ch;
        none.image = cv::Mat();
        EXPECT_EQ(runDr(none).hr, TARVO_ERROR_INVALID_PARAM);
    }
    {   // two patches: measured, but no f-stop noise and no dynamic range
        Chart two = ch;
        two.density.resize(2);
        two.patches.resize(2);
        DrRun r = runDr(two);
        EXPECT_EQ(r.hr, TARVO_OK);
        EXPECT_EQ(r.out->zonePixel.rows, 2);
        EXPECT_NEAR(r.out->gamma, 1.0 / 2.2, 0.03);
        EXPECT_EQ(r.out->fstopNoise.rows, 0);
        ASSERT_EQ(r.out->drQuality.size(), 4);
        for (float q : r.out->drQuality)
            EXPECT_EQ(q, -1.0f);
    }
    {   // every patch saturated: no tone line, the rest still measured
        Chart sat = renderChart(steps(4, 0.0f, 0.01f), 1.0, 1.5, cv::Scalar::all(0), true, 1);
        DrRun r = runDr(sat);
        EXPECT_EQ(r.hr, TARVO_OK);
        EXPECT_EQ(r.out->gamma, -1.0f);
        EXPECT_EQ(r.out->zonePixel.rows, 4);
    }
}
