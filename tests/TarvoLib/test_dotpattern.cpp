// Dot-pattern analysis: dot location and size check, grid sorting, dot
// centres per colour plane, lateral colour and the distortion fit, on
// synthetic dot charts with a known radial distortion and a known radial
// shift of the red and blue planes.
#include "CallAlg.h"
#include "DotPatternInput.h"
#include "DotPatternOutput.h"
#include "dotpattern/DotPatternAlg.h"
#include "ChessboardPhoto.h"
#include "picture_noise.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <map>
#include <stdexcept>
#include <memory>
#include <vector>

namespace {

// Anti-aliased dark discs on a light ground, per plane (4 x 4 samples a pixel).
void drawDisc(cv::Mat& plane, double cx, double cy, double radius, uchar ground, uchar dark)
{
    const int x0 = std::max(0, int(std::floor(cx - radius - 2)));
    const int x1 = std::min(plane.cols - 1, int(std::ceil(cx + radius + 2)));
    const int y0 = std::max(0, int(std::floor(cy - radius - 2)));
    const int y1 = std::min(plane.rows - 1, int(std::ceil(cy + radius + 2)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const double px = x + (sx + 0.5) / 4.0 - 0.5;
                    const double py = y + (sy + 0.5) / 4.0 - 0.5;
                    if ((px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius)
                        ++inside;
                }
            }
            const double cover = inside / 16.0;
            const double base = plane.at<uchar>(y, x);
            const double v = base * (1.0 - cover) + dark * cover * (base / ground);
            plane.at<uchar>(y, x) = cv::saturate_cast<uchar>(v);
        }
    }
}

struct TrueDot
{
    int gi, gj;             // grid index, relative to the grid point nearest the centre
    cv::Point2d ideal;      // undistorted position
    cv::Point2d green;      // distorted position of the green disc
};

// A 1600 x 1200 chart: pitch 40, grid offset from the image centre, barrel
// distortion r_d = r_u (1 + k (r_u / R)^2) about the image centre, the red
// disc moved outward by redShift and the blue disc by blueShift (pixels,
// along the radius), a gentle lighting slope across the chart and noise.
struct DotChart
{
    cv::Mat image;
    std::vector<TrueDot> dots;
    cv::Point2d centre;
    double R = 0.0;
};

DotChart makeChart(double k, double redShift, double blueShift, int lastColumn = 19)
{
    const int W = 1600, H = 1200;
    const double pitch = 40.0, radius = 8.0;
    const cv::Point2d off(13.0, 9.0);
    DotChart chart;
    chart.centre = cv::Point2d(W / 2, H / 2);
    chart.R = std::hypot(W / 2, H / 2);
    std::vector<cv::Mat> planes(3);
    for (int c = 0; c < 3; ++c) {
        planes[c].create(H, W, CV_8U);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                planes[c].at<uchar>(y, x) = cv::saturate_cast<uchar>(200.0 + 30.0 * (x - W / 2) / W + 15.0 * (y - H / 2) / H);
    }
    // Whole rows and columns only: the grid walk places the columns that the
    // origin's row reaches and, in each, the rows that the origin's column reaches.
    for (int gj = -14; gj <= 14; ++gj) {
        for (int gi = -19; gi <= lastColumn; ++gi) {
            const cv::Point2d u = chart.centre + off + cv::Point2d(gi * pitch, gj * pitch);
            const cv::Point2d du = u - chart.centre;
            const double ru = std::hypot(du.x, du.y);
            const double scale = 1.0 + k * (ru / chart.R) * (ru / chart.R);
            const cv::Point2d g = chart.centre + du * scale;
            if (g.x < 30 || g.y < 30 || g.x > W - 30 || g.y > H - 30)
                throw std::logic_error("dot chart: a disc too close to the border");
            const double rd = ru * scale;
            const cv::Point2d dir = rd > 0 ? (g - chart.centre) * (1.0 / rd) : cv::Point2d(0, 0);
            const cv::Point2d red = g + dir * redShift;
            const cv::Point2d blue = g + dir * blueShift;
            drawDisc(planes[0], blue.x, blue.y, radius, 200, 25);   // B
            drawDisc(planes[1], g.x, g.y, radius, 200, 25);         // G
            drawDisc(planes[2], red.x, red.y, radius, 200, 25);     // R
            chart.dots.push_back({gi, gj, u, g});
        }
    }
    cv::merge(planes, chart.image);
    // Sensor noise of sigma 2 (fixed seed).
    tarvotest::addNoise(chart.image, 2.0, 20261217);
    return chart;
}

std::unique_ptr<DotPatternInput> makeInput(const cv::Mat& img, const cv::Rect& roi, float maxCode = 255.0f)
{
    std::unique_ptr<DotPatternInput> in(new DotPatternInput(nullptr));
    in->m_image = img;
    in->setRoi(roi);
    in->setMaxCode(maxCode);
    return in;
}

