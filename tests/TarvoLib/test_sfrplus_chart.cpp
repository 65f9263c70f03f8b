// SFRplus chart run on a hand-made chart: the sub-records with their kinds
// and codes, uniformity, distortion, field of view and the failing steps.
#include "chart_input_fixture.h"

#include "CallAlg.h"
#include "Color24Output.h"
#include "DynamicRangeOutput.h"
#include "MtfResult.h"
#include "SFRplusInput.h"
#include "SFRplusOutput.h"
#include "StatusCodes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using PlusRun = chartinput::ChartRecord<SFRplusOutput>;

struct PlusSetup : chartinput::PlusChartInput
{
    void run(PlusRun& r) { r.run(in); }
};

using chartinput::subKinds;

} // namespace

TEST(SFRplusChart, CompleteRunFillsEveryPart)
{
    PlusSetup s;
    PlusRun r;
    s.run(r);
    ASSERT_EQ(r.code, TARVO_OK);
    ASSERT_NE(r.out, nullptr);
    EXPECT_EQ(r.out->m_method, METHOD_SFRPLUS);
    EXPECT_EQ(r.out->m_nResult, TARVO_OK);
    // The record's picture stays valid after the caller's matrix is gone.
    ASSERT_NE(r.out->srcImg, nullptr);
    EXPECT_EQ(r.out->srcImg->data, s.chart.image.data);
    EXPECT_EQ(r.out->srcImg, &r.out->m_image);
    EXPECT_EQ(subKinds(r.out), (std::vector<int>{ 3, 1, 1, 1, 4 }));

    const auto* dr = static_cast<DynamicRangeOutput*>(r.out->subResults[0]);
    EXPECT_EQ(dr->zonePixel.rows, 20);
    EXPECT_EQ(dr->inputDensity, nullptr);  // the run's own input is gone
    for (int i = 1; i <= 3; ++i) {
        const auto* mtf = static_cast<MtfResult*>(r.out->subResults[i]);
        EXPECT_EQ(mtf->m_nResult, 0);
        EXPECT_EQ(mtf->roi, s.chart.sfr[i - 1]);
        // Point-sampled edges blurred by sigma 1: MTF50 = 0.18739 cycles per pixel.
        ASSERT_EQ(mtf->mtf50.size(), 4);
        for (int p = 0; p < 4; ++p)
            EXPECT_NEAR(mtf->mtf50[p], 0.18739, 0.01 * 0.18739) << "edge " << i << " plane " << p;
    }
    const auto* colour = static_cast<Color24Output*>(r.out->subResults[4]);
    EXPECT_EQ(colour->errCode, 0);
    ASSERT_NE(colour->dbgr, nullptr);
    for (int i = 0; i < 20; ++i) {
        const cv::Scalar& ref = s.chart.colourRgb[i];
        EXPECT_NEAR(colour->dbgr[0][i].val[0], ref[2], 0.5) << i;  // measured B
        EXPECT_NEAR(colour->dbgr[0][i].val[2], ref[0], 0.5) << i;  // measured R
    }

    // Uniformity: relative to the largest channel mean or luminance.
    ASSERT_EQ(r.out->uniformAvg.size(), 2u);
    ASSERT_EQ(r.out->uniformAvg[0].size(), 3u);
    EXPECT_NEAR(r.out->uniformAvg[0][0][0], 1.0, 1e-6);
    EXPECT_NEAR(r.out->uniformAvg[0][0][2], 160.0 / 200.0, 1e-6);
    const double y = 0.2126 * 160 + 0.7152 * 180 + 0.0722 * 200;  // Rec. 709 of B 200, G 180, R 160
    EXPECT_NEAR(r.out->uniformAvg[0][0][3], y / 200.0, 1e-5);
    auto luminance = [](double b, double g, double red) { return 0.2126 * red + 0.7152 * g + 0.0722 * b; };
    EXPECT_NEAR(r.out->uniformAvg[0][2][3], luminance(100, 120, 140) / 200.0, 1e-5);
    EXPECT_NEAR(r.out->uniformAvg[1][2][3], luminance(60, 50, 40) / 200.0, 1e-5);
    // A grey patch reads the same luminance as its channels.
    EXPECT_NEAR(r.out->uniformAvg[0][1][3], r.out->uniformAvg[0][1][0], 1e-5);
    for (const auto& row : r.out->uniformAvg)
        for (const cv::Scalar& m : row)
            for (int c = 0; c < 4; ++c)
                EXPECT_LE(m[c], 1.0 + 1e-6);

    // Straight bars: no distortion.
    EXPECT_NEAR(r.out->err3rd, 0.0f, 0.0015f);
    EXPECT_NEAR(r.out->smiaTvDistortion, 0.0f, 1e-6);

    // Field of view: 600 pixels between bars that are 100 apart, 1000 away.
    ASSERT_EQ(r.out->fieldView.size(), 3u);
    auto angle = [](double half) { return 2.0 * std::atan(half / 1000.0) * 180.0 / M_PI; };
    const double scale = 100.0 / 600.0 * 0.5;
    EXPECT_NEAR(r.out->fieldView[0], angle(std::hypot(1400.0, 1000.0) * scale), 0.01);
    EXPECT_NEAR(r.out->fieldView[1], angle(1400.0 * scale), 0.01);
    EXPECT_NEAR(r.out->fieldView[2], angle(1000.0 * scale), 0.01);
}

