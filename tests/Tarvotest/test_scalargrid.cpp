// Colour grids, the Lab difference of the colour pages and the start-up
// colour state with the two 24-patch reference sets.
#include "ScalarGrid.h"

#include <gtest/gtest.h>

namespace {

TEST(ScalarGrid, AllocateCopyAndFreeEverySizeUpTo4x6)
{
    for (int rows = 1; rows <= 4; ++rows)
        for (int cols = 1; cols <= 6; ++cols) {
            // Allocation takes the address of the pointer because it sets the pointer itself; new
            // cells must read zero in all four channels.
            CvScalar** grid = nullptr;
            allocScalarGrid(&grid, rows, cols);
            ASSERT_NE(grid, nullptr);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c)
                    for (int k = 0; k < 4; ++k)
                        ASSERT_EQ(grid[r][c].val[k], 0.0) << rows << "x" << cols;

            std::vector<CvScalar> src(static_cast<size_t>(rows * cols));
            // Cells are stored row by row, so cell (r, c) comes from index r * cols + c. In a 2x3
            // grid, cell (1, 2) is index 5 and must hold 5, 5.5, -5 and 7; the differing values
            // expose a swapped row, column or channel.
            for (int i = 0; i < rows * cols; ++i)
                src[static_cast<size_t>(i)] = cvScalar(i, i + 0.5, -i, 7);
            copyScalarGridFromArray(grid, src.data(), &rows, &cols);
            CvScalar** copy = nullptr;
            allocScalarGrid(&copy, rows, cols);
            copyScalarGrid(copy, grid, &rows, &cols);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c) {
                    const int i = r * cols + c;
                    EXPECT_EQ(copy[r][c].val[0], i);
                    EXPECT_EQ(copy[r][c].val[1], i + 0.5);
                    EXPECT_EQ(copy[r][c].val[2], -i);
                    EXPECT_EQ(copy[r][c].val[3], 7);
                }
            // Freeing takes the row count used for the allocation and resets the pointer to null.
            // Freeing both grids relies on the copy having rows of its own.
            freeScalarGrid(&grid, rows);
            freeScalarGrid(&copy, rows);
            EXPECT_EQ(grid, nullptr);
            EXPECT_EQ(copy, nullptr);
        }
}

TEST(ScalarGrid, FreeingTwiceAndCopyingNothingAreHarmless)
{
    CvScalar** grid = nullptr;
    allocScalarGrid(&grid, 2, 3);
    freeScalarGrid(&grid, 2);
    // The first call left the pointer null, so this one has nothing to release.
    freeScalarGrid(&grid, 2);
    EXPECT_EQ(grid, nullptr);

    allocScalarGrid(&grid, 1, 1);
    const CvScalar one = cvScalar(5, 5, 5, 5);
    // A zero or negative count must write nothing. The grid has one cell, so a stray write would
    // turn its 0 into 5. The case of one row and no columns follows separately, as this loop has
    // no positive row count.
    for (int rows : {0, -1})
        for (int cols : {1, 0}) {
            copyScalarGridFromArray(grid, &one, &rows, &cols);
            copyScalarGrid(grid, grid, &rows, &cols);
        }
    int rows = 1, cols = 0;
    copyScalarGridFromArray(grid, &one, &rows, &cols);
    EXPECT_EQ(grid[0][0].val[0], 0.0);
    freeScalarGrid(&grid, 1);
}

TEST(ScalarGrid, ImpossibleSizesRaiseTheAllocationError)
{
    CvScalar** grid = nullptr;
    // The pointer must stay null when this throws, so the caller has nothing to free.
    EXPECT_THROW(allocScalarGrid(&grid, -1, 6), std::bad_alloc);
    EXPECT_EQ(grid, nullptr);
}

