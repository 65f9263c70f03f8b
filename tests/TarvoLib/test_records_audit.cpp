// Records, second look: the colour tables stay the size the record reports.
#include "Color24Output.h"
#include "ColorChartState.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <memory>
#include <opencv2/core/core_c.h>

namespace {

struct ChartSize
{
    int h = MACBETH_HEIGHT;
    int w = MACBETH_WIDTH;
    ~ChartSize()
    {
        MACBETH_HEIGHT = h;
        MACBETH_WIDTH = w;
    }
};

// True when GRID really holds ROWS rows of COLS cells (the allocator's block
// sizes tell; a smaller table is a buffer overrun waiting for its reader).
bool holds(CvScalar** grid, int rows, int cols)
{
    if (!grid || malloc_usable_size(grid) < sizeof(CvScalar*) * size_t(rows))
        return false;
    for (int r = 0; r < rows; ++r)
        if (!grid[r] || malloc_usable_size(grid[r]) < sizeof(CvScalar) * size_t(cols))
            return false;
    return true;
}

TEST(RecordsAudit, ColourTablesAlwaysHoldRowsTimesCols)
{
    ChartSize restore;
    struct Step
    {
        const char* name;
        void (*create)(Color24Output&);
    };
    const Step steps[] = {
        {"createDbgr", [](Color24Output& o) { CvScalar** g = nullptr; int r = 0, c = 0; o.createDbgr(g, r, c); }},
        {"createSbgr", [](Color24Output& o) { CvScalar** g = nullptr; int r = 0, c = 0; o.createSbgr(g, r, c); }},
        {"createErrLab", [](Color24Output& o) { CvScalar** g = nullptr; o.createErrLab(g); }},
    };
    for (const Step& s : steps) {
        // Built after an evaluation of given blocks (1 x 16), handed out
        // after a run that put the 4 x 6 chart back.
        MACBETH_HEIGHT = 1;
        MACBETH_WIDTH = 16;
        Color24Output out;
        MACBETH_HEIGHT = 4;
        MACBETH_WIDTH = 6;
        s.create(out);
        EXPECT_EQ(out.rows, 4) << s.name;
        EXPECT_EQ(out.cols, 6) << s.name;
        EXPECT_TRUE(holds(out.dbgr, 4, 6)) << s.name;
        EXPECT_TRUE(holds(out.sbgr, 4, 6)) << s.name;
        EXPECT_TRUE(holds(out.errLab, 4, 6)) << s.name;
        EXPECT_EQ(out.errLab[3][5].val[0], 0.0) << s.name;
    }
}

TEST(RecordsAudit, ColourTablesHandedOutInOneRunStayPut)
{
    ChartSize restore;
    MACBETH_HEIGHT = 1;
    MACBETH_WIDTH = 16;
    Color24Output out;
    CvScalar** s = nullptr;
    CvScalar** d = nullptr;
    CvScalar** e = nullptr;
    int r = 0, c = 0;
    out.createSbgr(s, r, c);
    s[0][15] = cvScalar(1, 2, 3, 0);
    out.createDbgr(d, r, c);
    out.createErrLab(e);
    // Same chart size: nothing is reallocated, nothing written is lost.
    EXPECT_EQ(s, out.sbgr);
    EXPECT_EQ(d, out.dbgr);
    EXPECT_EQ(e, out.errLab);
    EXPECT_EQ(out.sbgr[0][15].val[2], 3.0);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(c, 16);
}

} // namespace
