// TV-line (line wedge) run on synthetic wedges of known line frequency: the
// frequency axis and TV lines in every direction, blur, noise, the rules of
// the row scan (skipped rows, rescans), the background readings, and inputs
// that must end in a failure code without a crash.
#include "tvline/TVLineAlg.h"
#include "tvline_run.h"

#include "LineWedgeRender.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <functional>
#include <cmath>
#include <memory>
#include <vector>

namespace {

const double kSqrt2 = std::sqrt(2.0);

using wedgetest::LineWedge;

// A finer wedge than the default: LINES lines from 0.05 to 0.28 cycles per
// pixel between rows 14 and 160, 16 samples across each pixel, as wide as
// its widest row needs.
LineWedge fineWedge(int lines)
{
    LineWedge w;
    w.lines = lines;
    w.width = 0;
    w.height = 200;
    w.top = 14;
    w.cut = 160;
    w.fTop = 0.05;
    w.fCut = 0.28;
    w.light = 205;
    w.dark = 35;
    w.samples = 16;
    return w;
}

// A five-line wedge in the run's own orientation for a picture 1000 rows high.
void fiveLineInput(TvLineInput& in, const LineWedge& w)
{
    in.m_image = w.render();
    in.setType(5);
    in.setDir(0);
    in.setPicHeight(1000);
}

bool finite(const std::vector<float>& v)
{
    for (float x : v)
        if (!std::isfinite(x))
            return false;
    return true;
}

cv::Mat rot180(const cv::Mat& m)
{
    cv::Mat r;
    cv::flip(m, r, -1);
    return r;
}

cv::Mat tr(const cv::Mat& m)
{
    cv::Mat r;
    cv::transpose(m, r);
    return r;
}

// Turns M by 45 degrees counter-clockwise onto a canvas that holds all of it.
cv::Mat rotCcw45(const cv::Mat& m, double fill)
{
    const int side = int(std::ceil((m.cols + m.rows) / kSqrt2)) + 4;
    cv::Mat a = cv::getRotationMatrix2D(cv::Point2f(m.cols / 2.0f, m.rows / 2.0f), 45.0, 1.0);
    a.at<double>(0, 2) += side / 2.0 - m.cols / 2.0;
    a.at<double>(1, 2) += side / 2.0 - m.rows / 2.0;
    cv::Mat out;
    cv::warpAffine(m, out, a, cv::Size(side, side), cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(fill));
    return out;
}

// The wedge as photographed in direction DIR, given it in the run's orientation.
cv::Mat photographed(const cv::Mat& c, int dir, double fill)
{
    switch (dir) {
    case 0: return c.clone();
    case 1: return rot180(c);
    case 2: return tr(c);
    case 3: return tr(rot180(c));
    case 4: return rotCcw45(c, fill);
    case 5: return rotCcw45(tr(c), fill);
    case 6: return rotCcw45(rot180(tr(c)), fill);
    default: return rotCcw45(rot180(c), fill);
    }
}

// Frequency at which the modulation of the fundamental falls to half its
// value at F0 cycles per pixel: Gaussian blur SIGMA x 2-pixel box of the
// smoothing x pixel aperture.
double modelMtf50(double sigma, double f0)
{
    auto model = [&](double f) {
        return std::exp(-2 * M_PI * M_PI * sigma * sigma * f * f) * std::cos(M_PI * f) * std::sin(M_PI * f)
            / (M_PI * f);
    };
    double lo = f0, hi = 0.5;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (model(mid) / model(f0) > 0.5 ? lo : hi) = mid;
    }
    return lo;
}

} // namespace

TEST(TvLine, CutWedgeGivesTheTvLinesOfItsLastRowInEveryDirection)
{
    const int picHeight = 3000;
    for (int lines : {5, 9}) {
        LineWedge w;
        w.lines = lines;
        w.fTop = lines == 5 ? 0.04 : 0.05;
        w.width = int(lines / w.fTop) + 50;
        const cv::Mat canonical = w.render();
        const double expectTv = 2.0 * picHeight * w.freqAt(w.cut - 1);
        for (int dir = 0; dir < 8; ++dir) {
            SCOPED_TRACE(testing::Message() << "lines " << lines << " dir " << dir);
            TvLineRun r = runTvLine(photographed(canonical, dir, w.light), lines, dir, picHeight);
            ASSERT_EQ(r.code, TARVO_OK);
            const TvLineResult& o = *r.out;
            const double tv = o.result.toDouble();
            EXPECT_EQ(o.result, QString::asprintf("%0.2f", tv));
            if (dir < 4) {
                // Rows of the turned wedge are rows of the drawn one.
                EXPECT_NEAR(o.lmt, w.cut - 1, 2);
                EXPECT_NEAR(o.wsl, w.top - 1, 2);
                EXPECT_NEAR(tv, expectTv, 0.03 * expectTv);
            } else {
                // The 45-degree canvas is larger by the square root of 2, so
                // rows and frequencies scale with it.
                EXPECT_NEAR((o.lmt - o.wsl) / kSqrt2, w.cut - w.top, 3);
                EXPECT_NEAR(tv, expectTv / kSqrt2, 0.03 * expectTv / kSqrt2);
            }
            EXPECT_GT(o.wel, o.lmt + 3);
            EXPECT_EQ(o.adjustImg.isNull(), false);
            EXPECT_GE(o.freq.size(), o.moudle.size() + 3);
        }
    }
}

