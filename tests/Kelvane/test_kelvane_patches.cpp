// Grey-step layouts and their placement in a chart rectangle; the eSFR chart
// description.
#include "SDrPatchInfo.h"
#include "SEsfrPathInfo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One row of expected values per grey-step layout. Only the first and last entries are spelled
// out; LayoutTable checks the entries between them by rule. Positions count in cells from the top
// left, so {2.5f, 4} in the 5 x 5 layout is a patch in the bottom row, two and a half cells from
// the left edge.
struct LayoutCase
{
    int type;
    float rows, cols;
    int patches;
    float firstDensity, lastDensity;
    cv::Point2f firstPos, lastPos;
};

const LayoutCase kLayouts[] = {
    {0, 5.0f, 5.0f, 12, 2.3f, 0.1f, {2.5f, 4}, {1.5f, 0}},
    {1, 7.0f, 7.0f, 16, 2.3f, 0.1f, {3.5f, 6}, {0.5f, 3.5f}},
    {2, 8.0f, 8.0f, 20, 3.1f, 0.1f, {4, 7}, {3, 0}},
    {3, 4.277f, 5.0f, 12, 2.3f, 0.1f, {2, 3.277f}, {2, 0}},
    {4, 8.0f, 8.0f, 36, 6.03f, 0.03f, {5, 7}, {2, 0}},
};

} // namespace

TEST(KelvanePatches, LayoutTable)
{
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.type);
        const SDrPatchInfo info = getPatchInfo(enDrType(c.type));
        EXPECT_FLOAT_EQ(info.fRows, c.rows);
        EXPECT_FLOAT_EQ(info.fCols, c.cols);
        // The count and both pointers are asserted, not just expected, because the lines after
        // them index the arrays up to patches - 1.
        ASSERT_EQ(info.nPatch, c.patches);
        ASSERT_NE(info.pPos, nullptr);
        ASSERT_NE(info.pDensity, nullptr);
        EXPECT_FLOAT_EQ(info.pDensity[0], c.firstDensity);
        EXPECT_FLOAT_EQ(info.pDensity[c.patches - 1], c.lastDensity);
        EXPECT_EQ(info.pPos[0], c.firstPos);
        EXPECT_EQ(info.pPos[c.patches - 1], c.lastPos);
        // Densities fall step by step, and every patch lies inside the grid.
        for (int i = 0; i < info.nPatch; ++i) {
            if (i > 0) {
                // Strictly less, so two neighbouring steps of equal density fail too.
                EXPECT_LT(info.pDensity[i], info.pDensity[i - 1]) << "patch " << i;
            }
            EXPECT_GE(info.pPos[i].x, 0.0f);
            EXPECT_LE(info.pPos[i].x + 1.0f, info.fCols + 1e-4f);
            EXPECT_GE(info.pPos[i].y, 0.0f);
            // A position is the patch's top-left corner and a patch takes one cell, hence the + 1.
            // In layout 3 the bottom row starts at 3.277 and ends at 4.277, exactly the grid's
            // height, so the small allowance absorbs float rounding.
            EXPECT_LE(info.pPos[i].y + 1.0f, info.fRows + 1e-4f);
        }
    }
    // The 16-patch layout's last six entries are not mirrored.
    const SDrPatchInfo l1 = getPatchInfo(DR_16_ISO14524);
    const cv::Point2f tail[6] = {{5.5f, 1}, {5, 0}, {2.5f, 5.5f}, {1.5f, 4.5f}, {0.5f, 1.5f}, {0.5f, 3.5f}};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(l1.pPos[10 + i], tail[i]);
    EXPECT_EQ(drTypeText(4), QStringLiteral("36 patches  high dynamic range"));
    EXPECT_EQ(drTypeText(3), QStringLiteral("12 patches ISO 15739"));
}

TEST(KelvanePatches, UnknownLayout)
{
    // One number below the known layouts 0 to 4, the first one above them and one far above.
    for (int t : {-1, 5, 99}) {
        const SDrPatchInfo info = getPatchInfo(enDrType(t));
        EXPECT_EQ(info.nPatch, -1);
        EXPECT_EQ(info.fRows, -1.0f);
        EXPECT_EQ(info.pPos, nullptr);
        EXPECT_EQ(info.pDensity, nullptr);

        cv::Rect chart(0, 0, 500, 500);
        // Both lists start with an entry, so finding them empty proves that calcPatches clears
        // them and does not merely add nothing.
        std::vector<cv::Rect> patches{cv::Rect(1, 1, 1, 1)};
        std::vector<float> dens{1.0f};
        calcPatches(chart, enDrType(t), patches, dens);
        EXPECT_TRUE(patches.empty());
        EXPECT_TRUE(dens.empty());
    }
}

TEST(KelvanePatches, CopiesOwnTheirArrays)
{
    SDrPatchInfo a = getPatchInfo(DR_20_ISO14524);
    SDrPatchInfo b = a;
    ASSERT_NE(a.pPos, b.pPos);
    // This write must not show in a; if only the pointer had been copied, a would read 99 as well.
    b.pDensity[0] = 99.0f;
    EXPECT_FLOAT_EQ(a.pDensity[0], 3.1f);
    SDrPatchInfo c;
    // Assignment is tested apart from copy construction, and it has to carry b's changed value
    // rather than the layout's own 3.1.
    c = b;
    EXPECT_FLOAT_EQ(c.pDensity[0], 99.0f);
    EXPECT_EQ(c.nPatch, 20);
}

