// Known-answer tables of the distortion runs: grid and chessboard charts
// drawn through a known radial lens at 1 MP and 12 MP, blurred and noisy, run
// from the picture file through CallAlg; the SMIA TV distortion of the
// chart's frame is the truth.
#include "CallAlg.h"
#include "DistortInput.h"
#include "DistortOutput.h"
#include "DotPatternInput.h"
#include "DotPatternOutput.h"
#include "ImageFolderFixture.h"
#include "LensCharts.h"
#include "RecordingNotifier.h"
#include "TestSupport.h"
#include "distortion/DistortState.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <opencv2/imgproc.hpp>
#include <set>

using namespace lenscharts;

namespace {

std::unique_ptr<DistortOutput> analyse(const QString& path, int picType)
{
    DistortInput in;
    in.imgPath = path;
    in.picType = picType;
    in.corrMe = CORR_THIRD_ORDER;
    ObjectBase* out = nullptr;
    CallAlg(&in, &out);
    return std::unique_ptr<DistortOutput>(static_cast<DistortOutput*>(out));
}

class DistortionKnownAnswers : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    RecordingNotifier rec;
    void SetUp() override { setNotifier(&rec); }
    void TearDown() override { setNotifier(nullptr); }
    QString save(const cv::Mat& img)
    {
        const QString path = dir.filePath(QStringLiteral("chart.png"));
        EXPECT_TRUE(tarvotest::writeImage(path, img));
        return path;
    }
};

} // namespace

// SMIA TV distortion within 0.1 pp and the cubic coefficient within 3 %, for
// thin blurred lines at 1 MP (where whole-pixel crossings were 0.2 pp off)
// and at 12 MP.
TEST_F(DistortionKnownAnswers, GridChart)
{
    struct Case { int w, h; double pitch, width, sigma, k; int hc, hr; };
    const Case cases[] = {
        {1152, 864, 36.0, 2.0, 1.0, -0.08, 13, 9}, {1152, 864, 36.0, 2.0, 0.8, -0.04, 13, 9},
        {1152, 864, 36.0, 2.0, 1.0, 0.0, 13, 9},   {1152, 864, 36.0, 2.0, 0.8, 0.04, 13, 9},
        {1152, 864, 36.0, 2.0, 1.2, 0.08, 13, 9},  {4000, 3000, 120.0, 5.0, 1.2, -0.06, 13, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << ", blur " << c.sigma << ", k " << c.k);
        const Lens lens{cv::Size(c.w, c.h), c.k};
        GridChart g;
        g.pitch = c.pitch;
        g.width = c.width;
        g.sigma = c.sigma;
        g.halfCols = c.hc;
        g.halfRows = c.hr;
        const double truth = smiaTruth(lens, g.pitch, g.halfCols, g.halfRows);
        auto out = analyse(save(drawGrid(lens, g)), PIC_GRID);
        ASSERT_TRUE(out);
        ASSERT_EQ(out->reErrCode, TARVO_OK);
        ASSERT_EQ(out->corrCoefs.size(), 3u);
        if (c.k == 0.0) {
            EXPECT_EQ(out->distortType, 0.0f);
            EXPECT_EQ(out->corrCoefs[0][0], 0.0f);
        } else {
            EXPECT_NEAR(out->distortType, truth, 0.1);
            EXPECT_NEAR(out->corrCoefs[0][0], c.k, 0.03 * std::fabs(c.k));
        }
    }
    EXPECT_TRUE(rec.messages.isEmpty());
}

namespace {

// The chessboard chart of the table below: 48-pixel squares at 1 MP.
ChessChart smallBoard(double sigma)
{
    ChessChart b;
    b.square = 48.0;
    b.sigma = sigma;
    b.halfCols = 10;
    b.halfRows = 7;
    return b;
}

// Every matched corner lies on a corner of the board as photographed (within
// TOL pixels), and no two matches share a corner.
void expectBoardCornersOnly(const DistortOutput& out, const Lens& lens, const ChessChart& b, double tol)
{
    const cv::Point2d c = lens.centre() + b.shift;
    std::set<std::pair<int, int> > seen;
    for (const CvScalar& m : out.matchVec) {
        const cv::Point2d chart = lens.chartOf(cv::Point2d(m.val[0], m.val[1])) - c;
        const int i = int(std::lround(chart.x / b.square)), j = int(std::lround(chart.y / b.square));
        const cv::Point2d truth = lens.photoOf(c + cv::Point2d(i * b.square, j * b.square));
        EXPECT_LT(std::hypot(m.val[0] - truth.x, m.val[1] - truth.y), tol) << m.val[0] << ", " << m.val[1];
        EXPECT_LE(std::abs(i), b.halfCols);
        EXPECT_LE(std::abs(j), b.halfRows);
        EXPECT_TRUE(seen.insert(std::make_pair(i, j)).second) << "corner " << i << ", " << j << " matched twice";
    }
}

} // namespace

// SMIA TV distortion within 0.1 pp and the cubic coefficient within 3 % at
// 1 MP and 12 MP; every inner corner is found once and paired with its own
// ideal point.
TEST_F(DistortionKnownAnswers, Chessboard)
{
    struct Case { int w, h; double square, sigma, k; };
    const Case cases[] = {
        {1152, 864, 48.0, 1.0, -0.08}, {1152, 864, 48.0, 0.8, -0.04}, {1152, 864, 48.0, 1.0, 0.0},
        {1152, 864, 48.0, 0.8, 0.04},  {1152, 864, 48.0, 1.2, 0.08},  {4000, 3000, 160.0, 1.0, 0.08},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << ", blur " << c.sigma << ", k " << c.k);
        const Lens lens{cv::Size(c.w, c.h), c.k};
        ChessChart b = smallBoard(c.sigma);
        b.square = c.square;
        const double truth = smiaTruth(lens, b.square, b.halfCols, b.halfRows, b.shift);
        auto out = analyse(save(drawChessboard(lens, b)), PIC_CHESSBOARD);
        ASSERT_TRUE(out);
        ASSERT_EQ(out->reErrCode, TARVO_OK);
        ASSERT_EQ(out->corrCoefs.size(), 3u);
        if (c.k == 0.0) {
            EXPECT_EQ(out->distortType, 0.0f);
        } else {
            EXPECT_NEAR(out->distortType, truth, 0.1);
            EXPECT_NEAR(out->corrCoefs[0][0], c.k, 0.03 * std::fabs(c.k));
        }
        EXPECT_EQ(out->matchVec.size(), size_t((2 * b.halfCols + 1) * (2 * b.halfRows + 1)));
        expectBoardCornersOnly(*out, lens, b, 0.3 * c.square / 48.0);
    }
    EXPECT_TRUE(rec.messages.isEmpty());
}

