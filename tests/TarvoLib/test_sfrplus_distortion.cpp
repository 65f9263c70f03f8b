// SFRplus bars: third-order scan, fifth-order simplex fit and SMIA TV
// distortion on bars bent by a known radial model.
#include "SFRplusInput.h"
#include "SFRplusOutput.h"
#include "StatusCodes.h"
#include "sfrplus/SFRplusDistortion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const int kW = 1600;
const int kH = 1200;
const double kHalfDiag = 1000.0;  // half of sqrt(1600^2 + 1200^2)

// The measured point whose correction ru = rd (1 + k1 rd^2 + k2 rd^4), radii
// normalised to the half-diagonal about the centre, is (x, y).
cv::Point2d distort(double x, double y, double k1, double k2)
{
    const double dx = x - kW / 2, dy = y - kH / 2;
    const double ru = std::hypot(dx, dy) / kHalfDiag;
    double rd = ru;
    for (int i = 0; i < 50; ++i) {
        const double g = rd + k1 * rd * rd * rd + k2 * std::pow(rd, 5) - ru;
        const double d = 1.0 + 3.0 * k1 * rd * rd + 5.0 * k2 * std::pow(rd, 4);
        rd -= g / d;
    }
    const double s = ru > 0 ? rd / ru : 1.0;
    return { kW / 2 + dx * s, kH / 2 + dy * s };
}

// A horizontal bar at row Y of the undistorted chart from x0 to x1.
std::vector<cv::Point> bar(double y, double x0, double x1, double k1, double k2)
{
    std::vector<cv::Point> pts;
    for (double x = x0; x <= x1; x += 2.0) {
        const cv::Point2d p = distort(x, y, k1, k2);
        pts.emplace_back(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    }
    return pts;
}

struct Bars
{
    cv::Mat image{ kH, kW, CV_8UC3, cv::Scalar::all(0) };
    SFRplusInput in;
    SFRplusOutput out;
    Bars(const std::vector<std::vector<cv::Point>>& lines)
    {
        in.setSrcImg(&image);
        in.lines = lines;
    }
};

double smia(const std::vector<cv::Point>& p, const std::vector<cv::Point>& q)
{
    const double a1 = p.front().y - q.front().y;
    const double a2 = p.back().y - q.back().y;
    const double b = p[p.size() / 2].y - q[q.size() / 2].y;
    return 100.0 * ((a1 + a2) / 2.0 - b) / b;
}

} // namespace

TEST(SFRplusDistortion, RecoversTheThirdOrderCoefficient)
{
    for (double k : { 0.08, -0.06, 0.05 }) {
        const auto top = bar(kH / 2 - 0.45 * kH, 120, kW - 120, k, 0.0);
        const auto bottom = bar(kH / 2 + 0.45 * kH, 120, kW - 120, k, 0.0);
        Bars b({ top, bottom });
        SFRplusDistortion d(&b.in, &b.out);
        EXPECT_EQ(d.evaluateDistortion(), TARVO_OK);
        EXPECT_NEAR(b.out.err3rd, k, 0.03 * std::fabs(k)) << "k " << k;
        // The fifth-order pair describes the same bend: its k1 near k and a small k2.
        EXPECT_NEAR(b.out.k1 + b.out.k2 * 0.5, k, 0.2 * std::fabs(k)) << "k " << k;
        EXPECT_LE(d.calc5ThFitError({ b.out.k1, b.out.k2 }),
                  d.calc5ThFitError({ static_cast<float>(k), 0.0f }) + 1.0f);
        // Barrel (k > 0): the bars bow outward in the middle less than at the sides.
        EXPECT_NEAR(b.out.smiaTvDistortion, smia(top, bottom), 0.1);
        EXPECT_EQ(b.out.smiaTvDistortion > 0, k < 0);
    }
}

