// SFRplus run: missing field-of-view parameters leave a complete run, the
// uniformity luminance weighs red, green and blue by Rec. 709, and the record
// carries the uniformity rectangles beside the readings.
#include "audit_charts_fixture.h"

#include <gtest/gtest.h>

using namespace auditcharts;

TEST(AuditSfrplus, MissingFieldOfViewParametersLeaveACompleteRun)
{
    for (int param : { 2, 3 }) {
        PlusChartRun r;
        r.in.chartParams[param] = 0.0f;
        r.run();
        EXPECT_EQ(r.code, TARVO_OK) << "parameter " << param;
        ASSERT_NE(r.out, nullptr);
        EXPECT_EQ(r.out->m_nResult, TARVO_OK);
        EXPECT_TRUE(r.out->fieldView.empty()) << "parameter " << param;
        std::vector<int> kinds;
        for (ObjectBase* s : r.out->subResults)
            kinds.push_back(s->m_method);
        EXPECT_EQ(kinds, (std::vector<int>{ 3, 1, 1, 1, 4 }));
        EXPECT_EQ(r.out->uniformAvg.size(), 2u);
    }
}

TEST(AuditSfrplus, UniformityLuminanceWeighsRedGreenBlueByRec709)
{
    PlusChartRun r;
    r.run();
    ASSERT_EQ(r.code, TARVO_OK);
    // Patches stored B, G, R; the brightest reading is the blue 200 of the first.
    auto luminance = [](double b, double g, double red) { return 0.2126 * red + 0.7152 * g + 0.0722 * b; };
    ASSERT_EQ(r.out->uniformAvg.size(), 2u);
    ASSERT_EQ(r.out->uniformAvg[0].size(), 3u);
    EXPECT_NEAR(r.out->uniformAvg[0][0][3], luminance(200, 180, 160) / 200.0, 1e-5);
    EXPECT_NEAR(r.out->uniformAvg[0][2][3], luminance(100, 120, 140) / 200.0, 1e-5);
    EXPECT_NEAR(r.out->uniformAvg[1][2][3], luminance(60, 50, 40) / 200.0, 1e-5);
    // A grey patch reads the same luminance as its channels.
    EXPECT_NEAR(r.out->uniformAvg[0][1][3], r.out->uniformAvg[0][1][0], 1e-5);
}


TEST(AuditSfrplus, RecordCarriesTheUniformityRectanglesBesideTheReadings)
{
    {
        PlusChartRun r;
        r.run();
        ASSERT_EQ(r.code, TARVO_OK);
        EXPECT_EQ(r.out->vReserve, r.chart.uniform);
        ASSERT_EQ(r.out->vReserve.size(), r.out->uniformAvg.size());
        for (size_t row = 0; row < r.out->vReserve.size(); ++row)
            EXPECT_EQ(r.out->vReserve[row].size(), r.out->uniformAvg[row].size());
    }
    {
        // Also a run that stops at its first step hands them over.
        PlusChartRun r;
        r.in.density.pop_back();
        r.run();
        EXPECT_LT(r.code, 0);
        EXPECT_EQ(r.out->vReserve, r.chart.uniform);
    }
}