// Least-squares cubic of 100 (d - u) / u against d, both normalised by R.
cv::Vec4d fitPercent(const std::vector<double>& d, const std::vector<double>& u)
{
    cv::Mat A((int)d.size(), 4, CV_64F), b((int)d.size(), 1, CV_64F);
    for (size_t i = 0; i < d.size(); ++i) {
        A.at<double>((int)i, 0) = 1.0;
        A.at<double>((int)i, 1) = d[i];
        A.at<double>((int)i, 2) = d[i] * d[i];
        A.at<double>((int)i, 3) = d[i] * d[i] * d[i];
        b.at<double>((int)i) = 100.0 * (d[i] - u[i]) / u[i];
    }
    cv::Mat c;
    cv::solve(A, b, c, cv::DECOMP_SVD);
    return cv::Vec4d(c.at<double>(0), c.at<double>(1), c.at<double>(2), c.at<double>(3));
}

double curve(const cv::Vec4d& c, double t)
{
    return c[0] + c[1] * t + c[2] * t * t + c[3] * t * t * t;
}

// The coefficients of a fitted distortion curve, lowest power first.
cv::Vec4d coefficients(const SDotDistortion& c)
{
    return cv::Vec4d(c.coef0, c.coef1, c.coef2, c.coef3);
}

} // namespace

// The whole run through CallAlg on a distorted chart with lateral colour.
TEST(DotPatternRun, FindsPlacesAndMeasuresEveryDot)
{
    const double k = -0.08, redShift = 1.5, blueShift = -1.0;
    const DotChart chart = makeChart(k, redShift, blueShift);
    auto in = makeInput(chart.image, cv::Rect(0, 0, chart.image.cols, chart.image.rows));

    ObjectBase* outBase = nullptr;
    ASSERT_EQ(CallAlg(in.get(), &outBase), TARVO_OK);
    std::unique_ptr<DotPatternOutput> out(static_cast<DotPatternOutput*>(outBase));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->m_method, METHOD_DOTPATTERN);

    const std::vector<SDotInfo> found = out->dotVec();
    ASSERT_EQ(found.size(), chart.dots.size());

    const SDotResultInfo sizes = out->dotResult();
    EXPECT_NEAR(sizes.medianSize, 17.0f, 1.5f);
    EXPECT_FLOAT_EQ(sizes.tolerance, 0.2f * sizes.medianSize);
    EXPECT_LE(sizes.minSize, sizes.meanSize);
    EXPECT_LE(sizes.meanSize, sizes.maxSize);

    // Match every found dot to its disc by the green centre.
    std::vector<const TrueDot*> truth(found.size(), nullptr);
    std::map<const TrueDot*, int> used;
    const TrueDot* originTruth = nullptr;
    const SDotInfo* originDot = nullptr;
    for (size_t i = 0; i < found.size(); ++i) {
        const SDotInfo& dot = found[i];
        EXPECT_EQ(dot.index, int(i));
        EXPECT_FALSE(dot.placeholder);
        for (const TrueDot& t : chart.dots) {
            if (std::hypot(dot.channelCenter[1].x - t.green.x, dot.channelCenter[1].y - t.green.y) <= 1.0)
                truth[i] = &t;
        }
        ASSERT_TRUE(truth[i]) << "dot " << i << " at " << dot.channelCenter[1];
        EXPECT_EQ(++used[truth[i]], 1);
        EXPECT_TRUE(dot.placed) << "dot " << i;
        // The origin keeps its measured (green) centre as its ideal place.
        if (dot.idealCenter == dot.channelCenter[1] && truth[i]->gi == 0 && truth[i]->gj == 0) {
            originTruth = truth[i];
            originDot = &dot;
        }
        for (SDotInfo* n : dot.neighbors)
            EXPECT_EQ(n, nullptr);
    }
    ASSERT_TRUE(originDot) << "the grid point nearest the centre is the origin";

    // Ideal positions: whole pitches from the origin dot, one per grid index,
    // and close to the undistorted positions the chart was drawn from.
    const double pitch = 40.0;
    for (size_t i = 0; i < found.size(); ++i) {
        const cv::Point d = found[i].idealCenter - originDot->idealCenter;
        EXPECT_EQ(std::lround(d.x / pitch), truth[i]->gi - originTruth->gi) << i;
        EXPECT_EQ(std::lround(d.y / pitch), truth[i]->gj - originTruth->gj) << i;
        EXPECT_LE(std::hypot(found[i].idealCenter.x - truth[i]->ideal.x, found[i].idealCenter.y - truth[i]->ideal.y), 1.5)
            << i;
    }

    // Lateral colour: red minus green and blue minus green, averaged.
    double rg = 0.0, bg = 0.0, rb = 0.0;
    int n = 0;
    for (const SDotInfo& dot : found) {
        if (dot.greenRadius < 100.0f)
            continue;
        rg += dot.rgShift;
        bg += dot.bgShift;
        rb += dot.rbShift;
        // Whole-pixel centres: one dot's shift is off by up to about 1.4.
        EXPECT_NEAR(dot.rgShift, redShift, 1.5);
        EXPECT_NEAR(dot.bgShift, blueShift, 1.5);
        EXPECT_FLOAT_EQ(dot.rbShift, dot.channelRadius[0] - dot.channelRadius[2]);
        EXPECT_FLOAT_EQ(dot.greenRadius, dot.channelRadius[1]);
        ++n;
    }
    ASSERT_GT(n, 500);
    EXPECT_NEAR(rg / n, redShift, 0.2);
    EXPECT_NEAR(bg / n, blueShift, 0.2);
    EXPECT_NEAR(rb / n, redShift - blueShift, 0.2);

    // Distortion: the fitted curve against the same fit on the true positions.
    std::vector<double> d, u;
    for (const TrueDot& t : chart.dots) {
        const double ru = std::hypot(t.ideal.x - chart.centre.x, t.ideal.y - chart.centre.y);
        const double rd = std::hypot(t.green.x - chart.centre.x, t.green.y - chart.centre.y);
        d.push_back(rd / chart.R);
        u.push_back(ru / chart.R);
    }
    const cv::Vec4d ref = fitPercent(d, u);
    const cv::Vec4d fit = coefficients(out->dotDistortion());
    for (double t = 0.2; t <= 0.91; t += 0.1) {
        EXPECT_NEAR(curve(fit, t), curve(ref, t), 0.2) << "t = " << t;
        // Barrel: the dots lie inside their ideal places, by about 8 t^2 per cent.
        EXPECT_LT(curve(fit, t), 0.0);
    }
    // At d = 0.8 the ideal radius u solves d = u (1 + k u^2).
    double uAt = 0.8;
    for (int i = 0; i < 50; ++i)
        uAt = 0.8 / (1.0 + k * uAt * uAt);
    EXPECT_NEAR(curve(fit, 0.8), 100.0 * (0.8 - uAt) / uAt, 0.2);
}