TEST(ScalarGrid, ReferenceSetsHoldTheChartColoursInBgrOrder)
{
    // Patch numbers count from 1 and the table from 0, so patch 7 is read at index 6. The suffix 0
    // or 1 on a colour names the reference set.
    struct Patch { int n; double b0, g0, r0, b1, g1, r1; };
    const Patch patches[] = {
        {1, 68, 82, 115, 64, 78, 111},     {2, 130, 150, 194, 126, 145, 195}, {6, 170, 189, 103, 168, 189, 97},
        {7, 44, 126, 214, 47, 123, 220},   {12, 46, 163, 224, 38, 160, 227},  {13, 150, 61, 56, 145, 60, 40},
        {16, 31, 199, 231, 14, 197, 234},  {18, 161, 133, 8, 169, 137, 1},    {19, 242, 243, 243, 241, 244, 245},
        {22, 121, 122, 122, 119, 119, 118}, {23, 85, 85, 85, 84, 82, 84},     {24, 52, 52, 52, 48, 45, 45},
    };
    for (const Patch& p : patches) {
        const CvScalar& s0 = g_colorCheckerRef[0][p.n - 1];
        const CvScalar& s1 = g_colorCheckerRef[1][p.n - 1];
        EXPECT_EQ(s0.val[0], p.b0) << p.n;
        EXPECT_EQ(s0.val[1], p.g0) << p.n;
        EXPECT_EQ(s0.val[2], p.r0) << p.n;
        EXPECT_EQ(s1.val[0], p.b1) << p.n;
        EXPECT_EQ(s1.val[1], p.g1) << p.n;
        EXPECT_EQ(s1.val[2], p.r1) << p.n;
    }
    for (int set = 0; set < 2; ++set)
        for (int i = 0; i < 24; ++i) {
            EXPECT_EQ(g_colorCheckerRef[set][i].val[3], 0.0);
            for (int k = 0; k < 3; ++k) {
                EXPECT_GE(g_colorCheckerRef[set][i].val[k], 0.0);
                EXPECT_LE(g_colorCheckerRef[set][i].val[k], 255.0);
            }
        }
    // The bottom row is the grey ramp, getting darker to the right.
    for (int set = 0; set < 2; ++set)
        for (int c = 19; c < 24; ++c)
            EXPECT_LT(g_colorCheckerRef[set][c].val[1], g_colorCheckerRef[set][c - 1].val[1]);
}

TEST(ScalarGrid, SetZeroCopiedIntoAChartGrid)
{
    CvScalar** grid = nullptr;
    int rows = 4, cols = 6;
    allocScalarGrid(&grid, rows, cols);
    copyScalarGridFromArray(grid, g_colorCheckerRef[0], &rows, &cols);
    EXPECT_EQ(grid[0][0].val[0], 68);
    EXPECT_EQ(grid[0][0].val[1], 82);
    EXPECT_EQ(grid[0][0].val[2], 115);
    EXPECT_EQ(grid[0][0].val[3], 0);
    // Row 3, column 5 is index 3 * 6 + 5 = 23, the last patch of the set.
    EXPECT_EQ(grid[3][5].val[0], 52);
    EXPECT_EQ(grid[3][5].val[2], 52);
    EXPECT_EQ(grid[1][0].val[2], 214);  // patch 7 opens the second row
    freeScalarGrid(&grid, rows);
}

TEST(ScalarGrid, StartUpState)
{
    EXPECT_EQ(g_iMacbethHeight, 4);
    EXPECT_EQ(g_iMacbethWidth, 6);
    EXPECT_EQ(g_colorPatchCount, 24);
    EXPECT_TRUE(g_curImgPath.isEmpty());
}

TEST(ScalarGrid, LabColorDiff)
{
    struct Case { CvScalar a, b; float s, corrected, uncorrected, deltaE; };
    // The expected values fit scaling the second colour's a and b by 100 / s before taking the
    // corrected difference. At s = 50, (5, 0) becomes (10, 0) and matches the first colour, giving
    // 0; at s = 200, (6, 8) becomes (3, 4), giving 5. The uncorrected value leaves lightness out,
    // while deltaE includes it: sqrt(9 + 25) = 5.83 in the third case.
    const Case cases[] = {
        {cvScalar(50, 10, -5, 0), cvScalar(50, 10, -5, 0), 100.0f, 0.0f, 0.0f, 0.0f},
        {cvScalar(50, 10, 0, 0), cvScalar(50, 5, 0, 0), 50.0f, 0.0f, 5.0f, 5.0f},
        {cvScalar(60, 3, 4, 0), cvScalar(57, 0, 0, 0), 100.0f, 5.0f, 5.0f, 5.8309519f},
        {cvScalar(40, 0, 0, 0), cvScalar(40, 6, 8, 0), 200.0f, 5.0f, 10.0f, 10.0f},
        // no measured saturation: the corrected difference is the plain one
        {cvScalar(40, 0, 0, 0), cvScalar(40, 6, 8, 0), 0.0f, 10.0f, 10.0f, 10.0f},
    };
    for (const Case& c : cases) {
        // No expected value is negative, so an output left unwritten would show up as -1.
        float corrected = -1, uncorrected = -1, deltaE = -1;
        labColorDiff(c.a, c.b, c.s, corrected, uncorrected, deltaE);
        EXPECT_NEAR(corrected, c.corrected, 1e-5);
        EXPECT_NEAR(uncorrected, c.uncorrected, 1e-5);
        EXPECT_NEAR(deltaE, c.deltaE, 1e-5);
    }
}

} // namespace
