// Grid-chart distortion run: thinning, crossing extraction, side counts and
// the whole run on synthetic grids warped by a known radial distortion.
#include "DistortInput.h"
#include "DistortOutput.h"
#include "RecordingNotifier.h"
#include "distortion/DistortState.h"
#include "distortion/QDistortLib.h"
#include "DistortFrameFixture.h"
#include "distortion/grid/DistortGridRun.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <opencv2/imgproc.hpp>
#include <random>

namespace {

const int kW = 1600, kH = 1200, kPitch = 50;
const double kCx = 800.0, kCy = 600.0;
const double kR = 1000.0;  // centre to the farthest picture corner

// Ideal chart position of the picture point (x, y): the lens shows the ideal
// chart at normalised radius ru = rd + k1 rd^3 where the photograph has rd.
cv::Point2d idealOf(double x, double y, double k1)
{
    const double dx = x - kCx, dy = y - kCy;
    const double rd2 = (dx * dx + dy * dy) / (kR * kR);
    const double s = 1.0 + k1 * rd2;
    return cv::Point2d(kCx + dx * s, kCy + dy * s);
}

// Photograph position of the ideal chart point (x, y): the inverse of idealOf.
cv::Point2d tracedOf(double x, double y, double k1)
{
    const double dx = x - kCx, dy = y - kCy;
    const double ru = std::hypot(dx, dy) / kR;
    if (ru == 0.0)
        return cv::Point2d(kCx, kCy);
    double rd = ru;
    for (int i = 0; i < 60; ++i)
        rd -= (rd + k1 * rd * rd * rd - ru) / (1.0 + 3.0 * k1 * rd * rd);
    return cv::Point2d(kCx + dx * rd / ru, kCy + dy * rd / ru);
}

// Grid of dark 3-pixel lines, pitch 50, one crossing at the picture centre,
// 29 x 23 crossings whose lines run 20 pixels past the outermost ones (a
// light margin round the chart), photographed through the radial lens above.
// Each pixel averages 4 x 4 samples, so the lines keep their sub-pixel
// positions.
const int kHalfCols = 14, kHalfRows = 11;
cv::Mat warpedGrid(double k1, double angleDeg = 0.0, int width = kW, int height = kH)
{
    const double ca = std::cos(angleDeg * CV_PI / 180.0), sa = std::sin(angleDeg * CV_PI / 180.0);
    const double reachX = kHalfCols * kPitch + 20.0, reachY = kHalfRows * kPitch + 20.0;
    cv::Mat img(height, width, CV_8UC1);
    const double half = 1.5;
    for (int y = 0; y < height; ++y) {
        uchar* row = img.ptr<uchar>(y);
        for (int x = 0; x < width; ++x) {
            int dark = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const cv::Point2d w = idealOf(x - 0.375 + 0.25 * sx, y - 0.375 + 0.25 * sy, k1);
                    // The chart turned by angleDeg about the centre crossing.
                    const cv::Point2d u(kCx + ca * (w.x - kCx) + sa * (w.y - kCy),
                                        kCy - sa * (w.x - kCx) + ca * (w.y - kCy));
                    const double fx = u.x - kCx - kPitch * std::round((u.x - kCx) / kPitch);
                    const double fy = u.y - kCy - kPitch * std::round((u.y - kCy) / kPitch);
                    const bool inside = std::fabs(u.x - kCx) <= reachX && std::fabs(u.y - kCy) <= reachY;
                    if (inside && (std::fabs(fx) <= half || std::fabs(fy) <= half))
                        ++dark;
                }
            }
            row[x] = cv::saturate_cast<uchar>(230.0 - 200.0 * dark / 16.0);
        }
    }
    return img;
}

// A frame prepared like the standard run (whole picture as ROI, white level,
// pitch scan) with the grid run done on it.
struct GridFrame : DistortFrame
{
    explicit GridFrame(const cv::Mat& gray)
        : DistortFrame(gray, PIC_GRID)
    {
    }
    TARVORETURN run()
    {
        DistortGridRun grid(lib.get());
        grid.doGridAnalysis();
        return lib->m_reErrCode;
    }
};