// Failures: unusable images, ROIs and codes give a negative code, never a
// crash, and no dot list.
TEST(DotPatternRun, BadInputGivesCodes)
{
    const DotChart chart = makeChart(0.0, 0.0, 0.0, 18);
    const cv::Mat img = chart.image;
    cv::Mat grey, two;
    cv::cvtColor(img, grey, cv::COLOR_BGR2GRAY);
    cv::Mat pair[] = {grey, grey};
    cv::merge(pair, 2, two);
    cv::Mat img16;
    img.convertTo(img16, CV_16UC3, 256.0);
    const cv::Mat blank(img.size(), CV_8UC3, cv::Scalar(200, 200, 200));

    struct Case
    {
        const char* name;
        cv::Mat image;
        cv::Rect roi;
        float maxCode;
        int code;
    } cases[] = {
        {"one channel", grey, cv::Rect(0, 0, 100, 100), 255.0f, TARVO_ERROR_INVALID_PARAM},
        {"two channels", two, cv::Rect(0, 0, 100, 100), 255.0f, TARVO_ERROR_INVALID_PARAM},
        {"16-bit planes", img16, cv::Rect(0, 0, 100, 100), 255.0f, TARVO_ERROR_INVALID_PARAM},
        {"empty image", cv::Mat(), cv::Rect(0, 0, 1, 1), 255.0f, TARVO_ERROR_INVALID_PARAM},
        {"roi one pixel too wide", img, cv::Rect(1000, 0, 601, 1200), 255.0f, TARVO_ERROR_INVALID_PARAM},
        {"roi one pixel too high", img, cv::Rect(0, 100, 1600, 1101), 255.0f, TARVO_ERROR_INVALID_PARAM},
        {"roi left of the image", img, cv::Rect(-1, 0, 100, 100), 255.0f, TARVO_ERROR_INVALID_PARAM},
        {"roi outside the image", img, cv::Rect(2000, 2000, 10, 10), 255.0f, TARVO_ERROR_INVALID_PARAM},
        {"empty roi", img, cv::Rect(0, 0, 0, 100), 255.0f, TARVO_ERROR_INVALID_PARAM},
        {"no code for the dots", img, cv::Rect(0, 0, 1600, 1200), 0.0f, TARVO_ERROR_INVALID_PARAM},
        {"code above 8 bits", img, cv::Rect(0, 0, 1600, 1200), 300.0f, TARVO_ERROR_INVALID_PARAM},
        {"no dots at all", blank, cv::Rect(0, 0, 1600, 1200), 255.0f, TARVO_ERROR_NO_DOTS},
        // A single column of dots: the origin has no left neighbour.
        {"no left neighbour", img, cv::Rect(780, 0, 60, 1200), 255.0f, TARVO_ERROR_DOT_GRID},
    };
    for (const Case& c : cases) {
        auto in = makeInput(c.image, c.roi, c.maxCode);
        ObjectBase* outBase = nullptr;
        EXPECT_EQ(CallAlg(in.get(), &outBase), c.code) << c.name;
        std::unique_ptr<DotPatternOutput> out(static_cast<DotPatternOutput*>(outBase));
        ASSERT_TRUE(out) << c.name;
        EXPECT_TRUE(out->dotVec().empty()) << c.name;
        // The size statistics are written as soon as the size check ends,
        // also when a later step fails.
        if (c.code == TARVO_ERROR_DOT_GRID && c.roi.width == 60)
            EXPECT_NEAR(out->dotResult().medianSize, 17.0f, 1.5f) << c.name;
        else
            EXPECT_EQ(out->dotResult().medianSize, 0.0f) << c.name;
    }
}