TEST(TvLine, SharpWedgeGivesAFlatModulationCurve)
{
    LineWedge w;
    TvLineRun r = runTvLine(w.render(), w.lines, 0, 2000);
    ASSERT_EQ(r.code, TARVO_OK);
    const std::vector<float>& m = r.out->moudle;
    ASSERT_GT(m.size(), 100u);
    EXPECT_FLOAT_EQ(*std::max_element(m.begin(), m.end()), 1.0f);
    // Only the pixel aperture and the 2 x 2 smoothing lower the contrast:
    // about 0.83 at 0.16 cycles per pixel. A sum not divided by its number of
    // samples would fall as 1 / f, to about 0.25.
    // The last stored row is smoothed together with the plain row below the
    // cut, which halves its contrast.
    for (size_t k = 0; k + 1 < m.size(); ++k)
        ASSERT_GT(m[k], 0.75f) << k;
    EXPECT_LT(m.back(), 0.6f);
    // The frequency axis follows the drawn wedge.
    const std::vector<float>& f = r.out->freq;
    const int dtSt = r.out->wsl + 8;
    for (size_t k = 0; k + 4 < f.size(); k += 20)
        EXPECT_NEAR(f[k], w.freqAt(dtSt + int(k)), 0.004) << k;
    // The curve falls below 0.5 only at the half-contrast last row, so MTF50
    // lies in the last step; it never falls below 0.1. The frequencies never
    // pass 0.5 cycles per pixel, so the ninth reading is 0.
    const SMtfResultBase& mm = r.out->mtfMetric;
    ASSERT_EQ(mm.mtf50.size(), 1);
    EXPECT_GE(mm.mtf50[0], f[m.size() - 2]);
    EXPECT_LE(mm.mtf50[0], f[m.size() - 1]);
    EXPECT_TRUE(mm.mtf10.isEmpty());
    ASSERT_EQ(mm.vExtra.size(), 1);
    EXPECT_EQ(mm.vExtra[0], 0.0f);
}

TEST(TvLine, BlurredWedgeReadsItsMtf50)
{
    LineWedge w;
    const double sigma = 1.2;
    cv::Mat img = w.render(), blurred;
    cv::GaussianBlur(img, blurred, cv::Size(0, 0), sigma);
    TvLineRun r = runTvLine(blurred, w.lines, 0, 2000);
    ASSERT_EQ(r.code, TARVO_OK);
    const double lo = modelMtf50(sigma, r.out->freq.front());
    const SMtfResultBase& m = r.out->mtfMetric;
    ASSERT_EQ(m.mtf50P.size(), 1);
    EXPECT_NEAR(m.mtf50P[0], lo, 0.1 * lo);
    EXPECT_EQ(m.mtf50, m.mtf50P); // the curve peaks at exactly 1
    EXPECT_FALSE(m.mtf30.isEmpty() && r.out->moudle.back() < 0.3f);
}

// The row frequency must not depend on the blur: the period is measured
// between like features of the lines, so the blur that widens every flank
// leaves it alone. Rows, TV lines and MTF50 against the drawn wedge, whose
// lines are hyperbolae (frequency linear in the row) or straight (period
// linear in the row, from 25 to 5 pixels).
TEST(TvLine, BlurLeavesRowFrequenciesAndTvLinesInPlace)
{
    LineWedge w;
    w.top = 12;
    w.cut = 212;
    w.height = 240;
    w.fTop = 0.04;
    w.fCut = 0.2;
    w.width = int(w.lines / w.fTop) + 50;
    const int picHeight = 2000;
    const double sigmas[] = {0.0, 1.0, 1.5, 2.0, 2.5};
    for (int c = 0; c < 10; ++c) {
        const double sigma = sigmas[c % 5];
        w.straight = c >= 5;
        SCOPED_TRACE(testing::Message() << (w.straight ? "straight" : "hyperbolic") << " sigma " << sigma);
        cv::Mat img = w.render();
        if (sigma > 0)
            cv::GaussianBlur(img, img, cv::Size(0, 0), sigma);
        TvLineRun r = runTvLine(img, w.lines, 0, picHeight);
        ASSERT_EQ(r.code, TARVO_OK);
        const TvLineResult& o = *r.out;
        const int dtSt = o.wsl + 8;
        ASSERT_GT(o.lmt, dtSt + 100);
        // Row y of the smoothed wedge averages drawn rows y - 1 and y, whose
        // frequency is that of the boundary between them.
        for (int y = dtSt; y <= o.lmt; ++y)
            ASSERT_NEAR(o.freq[size_t(y - dtSt)], w.freqAt(y), 0.01 * w.freqAt(y)) << "row " << y;
        const double tv = 2.0 * picHeight * w.freqAt(o.lmt);
        EXPECT_NEAR(o.result.toDouble(), tv, 0.02 * tv);

        const double lo = modelMtf50(sigma, w.freqAt(dtSt));
        if (lo < 0.9 * w.freqAt(o.lmt)) {
            ASSERT_EQ(o.mtfMetric.mtf50.size(), 1);
            EXPECT_NEAR(o.mtfMetric.mtf50[0], lo, 0.05 * lo);
        }
    }
}