// A corner on the central row whose upper edge is doubled 6 pixels to the
// left (a printing fault) shows two saddle-like places; the board keeps one
// corner there, and every other ideal point stays with its own corner (a
// walk along the row that took both would shift every point beyond them).
TEST_F(DistortionKnownAnswers, ChessboardWithADoubledCorner)
{
    const Lens lens{cv::Size(1152, 864), 0.05};
    const ChessChart b = smallBoard(1.0);
    cv::Mat img = drawChessboard(lens, b);
    const cv::Point2d corner = lens.photoOf(lens.centre() + b.shift + cv::Point2d(-2 * b.square, 0.0));
    const cv::Rect slab(int(corner.x) - 1, int(corner.y) - 20, 5, 20);
    img(slab).copyTo(img(slab + cv::Point(-6, 0)));
    auto out = analyse(save(img), PIC_CHESSBOARD);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->reErrCode, TARVO_OK);
    EXPECT_NEAR(out->distortType, smiaTruth(lens, b.square, b.halfCols, b.halfRows, b.shift), 0.1);
    EXPECT_NEAR(out->corrCoefs[0][0], 0.05, 0.03 * 0.05);
    expectBoardCornersOnly(*out, lens, b, 5.0);
    EXPECT_GE(out->matchVec.size(), size_t((2 * b.halfCols + 1) * (2 * b.halfRows + 1) - 1));
}

namespace {

// Things behind a board held in front of a camera: stripes, a curtain,
// window frames, blocks of furniture and, with CHECKERED, a checked shirt
// beside the board and a small checkered wall (boards of their own), drawn
// onto IMG outside KEEP.
void drawClutter(cv::Mat& img, const cv::Rect& keep, unsigned seed, bool checkered)
{
    cv::Mat clutter = img.clone();
    cv::RNG rng(seed);
    for (int x = 0; x < img.cols; x += 14)
        cv::rectangle(clutter, cv::Rect(x, 0, 6, img.rows / 3), cv::Scalar(40), cv::FILLED);
    // Beside the board, in line with its middle rows: a striped curtain on
    // the left, a checked shirt (squares of 30 pixels) on the right.
    const int mid = img.rows / 2;
    for (int x = 4; x < std::max(4, keep.x - 12); x += 16)
        cv::rectangle(clutter, cv::Rect(x, mid - 150, 8, 300), cv::Scalar(35), cv::FILLED);
    for (int y = mid - 137; y < mid + 150 && checkered; ++y)
        for (int x = keep.br().x + 12; x < img.cols; ++x)
            clutter.at<uchar>(y, x) = (((x - keep.br().x) / 30 + (y - mid + 137) / 30) & 1) ? 40 : 210;
    for (int k = 0; k < 6; ++k) {
        const cv::Point a(rng.uniform(0, img.cols), rng.uniform(img.rows / 3, img.rows));
        cv::rectangle(clutter, cv::Rect(a, cv::Size(rng.uniform(30, 200), rng.uniform(30, 200))),
                      cv::Scalar(rng.uniform(0, 120)), cv::FILLED);
    }
    for (int y = img.rows - 150; y < img.rows && checkered; ++y)
        for (int x = 0; x < 220; ++x)
            clutter.at<uchar>(y, x) = (((x / 22) + (y / 22)) & 1) ? 50 : 200;
    for (int k = 0; k < 5; ++k) {
        cv::line(clutter, cv::Point(img.cols - 260 + 50 * k, 0), cv::Point(img.cols - 260 + 50 * k, 250), cv::Scalar(20), 4);
        cv::line(clutter, cv::Point(img.cols - 260, 50 * k), cv::Point(img.cols, 50 * k), cv::Scalar(20), 4);
    }
    cv::GaussianBlur(clutter, clutter, cv::Size(0, 0), 1.0);
    cv::Mat mask(img.size(), CV_8UC1, cv::Scalar(255));
    mask(keep).setTo(0);
    clutter.copyTo(img, mask);
}

} // namespace

// A board held in front of a room: clutter outside the board (and checked
// patterns beside it, in line with its central row) is never paired, with or
// without a ROI round the board; a picture of the room without the board
// fails with a code.
TEST_F(DistortionKnownAnswers, ChessboardInFrontOfClutter)
{
    const Lens lens{cv::Size(1152, 864), -0.05};
    ChessChart b = smallBoard(1.0);
    b.halfCols = 7;
    b.halfRows = 5;
    cv::Mat img = drawChessboard(lens, b);
    const cv::Point2d tl = lens.photoOf(lens.centre() - cv::Point2d(8.5, 6.5) * b.square);
    const cv::Point2d br = lens.photoOf(lens.centre() + cv::Point2d(8.5, 6.5) * b.square);
    const cv::Rect board(cv::Point(int(tl.x), int(tl.y)), cv::Point(int(br.x), int(br.y)));
    drawClutter(img, board, 3, true);
    const double truth = smiaTruth(lens, b.square, b.halfCols, b.halfRows, b.shift);
    const QString path = save(img);
    for (bool withRoi : {false, true}) {
        SCOPED_TRACE(withRoi ? "ROI round the board" : "whole picture");
        DistortInput in;
        in.imgPath = path;
        in.picType = PIC_CHESSBOARD;
        in.corrMe = CORR_THIRD_ORDER;
        if (withRoi) {
            in.autoManualType = 1;
            in.roiList = QVariantList{QVariant(QStringList{QString::number(board.x - 20), QString::number(board.y - 20),
                                                           QString::number(board.br().x + 20),
                                                           QString::number(board.br().y + 20)})};
        }
        ObjectBase* raw = nullptr;
        CallAlg(&in, &raw);
        std::unique_ptr<DistortOutput> out(static_cast<DistortOutput*>(raw));
        ASSERT_TRUE(out);
        ASSERT_EQ(out->reErrCode, TARVO_OK);
        expectBoardCornersOnly(*out, lens, b, 0.3);
        EXPECT_EQ(out->matchVec.size(), size_t((2 * b.halfCols + 1) * (2 * b.halfRows + 1)));
        EXPECT_NEAR(out->distortType, truth, 0.1);
        EXPECT_GT(out->distortType, 0.0f);
    }

    // The room alone, and a picture of thin-line squares (a sudoku): no board.
    cv::Mat room(864, 1152, CV_8UC1, cv::Scalar(220));
    drawClutter(room, cv::Rect(0, 0, 1, 1), 5, false);
    cv::Mat sudoku(864, 1152, CV_8UC1, cv::Scalar(230));
    for (int k = 0; k <= 9; ++k) {
        cv::line(sudoku, cv::Point(246 + 66 * k, 135), cv::Point(246 + 66 * k, 729), cv::Scalar(20), k % 3 ? 2 : 5);
        cv::line(sudoku, cv::Point(246, 135 + 66 * k), cv::Point(840, 135 + 66 * k), cv::Scalar(20), k % 3 ? 2 : 5);
    }
    for (const cv::Mat& picture : {room, sudoku}) {
        auto out = analyse(save(picture), PIC_CHESSBOARD);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->reErrCode, TARVO_ERROR_FAILED);
        EXPECT_TRUE(out->matchVec.empty());
        EXPECT_EQ(out->distortType, 0.0f);
        EXPECT_EQ(out->correctedImg, nullptr);
    }
}

namespace {

std::unique_ptr<DotPatternOutput> analyseDots(const cv::Mat& grey, TARVORETURN* code)
{
    cv::Mat img;
    cv::cvtColor(grey, img, cv::COLOR_GRAY2BGR);
    DotPatternInput in(nullptr);
    in.m_image = img;
    in.setRoi(cv::Rect(0, 0, img.cols, img.rows));
    in.setMaxCode(255.0f);
    ObjectBase* out = nullptr;
    *code = CallAlg(&in, &out);
    return std::unique_ptr<DotPatternOutput>(static_cast<DotPatternOutput*>(out));
}

} // namespace

