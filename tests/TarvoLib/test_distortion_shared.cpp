// Routines the grid and chessboard analysers share: centre cell, TV
// distortion from the crossing mask, axis tilt, matching and radial figures;
// and the chessboard corner test.
#include "DistortInput.h"
#include "DistortOutput.h"
#include "RecordingNotifier.h"
#include "distortion/DistortChBrdAlg.h"
#include "distortion/grid/DistortGridAlg.h"
#include "distortion/DistortState.h"
#include "distortion/QDistortLib.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// A regular grid of marks with pitch P around (cx, cy), rows and columns
// from -n to n.
cv::Mat gridMask(int w, int h, int cx, int cy, int P, int n)
{
    cv::Mat m(h, w, CV_8UC1, cv::Scalar(0));
    for (int j = -n; j <= n; ++j)
        for (int i = -n; i <= n; ++i)
            m.at<uchar>(cy + j * P, cx + i * P) = 255;
    return m;
}

TEST(DistortionShared, CentreCellAndStepsOfARegularGrid)
{
    cv::Mat mask = gridMask(400, 300, 200, 150, 30, 4);
    CvMemStorage* storage = cvCreateMemStorage(0);
    CvSeq* seq = cvCreateSeq(0, sizeof(CvSeq), sizeof(CvPoint2D32f), storage);
    for (int y = 0; y < mask.rows; ++y)
        for (int x = 0; x < mask.cols; ++x)
            if (mask.at<uchar>(y, x) == 255) {
                CvPoint2D32f p = cvPoint2D32f(x + 0.25f, y + 0.25f);
                cvSeqPush(seq, &p);
            }
    CvPoint2D32f hor = {0, 0}, ver = {0, 0};
    float hs = 0, vs = 0;
    CvPoint corners[4];
    CvPoint centre;
    int px = 0, py = 0;  // no estimate: tolerance 10
    // Reference point exactly on the centre crossing: it is the bottom-right corner.
    ASSERT_EQ(DistortGridAlg::findPicCntCnr(mask, 200, 150, &hor, &ver, seq, &hs, &vs, corners, &px, &py, &centre), 0);
    EXPECT_EQ(centre.x, 200);
    EXPECT_EQ(centre.y, 150);
    EXPECT_EQ(corners[2].x, 200);
    EXPECT_EQ(corners[0].x, 170);
    EXPECT_EQ(corners[0].y, 120);
    EXPECT_EQ(px, 30);
    EXPECT_EQ(py, 30);
    EXPECT_NEAR(hor.x, 30.0f, 1e-5);
    EXPECT_NEAR(hor.y, 0.0f, 1e-5);
    EXPECT_NEAR(ver.y, 30.0f, 1e-5);

    // An empty sequence: -1 after the cell was written.
    cvClearSeq(seq);
    EXPECT_EQ(DistortGridAlg::findPicCntCnr(mask, 200, 150, &hor, &ver, seq, &hs, &vs, corners, &px, &py, &centre),
              TARVO_ERROR_FAILED);
    cvReleaseMemStorage(&storage);
}

TEST(DistortionShared, TvDistortionFromTheCrossingMask)
{
    CvPoint boxMin, boxMax, ext[4];
    // No crossing: -100.
    cv::Mat empty(100, 100, CV_8UC1, cv::Scalar(0));
    DistortGridAlg::CalDistortPercent(empty, cvPoint(50, 50), 10, 10, &boxMin, &boxMax, ext);
    EXPECT_FLOAT_EQ(g_tvDistortion, -100.0f);

    // A straight grid: 0.
    cv::Mat grid = gridMask(300, 300, 150, 150, 30, 4);
    DistortGridAlg::CalDistortPercent(grid, cvPoint(150, 150), 30, 30, &boxMin, &boxMax, ext);
    EXPECT_FLOAT_EQ(g_tvDistortion, 0.0f);
    EXPECT_EQ(ext[0].x, 30);
    EXPECT_EQ(ext[0].y, 30);
    EXPECT_EQ(ext[2].x, 270);
    EXPECT_EQ(ext[2].y, 270);

    // Side columns 6 pixels taller at each end than the centre column (240):
    // A = 252, TV = 100 (252 - 240) / 240 = 5 %.
    grid.at<uchar>(30, 30) = 0;
    grid.at<uchar>(270, 30) = 0;
    grid.at<uchar>(30, 270) = 0;
    grid.at<uchar>(270, 270) = 0;
    grid.at<uchar>(24, 30) = 255;
    grid.at<uchar>(276, 30) = 255;
    grid.at<uchar>(24, 270) = 255;
    grid.at<uchar>(276, 270) = 255;
    DistortGridAlg::CalDistortPercent(grid, cvPoint(150, 150), 30, 30, &boxMin, &boxMax, ext);
    EXPECT_NEAR(g_tvDistortion, 5.0f, 1e-4);
}