// The merge pass over a crossing mask exactly as the extractor describes it:
// every pixel, column by column.
void referenceMerge(cv::Mat& mask)
{
    const int rows = mask.rows, cols = mask.cols;
    for (int x = 0; x < cols; ++x) {
        for (int y = 0; y < rows; ++y) {
            if (mask.at<uchar>(y, x) != 255)
                continue;
            long sx = 0, sy = 0;
            int n = 0;
            for (int yy = std::max(0, y - 4); yy < std::min(y + 4, rows - 1); ++yy)
                for (int xx = std::max(0, x - 4); xx < std::min(x + 4, cols - 1); ++xx)
                    if (mask.at<uchar>(yy, xx) == 255) {
                        sx += xx;
                        sy += yy;
                        ++n;
                        mask.at<uchar>(yy, xx) = 0;
                    }
            if (n > 0)
                mask.at<uchar>(int(sy / n), int(sx / n)) = 255;
        }
    }
}

// Extractor fixtures: a 120 x 120 picture holding line pieces, thinned as the
// run thins them, one Harris mark, window unit 3 (search half size 12).
struct Extractor
{
    cv::Mat lines = cv::Mat::zeros(120, 120, CV_8UC1);
    cv::Mat skeleton, harris, mask;
    CvMemStorage* storage = cvCreateMemStorage(0);
    CvSeq* seq = cvCreateSeq(0, sizeof(CvSeq), sizeof(CvPoint2D32f), storage);
    DistortGridRun grid{nullptr};
    Extractor() { grid.setCenterSeq(seq); grid.setCrossWindow(3); }
    ~Extractor() { cvReleaseMemStorage(&storage); }
    void line(cv::Point a, cv::Point b) { cv::line(lines, a, b, cv::Scalar(255), 3); }
    void prepare()
    {
        skeleton = lines.clone();
        DistortGridRun::thinImage(skeleton);
        harris = cv::Mat::zeros(lines.size(), CV_8UC1);
        mask = cv::Mat::zeros(lines.size(), CV_8UC1);
    }
    void mark(int r, int c)
    {
        harris.at<uchar>(r, c) = 255;
        grid.findCrossCenter(harris, skeleton, lines, mask, &r, &c);
    }
    CvPoint2D32f centre(int i) const { return *reinterpret_cast<CvPoint2D32f*>(cvGetSeqElem(seq, i)); }
};

} // namespace

TEST(GridThinning, ThinLinesAndTheBorderStay)
{
    cv::Mat img = cv::Mat::zeros(40, 60, CV_8UC1);
    img.row(20).setTo(255);
    const cv::Mat before = img.clone();
    DistortGridRun::thinImage(img);
    EXPECT_EQ(cv::countNonZero(img != before), 0);

    // A band along the top and left edges thins inside, never on the
    // picture's outermost row and column.
    cv::Mat band = cv::Mat::zeros(30, 40, CV_8UC1);
    band.rowRange(0, 6).setTo(255);
    band.colRange(0, 6).setTo(255);
    DistortGridRun::thinImage(band);
    EXPECT_EQ(cv::countNonZero(band.row(0)), 40);
    EXPECT_EQ(cv::countNonZero(band.col(0)), 30);
    EXPECT_LT(cv::countNonZero(band.rowRange(1, 6).colRange(10, 39)), 2 * 29);
}