// A ROI whose right and bottom edges are those of the image is accepted; a
// four-plane image is analysed.
TEST(DotPatternRun, RoiAtImageEdgeAndFourPlanes)
{
    const DotChart chart = makeChart(0.0, 0.0, 0.0, 18);
    cv::Mat bgra;
    cv::cvtColor(chart.image, bgra, cv::COLOR_BGR2BGRA);
    for (const cv::Mat& img : {chart.image, bgra}) {
        auto in = makeInput(img, cv::Rect(400, 300, 1200, 900));
        ObjectBase* outBase = nullptr;
        EXPECT_EQ(CallAlg(in.get(), &outBase), TARVO_OK) << img.channels();
        std::unique_ptr<DotPatternOutput> out(static_cast<DotPatternOutput*>(outBase));
        const std::vector<SDotInfo> dots = out->dotVec();
        EXPECT_GT(dots.size(), 500u);
        for (const SDotInfo& d : dots) {
            EXPECT_GE(d.rect.x, 400 + 2);
            EXPECT_GE(d.rect.y, 300 + 2);
            // No distortion, no lateral colour: every plane agrees.
            EXPECT_EQ(d.channelCenter[0], d.channelCenter[1]);
            EXPECT_EQ(d.channelCenter[2], d.channelCenter[1]);
        }
        // No distortion: the curve stays within a few tenths of a per cent.
        const cv::Vec4d dist = coefficients(out->dotDistortion());
        for (double t = 0.2; t <= 0.81; t += 0.2)
            EXPECT_NEAR(curve(dist, t), 0.0, 0.3);
    }
}

// ---------------------------------------------------------------- dot location

TEST(DotLocation, ShapeAndSizeTests)
{
    // Ground 220; discs of diameter 21 pass, a solid square, a thin diagonal
    // line, a disc twice as large and discs touching the ROI border do not.
    cv::Mat img(300, 400, CV_8UC3, cv::Scalar(220, 220, 220));
    const std::vector<cv::Point> discs = {{60, 60}, {120, 60}, {180, 60}, {240, 60}, {60, 150}, {120, 150}};
    for (const cv::Point& p : discs)
        cv::circle(img, p, 10, cv::Scalar(20, 20, 20), cv::FILLED, cv::LINE_8);
    cv::rectangle(img, cv::Rect(230, 140, 21, 21), cv::Scalar(20, 20, 20), cv::FILLED);
    cv::line(img, cv::Point(300, 120), cv::Point(380, 200), cv::Scalar(20, 20, 20), 1, cv::LINE_8);
    cv::circle(img, cv::Point(120, 240), 20, cv::Scalar(20, 20, 20), cv::FILLED, cv::LINE_8);
    cv::circle(img, cv::Point(12, 250), 10, cv::Scalar(20, 20, 20), cv::FILLED, cv::LINE_8);

    auto in = makeInput(img, cv::Rect(0, 0, 400, 300));
    DotPatternAlg alg(in.get());
    std::unique_ptr<ObjectBase> keep(alg.getOutput());
    ASSERT_EQ(alg.locateValiDots(), TARVO_OK);

    ASSERT_EQ(alg.m_vecDots.size(), discs.size());
    for (size_t i = 0; i < discs.size(); ++i) {
        bool hit = false;
        for (const SDotInfo& d : alg.m_vecDots)
            hit = hit || (std::abs(d.center.x - discs[i].x) <= 1 && std::abs(d.center.y - discs[i].y) <= 1);
        EXPECT_TRUE(hit) << discs[i];
    }
    for (size_t i = 0; i < alg.m_vecDots.size(); ++i) {
        const SDotInfo& d = alg.m_vecDots[i];
        EXPECT_EQ(d.index, int(i));
        EXPECT_EQ(d.rect.width, d.rect.height);
        EXPECT_EQ(d.subImage.size(), d.rect.size());
        EXPECT_EQ(d.subImage.data, img.ptr(d.rect.y, d.rect.x)) << "shares the image's pixels";
        EXPECT_FALSE(d.placed);
    }
    // The disc at the border is counted in the sizes but not listed: seven
    // discs of size 21 (the large one is out of tolerance).
    // (size of one disc: about its diameter of 21 after the mask's closing)
    const SDotResultInfo r = static_cast<DotPatternOutput*>(alg.getOutput())->dotResult();
    EXPECT_GE(r.medianSize, 19.0f);
    EXPECT_LE(r.medianSize, 21.0f);
    EXPECT_FLOAT_EQ(r.tolerance, 0.2f * r.medianSize);
    EXPECT_FLOAT_EQ(r.minSize, r.medianSize);
    EXPECT_FLOAT_EQ(r.meanSize, r.medianSize);
    EXPECT_FLOAT_EQ(r.maxSize, r.medianSize);
}