// The fitted percentage curve 100 (d - u) / u of a dot chart against the
// lens's own, -100 k d^2 / (1 + k d^2): within 0.1 pp on a flat chart and 0.3
// pp with distortion, also with the centre dot on the picture centre (whose
// ideal place must be its measured centre, not a whole pixel near it).
TEST(DotPatternKnownAnswers, PercentageCurve)
{
    struct Case { double k; cv::Point2d shift; double diameter, sigma; };
    const Case cases[] = {
        {0.0, {0.0, 0.0}, 16.0, 1.0},   {0.0, {0.3, 0.2}, 16.0, 0.8},  {0.0, {2.5, -1.5}, 12.0, 1.2},
        {-0.08, {0.3, 0.2}, 16.0, 1.0}, {0.08, {0.4, 0.0}, 16.0, 1.0}, {0.04, {13.0, 9.0}, 12.0, 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "k " << c.k << ", centre dot at " << c.shift);
        const Lens lens{cv::Size(1152, 864), c.k};
        DotChart d;
        d.shift = c.shift;
        d.diameter = c.diameter;
        d.sigma = c.sigma;
        TARVORETURN code = 0;
        auto out = analyseDots(drawDots(lens, d), &code);
        ASSERT_EQ(code, TARVO_OK);
        EXPECT_EQ(out->dotVec().size(), size_t((2 * d.halfCols + 1) * (2 * d.halfRows + 1)));
        if (c.k == 0.0) {  // the lens changes the size of the outer dots
            EXPECT_NEAR(out->dotResult().medianSize, c.diameter + 1.0, 1.0);
        }
        // No lateral colour: the planes agree.
        for (const SDotInfo& dot : out->dotVec()) {
            EXPECT_EQ(dot.channelCenter[0], dot.channelCenter[1]);
            EXPECT_EQ(dot.channelCenter[2], dot.channelCenter[1]);
        }
        const SDotDistortion f = out->dotDistortion();
        for (double t = 0.1; t <= 0.91; t += 0.1) {
            const double truth = -100.0 * c.k * t * t / (1.0 + c.k * t * t);
            const double got = f.coef0 + f.coef1 * t + f.coef2 * t * t + f.coef3 * t * t * t;
            EXPECT_NEAR(got, truth, c.k == 0.0 ? 0.1 : 0.3) << "d = " << t;
        }
    }
}

// Pictures that are no dot chart fail with a code and no dot list: a
// chessboard, a building front (rows of windows), a sudoku, a few scattered
// round blobs, round dots each well off any lattice place.
TEST(DotPatternKnownAnswers, PicturesWithoutADotLatticeFail)
{
    const Lens flat{cv::Size(1152, 864), 0.0};
    ChessChart board;
    board.square = 48.0;
    cv::Mat building(864, 1152, CV_8UC1, cv::Scalar(190));
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 14; ++c)
            cv::rectangle(building, cv::Rect(40 + 78 * c, 40 + 100 * r, 40, 60), cv::Scalar(40), cv::FILLED);
    cv::Mat sudoku(864, 1152, CV_8UC1, cv::Scalar(230));
    for (int k = 0; k <= 9; ++k) {
        cv::line(sudoku, cv::Point(246 + 66 * k, 135), cv::Point(246 + 66 * k, 729), cv::Scalar(20), k % 3 ? 2 : 5);
        cv::line(sudoku, cv::Point(246, 135 + 66 * k), cv::Point(840, 135 + 66 * k), cv::Scalar(20), k % 3 ? 2 : 5);
    }
    cv::RNG rng(11);
    for (int k = 0; k < 30; ++k)
        cv::putText(sudoku, std::to_string(rng.uniform(1, 10)), cv::Point(262 + 66 * rng.uniform(0, 9), 188 + 66 * rng.uniform(0, 9)),
                    cv::FONT_HERSHEY_SIMPLEX, 1.4, cv::Scalar(20), 3);
    cv::Mat blobs(864, 1152, CV_8UC1, cv::Scalar(220));
    for (int k = 0; k < 40; ++k)
        cv::circle(blobs, cv::Point(rng.uniform(40, 1110), rng.uniform(40, 820)), 8, cv::Scalar(30), cv::FILLED, cv::LINE_AA);
    // Round dots on no lattice: each a third of a pitch off its place.
    cv::Mat jittered(864, 1152, CV_8UC1, cv::Scalar(220));
    for (int j = -9; j <= 9; ++j)
        for (int i = -12; i <= 12; ++i)
            cv::circle(jittered, cv::Point(576 + 40 * i + rng.uniform(-13, 14), 432 + 40 * j + rng.uniform(-13, 14)), 8,
                       cv::Scalar(30), cv::FILLED, cv::LINE_AA);
    const std::pair<const char*, cv::Mat> pictures[] = {{"dots off any lattice", jittered},
        {"chessboard", drawChessboard(flat, board)}, {"building", building}, {"sudoku", sudoku}, {"scattered blobs", blobs}};
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.first);
        TARVORETURN code = 0;
        auto out = analyseDots(p.second, &code);
        EXPECT_LT(code, 0);
        ASSERT_TRUE(out);
        EXPECT_TRUE(out->dotVec().empty());
    }
}

// A crossing of the central row rubbed out (a blemish on the chart): the
// row walk must not give the crossings beyond it the ideal points of their
// neighbours.
TEST_F(DistortionKnownAnswers, GridWithAMissingCrossingOnTheCentralRow)
{
    const Lens lens{cv::Size(1152, 864), -0.06};
    GridChart g;
    g.halfCols = 13;
    g.halfRows = 9;
    cv::Mat img = drawGrid(lens, g);
    for (int i : {-4, 6}) {
        const cv::Point2d gone = lens.photoOf(lens.centre() + cv::Point2d(i * g.pitch, 0.0));
        cv::rectangle(img, cv::Rect(int(gone.x) - 11, int(gone.y) - 11, 23, 23), cv::Scalar(230), cv::FILLED);
    }
    auto out = analyse(save(img), PIC_GRID);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->reErrCode, TARVO_OK);
    EXPECT_NEAR(out->distortType, smiaTruth(lens, g.pitch, g.halfCols, g.halfRows), 0.1);
    EXPECT_NEAR(out->corrCoefs[0][0], -0.06, 0.03 * 0.06);
    // Every traced crossing is paired with the ideal point of its own place.
    const cv::Point2d c = lens.centre();
    const cv::Point2d origin(out->matchVec[0].val[2], out->matchVec[0].val[3]);
    for (const CvScalar& m : out->matchVec) {
        const cv::Point2d chart = lens.chartOf(cv::Point2d(m.val[0], m.val[1])) - c;
        const cv::Point2d ideal = (cv::Point2d(m.val[2], m.val[3]) - origin) * (1.0 / g.pitch);
        EXPECT_EQ(std::lround(chart.x / g.pitch), std::lround(ideal.x)) << m.val[0] << ", " << m.val[1];
        EXPECT_EQ(std::lround(chart.y / g.pitch), std::lround(ideal.y)) << m.val[0] << ", " << m.val[1];
    }
}