TEST(GridThinning, ThreePixelCrossBecomesOnePixelWide)
{
    cv::Mat img = cv::Mat::zeros(61, 61, CV_8UC1);
    img.rowRange(29, 32).colRange(5, 56).setTo(255);
    img.colRange(29, 32).rowRange(5, 56).setTo(255);
    DistortGridRun::thinImage(img);
    // Away from the crossing and the line ends each arm is one pixel wide.
    for (int x : {12, 20, 40, 48}) {
        EXPECT_EQ(cv::countNonZero(img.col(x)), 1) << x;
        EXPECT_EQ(cv::countNonZero(img.row(x)), 1) << x;
    }
    // The skeleton stays on the line centres.
    EXPECT_EQ(img.at<uchar>(30, 12), 255);
    EXPECT_EQ(img.at<uchar>(12, 30), 255);
}

TEST(GridCrossings, OnlyAFullCrossingIsRecorded)
{
    struct Case { const char* name; std::vector<std::pair<cv::Point, cv::Point>> lines; int expected; };
    const std::vector<Case> cases = {
        {"X junction", {{{10, 60}, {110, 60}}, {{60, 10}, {60, 110}}}, 1},
        {"T junction", {{{10, 60}, {110, 60}}, {{60, 60}, {60, 110}}}, 0},
        {"L junction", {{{60, 60}, {110, 60}}, {{60, 60}, {60, 110}}}, 0},
        {"line end", {{{60, 60}, {110, 60}}}, 0},
    };
    for (const Case& c : cases) {
        Extractor e;
        for (const auto& l : c.lines)
            e.line(l.first, l.second);
        e.prepare();
        e.mark(61, 59);
        ASSERT_EQ(e.seq->total, c.expected) << c.name;
        if (c.expected) {
            // The windows are half open, [c - 12, c + 12): the centroid sits
            // below a pixel off the crossing, toward the top left.
            EXPECT_NEAR(e.centre(0).x, 60.0f, 1.0f) << c.name;
            EXPECT_NEAR(e.centre(0).y, 60.0f, 1.0f) << c.name;
            EXPECT_LE(e.centre(0).x, 60.0f) << c.name;
            EXPECT_EQ(e.mask.at<uchar>(int(e.centre(0).y), int(e.centre(0).x)), 255);
            EXPECT_EQ(cv::countNonZero(e.mask), 1);
            // The marks around the crossing are cleared.
            EXPECT_EQ(e.harris.at<uchar>(61, 59), 0);
        } else {
            EXPECT_EQ(cv::countNonZero(e.mask), 0) << c.name;
        }
    }
}

TEST(GridCrossings, CentreFollowsTheLinesOffTheMark)
{
    // A crossing at (47.5, 70) (a 4-pixel vertical line) marked 5 pixels off.
    Extractor e;
    e.lines.colRange(46, 50).setTo(255);
    e.line({5, 70}, {115, 70});
    e.prepare();
    e.mark(66, 52);
    ASSERT_EQ(e.seq->total, 1);
    EXPECT_NEAR(e.centre(0).x, 47.5f, 1.3f);
    EXPECT_NEAR(e.centre(0).y, 70.0f, 1.0f);
    EXPECT_EQ(e.mask.at<uchar>(int(e.centre(0).y), int(e.centre(0).x)), 255);
    // Every Harris value of the window around the crossing is cleared.
    EXPECT_EQ(cv::countNonZero(e.harris.rowRange(60, 80).colRange(38, 58)), 0);
}

TEST(GridCrossings, ZeroWindowRejectsEveryMark)
{
    Extractor e;
    e.grid.setCrossWindow(0);
    e.line({10, 60}, {110, 60});
    e.line({60, 10}, {60, 110});
    e.prepare();
    e.mark(60, 60);
    EXPECT_EQ(e.seq->total, 0);
    EXPECT_EQ(cv::countNonZero(e.mask), 0);
}

