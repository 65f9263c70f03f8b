// The distortion frame: ROI and working state, preparation of the grey
// image, pitch scan, spacing and geometry helpers, failure codes.
#include "CallAlg.h"
#include "DistortInput.h"
#include "DistortOutput.h"
#include "ImageFolderFixture.h"
#include "TestSupport.h"
#include "distortion/DistortDebug.h"
#include "distortion/DistortState.h"
#include "distortion/QDistortLib.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Wraps one ROI as the input expects it: a list with a single entry, itself a string list of left,
// top, width and height.
QVariantList roi(const QStringList& items)
{
    return QVariantList{QVariant(items)};
}

// Full run through CallAlg; the caller owns the output, which is also delivered when the run
// fails.
std::unique_ptr<DistortOutput> runStd(DistortInput& in)
{
    ObjectBase* out = nullptr;
    CallAlg(&in, &out);
    EXPECT_NE(out, nullptr);
    return std::unique_ptr<DistortOutput>(static_cast<DistortOutput*>(out));
}

// A frame on an input; deletes the output it hands over.
struct Frame
{
    // Declared before lib because lib is built on its address; members are destroyed in reverse
    // order, so the input outlives the library object.
    DistortInput in;
    std::unique_ptr<QDistortLib> lib;
    explicit Frame(const QVariantList& rois = QVariantList())
    {
        // The ROI list is used when this is 1, so it is set together with the list.
        in.autoManualType = rois.isEmpty() ? 0 : 1;
        in.roiList = rois;
        // Built after the input is filled in, as the ROI is taken over during construction.
        lib.reset(new QDistortLib(&in));
    }
    // Runs while lib still exists, which getOutput() needs.
    ~Frame() { delete lib->getOutput(); }
};

class DistortionFrame : public ImageFolderTest
{
};

TEST_F(DistortionFrame, RoiEntryGivesTheWorkingStateRoi)
{
    Frame f(roi({"10", "20", "100", "50"}));
    // The corners are inclusive: 10 + 100 - 1 = 109 and 20 + 50 - 1 = 69, while roiArea keeps the
    // width and height as given. Both corners are globals, shared by all frames in the process.
    EXPECT_EQ(g_roiTopLeft.x, 10);
    EXPECT_EQ(g_roiTopLeft.y, 20);
    EXPECT_EQ(g_roiBottomRight.x, 109);
    EXPECT_EQ(g_roiBottomRight.y, 69);
    const CvRect area = f.lib->m_pOutput->roiArea;
    EXPECT_EQ(area.x, 10);
    EXPECT_EQ(area.width, 100);
    EXPECT_EQ(area.height, 50);
}

TEST_F(DistortionFrame, StandardRunFailuresCarryTheirCodes)
{
    const QString grey = save("grey.png", cv::Mat(60, 80, CV_8UC3, cv::Scalar(200, 200, 200)));
    const QString black = save("black.png", cv::Mat(60, 80, CV_8UC3, cv::Scalar(0, 0, 0)));
    struct Case { const char* name; QString path; int picType; QVariantList rois; TARVORETURN code; };
    // The ROI starting at 50 with a width of 40 ends at 90, beyond the 80 columns. A ROI that does
    // not fit the picture has its own code, while an entry with three items instead of four is an
    // invalid parameter.
    const std::vector<Case> cases = {
        {"missing picture", dir.filePath("none.png"), PIC_CHESSBOARD, {}, TARVO_ERROR_FAILED},
        {"all black", black, PIC_CHESSBOARD, {}, TARVO_ERROR_FAILED},
        {"unknown chart type", grey, 4, {}, TARVO_ERROR_INVALID_PARAM},
        {"ROI off the picture", grey, PIC_CHESSBOARD, roi({"50", "10", "40", "20"}), TARVO_ERROR_ROI_OUT_OF_IMAGE},
        {"ROI of no width", grey, PIC_CHESSBOARD, roi({"5", "5", "0", "20"}), TARVO_ERROR_ROI_OUT_OF_IMAGE},
        {"ROI entry too short", grey, PIC_CHESSBOARD, roi({"5", "5", "20"}), TARVO_ERROR_INVALID_PARAM},
    };
    for (const Case& c : cases) {
        DistortInput in;
        in.imgPath = c.path;
        in.picType = c.picType;
        in.corrMe = 3;
        in.roiList = c.rois;
        in.autoManualType = c.rois.isEmpty() ? 0 : 1;
        auto out = runStd(in);
        EXPECT_EQ(out->reErrCode, c.code) << c.name;
        // Path and model are echoed even on failure, so a caller can tell which request an output
        // belongs to; results stay empty.
        EXPECT_EQ(out->imgRoute, c.path) << c.name;
        EXPECT_EQ(out->corMe, 3) << c.name;
        EXPECT_EQ(out->correctedImg, nullptr) << c.name;
        EXPECT_TRUE(out->corrCoefs.empty()) << c.name;
    }
}

