// SFRplus chart locating on simulated photographs with known geometry.
#include "LocatorTestSupport.h"
#include "ChartRenderer.h"
#include "SFRplusStudy.h"
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

using namespace locatortest;

namespace {

// Compares what SFRplusStudy found in a rendered photograph with the layout that was drawn, after
// mapping the layout positions through the photo's own geometry. The test below builds the photo
// from a layout and a set of conditions, writes it as a PNG, lets the study locate the chart and
// hands both to this check. A failed ASSERT in here only leaves this function, so the test still
// goes on to the next case.
void checkLocated(const ChartPhotograph& photo, SFRplusStudy& study)
{
    const ChartLayout& l = photo.layout();
    EXPECT_EQ(study.gridColumns(), l.gridCols);
    // The grid: 5 rows of 7 or 9, the area cells without edges.
    ASSERT_EQ(study.m_sfrPatchGrid.size(), 5u);
    for (int r = 0; r < 5; ++r) {
        ASSERT_EQ(study.m_sfrPatchGrid[size_t(r)].size(), size_t(l.gridCols));
        for (int c = 0; c < l.gridCols; ++c) {
            const SPatchesInfo& p = study.m_sfrPatchGrid[size_t(r)][size_t(c)];
            EXPECT_EQ(p.nGroup, r);
            EXPECT_EQ(p.nIndex, c);
            const ChartLayout::Square* sq = layoutSquare(l, r, c);
            // A cell taken by an area has no square, yet its entry must exist with row and column
            // set and its edge rectangles empty.
            if (!sq) {
                for (const cv::Rect& e : p.rects)
                    EXPECT_TRUE(e.width == 0 || e.height == 0) << "area cell " << r << "," << c;
                continue;
            }
            // checkSquareEdge answers with a text that is empty when the edge is right, so a
            // failure prints that text.
            for (int e = 0; e < 4; ++e)
                EXPECT_EQ(checkSquareEdge(photo, *sq, p.rects[e], e), "") << "square " << r << "," << c << " edge " << e;
        }
    }

    // Bars: top first, dense integer points on the rendered centre lines.
    ASSERT_EQ(study.m_barLines.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const ChartLayout::Line& bar = l.lines[i];
        EXPECT_GE(study.m_barLines[i].size(), 200u);
        const std::vector<cv::Point2d> curve = mappedCurve(photo, bar.a, bar.b);
        double worst = 0;
        for (const cv::Point& p : study.m_barLines[i])
            worst = std::max(worst, curveDistance(curve, cv::Point2d(p)));
        // Integer points, rounding included.
        EXPECT_LE(worst, 1.0) << "bar " << i;
    }
    EXPECT_LT(study.m_barLines[0].front().y, study.m_barLines[1].front().y);

    // Areas: centred on the painted areas, with their size.
    auto checkArea = [&](const cv::Rect2d& a, const cv::Rect& r, const char* what) {
        const cv::Point2d c = photo.map(cv::Point2d(a.x + a.width / 2, a.y + a.height / 2));
        const double sc = photo.localScale(cv::Point2d(a.x + a.width / 2, a.y + a.height / 2));
        // A rectangle covers whole pixels, so its centre lies half a pixel before x + width / 2: x
        // = 10 and width = 4 cover pixels 10 to 13, centred on 11.5.
        EXPECT_LE(dist(cv::Point2d(r.x + r.width / 2.0 - 0.5, r.y + r.height / 2.0 - 0.5), c), 2.0) << what;
        // The size may be off by 2 % plus 2 pixels; an expected width of 200 pixels allows 6.
        EXPECT_NEAR(r.width, a.width * sc, 0.02 * a.width * sc + 2) << what;
        EXPECT_NEAR(r.height, a.height * sc, 0.02 * a.height * sc + 2) << what;
    };
    checkArea(l.colourArea, study.m_colorArea, "colour area");
    checkArea(l.greyArea, study.m_grayArea, "grey area");

    // Uniformity patches: on the plain field between the squares.
    ASSERT_EQ(study.m_uniformPatches.size(), l.uniformRows.size());
    for (size_t r = 0; r < l.uniformRows.size(); ++r) {
        ASSERT_EQ(study.m_uniformPatches[r].size(), l.uniformRows[r].size());
        for (size_t i = 0; i < l.uniformRows[r].size(); ++i) {
            const cv::Rect2d& u = l.uniformRows[r][i];
            const cv::Point2d c = photo.map(cv::Point2d(u.x + u.width / 2, u.y + u.height / 2));
            const cv::Rect& got = study.m_uniformPatches[r][i];
            const double sc = photo.localScale(cv::Point2d(u.x, u.y));
            // Only the centre is compared, and the allowance grows with the local scale: a scale
            // of 40 gives 0.05 * 40 + 2 = 4 pixels.
            EXPECT_LE(dist(cv::Point2d(got.x + got.width / 2.0, got.y + got.height / 2.0), c), 0.05 * sc + 2)
                << "uniformity " << r << "," << i;
        }
    }
}

} // namespace

TEST(SfrPlusLocator, LocatesBothGridsUnderPhotographConditions)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<Case> cases = photographCases();
    for (size_t i = 0; i < cases.size(); ++i) {
        // Both grid widths on every condition would double the run time:
        // alternate them, and run the 24-megapixel case with both.
        const bool last = i + 1 == cases.size();
        for (ChartLayout::Kind kind : {ChartLayout::SfrPlus9, ChartLayout::SfrPlus7}) {
            // Even cases run with 9 columns and odd ones with 7: i = 0 keeps SfrPlus9, i = 1 skips
            // it. The last case skips neither.
            if (!last && ((i % 2 == 0) != (kind == ChartLayout::SfrPlus9)))
                continue;
            SCOPED_TRACE(cases[i].name + (kind == ChartLayout::SfrPlus9 ? " 9 columns" : " 7 columns"));
            ChartPhotograph::Conditions c = cases[i].cond;
            c.chartFraction = std::min(c.chartFraction, 0.78);
            const ChartPhotograph photo(ChartLayout::make(kind), c);
            const QString path = writePhoto(dir, photo, "sfrplus.png");
            ASSERT_FALSE(path.isEmpty());
            SFRplusStudy study(path);
            ASSERT_EQ(study.locate(), 0);
            checkLocated(photo, study);
        }
    }
}