TEST(GridCrossings, MergePassMatchesTheFullScan)
{
    // Dense lines (pitch 7) and marks at random places: many recorded centres
    // fall within one merge window of each other. After every call the mask
    // must equal the column-by-column merge of a full picture scan.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pos(10, 189);
    cv::Mat lines = cv::Mat::zeros(200, 200, CV_8UC1);
    for (int k = 3; k < 200; k += 7) {
        lines.row(k).setTo(255);
        lines.col(k).setTo(255);
    }
    CvMemStorage* storage = cvCreateMemStorage(0);
    CvSeq* seq = cvCreateSeq(0, sizeof(CvSeq), sizeof(CvPoint2D32f), storage);
    DistortGridRun grid(nullptr);
    grid.setCenterSeq(seq);
    grid.setCrossWindow(1);
    cv::Mat skeleton = lines.clone();
    cv::Mat harris = cv::Mat::zeros(lines.size(), CV_8UC1);
    cv::Mat mask = cv::Mat::zeros(lines.size(), CV_8UC1);
    cv::Mat reference = mask.clone();
    for (int i = 0; i < 400; ++i) {
        int r = pos(rng), c = pos(rng);
        harris.at<uchar>(r, c) = 255;
        const int before = seq->total;
        grid.findCrossCenter(harris, skeleton, lines, mask, &r, &c);
        if (seq->total > before) {
            const CvPoint2D32f p = *reinterpret_cast<CvPoint2D32f*>(cvGetSeqElem(seq, seq->total - 1));
            reference.at<uchar>(int(p.y), int(p.x)) = 255;
        }
        referenceMerge(reference);
        ASSERT_EQ(cv::countNonZero(mask != reference), 0) << "after call " << i;
    }
    EXPECT_GT(seq->total, 100);
    // Merging happened: fewer marks than recorded centres.
    EXPECT_LT(cv::countNonZero(mask), seq->total * 9 / 10);
    cvReleaseMemStorage(&storage);
}

TEST(GridCounts, CrossingsOnEachSideOfTheCentre)
{
    // 7 x 5 crossings, pitch 20, centre (60, 40) of a 121 x 81 mask.
    cv::Mat mask = cv::Mat::zeros(81, 121, CV_8UC1);
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 7; ++i)
            mask.at<uchar>(j * 20, i * 20) = 255;
    CvPoint lr, ud;
    EXPECT_EQ(DistortGridRun::findStdPtNumInHorVer(mask, cvPoint(60, 40), 20, 20, &lr, &ud), TARVO_OK);
    EXPECT_EQ(lr.x, 3);
    EXPECT_EQ(lr.y, 3);
    EXPECT_EQ(ud.x, 2);
    EXPECT_EQ(ud.y, 2);

    // A pitch estimate of twice the real one catches neighbouring rows and
    // columns; the bands narrow until the counts fit into the mask.
    EXPECT_EQ(DistortGridRun::findStdPtNumInHorVer(mask, cvPoint(60, 40), 20, 30, &lr, &ud), TARVO_OK);
    EXPECT_EQ(lr.x, 3);
    EXPECT_EQ(lr.y, 3);
    EXPECT_EQ(ud.x, 2);
    EXPECT_EQ(ud.y, 2);
}

TEST(GridRun, BlankPictureFailsWithACode)
{
    RecordingNotifier rec;
    setNotifier(&rec);
    GridFrame f(cv::Mat(300, 400, CV_8UC1, cv::Scalar(230)));
    EXPECT_EQ(f.run(), TARVO_ERROR_FAILED);
    EXPECT_EQ(f.lib->m_pCenterSeq->total, 0);
    EXPECT_EQ(g_tvDistortion, 0.0f);
    EXPECT_TRUE(f.lib->m_matchVec.empty());
    EXPECT_TRUE(rec.messages.isEmpty());
    setNotifier(nullptr);
}

TEST(GridRun, CrossingsOnlyAtTheEdgeFailWithACode)
{
    // One crossing near a corner: no crossing in the middle half.
    cv::Mat img(300, 400, CV_8UC1, cv::Scalar(230));
    img.rowRange(30, 33).setTo(30);
    img.colRange(30, 33).setTo(30);
    RecordingNotifier rec;
    setNotifier(&rec);
    GridFrame f(img);
    f.lib->m_nShortRun = 3;
    EXPECT_EQ(f.run(), TARVO_ERROR_FAILED);
    EXPECT_NE(g_tvDistortion, -100.0f);
    EXPECT_EQ(g_tvDistortion, 0.0f);
    setNotifier(nullptr);
}