TEST(SFRplusDistortion, StraightBarsReadNoDistortion)
{
    std::vector<cv::Point> top, bottom;
    for (int x = 100; x <= 1500; x += 5) {
        top.emplace_back(x, 100);
        bottom.emplace_back(x, 1100);
    }
    Bars b({ top, bottom });
    SFRplusDistortion d(&b.in, &b.out);
    EXPECT_EQ(d.evaluateDistortion(), TARVO_OK);
    EXPECT_NEAR(b.out.err3rd, 0.0f, 0.0015f);
    EXPECT_NEAR(b.out.smiaTvDistortion, 0.0f, 1e-6);
    EXPECT_NEAR(b.out.k1, 0.0f, 0.01f);
    EXPECT_NEAR(b.out.k2, 0.0f, 0.01f);
}

TEST(SFRplusDistortion, SmiaFromTheBarSeparations)
{
    // Separations 100 at both ends and 105 in the middle: (100 - 105) * 100 / 105.
    std::vector<cv::Point> p = { { 0, 200 }, { 500, 205 }, { 1000, 200 } };
    std::vector<cv::Point> q = { { 0, 100 }, { 500, 100 }, { 1000, 100 } };
    Bars b({ p, q });
    SFRplusDistortion d(&b.in, &b.out);
    EXPECT_EQ(d.calcSMIADistortion(), TARVO_OK);
    EXPECT_NEAR(b.out.smiaTvDistortion, -4.7619f, 1e-3);
    // Only the rows count: other columns, same separations.
    std::vector<cv::Point> p2 = { { 30, 200 }, { 520, 205 }, { 990, 200 } };
    Bars c({ q, p2 });
    SFRplusDistortion d2(&c.in, &c.out);
    EXPECT_EQ(d2.calcSMIADistortion(), TARVO_OK);
    EXPECT_NEAR(c.out.smiaTvDistortion, -4.7619f, 1e-3);
}

TEST(SFRplusDistortion, WrongBarsEndWithACode)
{
    std::vector<cv::Point> p = { { 0, 200 }, { 500, 205 }, { 1000, 200 } };
    std::vector<cv::Point> q = { { 0, 100 }, { 500, 100 }, { 1000, 100 } };
    std::vector<cv::Point> flat = { { 0, 100 }, { 500, 100 }, { 1000, 100 } };

    Bars three({ p, q, p });
    EXPECT_EQ(SFRplusDistortion(&three.in, &three.out).evaluateDistortion(), TARVO_ERROR_FAILED);
    EXPECT_EQ(three.out.smiaTvDistortion, 0.0f);

    Bars none({});
    EXPECT_EQ(SFRplusDistortion(&none.in, &none.out).evaluateDistortion(), TARVO_ERROR_FAILED);
    EXPECT_NEAR(none.out.k1, 0.0f, 1e-3);  // no cost anywhere: shrinks to the first vertex
    EXPECT_NEAR(none.out.k2, 0.1f, 1e-3);

    Bars meeting({ q, flat });  // 0 rows apart in the middle
    EXPECT_EQ(SFRplusDistortion(&meeting.in, &meeting.out).calcSMIADistortion(), TARVO_ERROR_INVALID_PARAM);

    Bars empty({ p, {} });
    EXPECT_EQ(SFRplusDistortion(&empty.in, &empty.out).evaluateDistortion(), TARVO_ERROR_INVALID_PARAM);
}

TEST(SFRplusDistortion, ScanAlwaysLandsOnItsGrid)
{
    const auto top = bar(kH / 2 - 0.45 * kH, 120, kW - 120, 0.3, 0.0);  // beyond the scanned range
    const auto bottom = bar(kH / 2 + 0.45 * kH, 120, kW - 120, 0.3, 0.0);
    Bars b({ top, bottom });
    SFRplusDistortion d(&b.in, &b.out);
    const float k = d.eval3ThDisError(b.in.lines);
    EXPECT_GE(k, -0.1f - 1e-6f);
    EXPECT_LE(k, 0.099f + 1e-6f);
    const double j = (k + 0.1) / 0.001;
    EXPECT_NEAR(j, std::round(j), 1e-3);
}
