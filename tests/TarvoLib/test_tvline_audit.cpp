// TV-line run checked with a wedge renderer of its own: wedges of 7 and 11
// lines with a known line frequency per row, noise, the rules of the row scan
// (skipped rows, the 40-row limit), the background readings, and inputs that
// must end in a failure code without a crash.
#include "tvline/TVLineAlg.h"
#include "tvline_run.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// LINES dark bars (half a period wide) on a light ground, centred on the
// crop, in the run's own orientation (widest at the top). The frequency in
// cycles per pixel rises linearly from F0 at row TOP to F1 at row END, where
// the bars stop. BARS(y) may draw fewer bars on chosen rows.
struct Wedge
{
    int lines = 7;
    int width = 0;  // 0: wide enough for the widest row
    int height = 200;
    int top = 14;
    int end = 160;
    double f0 = 0.05;
    double f1 = 0.28;
    double light = 205.0;
    double dark = 35.0;
    std::function<int(int)> bars;  // bars drawn on a row (default: all)

    double freqAt(double y) const { return f0 + (f1 - f0) * (y - top) / double(end - top); }
    int cols() const { return width > 0 ? width : int(lines / f0) + 60; }

    cv::Mat render() const
    {
        const int w = cols();
        cv::Mat img(height, w, CV_8UC1, cv::Scalar(light));
        for (int y = top; y < end; ++y) {
            const double p = 1.0 / freqAt(y + 0.5);
            const double left = w / 2.0 - lines * p / 2.0;
            const int n = bars ? bars(y) : lines;
            for (int x = 0; x < w; ++x) {
                double acc = 0.0;
                for (int s = 0; s < 16; ++s) {
                    const double u = (x + (s + 0.5) / 16.0 - left) / p;
                    const bool in = u >= 0.0 && u < n && u - std::floor(u) < 0.5;
                    acc += in ? dark : light;
                }
                img.at<uchar>(y, x) = cv::saturate_cast<uchar>(acc / 16.0);
            }
        }
        return img;
    }
};

bool finite(const std::vector<float>& v)
{
    for (float x : v)
        if (!std::isfinite(x))
            return false;
    return true;
}

} // namespace

// The fitted frequency axis follows the drawn wedge, and the TV-line value
// is twice the picture height times the frequency at the limiting line.
TEST(TvLineAudit, SevenAndElevenLineWedgesReadTheirFrequencies)
{
    for (int lines : { 7, 11 }) {
        SCOPED_TRACE(lines);
        Wedge w;
        w.lines = lines;
        const int picHeight = 2400;
        const TvLineRun r = runTvLine(w.render(), lines, 0, picHeight);
        ASSERT_EQ(r.code, TARVO_OK);
        const TvLineResult& o = *r.out;
        EXPECT_NEAR(o.wsl, w.top - 1, 1);
        EXPECT_NEAR(o.lmt, w.end - 1, 2);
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
TEST(TvLineAudit, AxisDirectionsOfABlurredWedgeAgree)
{
    Wedge w;
    w.lines = 5;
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
        if (!base.out->mtfMetric.mtf50.isEmpty())
            EXPECT_NEAR(r.out->mtfMetric.mtf50[0], base.out->mtfMetric.mtf50[0], 0.02);
    }
}

// Seeded noise: the run still finds the wedge, and every figure is a number.
TEST(TvLineAudit, NoisyWedgeStillReads)
{
    Wedge w;
    w.lines = 5;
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
    EXPECT_GT(r.out->lmt, (w.top + w.end) / 2);
    // Rescans lower the rise threshold until noise below the wedge may pass
    // as lines for a few rows.
    EXPECT_LE(r.out->lmt, w.end + 6);
    const double truthTv = 2.0 * 2400 * w.freqAt(r.out->lmt + 0.5);
    EXPECT_NEAR(r.out->result.toDouble(), truthTv, 0.04 * truthTv);
}

// Failing rows: up to three in a row are skipped and the scan goes on below
// them; a fourth starts the rescans with a lowered rise threshold, and a row
// without any line then ends the wedge there.
TEST(TvLineAudit, ThreeFailingRowsAreSkippedAFourthEndsTheWedge)
{
    for (int blank : { 4, 5 }) {
        SCOPED_TRACE(blank);
        Wedge w;
        w.lines = 5;
        w.f1 = 0.2;
        const int from = 70;
        // BLANK rows without bars; the 2 x 2 smoothing mixes the first of them
        // with the row above (half contrast, still read), so BLANK - 1 rows fail.
        w.bars = [&](int y) { return y >= from && y < from + blank ? 0 : 5; };
        TvLineInput in;
        in.m_image = w.render();
        in.setType(5);
        in.setDir(0);
        in.setPicHeight(1000);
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
            EXPECT_NEAR(out->lmt, w.end - 1, 2);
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
TEST(TvLineAudit, BackgroundReadingsOfAUniformRow)
{
    Wedge w;
    w.lines = 5;
    TvLineInput in;
    in.m_image = w.render();
    in.setType(5);
    in.setDir(0);
    in.setPicHeight(1000);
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
TEST(TvLineAudit, UnusablePicturesEndInACodeInEveryDirection)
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
    Wedge w;
    w.lines = 5;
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