TEST(GridRun, EmptyCentralRowBandFailsThroughTheNotifier)
{
    // One grid row only: the cell around the centre has no lower or upper
    // edge, the column step stays zero and the central row band is empty.
    // The row lies two pixels above the picture centre, so the crossing
    // nearest the centre is a top corner of the centre cell.
    cv::Mat img(300, 400, CV_8UC1, cv::Scalar(230));
    img.rowRange(147, 150).setTo(30);
    for (int x = 50; x < 400; x += 50)
        img.rowRange(100, 201).colRange(x - 1, x + 2).setTo(30);
    RecordingNotifier rec;
    setNotifier(&rec);
    GridFrame f(img);
    EXPECT_EQ(f.lib->m_nShortRun, 3);
    EXPECT_EQ(f.run(), TARVO_ERROR_FAILED);
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(rec.messages[0].title, QStringLiteral("Didn't find chessboard row = 0"));
    EXPECT_EQ(g_axisQuit, 0);
    EXPECT_EQ(g_tvDistortion, 0.0f);
    EXPECT_EQ(f.lib->m_pCenterSeq->total, 7);
    // What the run gathered still reaches the frame.
    EXPECT_NEAR(f.lib->m_horStep.x, 50.0f, 0.5f);
    EXPECT_TRUE(f.lib->m_matchVec.empty());
    setNotifier(nullptr);
}