// A ROI of three by three dots still places every dot: the steps of a short
// central row and column come from a straight line through them.
TEST(DotPatternKnownAnswers, SmallRoiPlacesItsDots)
{
    const Lens lens{cv::Size(1152, 864), 0.0};
    DotChart d;
    d.shift = cv::Point2d(0.3, 0.2);
    cv::Mat img;
    cv::cvtColor(drawDots(lens, d), img, cv::COLOR_GRAY2BGR);
    DotPatternInput in(nullptr);
    in.m_image = img;
    in.setRoi(cv::Rect(576 - 60, 432 - 60, 120, 120));
    in.setMaxCode(255.0f);
    ObjectBase* raw = nullptr;
    const TARVORETURN code = CallAlg(&in, &raw);
    std::unique_ptr<DotPatternOutput> out(static_cast<DotPatternOutput*>(raw));
    ASSERT_EQ(code, TARVO_OK);
    ASSERT_EQ(out->dotVec().size(), 9u);
    for (const SDotInfo& dot : out->dotVec()) {
        EXPECT_TRUE(dot.placed);
        EXPECT_LE(std::abs(dot.idealCenter.x - dot.channelCenter[1].x), 1);
        EXPECT_LE(std::abs(dot.idealCenter.y - dot.channelCenter[1].y), 1);
    }
}

// ---------------------------------------------------------------------------
// The whole distortion road on one lens of each kind: every output field,
// the corrected pictures, the operator's ROI and the pictures that fail

namespace {

// The distortion road's own pictures: 1600 x 1200, centre crossing at
// (800, 600), whose half diagonal (the normalising radius of the
// whole-picture ROI) is 1000.
const int kW = 1600, kH = 1200, kHalfCols = 14, kHalfRows = 11;
const double kPitch = 50.0, kCx = 800.0, kCy = 600.0;

Lens roadLens(double k1) { return Lens{cv::Size(kW, kH), k1}; }

// Dark 3-pixel grid lines, pitch 50, 29 x 23 crossings with a light margin.
cv::Mat roadGrid(const Lens& lens)
{
    GridChart g;
    g.pitch = kPitch;
    g.width = 3.0;
    g.sigma = 0.5;
    g.noise = 0.0;
    g.halfCols = kHalfCols;
    g.halfRows = kHalfRows;
    return drawGrid(lens, g);
}

// Chessboard of 50-pixel squares with a corner a quarter pixel off the
// picture centre, 29 x 21 inner corners with a light margin.
cv::Mat roadChessboard(const Lens& lens)
{
    ChessChart b;
    b.square = kPitch;
    b.sigma = 0.5;
    b.noise = 0.0;
    b.halfCols = kHalfCols;
    b.halfRows = 10;
    return drawChessboard(lens, b);
}

struct DistortRun
{
    TARVORETURN callCode = -99;
    std::unique_ptr<DistortOutput> out;
};

DistortRun analyse(const QString& path, int picType, int corrMe, const QVariantList& roiList = QVariantList())
{
    DistortInput in;
    in.imgPath = path;
    in.picType = picType;
    in.corrMe = corrMe;
    in.entryType = 0;
    in.autoManualType = roiList.isEmpty() ? 0 : 1;
    in.roiList = roiList;
    ObjectBase* out = nullptr;
    DistortRun run;
    run.callCode = CallAlg(&in, &out);
    run.out.reset(static_cast<DistortOutput*>(out));
    return run;
}

QVariantList roiEntry(const QStringList& items)
{
    return QVariantList{QVariant(items)};
}

float tangentModel(float k, float r)
{
    if (k == 0.0f)
        return r;
    return k > 0.0f ? float(std::tan(10.0 * k * r) / (10.0 * k)) : float(std::atan(10.0 * k * r) / (10.0 * k));
}

class DistortionRoad : public ImageFolderTest
{
protected:
    RecordingNotifier rec;
    void SetUp() override { setNotifier(&rec); }
    void TearDown() override { setNotifier(nullptr); }
    // The corrected picture of RUN (which must have one), saved and analysed
    // again.
    DistortRun analyseCorrected(const DistortRun& run, int picType, int corrMe, const QVariantList& roiList = {})
    {
        const QString path = save(QStringLiteral("corrected.png"), cv::cvarrToMat(run.out->correctedImg));
        return analyse(path, picType, corrMe, roiList);
    }
};

} // namespace