TEST(KelvanePatches, PlacementKnownAnswers)
{
    // 500 x 500 chart, layout 0: cells of 100, patches of 70, first at (265, 415).
    cv::Rect chart(0, 0, 500, 500);
    std::vector<cv::Rect> patches;
    std::vector<float> dens;
    calcPatches(chart, DR_12_ISO14524, patches, dens);
    ASSERT_EQ(patches.size(), 12u);
    ASSERT_EQ(dens.size(), 12u);
    EXPECT_EQ(patches[0], cv::Rect(265, 415, 70, 70));
    EXPECT_FLOAT_EQ(dens[0], 2.3f);
    EXPECT_EQ(patches[11], cv::Rect(165, 15, 70, 70));

    // Layout 3 divides the height by 4.277 cells: 4277 pixels high, cells of 1000.
    cv::Rect tall(0, 0, 500, 4277);
    // The lists still hold the twelve patches of layout 0; a size of 12 again shows that they are
    // refilled, not appended to.
    calcPatches(tall, DR_12_ISO15739, patches, dens);
    ASSERT_EQ(patches.size(), 12u);
    EXPECT_EQ(patches[0].height, 700);
    // The bottom row of layout 3 starts at 3.277 cells, here pixel 3277. Adding half a cell (500)
    // and taking off half a patch (350) puts the top edge at 3427, give or take a pixel for
    // truncation.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(patches[i].y, 3277 + 500 - 350, 1) << i;
}

TEST(KelvanePatches, PlacementFollowsTheCellRule)
{
    // Every layout on an offset, non-square chart: each patch is 0.7 of its
    // cell and centred in it (both corner and size are truncated, so within
    // 1.5 pixels); densities follow the layout.
    const cv::Rect chart(37, 21, 811, 613);
    for (int t = 0; t <= 4; ++t) {
        SCOPED_TRACE(t);
        const SDrPatchInfo info = getPatchInfo(enDrType(t));
        // calcPatches gets a copy, so the expected values below come from the untouched rectangle.
        cv::Rect c = chart;
        std::vector<cv::Rect> patches;
        std::vector<float> dens;
        calcPatches(c, enDrType(t), patches, dens);
        ASSERT_EQ(int(patches.size()), info.nPatch);
        const double w = chart.width / double(info.fCols);
        const double h = chart.height / double(info.fRows);
        for (int i = 0; i < info.nPatch; ++i) {
            // For layout 0 a cell is 811 / 5 = 162.2 by 613 / 5 = 122.6 pixels, so a patch is
            // int(113.54) = 113 by int(85.82) = 85.
            EXPECT_EQ(patches[i].width, int(0.7 * w));
            EXPECT_EQ(patches[i].height, int(0.7 * h));
            const double cx = chart.x + w * info.pPos[i].x + w / 2;
            const double cy = chart.y + h * info.pPos[i].y + h / 2;
            // Truncating the corner moves the centre by less than 1 pixel and truncating the size
            // by less than 0.5; together that is the 1.5 allowed.
            EXPECT_NEAR(patches[i].x + patches[i].width / 2.0, cx, 1.5) << i;
            EXPECT_NEAR(patches[i].y + patches[i].height / 2.0, cy, 1.5) << i;
            // The intersection equals the patch only if the patch lies wholly inside the chart.
            EXPECT_TRUE((patches[i] & chart) == patches[i]) << i;
            EXPECT_FLOAT_EQ(dens[i], info.pDensity[i]);
        }
    }
}

TEST(KelvanePatches, EsfrDescription)
{
    const SEsfrPathInfo info;
    EXPECT_FLOAT_EQ(info.fMarkerDx, 10.0f);
    EXPECT_FLOAT_EQ(info.fMarkerDy, 7.5f);
    EXPECT_FLOAT_EQ(info.nPatch, 20.0f);
    EXPECT_FLOAT_EQ(info.nColor, 16.0f);
    EXPECT_EQ(info.pGrayPos[0], cv::Point2f(5, 6.5f));
    EXPECT_EQ(info.pGrayPos[19], cv::Point2f(4, 0));
    // Colour positions may be negative, so the lower bound of 0 that LayoutTable sets for grey
    // steps does not hold here.
    EXPECT_EQ(info.pColorPos[3], cv::Point2f(1.75f, -0.5f));
    EXPECT_EQ(info.pColorPos[15], cv::Point2f(7.25f, 7));
    EXPECT_FLOAT_EQ(info.pGrayDensity[0], 3.1f);
    EXPECT_FLOAT_EQ(info.pGrayDensity[19], 0.1f);
    // Colours are held blue, green, red: the first patch is red 157, green 189, blue 64.
    EXPECT_EQ(info.pColor[0], cv::Scalar(64, 189, 157, 0));
    EXPECT_EQ(info.pColor[15], cv::Scalar(66, 108, 86, 0));
    const SEsfrPathInfo copy = info;
    // The copy has a colour array of its own with equal contents.
    EXPECT_NE(copy.pColor, info.pColor);
    EXPECT_EQ(copy.pColor[4], info.pColor[4]);
}