TEST(DotLocation, MedianAndTolerance)
{
    cv::Mat img(10, 10, CV_8UC3, cv::Scalar::all(0));
    auto in = makeInput(img, cv::Rect(0, 0, 10, 10));
    struct Case
    {
        std::vector<float> sizes;
        std::vector<uchar> check;
        std::vector<uchar> expectCheck;
        SDotResultInfo expect;
    } cases[] = {
        {{10, 11, 12, 20}, {1, 1, 1, 1}, {1, 1, 1, 0}, {12.0f, 2.4f, 10.0f, 11.0f, 12.0f}},
        // Exactly 0.8 and 1.2 times the median pass; rejected shapes stay out.
        {{8, 10, 12, 0, 7.5f, 12.5f, 10}, {1, 1, 1, 0, 1, 1, 1}, {1, 1, 1, 0, 0, 0, 1},
         {10.0f, 2.0f, 8.0f, 10.0f, 12.0f}},
        // Odd count: the middle value.
        {{5, 30, 6}, {1, 1, 1}, {1, 0, 1}, {6.0f, 1.2f, 5.0f, 5.5f, 6.0f}},
    };
    for (const Case& c : cases) {
        DotPatternAlg alg(in.get());
        std::unique_ptr<ObjectBase> keep(alg.getOutput());
        cv::Mat_<uchar> check((int)c.check.size(), 1);
        cv::Mat_<float> size((int)c.sizes.size(), 1);
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            check((int)i) = c.check[i];
            size((int)i) = c.sizes[i];
        }
        ASSERT_EQ(alg.checkDotSize(check, size), TARVO_OK);
        for (size_t i = 0; i < c.check.size(); ++i)
            EXPECT_EQ(check((int)i), c.expectCheck[i]) << i;
        const SDotResultInfo r = static_cast<DotPatternOutput*>(alg.getOutput())->dotResult();
        EXPECT_FLOAT_EQ(r.medianSize, c.expect.medianSize);
        EXPECT_FLOAT_EQ(r.tolerance, c.expect.tolerance);
        EXPECT_FLOAT_EQ(r.minSize, c.expect.minSize);
        EXPECT_FLOAT_EQ(r.meanSize, c.expect.meanSize);
        EXPECT_FLOAT_EQ(r.maxSize, c.expect.maxSize);
    }
    // No candidate at all: a code, and no statistics written.
    DotPatternAlg alg(in.get());
    std::unique_ptr<ObjectBase> keep(alg.getOutput());
    cv::Mat_<uchar> check(2, 1, uchar(0));
    cv::Mat_<float> size(2, 1, 0.0f);
    EXPECT_EQ(alg.checkDotSize(check, size), TARVO_ERROR_NO_DOTS);
    EXPECT_EQ(static_cast<DotPatternOutput*>(alg.getOutput())->dotResult().medianSize, 0.0f);
}

TEST(DotLocation, GridAndCentreOfGravity)
{
    cv::Mat img(10, 10, CV_8UC3, cv::Scalar::all(0));
    auto in = makeInput(img, cv::Rect(0, 0, 10, 10));
    DotPatternAlg alg(in.get());
    std::unique_ptr<ObjectBase> keep(alg.getOutput());

    cv::Mat X, Y;
    alg.meshGrid(5, 8, 10, 12, X, Y);
    ASSERT_EQ(X.size(), cv::Size(3, 2));
    EXPECT_EQ(X.type(), CV_32S);
    EXPECT_EQ(Y.type(), CV_32S);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(X.at<int>(r, c), 5 + c);
            EXPECT_EQ(Y.at<int>(r, c), 10 + r);
        }
    }

    cv::Mat zero(12, 12, CV_8U, cv::Scalar(0));
    EXPECT_EQ(alg.calcBrayCenter(zero), cv::Point(0, 0));
    cv::Mat two = zero.clone();
    two.at<uchar>(5, 2) = 1;
    two.at<uchar>(5, 3) = 200;  // weighs the same as the 1
    EXPECT_EQ(alg.calcBrayCenter(two), cv::Point(3, 5));
}

// ---------------------------------------------------------------- grid sorting

namespace {

SDotInfo dotAt(int x, int y)
{
    SDotInfo d;
    d.center = cv::Point(x, y);
    d.rect = cv::Rect(x - 5, y - 5, 10, 10);
    return d;
}

} // namespace