TEST_F(DistortionFrame, RunsStartFromACleanWorkingState)
{
    const QString grey = save("grey.png", cv::Mat(41, 61, CV_8UC3, cv::Scalar(200, 200, 200)));
    // A correction-only run leaves its typed coefficients in the state ...
    DistortInput corr;
    corr.imgPath = grey;
    corr.corrMe = 3;
    corr.onlyCorrectPara = {0.1f};
    corr.entryType = 1;
    // The output is deleted at the end of this statement, but the coefficients live in globals and
    // are still there afterwards.
    EXPECT_EQ(runStd(corr)->reErrCode, TARVO_OK);
    EXPECT_EQ(g_thirdCoefs, std::vector<float>{0.1f});
    // Planted by hand so that a missing reset would be noticed.
    g_tvDistortion = 3.0f;

    // ... which the next run does not pick up: no ROI means the whole
    // picture, and neither coefficients nor TV distortion survive.
    Frame manual(roi({"1", "2", "3", "4"}));
    DistortInput in;
    in.imgPath = grey;
    // The unknown chart type ends the run before any analysis, so the values checked below come
    // from the reset and not from new results.
    in.picType = 4;
    auto out = runStd(in);
    EXPECT_EQ(out->reErrCode, TARVO_ERROR_INVALID_PARAM);
    EXPECT_TRUE(g_thirdCoefs.empty());
    EXPECT_EQ(out->distortType, 0.0f);
    EXPECT_EQ(g_roiTopLeft.x, 0);
    // The whole picture of 61 x 41 has its last pixel at (60, 40).
    EXPECT_EQ(g_roiBottomRight.x, 60);
    EXPECT_EQ(g_roiBottomRight.y, 40);
}

TEST_F(DistortionFrame, WhiteLevelAndMaskFollowTheRoi)
{
    Frame f(roi({"2", "1", "5", "3"}));  // columns 2..6, rows 1..3
    cv::Mat grey(6, 10, CV_8UC1, cv::Scalar(64));
    grey(cv::Rect(2, 1, 4, 2)).setTo(128);  // the mean area leaves out the last ROI column and row
    grey.at<uchar>(0, 0) = 200;
    // The header shares its pixels with the Mat, so the library's changes can be read from grey
    // directly.
    IplImage img = cvIplImage(grey);
    f.lib->normalizeWhiteLevel(&img);
    EXPECT_EQ(grey.at<uchar>(1, 2), 255);
    // Counting the last ROI column and row would pull the mean from 128 down to about 98, and this
    // pixel would become about 166 instead.
    EXPECT_EQ(grey.at<uchar>(5, 9), 128);  // 64 * 255 / 128, rounded
    EXPECT_EQ(grey.at<uchar>(0, 0), 255);  // limited to 255
    f.lib->whitenOutsideRoi(g_roiTopLeft, g_roiBottomRight, &img);
    // Row 3, column 6 is the inclusive bottom right corner of the ROI. The three checks after it
    // look one pixel below, right and left of the ROI.
    EXPECT_EQ(grey.at<uchar>(3, 6), 128);  // ROI border stays
    EXPECT_EQ(grey.at<uchar>(4, 6), 255);
    EXPECT_EQ(grey.at<uchar>(3, 7), 255);
    EXPECT_EQ(grey.at<uchar>(2, 1), 255);

    // A black ROI has no white level: the image is left as it is.
    cv::Mat dark(6, 10, CV_8UC1, cv::Scalar(0));
    dark.at<uchar>(5, 9) = 7;
    IplImage darkImg = cvIplImage(dark);
    // The mean is 0 here and cannot serve as a divisor; the pixel of 7 outside the ROI shows that
    // nothing was scaled.
    f.lib->normalizeWhiteLevel(&darkImg);
    EXPECT_EQ(dark.at<uchar>(5, 9), 7);
}

