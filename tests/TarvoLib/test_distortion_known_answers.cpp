// Known-answer tables of the distortion runs: grid and chessboard charts
// drawn through a known radial lens at 1 MP and 12 MP, blurred and noisy, run
// from the picture file through CallAlg; the SMIA TV distortion of the
// chart's frame is the truth.
#include "CallAlg.h"
#include "DistortInput.h"
#include "DistortOutput.h"
#include "DotPatternInput.h"
#include "DotPatternOutput.h"
#include "LensCharts.h"
#include "RecordingNotifier.h"
#include "TestSupport.h"
#include "distortion/DistortState.h"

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