TEST(DotSorting, RegularGridWithOneMissingDot)
{
    // 5 columns x 4 rows, pitch 20, the origin at the image centre (100, 100);
    // the interior dot at (120, 80) is missing.
    cv::Mat img(200, 200, CV_8UC3, cv::Scalar::all(200));
    auto in = makeInput(img, cv::Rect(50, 50, 100, 80));
    DotPatternAlg alg(in.get());
    std::unique_ptr<ObjectBase> keep(alg.getOutput());
    const cv::Point missing(120, 80);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            const cv::Point p(60 + 20 * col, 60 + 20 * row);
            if (p != missing)
                alg.m_vecDots.push_back(dotAt(p.x, p.y));
        }
    }
    alg.m_vecDots.push_back(dotAt(111, 131));  // a stray dot between rows, outside every probe
    ASSERT_EQ(alg.sortDots(), TARVO_OK);
    EXPECT_FLOAT_EQ(alg.m_fDotPitch, 20.0f);

    for (const SDotInfo& d : alg.m_vecDots) {
        if (d.center == cv::Point(111, 131)) {
            EXPECT_FALSE(d.placed);
            EXPECT_EQ(d.idealCenter, cv::Point(0, 0));
            continue;
        }
        EXPECT_TRUE(d.placed) << d.center;
        EXPECT_EQ(d.idealCenter, d.center) << "ideal positions on multiples of 20";
        const bool interior = d.center.x > 60 && d.center.x < 140 && d.center.y > 60 && d.center.y < 120;
        if (interior) {
            for (int dir = 0; dir < 4; ++dir)
                EXPECT_NE(d.neighbors[dir], nullptr) << d.center << " dir " << dir;
        }
    }
    // The missing position holds a placeholder linked into the grid.
    ASSERT_FALSE(alg.m_vecPlaceholders.empty());
    const SDotInfo* hole = nullptr;
    for (const SDotInfo& d : alg.m_vecDots) {
        if (d.center == cv::Point(100, 80))
            hole = d.neighbors[1];
    }
    ASSERT_NE(hole, nullptr);
    EXPECT_TRUE(hole->placeholder);
    EXPECT_FALSE(hole->placed);
    EXPECT_EQ(hole->center, missing);
    EXPECT_EQ(hole->idealCenter, missing);
    for (int dir = 0; dir < 4; ++dir)
        EXPECT_NE(hole->neighbors[dir], nullptr);
    alg.clearPlaceholders();
    EXPECT_TRUE(alg.m_vecPlaceholders.empty());
}

TEST(DotSorting, OriginIsNearestTheImageCentreAndGapsKeepTheStep)
{
    // The ROI lies away from the image centre; the origin is still the dot
    // nearest (100, 100). A gap on the origin's row: the step after it is the
    // spacing measured before it.
    cv::Mat img(200, 200, CV_8UC3, cv::Scalar::all(200));
    auto in = makeInput(img, cv::Rect(90, 90, 110, 20));
    DotPatternAlg alg(in.get());
    std::unique_ptr<ObjectBase> keep(alg.getOutput());
    for (int x : {82, 107, 132, 182})  // 157 missing
        alg.m_vecDots.push_back(dotAt(x, 100));
    alg.m_vecDots.push_back(dotAt(93, 100));   // same distance to the centre as 107, later in the list
    ASSERT_EQ(alg.sortDots(), TARVO_OK);
    // Origin 107 (first of the two nearest), left neighbour 93: pitch 14.
    EXPECT_FLOAT_EQ(alg.m_fDotPitch, 14.0f);
    const SDotInfo& origin = alg.m_vecDots[1];
    EXPECT_EQ(origin.idealCenter, cv::Point(107, 100));
    // 107 -> probe 121 finds nothing within 7 (132 is 11 away): placeholder.
    ASSERT_NE(origin.neighbors[1], nullptr);
    EXPECT_TRUE(origin.neighbors[1]->placeholder);
    EXPECT_EQ(origin.neighbors[1]->center, cv::Point(121, 100));
    EXPECT_EQ(origin.neighbors[1]->idealCenter, cv::Point(121, 100));
}

TEST(DotSorting, EmptyListAndZeroStepEnd)
{
    cv::Mat img(200, 200, CV_8UC3, cv::Scalar::all(200));
    auto in = makeInput(img, cv::Rect(0, 0, 200, 200));
    {
        DotPatternAlg alg(in.get());
        std::unique_ptr<ObjectBase> keep(alg.getOutput());
        EXPECT_EQ(alg.sortDots(), TARVO_ERROR_NO_DOTS);
        EXPECT_EQ(alg.findDotCenter(), TARVO_OK);
        EXPECT_EQ(alg.calcDistortion(), TARVO_ERROR_DOT_GRID);
    }
    {
        // A walk with a step of 0 ends at once instead of stepping in place.
        DotPatternAlg alg(in.get());
        std::unique_ptr<ObjectBase> keep(alg.getOutput());
        alg.m_vecDots.push_back(dotAt(100, 100));
        alg.m_vecDots.push_back(dotAt(80, 100));
        alg.m_vecDots[0].placed = true;
        alg.m_vecDots[0].idealCenter = alg.m_vecDots[0].center;
        alg.searchStep1(&alg.m_vecDots[0], 0.0f);
        EXPECT_TRUE(alg.m_vecPlaceholders.empty());
        for (SDotInfo* n : alg.m_vecDots[0].neighbors)
            EXPECT_EQ(n, nullptr);
        EXPECT_EQ(alg.searchStep2(&alg.m_vecDots[0]), TARVO_OK);
    }
}

