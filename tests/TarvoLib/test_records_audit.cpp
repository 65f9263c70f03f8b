// Records, second look: the colour tables stay the size the record reports,
// the distortion record's sequence copies and the SFRplus spare rows.
#include "Color24Output.h"
#include "ColorChartState.h"
#include "DistortOutput.h"
#include "SFRplusInput.h"
#include "SFRplusOutput.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <memory>
#include <opencv2/core/core_c.h>
#include <type_traits>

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

TEST(RecordsAudit, DistortionSequencesAreCopiedWithTheirPointType)
{
    CvMemStorage* storage = cvCreateMemStorage(0);
    CvSeq* pts = cvCreateSeq(CV_32FC2, sizeof(CvSeq), sizeof(CvPoint2D32f), storage);
    for (int i = 0; i < 5; ++i) {
        CvPoint2D32f p = cvPoint2D32f(i * 1.5f, i * 2.0f + 0.25f);
        cvSeqPush(pts, &p);
    }
    auto out = std::make_unique<DistortOutput>(nullptr);
    out->setStdSeq(pts);
    out->setTraSeq(pts);
    cvReleaseMemStorage(&storage);

    for (CvSeq* seq : {out->stdSeq, out->traSeq}) {
        ASSERT_EQ(seq->total, 5);
        EXPECT_EQ(CV_SEQ_ELTYPE(seq), CV_32FC2);
        // OpenCV reads the copy as a list of float points.
        const cv::Mat m = cv::cvarrToMat(seq, true);
        EXPECT_EQ(m.type(), CV_32FC2);
        EXPECT_FLOAT_EQ(m.at<cv::Point2f>(4).x, 6.0f);
        EXPECT_FLOAT_EQ(m.at<cv::Point2f>(4).y, 8.25f);
    }

    // Handing the record its own sequence back keeps every point.
    out->setStdSeq(out->stdSeq);
    ASSERT_EQ(out->stdSeq->total, 5);
    EXPECT_FLOAT_EQ(reinterpret_cast<CvPoint2D32f*>(cvGetSeqElem(out->stdSeq, 2))->x, 3.0f);

    // A null sequence empties the record's copy.
    out->setTraSeq(nullptr);
    ASSERT_NE(out->traSeq, nullptr);
    EXPECT_EQ(out->traSeq->total, 0);
}

TEST(RecordsAudit, SfrPlusSpareRowsTakeTheUniformityRectangles)
{
    static_assert(std::is_same<decltype(SFRplusOutput::vReserve), decltype(SFRplusInput::uniformPatches)>::value,
                  "the spare rows hold rectangles shaped like the input's uniformity patches");
    SFRplusInput in;
    in.uniformPatches = {{cv::Rect(1, 2, 3, 4), cv::Rect(5, 6, 7, 8)}, {cv::Rect(9, 10, 11, 12)}};
    SFRplusOutput out;
    EXPECT_TRUE(out.vReserve.empty());
    out.vReserve = in.getUniformPatches();
    in.uniformPatches.clear();
    ASSERT_EQ(out.vReserve.size(), 2u);
    EXPECT_EQ(out.vReserve[0][1], cv::Rect(5, 6, 7, 8));
    EXPECT_EQ(out.vReserve[1][0], cv::Rect(9, 10, 11, 12));
}

} // namespace