// One lens of each kind: the TV distortion, the three coefficient sets, both
// tables and the other output fields agree with the lens and with one
// another (pincushion positive everywhere, barrel negative).
TEST_F(DistortionRoad, GridPhotographThroughAKnownLens)
{
    struct Case { const char* name; double k1; };
    for (const Case& c : {Case{"pincushion", -0.06}, Case{"barrel", 0.06}}) {
        SCOPED_TRACE(c.name);
        const Lens lens = roadLens(c.k1);
        const QString path = save(QStringLiteral("grid.png"), roadGrid(lens));
        const DistortRun run = analyse(path, PIC_GRID, CORR_THIRD_ORDER);
        EXPECT_EQ(run.callCode, TARVO_OK);
        ASSERT_TRUE(run.out);
        const DistortOutput& o = *run.out;
        ASSERT_EQ(o.reErrCode, TARVO_OK);
        EXPECT_EQ(o.imgRoute, path);
        EXPECT_EQ(o.entryType, 0);
        EXPECT_EQ(o.corMe, CORR_THIRD_ORDER);
        EXPECT_EQ(o.roiArea.width, 0);

        // SMIA TV distortion with its sign: the sides of a pincushion picture
        // are taller than its centre column.
        const double smia = smiaTruth(lens, kPitch, kHalfCols, kHalfRows);
        EXPECT_GT(std::fabs(smia), 2.0);
        EXPECT_NEAR(o.distortType, smia, 0.1);
        EXPECT_EQ(o.distortType > 0.0f, c.k1 < 0.0);

        // Coefficient sets [k1], [h1, h2], [k, s]: each model reproduces the
        // lens's radial shift ru - rd within a few thousandths.
        ASSERT_EQ(o.corrCoefs.size(), 3u);
        ASSERT_EQ(o.corrCoefs[0].size(), 1u);
        ASSERT_EQ(o.corrCoefs[1].size(), 2u);
        ASSERT_EQ(o.corrCoefs[2].size(), 2u);
        const float k1 = o.corrCoefs[0][0], h1 = o.corrCoefs[1][0], h2 = o.corrCoefs[1][1];
        const float k = o.corrCoefs[2][0], s = o.corrCoefs[2][1];
        EXPECT_NEAR(k1, c.k1, 0.05 * std::fabs(c.k1));
        for (double r : {0.3, 0.5, 0.7, 0.85}) {
            const double shift = lens.k * r * r * r;
            EXPECT_NEAR(k1 * r * r * r, shift, 0.003) << r;
            EXPECT_NEAR(h1 * r * r * r + h2 * std::pow(r, 5), shift, 0.003) << r;
            EXPECT_NEAR(tangentModel(k, float(r)) - r, shift, 0.004) << r;
        }
        EXPECT_EQ(k > 0.0f, c.k1 > 0.0);
        EXPECT_NEAR(s, tangentModel(k, 1.0f) / 1.1f, 1e-5);

        // Local distortion table: a row of zeros, then rd = 0.1 ... 1.0 with
        // ru - rd and 100 (rd - ru) / ru of each model.
        ASSERT_EQ(o.lgdRes.size(), 11u);
        EXPECT_EQ(o.lgdRes[0], std::vector<float>(7, 0.0f));
        for (int i = 1; i <= 10; ++i) {
            const std::vector<float>& row = o.lgdRes[size_t(i)];
            ASSERT_EQ(row.size(), 7u);
            const double rd = i / 10.0;
            const double ru3 = rd + k1 * rd * rd * rd;
            const double ru5 = rd + h1 * rd * rd * rd + h2 * std::pow(rd, 5);
            const double ruT = tangentModel(k, float(rd));
            EXPECT_NEAR(row[0], rd, 1e-6);
            EXPECT_NEAR(row[1], ru3 - rd, 1e-5);
            EXPECT_NEAR(row[2], ru5 - rd, 1e-5);
            EXPECT_NEAR(row[3], ruT - rd, 1e-5);
            EXPECT_NEAR(row[4], 100.0 * (rd - ru3) / ru3, 1e-3);
            EXPECT_NEAR(row[5], 100.0 * (rd - ru5) / ru5, 1e-3);
            EXPECT_NEAR(row[6], 100.0 * (rd - ruT) / ruT, 1e-3);
            // The local distortion carries the sign of the TV distortion.
            for (int col = 4; col <= 6; ++col)
                EXPECT_EQ(row[size_t(col)] > 0.0f, o.distortType > 0.0f) << i << " " << col;
        }
        // Curvature table: r = 0.02, 0.12, ..., 0.92.
        ASSERT_EQ(o.lgdRes2.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            const std::vector<float>& row = o.lgdRes2[size_t(i)];
            ASSERT_EQ(row.size(), 7u);
            const double r = 0.02 + 0.1 * i;
            EXPECT_NEAR(row[0], r, 1e-5);
            EXPECT_NEAR(row[1], 6.0 * k1 * r, 1e-5);
            EXPECT_NEAR(row[2], 6.0 * h1 * r + 20.0 * h2 * r * r * r, 1e-4);
            EXPECT_NEAR(row[4], 6.0 * k1, 1e-5);
        }

        // Radius bands: ten of each; filled bands follow the lens.
        ASSERT_EQ(o.forDetaR.size(), 10u);
        ASSERT_EQ(o.rRangek.size(), 10u);
        int filled = 0;
        for (int b = 2; b < 9; ++b) {
            const CvPoint2D32f band = o.forDetaR[size_t(b)];
            if (band.y == 0.0f)
                continue;
            ++filled;
            EXPECT_GE(band.x, 0.1 * b - 1e-6) << b;
            EXPECT_LT(band.x, 0.1 * (b + 1)) << b;
            EXPECT_NEAR(band.x, band.y + lens.k * std::pow(band.y, 3), 0.004) << b;
            EXPECT_NEAR(o.rRangek[size_t(b)], c.k1, 0.25 * std::fabs(c.k1)) << b;
        }
        EXPECT_EQ(filled, 7) << "radius bands checked";

        // Matches: the centre first, every traced crossing near the photograph
        // of the ideal point it was paired with.
        ASSERT_GT(o.matchVec.size(), size_t(0.95 * (2 * kHalfCols + 1) * (2 * kHalfRows + 1)));
        EXPECT_NEAR(o.matchVec[0].val[0], kCx, 1.0);
        EXPECT_NEAR(o.matchVec[0].val[1], kCy, 1.0);
        for (const CvScalar& m : o.matchVec) {
            const cv::Point2d chart = lens.chartOf(cv::Point2d(m.val[0], m.val[1]));
            const double i = (chart.x - kCx) / kPitch, j = (chart.y - kCy) / kPitch;
            EXPECT_LT(std::hypot(i - std::round(i), j - std::round(j)) * kPitch, 4.0);
        }
        ASSERT_NE(o.stdSeq, nullptr);
        ASSERT_GE(o.stdSeq->total, 2);
        const CvPoint first = *reinterpret_cast<CvPoint*>(cvGetSeqElem(o.stdSeq, 0));
        const CvPoint second = *reinterpret_cast<CvPoint*>(cvGetSeqElem(o.stdSeq, 1));
        EXPECT_NEAR(first.x, kCx, 1.0);
        EXPECT_NEAR(first.y, kCy, 1.0);
        EXPECT_EQ(second.x, 0);
        EXPECT_EQ(second.y, 0);
        // The grid road fills no traced-point sequence and no chessboard lists.
        ASSERT_NE(o.traSeq, nullptr);
        EXPECT_EQ(o.traSeq->total, 0);
        EXPECT_TRUE(o.stdVec.empty());
        EXPECT_TRUE(o.traVec.empty());

        // Average spacing of neighbouring traced crossings: about one pitch.
        EXPECT_NEAR(o.dtx, kPitch, 0.1 * kPitch);
        EXPECT_NEAR(o.dty, kPitch, 0.1 * kPitch);

        // Pictures: the match drawing at the picture's size, the corrected
        // picture one larger in each even dimension.
        ASSERT_NE(o.traArrwImg, nullptr);
        EXPECT_EQ(o.traArrwImg->width, kW);
        EXPECT_EQ(o.traArrwImg->height, kH);
        ASSERT_NE(o.correctedImg, nullptr);
        EXPECT_EQ(o.correctedImg->width, kW + 1);
        EXPECT_EQ(o.correctedImg->height, kH + 1);
    }
    EXPECT_TRUE(rec.messages.isEmpty());
}

// The polynomial corrections of a measured picture give a straight grid: the
// corrected picture, analysed again, shows no TV distortion. The tangent
// correction leaves a little.
TEST_F(DistortionRoad, CorrectedGridIsStraight)
{
    for (double k1 : {-0.06, 0.06}) {
        const Lens lens = roadLens(k1);
        const QString path = save(QStringLiteral("grid.png"), roadGrid(lens));
        for (int model : {CORR_THIRD_ORDER, CORR_FIFTH_ORDER}) {
            SCOPED_TRACE(testing::Message() << "k1 " << k1 << " model " << model);
            const DistortRun run = analyse(path, PIC_GRID, model);
            ASSERT_TRUE(run.out);
            ASSERT_EQ(run.out->reErrCode, TARVO_OK);
            ASSERT_GT(std::fabs(run.out->distortType), 2.0f);
            ASSERT_NE(run.out->correctedImg, nullptr);
            const DistortRun again = analyseCorrected(run, PIC_GRID, model);
            ASSERT_TRUE(again.out);
            ASSERT_EQ(again.out->reErrCode, TARVO_OK);
            EXPECT_EQ(again.out->distortType, 0.0f);
            ASSERT_EQ(again.out->corrCoefs.size(), 3u);
            EXPECT_EQ(again.out->corrCoefs[0], std::vector<float>{0.0f});
        }
        // The tangent correction divides the radius by its scale s after
        // inverting the model, which keeps part of a strong distortion; it
        // still takes away most of it, with the right sign.
        const DistortRun run = analyse(path, PIC_GRID, CORR_TANGENT);
        ASSERT_TRUE(run.out);
        ASSERT_EQ(run.out->reErrCode, TARVO_OK);
        ASSERT_NE(run.out->correctedImg, nullptr);
        const DistortRun again = analyseCorrected(run, PIC_GRID, CORR_TANGENT);
        ASSERT_TRUE(again.out);
        ASSERT_EQ(again.out->reErrCode, TARVO_OK);
        EXPECT_LT(std::fabs(again.out->distortType), 0.35f * std::fabs(run.out->distortType)) << k1;
        EXPECT_GE(again.out->distortType * run.out->distortType, 0.0f) << k1;
    }
}

