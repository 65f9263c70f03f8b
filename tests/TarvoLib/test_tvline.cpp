// TV-line (line wedge) run on synthetic wedges of known line frequency.
#include "tvline/TVLineAlg.h"
#include "tvline_run.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

const double kSqrt2 = std::sqrt(2.0);

// A wedge in the run's own orientation: N dark lines (half a period wide) on
// a light ground, widest at the top. The line frequency rises linearly from
// FTOP cycles per pixel at row TOP to FCUT at row CUT, where the lines stop.
// Each pixel is the average over 8 samples across its width.
struct Wedge
{
    int lines = 5;
    int width = 180;
    int height = 190;
    int top = 12;
    int cut = 150;
    double fTop = 0.04;
    double fCut = 0.16;
    double light = 200, dark = 40;
    bool endless = false; // lines run on to the last row
    bool straight = false; // straight lines: the period, not the frequency, changes linearly

    double freqAt(double y) const
    {
        const double t = (y - top) / double(cut - top);
        return straight ? 1.0 / (1.0 / fTop + (1.0 / fCut - 1.0 / fTop) * t) : fTop + (fCut - fTop) * t;
    }

    cv::Mat render() const
    {
        cv::Mat img(height, width, CV_8UC1, cv::Scalar(light));
        const double cx = width / 2.0;
        const int last = endless ? height : cut;
        for (int y = top; y < last; ++y) {
            const double p = 1.0 / freqAt(y + 0.5);
            const double left = cx - lines * p / 2.0; // first line starts here
            for (int x = 0; x < width; ++x) {
                double acc = 0;
                for (int s = 0; s < 8; ++s) {
                    const double u = (x + (s + 0.5) / 8.0 - left) / p; // periods from the left edge
                    const bool inLine = u >= 0 && u < lines && (u - std::floor(u)) < 0.5;
                    acc += inLine ? dark : light;
                }
                img.at<uchar>(y, x) = cv::saturate_cast<uchar>(acc / 8.0);
            }
        }
        return img;
    }
};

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
        Wedge w;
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
    Wedge w;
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
    Wedge w;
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
    Wedge w;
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

TEST(TvLine, SkippedRowsAreReadFromTheirOwnRow)
{
    Wedge w;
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
    Wedge w;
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
    Wedge w;
    const cv::Mat good = w.render();
    cv::Mat noise(120, 120, CV_8UC1);
    cv::theRNG().state = 11;
    cv::randn(noise, 180, 3);
    cv::Mat block(150, 150, CV_8UC1, cv::Scalar(200));
    block(cv::Rect(40, 20, 70, 100)).setTo(cv::Scalar(40));
    Wedge endless;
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
        {"1 x 1 crop", cv::Mat(1, 1, CV_8UC1, cv::Scalar(9)), 5, 0, 1000, TARVO_ERROR_FAILED},
        {"3 x 3 crop", good(cv::Rect(60, 60, 3, 3)).clone(), 5, 0, 1000, TARVO_ERROR_INVALID_PARAM},
        {"uniform noise", noise, 5, 0, 1000, TARVO_ERROR_FAILED},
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
    Wedge w;
    w.top = 0;
    TvLineRun r = runTvLine(w.render(), w.lines, 0, 2000);
    ASSERT_EQ(r.code, TARVO_OK);
    EXPECT_EQ(r.out->wsl, 0);
    // The curve starts at row 8: frequency axis entry 0 is the fitted frequency there.
    EXPECT_NEAR(r.out->freq.front(), w.freqAt(8), 0.004);
    EXPECT_NEAR(r.out->lmt, w.cut - 1, 2);
}