TEST(DistortionShared, MatchingNeedsRowsAroundTheCentre)
{
    CvMemStorage* storage = cvCreateMemStorage(0);
    CvSeq* stdSeq = cvCreateSeq(0, sizeof(CvSeq), sizeof(CvPoint), storage);
    cv::Mat only(100, 100, CV_8UC1, cv::Scalar(0));
    only.at<uchar>(50, 50) = 255;
    std::vector<CvScalar> matches;
    g_tvDistortion = 7.0f;
    EXPECT_EQ(DistortGridAlg::FindMatch2_CalDistort(only, 50, 50, stdSeq, cvPoint2D32f(20, 0), cvPoint2D32f(0, 20),
                                                    &matches),
              TARVO_ERROR_FAILED);
    EXPECT_EQ(g_tvDistortion, 7.0f);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].val[2], 50);
    ASSERT_EQ(stdSeq->total, 2);
    EXPECT_EQ(reinterpret_cast<CvPoint*>(cvGetSeqElem(stdSeq, 1))->x, 0);

    // A straight grid pairs every crossing with itself and gives 0 %.
    cvClearSeq(stdSeq);
    matches.clear();
    cv::Mat grid = gridMask(300, 300, 150, 150, 30, 4);
    ASSERT_EQ(DistortGridAlg::FindMatch2_CalDistort(grid, 150, 150, stdSeq, cvPoint2D32f(30, 0), cvPoint2D32f(0, 30),
                                                    &matches),
              TARVO_OK);
    EXPECT_EQ(matches.size(), 81u);
    for (const CvScalar& m : matches) {
        EXPECT_NEAR(m.val[0], m.val[2], 1e-6);
        EXPECT_NEAR(m.val[1], m.val[3], 1e-6);
    }
    EXPECT_FLOAT_EQ(g_tvDistortion, 0.0f);
    EXPECT_EQ(cv::countNonZero(grid == 254), 80);  // every crossing but the centre is paired
    cvReleaseMemStorage(&storage);
}

TEST(DistortionShared, MatchingTakesHeightsFromTheSubPixelCentres)
{
    // The marks of a straight grid, with sub-pixel centres that put the four
    // outer corners 0.6 pixels further out: A = 241.2, B = 240, TV = 0.5 %.
    // The top centre-column crossing has its centre 9 pixels away, out of
    // reach: its mark's own height counts.
    CvMemStorage* storage = cvCreateMemStorage(0);
    CvSeq* stdSeq = cvCreateSeq(0, sizeof(CvSeq), sizeof(CvPoint), storage);
    CvSeq* centres = cvCreateSeq(0, sizeof(CvSeq), sizeof(CvPoint2D32f), storage);
    for (int j = -4; j <= 4; ++j) {
        for (int i = -4; i <= 4; ++i) {
            CvPoint2D32f c = cvPoint2D32f(150 + 30 * i, 150 + 30 * j);
            if (std::abs(i) == 4 && std::abs(j) == 4)
                c.y += j < 0 ? -0.6f : 0.6f;
            if (i == 0 && j == -4)
                c.y -= 9.0f;
            cvSeqPush(centres, &c);
        }
    }
    std::vector<CvScalar> matches;
    cv::Mat grid = gridMask(300, 300, 150, 150, 30, 4);
    ASSERT_EQ(DistortGridAlg::FindMatch2_CalDistort(grid, 150, 150, stdSeq, cvPoint2D32f(30, 0), cvPoint2D32f(0, 30),
                                                    &matches, centres),
              TARVO_OK);
    EXPECT_EQ(matches.size(), 81u);
    EXPECT_NEAR(g_tvDistortion, 0.5f, 1e-4);

    // Without centres the marks' heights give 0 %.
    cvClearSeq(stdSeq);
    matches.clear();
    grid = gridMask(300, 300, 150, 150, 30, 4);
    ASSERT_EQ(DistortGridAlg::FindMatch2_CalDistort(grid, 150, 150, stdSeq, cvPoint2D32f(30, 0), cvPoint2D32f(0, 30),
                                                    &matches),
              TARVO_OK);
    EXPECT_FLOAT_EQ(g_tvDistortion, 0.0f);
    cvReleaseMemStorage(&storage);
}