// The same check on chessboards: the measured TV distortion has the sign of
// the lens, and the corrected board, analysed again, is straight.
TEST_F(DistortionRoad, CorrectedChessboardIsStraight)
{
    for (double k1 : {-0.06, 0.06}) {
        SCOPED_TRACE(testing::Message() << "k1 " << k1);
        const QString path = save(QStringLiteral("chess.png"), roadChessboard(roadLens(k1)));
        const DistortRun run = analyse(path, PIC_CHESSBOARD, CORR_THIRD_ORDER);
        ASSERT_TRUE(run.out);
        ASSERT_EQ(run.out->reErrCode, TARVO_OK);
        EXPECT_GT(std::fabs(run.out->distortType), 2.0f);
        EXPECT_EQ(run.out->distortType > 0.0f, k1 < 0.0);
        ASSERT_EQ(run.out->corrCoefs.size(), 3u);
        EXPECT_NEAR(run.out->corrCoefs[0][0], k1, 0.1 * std::fabs(k1));
        ASSERT_NE(run.out->correctedImg, nullptr);
        const DistortRun again = analyseCorrected(run, PIC_CHESSBOARD, CORR_THIRD_ORDER);
        ASSERT_TRUE(again.out);
        ASSERT_EQ(again.out->reErrCode, TARVO_OK);
        EXPECT_EQ(again.out->distortType, 0.0f);
    }
}