// ---------------------------------------------------------------- dot centres

namespace {

// The dot-centre step on the one dot cut from IMG at RECT, the ROI the whole
// image; *DOT is that dot as the step left it.
void centreOfOneDot(const cv::Mat& img, const cv::Rect& rect, SDotInfo* dot)
{
    auto in = makeInput(img, cv::Rect(0, 0, img.cols, img.rows));
    DotPatternAlg alg(in.get());
    std::unique_ptr<ObjectBase> keep(alg.getOutput());
    SDotInfo d;
    d.rect = rect;
    d.subImage = img(d.rect);
    alg.m_vecDots.push_back(d);
    ASSERT_EQ(alg.findDotCenter(), TARVO_OK);
    *dot = alg.m_vecDots[0];
}

} // namespace

TEST(DotCentres, SymmetricDotAndPlaneFields)
{
    // A black dot of the pixels within 3 of (10, 10) on a ground of 200 in a
    // 21 x 21 rectangle at the origin: the centre is (10, 10) in every plane.
    cv::Mat img(100, 100, CV_8UC3, cv::Scalar::all(200));
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x)
            if ((x - 10) * (x - 10) + (y - 10) * (y - 10) <= 9)
                img.at<cv::Vec3b>(y, x) = cv::Vec3b(0, 0, 0);
    SDotInfo r;
    ASSERT_NO_FATAL_FAILURE(centreOfOneDot(img, cv::Rect(0, 0, 21, 21), &r));
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(r.channelCenter[c], cv::Point(10, 10)) << c;
        EXPECT_FLOAT_EQ(r.channelRadius[c], std::hypot(40.0f, 40.0f));
    }
    EXPECT_FLOAT_EQ(r.rgShift, 0.0f);
    EXPECT_EQ(r.weightMap.type(), CV_64F);
    EXPECT_EQ(r.weightMap.size(), cv::Size(21, 21));
    EXPECT_EQ(r.threshMask.at<uchar>(10, 10), 0);
    EXPECT_EQ(r.threshMask.at<uchar>(0, 0), 1);
    const cv::Mat e2 = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2, 2));
    cv::Mat core;
    cv::erode(r.threshMask, core, e2);
    EXPECT_EQ(cv::countNonZero(core != r.threshCore), 0);
    EXPECT_EQ(r.invThreshCore.at<uchar>(10, 10), 1);
    // Dark core weighs 1, bright ground 0.
    EXPECT_DOUBLE_EQ(r.weightMap.at<double>(10, 10), 1.0);
    EXPECT_DOUBLE_EQ(r.weightMap.at<double>(0, 0), 0.0);
}

TEST(DotCentres, SubPixelPositionsUnderUnevenLight)
{
    // Anti-aliased discs at fractional positions on a sloped ground: the
    // centre is the true one rounded, in every plane.
    const cv::Point2d positions[] = {{40.3, 40.7}, {40.5 - 0.1, 41.2}, {39.6, 40.35}, {40.0, 40.0}};
    for (const cv::Point2d& p : positions) {
        cv::Mat plane(81, 81, CV_8U);
        for (int y = 0; y < 81; ++y)
            for (int x = 0; x < 81; ++x)
                plane.at<uchar>(y, x) = cv::saturate_cast<uchar>(150 + 1.2 * x - 0.6 * y);
        drawDisc(plane, p.x, p.y, 7.0, 150, 20);
        cv::Mat img;
        cv::Mat planes[] = {plane, plane, plane};
        cv::merge(planes, 3, img);
        SDotInfo r;
        ASSERT_NO_FATAL_FAILURE(centreOfOneDot(img, cv::Rect(25, 25, 32, 32), &r));
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(r.channelCenter[c], cv::Point(int(std::round(p.x)), int(std::round(p.y)))) << p << " plane " << c;
    }
}

TEST(DotCentres, RadialFiguresReadPlanesByColour)
{
    // Red disc 10 pixels from the image centre, green 8, blue 5 (the image
    // stores B, G, R).
    cv::Mat img(101, 101, CV_8UC3, cv::Scalar::all(200));
    std::vector<cv::Mat> planes;
    cv::split(img, planes);
    cv::circle(planes[2], cv::Point(60, 50), 5, cv::Scalar(10), cv::FILLED);
    cv::circle(planes[1], cv::Point(58, 50), 5, cv::Scalar(10), cv::FILLED);
    cv::circle(planes[0], cv::Point(55, 50), 5, cv::Scalar(10), cv::FILLED);
    cv::merge(planes, img);
    SDotInfo r;
    ASSERT_NO_FATAL_FAILURE(centreOfOneDot(img, cv::Rect(40, 32, 36, 36), &r));
    EXPECT_EQ(r.channelCenter[0], cv::Point(60, 50));
    EXPECT_EQ(r.channelCenter[1], cv::Point(58, 50));
    EXPECT_EQ(r.channelCenter[2], cv::Point(55, 50));
    EXPECT_FLOAT_EQ(r.greenRadius, 8.0f);
    EXPECT_FLOAT_EQ(r.rgShift, 2.0f);
    EXPECT_FLOAT_EQ(r.bgShift, -3.0f);
    EXPECT_FLOAT_EQ(r.rbShift, 5.0f);
}