TEST(GridRun, KnownRadialDistortionIsMeasured)
{
    RecordingNotifier rec;
    setNotifier(&rec);
    for (double k1 : {-0.05, 0.0, 0.02, 0.05, 0.08}) {
        GridFrame f(warpedGrid(k1));
        EXPECT_EQ(f.lib->m_nShortRun, 3) << k1;
        ASSERT_EQ(f.run(), TARVO_OK) << k1;
        const QDistortLib& lib = *f.lib;
        ASSERT_EQ(g_thirdCoefs.size(), 1u);
        ASSERT_EQ(g_fifthCoefs.size(), 2u);
        ASSERT_EQ(g_tanCoefs.size(), 2u);
        // The centre crossing first, matched with itself.
        ASSERT_FALSE(lib.m_matchVec.empty());
        EXPECT_NEAR(lib.m_matchVec[0].val[0], kCx, 1.0) << k1;
        EXPECT_NEAR(lib.m_matchVec[0].val[1], kCy, 1.0) << k1;
        EXPECT_NEAR(lib.m_horStep.x, kPitch, 0.5) << k1;
        EXPECT_NEAR(lib.m_verStep.y, kPitch, 0.5) << k1;
        EXPECT_EQ(lib.m_forDetaR.size(), 10u);
        EXPECT_EQ(lib.m_rRangek.size(), 10u);

        // Every matched crossing lies on a rendered crossing; count them. The
        // extractor's half-open windows put centres up to a pixel to the top
        // left, and a mark found on a slanted line next to a crossing adds a
        // second centre that the mask merges with the first.
        int matched = 0;
        for (const CvScalar& m : lib.m_matchVec) {
            const cv::Point2d ideal = idealOf(m.val[0], m.val[1], k1);
            const double ex = ideal.x - kCx - kPitch * std::round((ideal.x - kCx) / kPitch);
            const double ey = ideal.y - kCy - kPitch * std::round((ideal.y - kCy) / kPitch);
            EXPECT_LT(std::hypot(ex, ey), 5.0) << k1 << " at " << m.val[0] << ", " << m.val[1];
            ++matched;
        }
        // Nearly every crossing of the chart is matched.
        EXPECT_GT(matched, 0.95 * (2 * kHalfCols + 1) * (2 * kHalfRows + 1)) << k1;
        EXPECT_LE(matched, (2 * kHalfCols + 1) * (2 * kHalfRows + 1)) << k1;

        // SMIA TV distortion from the rendered crossings of the rows the run
        // used: B the centre-column height, A the mean side height.
        std::map<int, std::vector<cv::Point>> rows;  // row index -> (column index, row index)
        for (const CvScalar& m : lib.m_matchVec) {
            const cv::Point2d ideal = idealOf(m.val[0], m.val[1], k1);
            const int i = int(std::lround((ideal.x - kCx) / kPitch)), j = int(std::lround((ideal.y - kCy) / kPitch));
            rows[j].push_back(cv::Point(i, j));
        }
        const int full = int(rows[0].size()) - 1;
        int top = 0, bottom = 0;
        for (auto& r : rows) {
            if (std::abs(int(r.second.size()) - 1 - full) < 4) {
                top = std::min(top, r.first);
                bottom = std::max(bottom, r.first);
            }
        }
        EXPECT_EQ(top, -kHalfRows) << k1;
        EXPECT_EQ(bottom, kHalfRows) << k1;
        auto outermost = [&](int j, bool left) {
            int best = 0;
            for (const cv::Point& p : rows[j])
                best = left ? std::min(best, p.x) : std::max(best, p.x);
            return best;
        };
        auto y = [&](int i, int j) { return tracedOf(kCx + i * kPitch, kCy + j * kPitch, k1).y; };
        const double B = y(0, bottom) - y(0, top);
        const double A1 = y(outermost(bottom, true), bottom) - y(outermost(top, true), top);
        const double A2 = y(outermost(bottom, false), bottom) - y(outermost(top, false), top);
        const double smia = 100.0 * ((A1 + A2) / 2 - B) / B;
        if (std::fabs(smia) < 0.5) {
            EXPECT_EQ(g_tvDistortion, 0.0f) << k1;
        } else {
            EXPECT_NEAR(g_tvDistortion, smia, 0.1) << k1;
        }
        // Positive k1 pulls the outer chart in: barrel, negative TV distortion.
        if (k1 > 0.03) {
            EXPECT_LT(g_tvDistortion, 0.0f) << k1;
        }
        if (k1 < 0) {
            EXPECT_GT(g_tvDistortion, 0.0f) << k1;
        }
        if (g_tvDistortion != 0.0f)
            EXPECT_NEAR(g_thirdCoefs[0], k1, 0.03 * std::fabs(k1)) << k1;
        else
            EXPECT_EQ(g_thirdCoefs[0], 0.0f) << k1;
    }
    EXPECT_TRUE(rec.messages.isEmpty());
    setNotifier(nullptr);
}

TEST(GridRun, TurnedChartKeepsTheCoefficient)
{
    // A chart turned by one degree: the steps take the tilt of the central
    // row and column, and the radial figures stay those of the lens.
    RecordingNotifier rec;
    setNotifier(&rec);
    for (double angle : {1.0, -1.0}) {
        GridFrame f(warpedGrid(0.05, angle));
        ASSERT_EQ(f.run(), TARVO_OK) << angle;
        const double slope = std::tan(angle * CV_PI / 180.0);
        // Rows run down to the right by the slope, columns down to the left.
        EXPECT_NEAR(f.lib->m_horStep.y / f.lib->m_horStep.x, slope, 0.002) << angle;
        EXPECT_NEAR(f.lib->m_verStep.x / f.lib->m_verStep.y, -slope, 0.002) << angle;
        ASSERT_EQ(g_thirdCoefs.size(), 1u);
        EXPECT_NEAR(g_thirdCoefs[0], 0.05, 0.03 * 0.05) << angle;
        EXPECT_GT(f.lib->m_matchVec.size(), 600u) << angle;
        EXPECT_LT(g_tvDistortion, -1.0f) << angle;
    }
    EXPECT_TRUE(rec.messages.isEmpty());
    setNotifier(nullptr);
}