TEST(DistortionShared, RadialFiguresAndTheUndistortedReset)
{
    g_roiTopLeft = cvPoint(0, 0);
    g_roiBottomRight = cvPoint(200, 200);
    CvPoint centre = cvPoint(100, 100);
    std::vector<float> coefs;
    std::vector<CvPoint2D32f> radii;
    // Only the centre's own pair: fewer than two samples.
    std::vector<CvScalar> alone = {cvScalar(100, 100, 100, 100)};
    EXPECT_EQ(DistortGridAlg::CalDistortOthersPa(&centre, &alone, &coefs, &radii), TARVO_ERROR_FAILED);
    EXPECT_TRUE(coefs.empty());

    // Pairs along a ray with ideal = traced + 0.1 traced^3 (normalised by
    // the corner distance 141.42).
    std::vector<CvScalar> pairs = {cvScalar(100, 100, 100, 100)};
    for (int t = 10; t <= 95; t += 5) {
        const double hT = t / 141.4213562;
        const double hI = hT + 0.1 * hT * hT * hT;
        pairs.push_back(cvScalar(100 + t, 100, 100 + hI * 141.4213562, 100));
    }
    for (float tv : {5.0f, 0.49f, -0.49f, 0.5f}) {
        g_tvDistortion = tv;
        coefs.clear();
        radii.clear();
        ASSERT_EQ(DistortGridAlg::CalDistortOthersPa(&centre, &pairs, &coefs, &radii), TARVO_OK);
        EXPECT_EQ(coefs.size(), 10u);
        EXPECT_EQ(radii.size(), 10u);
        if (std::fabs(tv) < 0.5f) {
            EXPECT_EQ(g_tvDistortion, 0.0f);
            EXPECT_EQ(g_thirdCoefs, std::vector<float>{0.0f});
            EXPECT_EQ(g_fifthCoefs, (std::vector<float>{0.0f, 0.0f}));
            EXPECT_EQ(g_tanCoefs, (std::vector<float>{0.0f, 1.0f}));
        } else {
            EXPECT_EQ(g_tvDistortion, tv);
            ASSERT_EQ(g_thirdCoefs.size(), 1u);
            EXPECT_NEAR(g_thirdCoefs[0], 0.1f, 0.02f);  // integer pixel positions
            EXPECT_EQ(g_fifthCoefs.size(), 2u);
            EXPECT_EQ(g_tanCoefs.size(), 2u);
        }
    }
}

TEST(DistortionShared, EmptyAxisBandIsReportedAndClearedWithTheAnalyser)
{
    RecordingNotifier rec;
    setNotifier(&rec);
    cv::Mat mask(100, 100, CV_8UC1, cv::Scalar(0));
    mask.at<uchar>(10, 10) = 255;  // far from both central bands
    CvPoint2D32f hor = cvPoint2D32f(20, 0), ver = cvPoint2D32f(0, 20);
    g_axisQuit = 0;
    DistortGridAlg::AxisRotateMod(mask, 50, 50, &hor, &ver);
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(rec.messages[0].title, QStringLiteral("Didn't find chessboard row = 0"));
    EXPECT_EQ(g_axisQuit, 1);
    EXPECT_EQ(hor.y, 0.0f);
    {
        DistortInput in;
        QDistortLib lib(&in);
        { DistortChBrdAlg chessboard(&lib); }
        EXPECT_EQ(g_axisQuit, 0);
        delete lib.getOutput();
    }

    // A tilted central row and column set the cross components.
    rec.messages.clear();
    cv::Mat tilted(200, 200, CV_8UC1, cv::Scalar(0));
    for (int k = -3; k <= 3; ++k) {
        tilted.at<uchar>(100 + k * 2, 100 + k * 25) = 255;  // row slope 2 / 25
        tilted.at<uchar>(100 + k * 25, 100 - k) = 255;      // column slope -1 / 25
    }
    hor = cvPoint2D32f(25, 0);
    ver = cvPoint2D32f(0, 25);
    DistortGridAlg::AxisRotateMod(tilted, 100, 100, &hor, &ver);
    EXPECT_TRUE(rec.messages.isEmpty());
    EXPECT_NEAR(hor.y, 2.0f, 0.05f);
    EXPECT_NEAR(ver.x, -1.0f, 0.05f);
    setNotifier(nullptr);
}

} // namespace