TEST_F(DistortionFrame, PitchScanReadsTheCentralRuns)
{
    Frame f;
    // In each entry x is the length of a run and y tells the two alternating kinds apart.
    const std::vector<CvPoint> runs = {{40, 1}, {3, 0}, {40, 1}, {3, 0}, {40, 1}};
    EXPECT_EQ(f.lib->centralRunLengths(runs, 0), 0);
    EXPECT_EQ(f.lib->m_nShortRun, 3);
    EXPECT_EQ(f.lib->m_nPitchX, 40);
    // The last argument picks the axis: 0 sets m_nPitchX, 1 sets m_nPitchY. The short run goes
    // from 3 up to 20, so it is set anew by each call and is not a running minimum.
    EXPECT_EQ(f.lib->centralRunLengths({{30, 0}, {50, 1}, {20, 0}}, 1), 0);
    EXPECT_EQ(f.lib->m_nPitchY, 50);
    EXPECT_EQ(f.lib->m_nShortRun, 20);
    // Two runs have no middle run with a neighbour on both sides, so the call fails and leaves the
    // earlier pitch alone.
    EXPECT_EQ(f.lib->centralRunLengths({{40, 1}, {3, 0}}, 0), -1);
    EXPECT_EQ(f.lib->m_nPitchX, 40);

    // A column pattern: rows of 30 bright, 5 dark repeated.
    cv::Mat grey(200, 40, CV_8UC1, cv::Scalar(255));
    // Dark bands start at rows 30, 65, 100, 135 and 170, with bright runs of 30 rows between them.
    for (int y = 30; y < 200; y += 35)
        grey.rowRange(y, std::min(200, y + 5)).setTo(20);
    // The scan reads the global ROI, which this frame was not given, so it is set to the whole
    // picture by hand.
    g_roiTopLeft = cvPoint(0, 0);
    g_roiBottomRight = cvPoint(39, 199);
    f.lib->m_nCenterX = 20;
    // Clears the 40 left by the calls above, so that the value checked is from this scan.
    f.lib->m_nPitchX = 0;
    IplImage img = cvIplImage(grey);
    f.lib->scanRunsNearCenter(&img);
    // The pitch is the bright run of 30 alone, not the period of 35.
    EXPECT_EQ(f.lib->m_nPitchX, 30);
    EXPECT_EQ(f.lib->m_nShortRun, 5);
}

TEST_F(DistortionFrame, GeometryHelpers)
{
    Frame f;
    std::vector<CvPoint> pts = {{3, 1}, {7, 2}, {5, 3}};
    // Both modes sort in descending order: 1 by x, 0 by y.
    f.lib->sortPtsByCoord(pts, 1);
    EXPECT_EQ(pts[0].x, 7);
    EXPECT_EQ(pts[1].x, 5);
    EXPECT_EQ(pts[2].x, 3);
    f.lib->sortPtsByCoord(pts, 0);
    EXPECT_EQ(pts[0].y, 3);
    EXPECT_EQ(pts[2].y, 1);

    CvPoint a = {1, 0}, b = {0, 1}, v = {0, 0};
    // The angle is measured at the third point, between the directions to the first two.
    EXPECT_NEAR(f.lib->vertexAngle(a, b, v), 90.0, 1e-6);
    CvPoint c = {-5, 0};
    EXPECT_NEAR(f.lib->vertexAngle(a, c, v), 180.0, 1e-3);

    // An arrow whose ends coincide still gets its two barbs.
    cv::Mat canvas(40, 40, CV_8UC3, cv::Scalar::all(0));
    IplImage img = cvIplImage(canvas);
    CvPoint p = {20, 20};
    CvScalar colour = cvScalar(255, 255, 255);
    f.lib->drawArrow(&img, p, p, 10, 30, colour, 1, 8);
    // countNonZero takes a single channel, hence the reshape. More than 10 set values rule out a
    // lone dot at the tip.
    EXPECT_GT(cv::countNonZero(canvas.reshape(1)), 10);
    // Barb at 30 degrees ends at (20 + 8.66, 20 + 4.99999), truncated.
    EXPECT_EQ(canvas.at<cv::Vec3b>(24, 28)[0], 255);
}