TEST(SFRplusChart, RegionFailuresFollowTheirPlace)
{
    // The middle region off the image: dropped, the run goes on.
    {
        PlusSetup s;
        s.in.sfrPatches[1] = cv::Rect(1350, 950, 100, 100);
        PlusRun r;
        s.run(r);
        EXPECT_EQ(r.code, TARVO_OK);
        EXPECT_EQ(subKinds(r.out), (std::vector<int>{ 3, 1, 1, 4 }));
    }
    // The last region failing ends the run with its code.
    {
        PlusSetup s;
        s.in.sfrPatches[2] = cv::Rect(1350, 950, 100, 100);
        PlusRun r;
        s.run(r);
        EXPECT_EQ(r.code, TARVO_ERROR_INVALID_PARAM);
        EXPECT_EQ(subKinds(r.out), (std::vector<int>{ 3, 1, 1 }));
    }
    // No regions at all: no MTF records, the run completes.
    {
        PlusSetup s;
        s.in.sfrPatches.clear();
        PlusRun r;
        s.run(r);
        EXPECT_EQ(r.code, TARVO_OK);
        EXPECT_EQ(subKinds(r.out), (std::vector<int>{ 3, 4 }));
    }
}

TEST(SFRplusChart, FailingStepsEndWithTheirCode)
{
    struct Case
    {
        const char* what;
        void (*spoil)(PlusSetup&);
        TARVORETURN code;
        std::vector<int> kinds;
    } cases[] = {
        { "grey densities missing", [](PlusSetup& s) { s.in.density.pop_back(); }, TARVO_ERROR_INVALID_PARAM, {} },
        { "colour count", [](PlusSetup& s) { s.in.stdColors.pop_back(); }, TARVO_ERROR_INVALID_PARAM, { 3, 1, 1, 1 } },
        { "three bars", [](PlusSetup& s) { s.in.lines.push_back(s.in.lines[0]); }, TARVO_ERROR_FAILED, { 3, 1, 1, 1, 4 } },
        { "bars 0 rows apart",
          [](PlusSetup& s) {
              for (cv::Point& p : s.in.lines[1])
                  p.y = 200;
          },
          TARVO_ERROR_INVALID_PARAM, { 3, 1, 1, 1, 4 } },
        { "bar height not set: complete, without angles",
          [](PlusSetup& s) { s.in.chartParams[2] = 0.0f; }, TARVO_OK, { 3, 1, 1, 1, 4 } },
        { "lens distance not set: complete, without angles",
          [](PlusSetup& s) { s.in.chartParams[3] = 0.0f; }, TARVO_OK, { 3, 1, 1, 1, 4 } },
        { "uniformity area off the image", [](PlusSetup& s) { s.in.uniformPatches[1][2] = cv::Rect(1390, 10, 60, 60); },
          TARVO_ERROR_INVALID_PARAM, { 3, 1, 1, 1, 4 } },
    };
    for (const Case& c : cases) {
        PlusSetup s;
        c.spoil(s);
        PlusRun r;
        s.run(r);
        EXPECT_EQ(r.code, c.code) << c.what;
        ASSERT_NE(r.out, nullptr) << c.what;
        EXPECT_EQ(r.out->m_nResult, r.code) << c.what;  // a failure is never read as a success
        EXPECT_EQ(subKinds(r.out), c.kinds) << c.what;
        EXPECT_TRUE(r.out->fieldView.empty()) << c.what;
    }

    SFRplusInput none;
    PlusRun r;
    r.run(none);
    EXPECT_EQ(r.code, TARVO_ERROR_SRC_IMG_NOT_SET);
    EXPECT_TRUE(r.out->subResults.empty());
}

TEST(SFRplusChart, PatchesInTheirReferenceColoursGiveNoDifference)
{
    PlusSetup s;
    PlusRun r;
    s.run(r);
    ASSERT_EQ(r.code, TARVO_OK);
    expectNoColourDifference(chartinput::colourRecord(r.out->subResults), s.in.stdColors);
}

// The record carries the uniformity rectangles beside the readings, also
// when the run stops at its first step.
TEST(SFRplusChart, RecordCarriesTheUniformityRectangles)
{
    {
        PlusSetup s;
        PlusRun r;
        s.run(r);
        ASSERT_EQ(r.code, TARVO_OK);
        EXPECT_EQ(r.out->vReserve, s.chart.uniform);
        ASSERT_EQ(r.out->vReserve.size(), r.out->uniformAvg.size());
        for (size_t row = 0; row < r.out->vReserve.size(); ++row)
            EXPECT_EQ(r.out->vReserve[row].size(), r.out->uniformAvg[row].size());
    }
    {
        PlusSetup s;
        s.in.density.pop_back();
        PlusRun r;
        s.run(r);
        EXPECT_LT(r.code, 0);
        EXPECT_EQ(r.out->vReserve, s.chart.uniform);
    }
}