// The modulation of every stored row against the model of the fundamental
// (Gaussian blur x 2-pixel box x pixel aperture, over its value at the first
// row): within 0.06 wherever the model is at least 0.1, and nowhere above it
// by more than that, also past the limit where the lines have all but
// merged. Rows within three blur widths of the cut are left out: the blur
// runs the lines' ends into the plain ground there.
TEST(TvLine, ModulationFollowsTheBlurDownToATenth)
{
    for (int c = 0; c < 12; ++c) {
        const double sigma = 1.5 + 0.5 * (c % 3);
        const double noise = (c / 3) % 2 ? 2.0 : 0.0;
        LineWedge w;
        w.top = 12;
        w.cut = 212;
        w.height = 240;
        w.fTop = 0.04;
        w.fCut = 0.2;
        w.width = int(w.lines / w.fTop) + 50;
        w.straight = c >= 6;
        SCOPED_TRACE(testing::Message() << (w.straight ? "straight" : "hyperbolic") << " sigma " << sigma
                                        << " noise " << noise);
        cv::Mat img = w.render();
        cv::GaussianBlur(img, img, cv::Size(0, 0), sigma);
        if (noise > 0) {
            cv::Mat n(img.size(), CV_32F), f;
            cv::RNG(5).fill(n, cv::RNG::NORMAL, 0, noise);
            img.convertTo(f, CV_32F);
            f += n;
            f.convertTo(img, CV_8U);
        }
        TvLineInput in;
        in.m_image = img;
        in.setType(w.lines);
        in.setDir(0);
        in.setPicHeight(2000);
        TVLineAlg alg(&in);
        ASSERT_EQ(alg.doExcute(), TARVO_OK);
        std::unique_ptr<TvLineResult> out(static_cast<TvLineResult*>(alg.getOutput()));
        const std::vector<float>& m = out->moudle;
        ASSERT_EQ(m.size(), alg.m_edgeIndexVec.size());
        auto model = [&](double f) {
            return std::exp(-2 * M_PI * M_PI * sigma * sigma * f * f) * std::cos(M_PI * f) * std::sin(M_PI * f)
                / (M_PI * f);
        };
        const double first = model(w.freqAt(alg.m_nWSL + alg.m_edgeIndexVec.front()));
        int checked = 0;
        for (size_t k = 0; k < m.size(); ++k) {
            const int row = alg.m_nWSL + alg.m_edgeIndexVec[k];
            if (row >= w.cut - 3 * sigma - 1)
                break;
            const double truth = model(w.freqAt(row)) / first;
            if (truth >= 0.1) {
                EXPECT_NEAR(m[k], truth, 0.06) << "row " << row << " f " << w.freqAt(row);
                ++checked;
            } else {
                EXPECT_LT(m[k], truth + 0.06) << "row " << row << " f " << w.freqAt(row);
            }
        }
        EXPECT_GT(checked, 80);
    }
}

// A wedge read against its direction - the upward wedge given as "vertical
// down", or the other way round, straight or at 45 degrees - is read from its
// narrow end and widens down the rows. It fails with the direction code and
// gives no TV-line figure.
TEST(TvLine, WedgeReadAgainstItsDirectionFails)
{
    LineWedge w;
    w.top = 12;
    w.cut = 212;
    w.height = 240;
    w.fTop = 0.04;
    w.fCut = 0.2;
    w.width = int(w.lines / w.fTop) + 50;
    const cv::Mat canonical = w.render();
    // Direction of the photograph, direction given, blur.
    const int cases[][3] = { { 0, 1, 0 }, { 0, 1, 1 }, { 1, 0, 0 }, { 2, 3, 1 }, { 4, 7, 0 }, { 5, 6, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "photographed " << c[0] << " given " << c[1] << " blur " << c[2]);
        cv::Mat img = photographed(canonical, c[0], w.light);
        if (c[2] > 0)
            cv::GaussianBlur(img, img, cv::Size(0, 0), c[2]);
        const TvLineRun r = runTvLine(img, w.lines, c[1], 2000);
        EXPECT_EQ(r.code, TARVO_ERROR_WEDGE_DIRECTION);
        EXPECT_TRUE(r.out->result.isEmpty());
        // Given the right way, the same picture reads.
        const TvLineRun right = runTvLine(img, w.lines, c[0], 2000);
        EXPECT_EQ(right.code, TARVO_OK);
    }
}