TEST_F(DistortionFrame, SpacingFromIdealNeighbours)
{
    Frame f;
    // The ideal steps decide which points are neighbours; the spacing itself is measured between
    // their traced positions.
    f.lib->m_horStep = cvPoint2D32f(20, 0);
    f.lib->m_verStep = cvPoint2D32f(0, 30);
    // A 3 x 3 grid, traced 21 px apart along x and 29 px along y, plus an
    // entry that is no match.
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i)
            f.lib->m_matchVec.push_back(cvScalar(100 + 21 * i, 100 + 29 * j, 100 + 20 * i, 100 + 30 * j));
    // Each entry holds traced x, y and then ideal x, y; an ideal x of -1 marks a point without a
    // match, which must not enter the average.
    f.lib->m_matchVec.push_back(cvScalar(5, 5, -1, 0));
    f.lib->CalDtxDty();
    // 21 and 29 are the traced distances; the ideal ones would have given 20 and 30.
    EXPECT_NEAR(f.lib->m_pOutput->dtx, 21.0f, 1e-5);
    EXPECT_NEAR(f.lib->m_pOutput->dty, 29.0f, 1e-5);

    // No neighbours one step apart: the spacing is not computable.
    f.lib->m_matchVec = {cvScalar(1, 1, 0, 0), cvScalar(9, 9, 100, 100)};
    f.lib->CalDtxDty();
    // NaN keeps an unknown spacing apart from a real distance of 0.
    EXPECT_TRUE(std::isnan(f.lib->m_pOutput->dtx));
}

TEST_F(DistortionFrame, MatchPictureIsDrawnOntoThePicture)
{
    Frame f;
    cv::Mat pic(50, 60, CV_8UC3, cv::Scalar::all(255));
    IplImage img = cvIplImage(pic);
    // The second match sits in the corner, so its box, reaching 4 px from the point, runs off the
    // picture and has to be clipped.
    std::vector<CvScalar> matches = {cvScalar(30, 20, 34, 24), cvScalar(1, 1, 2, 2)};
    f.lib->drawMatches(&img, matches);
    ASSERT_NE(f.lib->m_pOutput->traArrwImg, nullptr);
    const cv::Mat copy = cv::cvarrToMat(f.lib->m_pOutput->traArrwImg);
    // The stored picture is compared with the one drawn on, so the copy must have been taken after
    // the marks were made.
    EXPECT_EQ(cv::norm(copy, pic, cv::NORM_INF), 0.0);
    EXPECT_EQ(pic.at<cv::Vec3b>(16, 30), cv::Vec3b(19, 96, 174));  // top edge of the traced box
    EXPECT_NE(pic.at<cv::Vec3b>(24, 30 + 4 + 4), cv::Vec3b(255, 255, 255));  // ring round the ideal point
}

TEST_F(DistortionFrame, DebugPicturesOnlyWithTheSwitch)
{
    const QString oldCwd = QDir::currentPath();
    // The debug pictures are written under relative names, so the working directory is moved into
    // the test's folder.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    cv::Mat grey(30, 30, CV_8UC1, cv::Scalar(100));
    IplImage img = cvIplImage(grey);
    setDistortDebugEnabled(false);
    showPic(&img, 1, nullptr);
    EXPECT_FALSE(QFile::exists("llshowPic.jpg"));
    EXPECT_FALSE(QFile::exists("t_pc.jpg"));
    setDistortDebugEnabled(true);
    showPic(&img, 1, nullptr);
    EXPECT_TRUE(QFile::exists("llshowPic.jpg"));
    EXPECT_TRUE(QFile::exists("t_pc.jpg"));
    // Switch and working directory belong to the whole process, so both are put back for the tests
    // that follow.
    setDistortDebugEnabled(false);
    ASSERT_TRUE(QDir::setCurrent(oldCwd));
}

} // namespace