// ---------------------------------------------------------------- distortion fit

TEST(DotDistortionFit, KnownRowsAndSkippedDots)
{
    cv::Mat img(480, 640, CV_8UC3, cv::Scalar::all(200));  // centre (320, 240), R = 400
    auto in = makeInput(img, cv::Rect(0, 0, 640, 480));

    auto placedDot = [](cv::Point green, cv::Point ideal, bool placed) {
        SDotInfo d;
        d.channelCenter[1] = green;
        d.idealCenter = ideal;
        d.placed = placed;
        return d;
    };
    {
        // Every placed dot at its ideal place: all coefficients 0. Unplaced
        // dots and a dot whose ideal place is the centre change nothing.
        DotPatternAlg alg(in.get());
        std::unique_ptr<ObjectBase> keep(alg.getOutput());
        for (int r : {40, 120, 200, 280, 360})
            alg.m_vecDots.push_back(placedDot({320 + r, 240}, {320 + r, 240}, true));
        alg.m_vecDots.push_back(placedDot({10, 10}, {300, 200}, false));
        alg.m_vecDots.push_back(placedDot({321, 240}, {320, 240}, true));
        ASSERT_EQ(alg.calcDistortion(), TARVO_OK);
        const cv::Vec4d c = coefficients(static_cast<DotPatternOutput*>(alg.getOutput())->dotDistortion());
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(c[i], 0.0, 1e-9) << "coefficient " << i;
    }
    {
        // Percentages that follow an exact cubic are fitted exactly:
        // positions with 100 (d - u) / u = 2 d - 4 d^3 (u = d / (1 + p / 100)).
        DotPatternAlg alg(in.get());
        std::unique_ptr<ObjectBase> keep(alg.getOutput());
        std::vector<std::pair<double, double> > rows;
        for (int rd : {100, 160, 200, 240, 300, 360}) {
            // Choose the ideal radius as a whole pixel; the measured radius
            // then gives the exact percentage.
            const int ru = rd + 7;
            alg.m_vecDots.push_back(placedDot({320 + rd, 240}, {320 + ru, 240}, true));
            rows.push_back({rd / 400.0, ru / 400.0});
        }
        ASSERT_EQ(alg.calcDistortion(), TARVO_OK);
        std::vector<double> d, u;
        for (auto& r : rows) {
            d.push_back(r.first);
            u.push_back(r.second);
        }
        const cv::Vec4d ref = fitPercent(d, u);
        const cv::Vec4d c = coefficients(static_cast<DotPatternOutput*>(alg.getOutput())->dotDistortion());
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(c[i], ref[i], 1e-6) << "coefficient " << i;
    }
    {
        // No placed dot: the fit cannot be solved and the output keeps zeros.
        DotPatternAlg alg(in.get());
        std::unique_ptr<ObjectBase> keep(alg.getOutput());
        alg.m_vecDots.push_back(placedDot({500, 240}, {480, 240}, false));
        EXPECT_EQ(alg.calcDistortion(), TARVO_ERROR_DOT_GRID);
        EXPECT_EQ(static_cast<DotPatternOutput*>(alg.getOutput())->dotDistortion().coef1, 0.0);
    }
}

// A picture without dots is refused with the code that says so, and the
// dot list stays empty. The speckled board is the kind of photograph whose
// blobs once took minutes to sort out (the search for each blob's smallest
// enclosing circle, and the filling of small blobs, grew much faster than
// the picture); the bench_dotpattern tool times it against a dot chart.
TEST(DotPatternRun, PicturesWithoutDotsAreRefused)
{
    struct Case
    {
        const char* what;
        cv::Mat picture;
        TARVORETURN code;
    } cases[] = {
        // Only squares: no blob is round.
        {"evenly lit chessboard", tarvotest::chessboardPhoto(cv::Size(1600, 1200), 120, 1.0, 2.0), TARVO_ERROR_NO_DOTS},
        // Round specks of noise pass as dots but lie on no lattice.
        {"chessboard in falling light, speckled", tarvotest::chessboardPhoto(cv::Size(2400, 1800), 180, 0.0, 8.0),
         TARVO_ERROR_DOT_GRID},
        {"flat grey", cv::Mat(600, 800, CV_8UC3, cv::Scalar::all(128)), TARVO_ERROR_NO_DOTS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto in = makeInput(c.picture, cv::Rect(0, 0, c.picture.cols, c.picture.rows));
        ObjectBase* outBase = nullptr;
        const TARVORETURN code = CallAlg(in.get(), &outBase);
        std::unique_ptr<DotPatternOutput> out(static_cast<DotPatternOutput*>(outBase));
        EXPECT_EQ(code, c.code);
        ASSERT_NE(out, nullptr);
        EXPECT_TRUE(out->dotVec().empty());
    }
}
