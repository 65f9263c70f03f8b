// SFRplus chart analyser: the conversion of the located regions into the
// measurement input, the density and colour checks and how a run is
// signalled.
#include "AnalyserProbe.h"
#include "ImgCvt.h"
#include "Roi.h"
#include "SFRplusInput.h"
#include "SFRplusPatches.h"
#include "SFRplusSetting.h"

#include <QPoint>
#include <gtest/gtest.h>
#include <memory>
#include <opencv2/imgproc.hpp>

namespace {

// Builds a complete chart setup on a flat grey photo, then breaks or redraws one part of it per
// test. Some tests call the conversion or the density check directly and read the measurement
// input they fill. The others go through doAnalysis for the returned code or startAnalysis for the
// signals. The analyser holds pointers to the regions and the setting, so a test can edit them
// after construction and the next call sees the change.
struct Located
{
    SFRplusPatches a{nullptr};
    SFRplusSetting setting{nullptr};
    Roi colour{1000, 500, 500, 400, nullptr};
    Roi grey{200, 500, 503, 400, nullptr};
    Roi edge{300, 100, 40, 60, nullptr};

    Located()
    {
        // The order matters: the first entry gives the colour patches, the second the grey ones.
        a.m_colorGrayList = {QVariant::fromValue(&colour), QVariant::fromValue(&grey)};
        a.m_sfrRois = {QVariant::fromValue(&edge)};
        a.m_topBar = {QPoint(1, 2), QPoint(3, 4)};
        // The second entry holds no point on purpose; the conversion turns it into (0, 0) and
        // keeps the line at two points.
        a.m_bottomBar = {QPoint(5, 6), QVariant(QStringLiteral("no point"))};
        // Groups of unequal size, so that a conversion that flattened or regrouped them would be
        // noticed.
        a.m_spacePatches = {{cv::Rect(10, 10, 20, 20)}, {cv::Rect(40, 40, 20, 20), cv::Rect(70, 40, 20, 20)}};
        setting.spaceLen = 1.5f;
        setting.incidentLux = 300.0f;
        setting.barHeight = 2.5f;
        setting.lenChartDis = 900.0f;
        setting.densities = QVector<float>(20, 0.3f);
        setting.stdColors = QVector<cv::Scalar>(20, cv::Scalar(50, 60, 70, 0));
        a.setSetting(&setting);
        cv::Mat img(1000, 1600, CV_8UC3, cv::Scalar::all(128));
        a.srcImg = ImgCvt::cvmatToQImage(img);
    }
};

TEST(SFRplusPatches, ConvertBuildsPatchesLinesAndGeometry)
{
    Located l;
    SFRplusInput in(nullptr);
    l.a.convert(&in);
    ASSERT_EQ(in.sfrPatches.size(), 1u);
    EXPECT_EQ(in.sfrPatches[0], cv::Rect(300, 100, 40, 60));
    // Cells of 100 x 100 shrunk to 0.7 about their centres; the side is 0.7
    // of 100 truncated (69 or 70 depending on the precision of the product).
    const auto expectPatch = [](const cv::Rect& got, int x, int y) {
        EXPECT_EQ(got.x, x);
        EXPECT_EQ(got.y, y);
        EXPECT_TRUE(got.width == 69 || got.width == 70) << got;
        EXPECT_EQ(got.height, got.width);
    };
    ASSERT_EQ(in.colorPatches.size(), 20u);
    // The 500 x 400 region splits into 5 columns and 4 rows. The first cell has its centre at
    // 1050, 550, and half of 70 taken off gives 1015, 515. Index 5 starts the second row, and
    // index 19 is column 4, row 3.
    expectPatch(in.colorPatches[0], 1015, 515);
    expectPatch(in.colorPatches[1], 1115, 515);
    expectPatch(in.colorPatches[5], 1015, 615);
    expectPatch(in.colorPatches[19], 1415, 815);
    ASSERT_EQ(in.grayPatches.size(), 20u);
    // 200 + 4 * 100 + 15 = 615; an undivided remainder spread over the cells (100.6 each) would
    // put it near 617.
    expectPatch(in.grayPatches[4], 615, 515);  // 503 wide: cells of 100
    ASSERT_EQ(in.lines.size(), 2u);
    EXPECT_EQ(in.lines[0], (std::vector<cv::Point>{cv::Point(1, 2), cv::Point(3, 4)}));
    EXPECT_EQ(in.lines[1], (std::vector<cv::Point>{cv::Point(5, 6), cv::Point(0, 0)}));
    EXPECT_EQ(in.uniformPatches, l.a.m_spacePatches);
    // Four different values, so a swapped position in chartParams fails here.
    EXPECT_FLOAT_EQ(in.chartParams[0], 1.5f);
    EXPECT_FLOAT_EQ(in.chartParams[1], 300.0f);
    EXPECT_FLOAT_EQ(in.chartParams[2], 2.5f);
    EXPECT_FLOAT_EQ(in.chartParams[3], 900.0f);
}

TEST(SFRplusPatches, DensitiesAndColoursMustBeTwentyEach)
{
    Located l;
    SFRplusInput in(nullptr);
    EXPECT_EQ(l.a.densityStdColorSet(&in), TARVO_OK);
    EXPECT_EQ(in.density.size(), 20u);
    EXPECT_EQ(in.stdColors.size(), 20u);

    l.setting.stdColors.resize(16);
    AnalyserProbe probe(&l.a);
    l.a.startAnalysis();
    EXPECT_EQ(probe.events, (QStringList{"analysising", "analysisFailed"}));
    // Back to 20 colours, so that the 19 densities alone cause the refusal below.
    l.setting.stdColors.resize(20);
    l.setting.densities.resize(19);
    ObjectBase* out = nullptr;
    EXPECT_EQ(l.a.doAnalysis(&out), TARVO_ERROR_INVALID_PARAM);
}

TEST(SFRplusPatches, BothAreasAreNeeded)
{
    Located l;
    l.a.m_colorGrayList.removeLast();
    ObjectBase* out = nullptr;
    EXPECT_EQ(l.a.doAnalysis(&out), TARVO_ERROR_INVALID_PARAM);
    // Two entries again, but the second is a number and not a region, so the count alone is not
    // enough.
    l.a.m_colorGrayList = {QVariant::fromValue(&l.colour), QVariant(5)};
    EXPECT_EQ(l.a.doAnalysis(&out), TARVO_ERROR_INVALID_PARAM);
    EXPECT_EQ(out, nullptr);
}

TEST(SFRplusPatches, RegionWhollyOutsideTheImageIsRefused)
{
    Located l;
    // The photo is 1600 pixels wide, so no part of the region is left inside it.
    l.edge.x = 5000;
    ObjectBase* out = nullptr;
    EXPECT_EQ(l.a.doAnalysis(&out), TARVO_ERROR_ROI_OUT_OF_IMAGE);
}

// Draws a chart the measurement can read into L's photo: a slanted edge in
// the edge region, 20 grey steps of falling density, 20 colours and two bars
// 900 pixels apart.
void drawChart(Located& l)
{
    cv::Mat img(1000, 1600, CV_8UC3, cv::Scalar::all(128));
    for (int y = 0; y < img.rows; ++y)
        for (int x = 0; x < img.cols; ++x) {
            // Signed horizontal distance from an edge through 320, 130, the centre of the edge
            // region. The slope of 0.087 is about 5 degrees: the edge runs from x = 317.4 at y =
            // 100 to 322.6 at y = 160, well inside the region.
            const double d = (x - 320) - 0.087 * (y - 130);
            img.at<cv::Vec3b>(y, x) = cv::Vec3b::all(d > 0 ? 200 : 40);
        }
    // Blurred before the patches are drawn, so only the slanted edge is softened and each patch
    // keeps one exact value.
    cv::GaussianBlur(img, img, cv::Size(0, 0), 1.0);
    for (int i = 0; i < 20; ++i) {
        // Row by row, five to a row, as the conversion numbers its patches: i = 7 lies at 200,
        // 100.
        const cv::Point cell((i % 5) * 100, (i / 5) * 100);
        cv::rectangle(img, cv::Rect(cv::Point(200, 500) + cell, cv::Size(100, 100)), cv::Scalar::all(20 + i * 11),
                      cv::FILLED);
        cv::rectangle(img, cv::Rect(cv::Point(1000, 500) + cell, cv::Size(100, 100)),
                      cv::Scalar(30 + i * 9, 200 - i * 7, 60 + i * 5), cv::FILLED);
        // Density falls from 2.0 to 0.1 while the grey level rises from 20 to 229, so the darkest
        // patch has the highest density.
        l.setting.densities[i] = 2.0f - 0.1f * i;
    }
    l.a.srcImg = ImgCvt::cvmatToQImage(img);
    // Replaces the fixture's bars, whose bottom one lacks a second point.
    l.a.m_topBar = {QPoint(100, 50), QPoint(1500, 50)};
    l.a.m_bottomBar = {QPoint(100, 950), QPoint(1500, 950)};
}

// A run is signalled only when its code is not negative.
TEST(SFRplusPatches, RunFollowsTheDispatcher)
{
    {
        Located l;  // a flat grey photo: no edge to measure
        AnalyserProbe probe(&l.a);
        l.a.startAnalysis();
        EXPECT_EQ(probe.events, (QStringList{"analysising", "analysisFailed"}));
    }
    {
        Located l;
        drawChart(l);
        AnalyserProbe probe(&l.a);
        l.a.startAnalysis();
        EXPECT_EQ(probe.events, (QStringList{"analysising", "analysisFinished"}));
        ASSERT_NE(probe.finished, nullptr);  // kept and freed by the analyser
    }
}

} // namespace