TEST(TvLine, SkippedRowsAreReadFromTheirOwnRow)
{
    LineWedge w;
    cv::Mat img = w.render();
    // Pairs of rows without lines every 12 rows: the scan skips the smoothed
    // row between them each time, so later rows lie ever further from
    // "start row + entry number".
    int gaps = 0;
    for (int y = 30; y + 2 < w.cut - 10; y += 12, ++gaps)
        img.rowRange(y, y + 2).setTo(cv::Scalar(w.light));
    TvLineRun r = runTvLine(img, w.lines, 0, 2000);
    ASSERT_EQ(r.code, TARVO_OK);
    const std::vector<float>& m = r.out->moudle;
    const int dtSt = r.out->wsl + 8;
    EXPECT_LE(int(m.size()), r.out->lmt - dtSt + 1 - gaps);
    // Only the half-contrast rows beside each gap, and the last row, read low.
    const int low = int(std::count_if(m.begin(), m.end(), [](float v) { return v < 0.75f; }));
    EXPECT_LE(low, 2 * gaps + 1);
    EXPECT_NEAR(r.out->lmt, w.cut - 1, 2);
}

TEST(TvLine, ColourAndGreyInputsAgreeAndTheCallerImageIsUntouched)
{
    LineWedge w;
    const cv::Mat grey = w.render();
    const cv::Mat keep = grey.clone();
    TvLineRun g = runTvLine(grey, w.lines, 0, 1500);
    ASSERT_EQ(g.code, TARVO_OK);
    EXPECT_EQ(cv::norm(grey, keep, cv::NORM_INF), 0); // smoothing works on a copy
    EXPECT_EQ(g.out->m_image.data, grey.data);      // the output shares the input image
    EXPECT_EQ(g.out->m_method, METHOD_TVLINE);

    cv::Mat bgr, bgra;
    cv::cvtColor(grey, bgr, cv::COLOR_GRAY2BGR);
    cv::cvtColor(grey, bgra, cv::COLOR_GRAY2BGRA);
    for (const cv::Mat& colour : {bgr, bgra}) {
        TvLineRun c = runTvLine(colour, w.lines, 0, 1500);
        ASSERT_EQ(c.code, TARVO_OK);
        EXPECT_EQ(c.out->result, g.out->result);
        EXPECT_EQ(c.out->lmt, g.out->lmt);
        EXPECT_EQ(c.out->wel, g.out->wel);
        EXPECT_EQ(c.out->m_image.channels(), colour.channels());
    }
    EXPECT_EQ(g.out->adjustImg.size(), QSize(grey.cols, grey.rows));
    EXPECT_EQ(qGray(g.out->adjustImg.pixel(5, 5)), 200);
}