// Pictures without a usable grid or chessboard, broken files and bad ROIs end
// with a negative code in the record, never with a crash, a success or a TV
// distortion figure.
TEST_F(DistortionRoad, UnusablePicturesFailWithACode)
{
    const cv::Mat good = roadGrid(roadLens(0.0));
    // A wide dark band over the central columns: the pitch scan finds no run
    // change and leaves the pitch and the crossing window at 0.
    cv::Mat banded = good.clone();
    cv::rectangle(banded, cv::Rect(int(kCx) - 20, 0, 40, kH), cv::Scalar::all(20), cv::FILLED);

    QFile empty(dir.filePath(QStringLiteral("empty.png")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile junk(dir.filePath(QStringLiteral("junk.png")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray("\x89PNG\r\n\x1a\n this is no picture"));
    junk.close();

    const QString goodPath = save(QStringLiteral("good.png"), good);
    const QString chessPath = save(QStringLiteral("chess.png"), roadChessboard(roadLens(0.0)));
    // code: the expected status, or 0 for any failure.
    struct Case { const char* name; QString path; int picType; QVariantList roi; int code = 0; };
    const int offPicture = TARVO_ERROR_ROI_OUT_OF_IMAGE;
    const std::vector<Case> cases = {
        {"missing file", dir.filePath(QStringLiteral("nothing.png")), PIC_GRID, {}},
        {"empty file", empty.fileName(), PIC_GRID, {}},
        {"broken file", junk.fileName(), PIC_GRID, {}},
        {"one pixel", save(QStringLiteral("one.png"), cv::Mat(1, 1, CV_8UC3, cv::Scalar::all(90))), PIC_GRID, {}},
        {"two by three", save(QStringLiteral("two.png"), cv::Mat(3, 2, CV_8UC3, cv::Scalar::all(90))), PIC_CHESSBOARD, {}},
        {"all white", save(QStringLiteral("white.png"), cv::Mat(300, 400, CV_8UC3, cv::Scalar::all(255))), PIC_GRID, {}},
        {"all white, chessboard", save(QStringLiteral("white.png"), cv::Mat(300, 400, CV_8UC3, cv::Scalar::all(255))),
         PIC_CHESSBOARD, {}},
        {"all black", save(QStringLiteral("black.png"), cv::Mat(300, 400, CV_8UC3, cv::Scalar::all(0))), PIC_GRID, {}},
        {"zero pitch", save(QStringLiteral("banded.png"), banded), PIC_GRID, {}},
        {"unknown chart type", goodPath, 7, {}},
        {"ROI off the picture", goodPath, PIC_GRID, roiEntry({"1500", "1100", "400", "400"}), offPicture},
        {"ROI left of the picture", goodPath, PIC_GRID, roiEntry({"-10", "0", "400", "400"}), offPicture},
        {"ROI of zero width", goodPath, PIC_GRID, roiEntry({"100", "100", "0", "400"}), offPicture},
        {"ROI of words", goodPath, PIC_GRID, roiEntry({"a", "b", "c", "d"}), offPicture},
        {"ROI entry too short", goodPath, PIC_GRID, roiEntry({"0", "0", "400"})},
        // Sides whose end lies beyond the int range.
        {"ROI far right", goodPath, PIC_GRID, roiEntry({"2147483647", "0", "400", "400"}), offPicture},
        {"ROI as wide as the integers", goodPath, PIC_CHESSBOARD, roiEntry({"100", "0", "2147483647", "400"}), offPicture},
        // ROIs that leave the middle of the chart out: no centre crossing or
        // corner, and for the chessboard no finite crossing-mask figure.
        {"grid ROI at the left edge", goodPath, PIC_GRID, roiEntry({"0", "0", "300", "1200"})},
        {"chessboard ROI at the left edge", chessPath, PIC_CHESSBOARD, roiEntry({"0", "0", "300", "1200"})},
        {"chessboard ROI along the top", chessPath, PIC_CHESSBOARD, roiEntry({"0", "0", "1600", "250"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DistortRun run = analyse(c.path, c.picType, CORR_THIRD_ORDER, c.roi);
        EXPECT_EQ(run.callCode, TARVO_OK);
        ASSERT_TRUE(run.out);
        EXPECT_LT(run.out->reErrCode, 0);
        if (c.code != 0) {
            EXPECT_EQ(run.out->reErrCode, c.code);
        }
        EXPECT_EQ(run.out->correctedImg, nullptr);
        EXPECT_EQ(run.out->traArrwImg, nullptr);
        EXPECT_TRUE(run.out->lgdRes.empty());
        // A failed run reports no TV distortion.
        EXPECT_EQ(run.out->distortType, 0.0f);
    }
}

// A ROI given by the operator: the radii are normalised by the distance from
// the centre crossing to the farthest ROI corner, so the coefficient of the
// same lens scales with the square of that distance; the TV distortion does
// not depend on it, and the record carries the ROI.
TEST_F(DistortionRoad, RoiSetsTheNormalisingRadius)
{
    const double k1 = 0.06;
    const Lens lens = roadLens(k1);
    const QString path = save(QStringLiteral("grid.png"), roadGrid(lens));
    const DistortRun run = analyse(path, PIC_GRID, CORR_THIRD_ORDER, roiEntry({"60", "40", "1480", "1120"}));
    ASSERT_TRUE(run.out);
    ASSERT_EQ(run.out->reErrCode, TARVO_OK);
    EXPECT_EQ(run.out->roiArea.x, 60);
    EXPECT_EQ(run.out->roiArea.y, 40);
    EXPECT_EQ(run.out->roiArea.width, 1480);
    EXPECT_EQ(run.out->roiArea.height, 1120);
    const double roiRadius = std::hypot(740.0, 560.0);
    const double scaled = k1 * (roiRadius / lens.halfDiagonal()) * (roiRadius / lens.halfDiagonal());
    ASSERT_EQ(run.out->corrCoefs.size(), 3u);
    EXPECT_NEAR(run.out->corrCoefs[0][0], scaled, 0.05 * scaled);
    EXPECT_NEAR(run.out->distortType, smiaTruth(lens, kPitch, kHalfCols, kHalfRows), 0.1);
    ASSERT_EQ(run.out->forDetaR.size(), 10u);

    // The correction normalises by the same radius here (the ROI lies
    // symmetric about the centre): the corrected grid is straight.
    ASSERT_NE(run.out->correctedImg, nullptr);
    const DistortRun again = analyseCorrected(run, PIC_GRID, CORR_THIRD_ORDER, roiEntry({"60", "40", "1480", "1120"}));
    ASSERT_TRUE(again.out);
    ASSERT_EQ(again.out->reErrCode, TARVO_OK);
    EXPECT_EQ(again.out->distortType, 0.0f);
}

// ---------------------------------------------------------------------------
// Charts held at a tilt in front of a room: the keystone of the tilt is not
// the lens's distortion

namespace {

// Chessboard ChessChart B through LENS tilted by YAW and PITCH degrees, seen
// from the picture's diagonal, with a room drawn round it.
cv::Mat tiltedBoard(const Lens& lens, const ChessChart& b, unsigned seed)
{
    cv::Mat img = drawChessboard(lens, b);
    const cv::Point2d c = lens.centre() + b.shift;
    const double rx = (b.halfCols + 1.5) * b.square, ry = (b.halfRows + 1.5) * b.square;
    std::vector<cv::Point> outline;
    for (const cv::Point2d& d : {cv::Point2d(-rx, -ry), cv::Point2d(rx, -ry), cv::Point2d(rx, ry), cv::Point2d(-rx, ry)}) {
        const cv::Point2d p = lens.photoOf(c + d);
        outline.emplace_back(int(p.x), int(p.y));
    }
    drawClutter(img, cv::boundingRect(outline) & cv::Rect(0, 0, img.cols, img.rows), seed, false);
    return img;
}

cv::Mat tiltedGrid(const Lens& lens, const GridChart& g, unsigned seed)
{
    cv::Mat img = drawGrid(lens, g);
    const cv::Point2d c = lens.centre() + g.shift;
    const double rx = (g.halfCols + 1.0) * g.pitch, ry = (g.halfRows + 1.0) * g.pitch;
    std::vector<cv::Point> outline;
    for (const cv::Point2d& d : {cv::Point2d(-rx, -ry), cv::Point2d(rx, -ry), cv::Point2d(rx, ry), cv::Point2d(-rx, ry)}) {
        const cv::Point2d p = lens.photoOf(c + d);
        outline.emplace_back(int(p.x), int(p.y));
    }
    drawClutter(img, cv::boundingRect(outline) & cv::Rect(0, 0, img.cols, img.rows), seed, false);
    return img;
}

// Rows of the local-distortion table beyond the measured radius are not
// computed (NaN); the others carry the sign of the lens (barrel negative).
void expectTableWithinMeasuredRadius(const DistortOutput& out, double k)
{
    double reach = 0.0;
    for (const CvPoint2D32f& band : out.forDetaR)
        reach = std::max(reach, double(band.y));
    ASSERT_EQ(out.lgdRes.size(), 11u);
    int computed = 0;
    for (size_t i = 1; i < out.lgdRes.size(); ++i) {
        const std::vector<float>& row = out.lgdRes[i];
        ASSERT_EQ(row.size(), 7u);
        if (!std::isfinite(row[4])) {
            // Not computed: only well beyond the outermost radius band.
            EXPECT_GT(row[0], reach) << i;
            for (int col = 1; col <= 6; ++col)
                EXPECT_TRUE(std::isnan(row[size_t(col)])) << i << " " << col;
            continue;
        }
        ++computed;
        for (int col = 4; col <= 6; ++col) {
            EXPECT_EQ(row[size_t(col)] < 0.0f, k > 0.0) << i << " " << col;
            // No model runs away: within twice the lens's own figure.
            const double rd = row[0], ru = rd * (1.0 + k * rd * rd);
            EXPECT_LT(std::fabs(row[size_t(col)]), 2.0 * std::fabs(100.0 * (rd - ru) / ru) + 0.2) << i << " " << col;
        }
    }
    EXPECT_GE(computed, 3);
}

} // namespace

// A chessboard and a grid held at 20 to 40 degrees through a barrel or a
// pincushion lens, with a room behind: the TV distortion the lens gives the
// chart square to the camera within 0.3 pp and with its sign, k1 within 15 %
// (the same radial normalisation: the half diagonal); the local-distortion
// table only where corners were measured.
TEST_F(DistortionKnownAnswers, TiltedChartsGiveTheLensDistortion)
{
    struct Case { int picType; double yaw, pitch, k; };
    const Case cases[] = {
        {PIC_CHESSBOARD, 20.0, 0.0, 0.08}, {PIC_CHESSBOARD, 30.0, 10.0, 0.08}, {PIC_CHESSBOARD, -40.0, 0.0, 0.06},
        {PIC_CHESSBOARD, 10.0, 30.0, -0.06},
        {PIC_GRID, 20.0, 0.0, 0.08},       {PIC_GRID, 30.0, 10.0, 0.08},       {PIC_GRID, -40.0, 0.0, 0.06},
        {PIC_GRID, 10.0, 30.0, -0.06},
    };
    const cv::Size size(1152, 864);
    const double focal = std::hypot(1152.0, 864.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.picType == PIC_GRID ? "grid" : "chessboard") << ", yaw " << c.yaw
                                        << ", pitch " << c.pitch << ", k " << c.k);
        const Lens lens = tilted(Lens{size, c.k}, c.yaw, c.pitch, focal);
        double truth = 0.0;
        cv::Mat img;
        if (c.picType == PIC_CHESSBOARD) {
            ChessChart b = smallBoard(1.0);
            b.halfCols = 8;
            b.halfRows = 6;
            truth = smiaSquareOnTruth(lens, b.square, b.halfCols, b.halfRows, b.shift);
            img = tiltedBoard(lens, b, 7);
        } else {
            GridChart g;
            g.halfCols = 11;
            g.halfRows = 8;
            truth = smiaSquareOnTruth(lens, g.pitch, g.halfCols, g.halfRows, g.shift);
            img = tiltedGrid(lens, g, 7);
        }
        const double keystoned = c.picType == PIC_CHESSBOARD ? smiaTruth(lens, 48.0, 8, 6, cv::Point2d(0.25, 0.25))
                                                             : smiaTruth(lens, 36.0, 11, 8);
        auto out = analyse(save(img), c.picType);
        ASSERT_TRUE(out);
        ASSERT_EQ(out->reErrCode, TARVO_OK);
        ASSERT_EQ(out->corrCoefs.size(), 3u);
        std::printf("[tilted] %s yaw %5.1f pitch %5.1f k %+.3f: TV %+.3f (truth %+.3f, keystoned %+.3f), k1 %+.4f "
                    "(%+.1f %%)\n",
                    c.picType == PIC_GRID ? "grid      " : "chessboard", c.yaw, c.pitch, c.k, out->distortType, truth,
                    keystoned, out->corrCoefs[0][0], 100.0 * (out->corrCoefs[0][0] - c.k) / c.k);
        EXPECT_EQ(out->distortType < 0.0f, truth < 0.0);
        EXPECT_NEAR(out->distortType, truth, 0.3);
        EXPECT_NEAR(out->corrCoefs[0][0], c.k, 0.15 * std::fabs(c.k));
        expectTableWithinMeasuredRadius(*out, c.k);

        // The corrected picture, analysed again, is straight: still tilted,
        // but with no lens distortion left.
        ASSERT_NE(out->correctedImg, nullptr);
        auto again = analyse(save(cv::cvarrToMat(out->correctedImg)), c.picType);
        ASSERT_TRUE(again);
        ASSERT_EQ(again->reErrCode, TARVO_OK);
        EXPECT_LT(std::fabs(again->distortType), 0.3f);
    }
}

// The same board with the operator's ROI round it: the radii are normalised
// by the farthest ROI corner from the lens centre, so k1 is the lens's scaled
// by the square of that distance over the half diagonal.
TEST_F(DistortionKnownAnswers, TiltedBoardInsideARoi)
{
    const double k = 0.08;
    const Lens lens = tilted(Lens{cv::Size(1152, 864), k}, 30.0, 10.0, std::hypot(1152.0, 864.0));
    ChessChart b = smallBoard(1.0);
    b.halfCols = 8;
    b.halfRows = 6;
    const QString path = save(tiltedBoard(lens, b, 7));
    const cv::Rect roi(96, 40, 960, 784);
    DistortInput in;
    in.imgPath = path;
    in.picType = PIC_CHESSBOARD;
    in.corrMe = CORR_THIRD_ORDER;
    in.autoManualType = 1;
    in.roiList = QVariantList{QVariant(QStringList{QString::number(roi.x), QString::number(roi.y),
                                                   QString::number(roi.width), QString::number(roi.height)})};
    ObjectBase* raw = nullptr;
    CallAlg(&in, &raw);
    std::unique_ptr<DistortOutput> out(static_cast<DistortOutput*>(raw));
    ASSERT_TRUE(out);
    ASSERT_EQ(out->reErrCode, TARVO_OK);
    const double R = std::hypot(576.0 - 96.0, 432.0 - 40.0);
    const double scaled = k * (R / lens.halfDiagonal()) * (R / lens.halfDiagonal());
    EXPECT_NEAR(out->corrCoefs[0][0], scaled, 0.15 * scaled);
    EXPECT_NEAR(out->distortType, smiaSquareOnTruth(lens, b.square, b.halfCols, b.halfRows, b.shift), 0.3);
}

// A grid at 1 MP through a cubic lens (c3 = 0.06), the grid placed on the
// picture centre or off it by a part of a pitch: c3 within 3 % as at 12 MP,
// the TV distortion within 0.1 pp.
TEST_F(DistortionKnownAnswers, CubicLensAtOneMegapixel)
{
    struct Case { int w, h; double pitch, width, sigma, noise; cv::Point2d shift; int hc, hr; };
    const Case cases[] = {
        {1152, 864, 36.0, 2.0, 1.0, 2.0, {0.0, 0.0}, 13, 9},   {1152, 864, 36.0, 2.0, 1.0, 2.0, {9.0, 7.0}, 13, 9},
        {1152, 864, 36.0, 2.0, 1.0, 2.0, {-16.0, 12.0}, 13, 9}, {1152, 864, 36.0, 2.0, 0.8, 0.0, {0.0, 0.0}, 13, 9},
        {1280, 800, 40.0, 2.0, 1.0, 2.0, {0.0, 0.0}, 13, 8},   {1024, 1024, 32.0, 2.0, 1.0, 2.0, {5.0, -3.0}, 13, 13},
        {4000, 3000, 120.0, 5.0, 1.2, 2.0, {0.0, 0.0}, 13, 9}, {4000, 3000, 120.0, 5.0, 1.2, 2.0, {30.0, 25.0}, 13, 9},
    };
    const double k = 0.06;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << ", shift " << c.shift);
        const Lens lens{cv::Size(c.w, c.h), k};
        GridChart g;
        g.pitch = c.pitch;
        g.width = c.width;
        g.sigma = c.sigma;
        g.noise = c.noise;
        g.shift = c.shift;
        g.halfCols = c.hc;
        g.halfRows = c.hr;
        const double truth = smiaTruth(lens, g.pitch, g.halfCols, g.halfRows, g.shift);
        auto out = analyse(save(drawGrid(lens, g)), PIC_GRID);
        ASSERT_TRUE(out);
        ASSERT_EQ(out->reErrCode, TARVO_OK);
        ASSERT_EQ(out->corrCoefs.size(), 3u);
        std::printf("[cubic] %d x %d shift (%g, %g): TV %+.3f (truth %+.3f), c3 %.5f (%+.2f %%)\n", c.w, c.h,
                    c.shift.x, c.shift.y, out->distortType, truth, out->corrCoefs[0][0],
                    100.0 * (out->corrCoefs[0][0] - k) / k);
        EXPECT_NEAR(out->distortType, truth, 0.1);
        EXPECT_NEAR(out->corrCoefs[0][0], k, 0.03 * k);
    }
}

// A small board at a tilt (five by five corners over a tenth of the picture):
// its few rows bend too little to tell the lens from the tilt, and the run
// fails with the code that says the chart is not square to the camera, with
// no figure. The same board square to the camera is measured as before.
TEST_F(DistortionKnownAnswers, TiltThatCannotBeToldFromTheLensFails)
{
    ChessChart b = smallBoard(1.0);
    b.halfCols = 2;
    b.halfRows = 2;
    const Lens flat{cv::Size(1152, 864), 0.06};
    auto square = analyse(save(tiltedBoard(flat, b, 7)), PIC_CHESSBOARD);
    ASSERT_TRUE(square);
    EXPECT_EQ(square->reErrCode, TARVO_OK);

    auto out = analyse(save(tiltedBoard(tilted(flat, 35.0, 0.0, std::hypot(1152.0, 864.0)), b, 7)), PIC_CHESSBOARD);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->reErrCode, TARVO_ERROR_CHART_TILTED);
    EXPECT_EQ(out->distortType, 0.0f);
    EXPECT_EQ(out->correctedImg, nullptr);
    EXPECT_TRUE(out->lgdRes.empty());
}