TEST(TvLine, RefusedInputsAndUnusableWedgesGiveTheirCodes)
{
    LineWedge w;
    const cv::Mat good = w.render();
    cv::Mat noise(120, 120, CV_8UC1);
    cv::theRNG().state = 11;
    cv::randn(noise, 180, 3);
    cv::Mat block(150, 150, CV_8UC1, cv::Scalar(200));
    block(cv::Rect(40, 20, 70, 100)).setTo(cv::Scalar(40));
    LineWedge endless;
    endless.endless = true;

    struct Case { const char* name; cv::Mat img; int lines, dir, height; TARVORETURN code; } cases[] = {
        {"empty image", cv::Mat(), 5, 0, 1000, TARVO_ERROR_INVALID_PARAM},
        {"16-bit image", cv::Mat(50, 50, CV_16UC1, cv::Scalar(100)), 5, 0, 1000, TARVO_ERROR_INVALID_PARAM},
        {"two channels", cv::Mat(50, 50, CV_8UC2, cv::Scalar(100)), 5, 0, 1000, TARVO_ERROR_INVALID_PARAM},
        {"no lines to count", good, 0, 0, 1000, TARVO_ERROR_INVALID_PARAM},
        {"one line", good, 1, 0, 1000, TARVO_ERROR_INVALID_PARAM},
        {"no picture height", good, 5, 0, 0, TARVO_ERROR_INVALID_PARAM},
        {"direction -1", good, 5, -1, 1000, TARVO_ERROR_FAILED},
        {"direction 8", good, 5, 8, 1000, TARVO_ERROR_INVALID_PARAM},
        {"1 x 1 crop", cv::Mat(1, 1, CV_8UC1, cv::Scalar(9)), 5, 0, 1000, TARVO_ERROR_NO_WEDGE},
        {"3 x 3 crop", good(cv::Rect(60, 60, 3, 3)).clone(), 5, 0, 1000, TARVO_ERROR_INVALID_PARAM},
        {"uniform noise", noise, 5, 0, 1000, TARVO_ERROR_NO_WEDGE},
        {"solid block, no lines", block, 5, 0, 1000, TARVO_ERROR_LINE_SPAN},
        {"lines never end", endless.render(), 5, 0, 1000, TARVO_ERROR_LINE_SPAN},
        {"wrong line count", good, 7, 0, 1000, TARVO_ERROR_LINE_SPAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TvLineRun r = runTvLine(c.img, c.lines, c.dir, c.height);
        EXPECT_EQ(r.code, c.code);
        ASSERT_NE(r.out, nullptr);
        EXPECT_EQ(r.out->m_method, METHOD_TVLINE);
        EXPECT_TRUE(r.out->result.isEmpty());
        EXPECT_EQ(r.out->lmt, 0);
        EXPECT_TRUE(r.out->adjustImg.isNull());
    }
    // Tiny crops in every direction (the 45-degree canvas of a crop under ten
    // pixels included): a failure code, never a crash.
    for (int dir = 0; dir < 8; ++dir)
        for (const cv::Size& sz : {cv::Size(1, 1), cv::Size(2, 5), cv::Size(5, 2), cv::Size(9, 9)}) {
            cv::Mat tiny = good(cv::Rect(cv::Point(70, 60), sz)).clone();
            TvLineRun t = runTvLine(tiny, 5, dir, 1000);
            EXPECT_LT(t.code, 0) << dir << " " << sz;
        }
    // A small crop that still holds a few lines ends as a wedge too short to read.
    const cv::Mat small = good(cv::Rect(0, 0, good.cols, 20)).clone();
    TvLineRun r = runTvLine(small, 5, 0, 1000);
    EXPECT_TRUE(r.code == TARVO_ERROR_NO_LINES_TO_START || r.code == TARVO_ERROR_LINE_SPAN) << r.code;
}

// The canvas of a turned wedge is filled with the mean of the picture's
// brightest tenth; a row's line depth is the mean of its three darkest pixels
// below the row's mean. Both read pixels given in no particular order.
TEST(TvLine, CanvasBackgroundAndDepthOfTheDarkestPixels)
{
    TvLineInput in;
    in.m_image = cv::Mat(10, 10, CV_8UC1);
    std::vector<uchar> values(100);
    for (int i = 0; i < 100; ++i)
        values[size_t(i)] = uchar(i);
    cv::RNG rng(7);
    cv::randShuffle(values, 1.0, &rng);
    std::copy(values.begin(), values.end(), in.m_image.data);
    in.setType(5);
    in.setPicHeight(100);
    TVLineAlg alg(&in);
    std::unique_ptr<TvLineResult> out(static_cast<TvLineResult*>(alg.getOutput()));

    cv::Mat turned;
    alg.rotateClockWise(in.m_image, turned);
    ASSERT_EQ(turned.size(), cv::Size(19, 20));
    EXPECT_EQ(turned.at<uchar>(0, 0), 94);   // 90 .. 99, integer mean
    EXPECT_EQ(turned.at<uchar>(19, 18), 94);

    // Window columns 0 .. 8 of a row (the right end is not read).
    const uchar row[10] = { 37, 31, 90, 12, 55, 20, 60, 80, 70, 5 };
    std::copy(row, row + 10, in.m_image.ptr<uchar>(3));
    alg.m_adjustImage = in.m_image;
    alg.m_width = alg.m_height = 10;
    alg.m_lst = 0;
    alg.m_rst = 9;
    const float mean = 455.0f / 9.0f;
    EXPECT_NEAR(alg.CalcBlackHalfA(3), mean - (12 + 20 + 31) / 3.0f, 1e-4);
    // Fewer than three columns in the window: no depth.
    alg.m_rst = 2;
    EXPECT_EQ(alg.CalcBlackHalfA(3), 0.0f);
}

TEST(TvLine, PeriodFrequencyAndTvLinesFromStoredRows)
{
    TvLineInput in;
    in.m_image = cv::Mat(200, 200, CV_8UC1, cv::Scalar(128));
    in.setType(5);
    in.setPicHeight(3000);
    TVLineAlg alg(&in);
    std::unique_ptr<TvLineResult> out(static_cast<TvLineResult*>(alg.getOutput()));
    alg.m_adjustImage = in.m_image;
    alg.m_width = alg.m_height = 200;
    alg.m_lines = 5;
    alg.m_nWSL = 10;
    alg.m_dtSt = 18;
    // Two rows: periods 20 (edges 120, 40, 60, 80, 100) and 10.
    alg.m_edgePosVec = {{120, 40, 60, 80, 100}, {90, 50, 60, 70, 80}};
    alg.m_edgeIndexVec = {8, 28};
    alg.m_nLMT = 38;
    alg.m_nWEL = 50;
    ASSERT_EQ(alg.finishMainLoop(), TARVO_OK);
    ASSERT_EQ(alg.m_pitchVec.size(), 2u);
    EXPECT_FLOAT_EQ(alg.m_pitchVec[0], 20.0f);
    EXPECT_FLOAT_EQ(alg.m_pitchVec[1], 10.0f);
    ASSERT_EQ(out->freq.size(), size_t(50 - 18));
    EXPECT_NEAR(out->freq[0], 0.05, 1e-6);    // row 18, offset 8
    EXPECT_NEAR(out->freq[20], 0.1, 1e-6);    // row 38, offset 28
    EXPECT_NEAR(alg.m_res, 2 * 3000 * 0.1, 1e-3); // 600 TV lines
    EXPECT_EQ(out->moudle.size(), 2u);

    // A single stored row gives a flat frequency line at its own frequency.
    alg.m_edgePosVec = {{120, 40, 60, 80, 100}};
    alg.m_edgeIndexVec = {8};
    alg.m_nLMT = 18;
    alg.m_nWEL = 30;
    ASSERT_EQ(alg.finishMainLoop(), TARVO_OK);
    EXPECT_NEAR(alg.m_res, 2 * 3000 * 0.05, 1e-3);

    // An end line not more than 3 rows below the limiting line: -19, with the
    // curve already written.
    alg.m_nWEL = 21;
    EXPECT_EQ(alg.finishMainLoop(), TARVO_ERROR_LINE_SPAN);
    EXPECT_EQ(out->freq.size(), 3u);
}

TEST(TvLine, MtfReadingsFromTheCurve)
{
    TvLineInput in;
    in.setType(5);
    in.setPicHeight(100);
    TVLineAlg alg(&in);
    std::unique_ptr<TvLineResult> out(static_cast<TvLineResult*>(alg.getOutput()));

    // Stored rows 0..5 of a wedge whose scan starts at its first row.
    alg.m_nWSL = 10;
    alg.m_dtSt = 10;
    alg.m_edgeIndexVec = {0, 1, 2, 3, 4, 5};
    out->setFreq({0.1f, 0.2f, 0.3f, 0.4f, 0.6f, 0.7f, 0.8f});
    out->setMoudle({1.0f, 0.8f, 0.4f, 0.15f, 0.05f, 0.03f});
    ASSERT_EQ(alg.evalMtfMetric(), TARVO_OK);
    const SMtfResultBase& m = out->mtfMetric;
    ASSERT_EQ(m.mtf50.size(), 1);
    EXPECT_NEAR(m.mtf50[0], 0.2 + (0.5 - 0.8) * 0.1 / (0.4 - 0.8), 1e-6); // 0.275
    EXPECT_NEAR(m.mtf30[0], 0.3 + (0.3 - 0.4) * 0.1 / (0.15 - 0.4), 1e-6); // 0.34
    EXPECT_NEAR(m.mtf10[0], 0.4 + (0.1 - 0.15) * 0.2 / (0.05 - 0.15), 1e-6); // 0.5
    EXPECT_EQ(m.mtf50P, m.mtf50);
    EXPECT_EQ(m.mtf10P, m.mtf10);
    // Modulation at 0.5 cycles per pixel between 0.4 and 0.6.
    ASSERT_EQ(m.vExtra.size(), 1);
    EXPECT_NEAR(m.vExtra[0], 0.15 + (0.05 - 0.15) * 0.5, 1e-6);

    // Row 2 was skipped: the entries after it are read at their own rows'
    // frequencies, not at the next index of the per-row axis.
    alg.m_edgeIndexVec = {0, 1, 3, 4, 5, 6};
    out->setMoudle({1.0f, 0.8f, 0.4f, 0.15f, 0.05f, 0.03f});
    out->mtfMetric = SMtfResultBase();
    ASSERT_EQ(alg.evalMtfMetric(), TARVO_OK);
    ASSERT_EQ(out->mtfMetric.mtf50.size(), 1);
    EXPECT_NEAR(out->mtfMetric.mtf50[0], 0.2 + (0.5 - 0.8) * 0.2 / (0.4 - 0.8), 1e-6); // 0.35

    // A curve below the threshold from its first entry gives no reading.
    out->setFreq({0.1f, 0.2f, 0.3f, 0.4f});
    out->setMoudle({0.45f, 0.25f, 0.2f});
    ASSERT_EQ(alg.evalMtfMetric(), TARVO_OK);
    EXPECT_TRUE(out->mtfMetric.mtf50.isEmpty());
    EXPECT_EQ(out->mtfMetric.mtf30.size(), 1);
    EXPECT_FALSE(out->mtfMetric.mtf50P.isEmpty()); // 0.5 x peak = 0.225

    // More modulation values than frequencies: refused.
    out->setFreq({0.1f});
    out->setMoudle({1.0f, 0.5f});
    EXPECT_EQ(alg.evalMtfMetric(), TARVO_ERROR_FAILED);
}

TEST(TvLine, WedgeTouchingTheTopOfTheCrop)
{
    LineWedge w;
    w.top = 0;
    TvLineRun r = runTvLine(w.render(), w.lines, 0, 2000);
    ASSERT_EQ(r.code, TARVO_OK);
    EXPECT_EQ(r.out->wsl, 0);
    // The curve starts at row 8: frequency axis entry 0 is the fitted frequency there.
    EXPECT_NEAR(r.out->freq.front(), w.freqAt(8), 0.004);
    EXPECT_NEAR(r.out->lmt, w.cut - 1, 2);
}

// The fitted frequency axis follows the drawn wedge, and the TV-line value
// is twice the picture height times the frequency at the limiting line.
TEST(TvLine, SevenAndElevenLineWedgesReadTheirFrequencies)
{
    for (int lines : { 7, 11 }) {
        SCOPED_TRACE(lines);
        LineWedge w = fineWedge(lines);
        const int picHeight = 2400;
        const TvLineRun r = runTvLine(w.render(), lines, 0, picHeight);
        ASSERT_EQ(r.code, TARVO_OK);
        const TvLineResult& o = *r.out;
        EXPECT_NEAR(o.wsl, w.top - 1, 1);
        EXPECT_NEAR(o.lmt, w.cut - 1, 2);
        EXPECT_GT(o.wel, o.lmt + 3);
        const int dtSt = o.wsl + 8;
        ASSERT_EQ(int(o.freq.size()), o.wel - dtSt);
        for (size_t k = 0; k < size_t(o.lmt - dtSt); k += 10) {
            const double truth = w.freqAt(dtSt + int(k) + 0.5);
            EXPECT_NEAR(o.freq[k], truth, 0.015 * truth + 0.001) << "row " << dtSt + int(k);
        }
        const double tv = o.result.toDouble();
        EXPECT_NEAR(tv, 2.0 * picHeight * o.freq[size_t(o.lmt - dtSt)], 0.006);
        const double truthTv = 2.0 * picHeight * w.freqAt(o.lmt + 0.5);
        EXPECT_NEAR(tv, truthTv, 0.02 * truthTv);
        // One modulation per row from the start row to the limiting line, peak 1.
        EXPECT_EQ(int(o.moudle.size()), o.lmt - dtSt + 1);
        EXPECT_FLOAT_EQ(*std::max_element(o.moudle.begin(), o.moudle.end()), 1.0f);
    }
}

// The same wedge photographed turned by 180 degrees, or lying on its side,
// reads the same in its own direction.
TEST(TvLine, AxisDirectionsOfABlurredWedgeAgree)
{
    LineWedge w = fineWedge(5);
    cv::Mat canonical;
    cv::GaussianBlur(w.render(), canonical, cv::Size(0, 0), 0.9);
    const TvLineRun base = runTvLine(canonical, 5, 0);
    ASSERT_EQ(base.code, TARVO_OK);
    cv::Mat turned, lying, lyingTurned;
    cv::flip(canonical, turned, -1);
    cv::transpose(canonical, lying);
    cv::transpose(turned, lyingTurned);
    // dir 1: turned by 180; dir 2: transposed; dir 3: the transpose of a turned wedge.
    const struct { int dir; cv::Mat img; } views[] = { { 1, turned }, { 2, lying }, { 3, lyingTurned } };
    for (const auto& v : views) {
        SCOPED_TRACE(v.dir);
        const TvLineRun r = runTvLine(v.img, 5, v.dir);
        ASSERT_EQ(r.code, TARVO_OK);
        // The 2 x 2 smoothing is anchored at the lower right, so a turned
        // picture may move by a row.
        EXPECT_NEAR(r.out->lmt, base.out->lmt, 1);
        EXPECT_NEAR(r.out->result.toDouble(), base.out->result.toDouble(), 0.02 * base.out->result.toDouble());
        ASSERT_EQ(r.out->mtfMetric.mtf50.size(), base.out->mtfMetric.mtf50.size());
        if (!base.out->mtfMetric.mtf50.isEmpty()) {
            EXPECT_NEAR(r.out->mtfMetric.mtf50[0], base.out->mtfMetric.mtf50[0], 0.02);
        }
    }
}

// Seeded noise: the run still finds the wedge, and every figure is a number.
TEST(TvLine, NoisyWedgeStillReads)
{
    LineWedge w = fineWedge(5);
    cv::Mat img = w.render();
    cv::Mat noise(img.size(), CV_16SC1);
    cv::RNG(21).fill(noise, cv::RNG::NORMAL, 0, 4);
    cv::Mat noisy;
    cv::Mat wide;
    img.convertTo(wide, CV_16SC1);
    cv::add(wide, noise, wide);
    wide.convertTo(noisy, CV_8UC1);
    const TvLineRun r = runTvLine(noisy, 5);
    ASSERT_EQ(r.code, TARVO_OK);
    EXPECT_TRUE(finite(r.out->freq));
    EXPECT_TRUE(finite(r.out->moudle));
    EXPECT_GT(r.out->lmt, (w.top + w.cut) / 2);
    // Rescans lower the rise threshold until noise below the wedge may pass
    // as lines for a few rows.
    EXPECT_LE(r.out->lmt, w.cut + 6);
    const double truthTv = 2.0 * 2400 * w.freqAt(r.out->lmt + 0.5);
    EXPECT_NEAR(r.out->result.toDouble(), truthTv, 0.04 * truthTv);
}

// Failing rows: up to three in a row are skipped and the scan goes on below
// them; a fourth starts the rescans with a lowered rise threshold, and a row
// without any line then ends the wedge there.
TEST(TvLine, ThreeFailingRowsAreSkippedAFourthEndsTheWedge)
{
    for (int blank : { 4, 5 }) {
        SCOPED_TRACE(blank);
        LineWedge w = fineWedge(5);
        w.fCut = 0.2;
        const int from = 70;
        // BLANK rows without bars; the 2 x 2 smoothing mixes the first of them
        // with the row above (half contrast, still read), so BLANK - 1 rows fail.
        w.bars = [&](int y) { return y >= from && y < from + blank ? 0 : 5; };
        TvLineInput in;
        fiveLineInput(in, w);
        TVLineAlg alg(&in);
        const TARVORETURN hr = alg.doExcute();
        std::unique_ptr<TvLineResult> out(static_cast<TvLineResult*>(alg.getOutput()));
        ASSERT_EQ(hr, TARVO_OK);
        for (int off : alg.m_edgeIndexVec) {
            const int row = alg.m_nWSL + off;
            EXPECT_FALSE(row > from && row < from + blank) << row;
        }
        if (blank == 4) {
            // Three failing rows skipped: the scan reaches the wedge's end.
            EXPECT_NEAR(out->lmt, w.cut - 1, 2);
        } else {
            // Four failing rows: the wedge ends at the fourth.
            EXPECT_EQ(out->lmt, from);
            EXPECT_EQ(out->wel, from + 4);
            EXPECT_LE(alg.m_eth1, 0.0f);
        }
    }
}

// The background row above the wedge: all samples equal give their value as
// the white level and 0 as the noise level.
TEST(TvLine, BackgroundReadingsOfAUniformRow)
{
    LineWedge w = fineWedge(5);
    TvLineInput in;
    fiveLineInput(in, w);
    TVLineAlg alg(&in);
    std::unique_ptr<TvLineResult> out(static_cast<TvLineResult*>(alg.getOutput()));
    ASSERT_EQ(alg.adjustImg(), TARVO_OK);
    ASSERT_EQ(alg.contoursAnalysis(), TARVO_OK);
    EXPECT_EQ(alg.m_wedgeTopy, w.top - 1);
    ASSERT_EQ(alg.CalcBgWhiteLevel(), TARVO_OK);
    EXPECT_EQ(alg.m_rowPixels.size(), alg.m_width);
    EXPECT_FLOAT_EQ(alg.m_whiteLevel, float(w.light));
    ASSERT_EQ(alg.CalcNoiseLevel(), TARVO_OK);
    EXPECT_FLOAT_EQ(alg.m_noiseLevel, 0.0f);
    // One dark sample more than 3 sigma below the mean is dropped.
    alg.m_adjustImage = alg.m_adjustImage.clone();
    alg.m_adjustImage.at<uchar>(alg.m_wedgeTopy, 3) = 0;
    ASSERT_EQ(alg.CalcBgWhiteLevel(), TARVO_OK);
    EXPECT_EQ(alg.m_rowPixels.size(), alg.m_width - 1);
    EXPECT_FLOAT_EQ(alg.m_whiteLevel, float(w.light));
}

// Pictures without a usable wedge, in every direction: a failure code and a
// record of kind 0 with its defaults, never a crash or a hang.
TEST(TvLine, UnusablePicturesEndInACodeInEveryDirection)
{
    cv::Mat black(120, 140, CV_8UC1, cv::Scalar(0));
    cv::Mat white(120, 140, CV_8UC1, cv::Scalar(255));
    cv::Mat checker(120, 140, CV_8UC1);
    for (int y = 0; y < checker.rows; ++y)
        for (int x = 0; x < checker.cols; ++x)
            checker.at<uchar>(y, x) = ((x / 2 + y / 2) % 2) ? 220 : 30;
    cv::Mat random(120, 140, CV_8UC1);
    cv::RNG(4).fill(random, cv::RNG::UNIFORM, 0, 256);
    cv::Mat row(1, 140, CV_8UC1, cv::Scalar(128));
    cv::Mat column(140, 1, CV_8UC1, cv::Scalar(128));
    LineWedge w = fineWedge(5);
    const cv::Mat wedge = w.render();
    // MUSTFAIL: no wedge can be read; otherwise a pattern may happen to look
    // like lines in some directions, and is then read with numbers only.
    const struct { const char* name; cv::Mat img; int lines; bool mustFail; } cases[] = {
        { "black", black, 5, true },          { "white", white, 5, true },
        { "checker", checker, 5, false },     { "random", random, 5, false },
        { "one row", row, 5, true },          { "one column", column, 5, true },
        { "100 lines asked", wedge, 100, true }, { "-5 lines asked", wedge, -5, true },
    };
    for (const auto& c : cases)
        for (int dir = 0; dir < 8; ++dir) {
            SCOPED_TRACE(testing::Message() << c.name << " dir " << dir);
            const TvLineRun r = runTvLine(c.img, c.lines, dir);
            ASSERT_TRUE(r.out);
            EXPECT_EQ(r.out->m_method, METHOD_TVLINE);
            EXPECT_TRUE(finite(r.out->freq));
            EXPECT_TRUE(finite(r.out->moudle));
            if (r.code == TARVO_OK) {
                EXPECT_FALSE(c.mustFail);
                EXPECT_TRUE(std::isfinite(r.out->result.toDouble()));
                EXPECT_GT(r.out->wel, r.out->lmt + 3);
                continue;
            }
            EXPECT_LT(r.code, 0);
            EXPECT_NE(r.code, TARVO_ERROR_NO_BLACK_LINES);  // stays inside the row scan
            EXPECT_TRUE(r.out->result.isEmpty());
            EXPECT_EQ(r.out->lmt, 0);
            EXPECT_EQ(r.out->wsl, 0);
            EXPECT_EQ(r.out->wel, 0);
            EXPECT_TRUE(r.out->adjustImg.isNull());
        }
}
