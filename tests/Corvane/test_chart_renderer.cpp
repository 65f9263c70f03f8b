// The chart layouts as painted and photographed, the lens model of the
// locators, and the eSFR patch placement that the analyser derives from the
// located markers.
#include "LocatorTestSupport.h"
#include "ChartModel.h"
#include "ChartRenderer.h"
#include "eSFRStudy.h"
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

using namespace locatortest;

namespace {
double greyAt(const cv::Mat& img, const cv::Point2d& p)
{
    const cv::Vec3b v = img.at<cv::Vec3b>(int(std::lround(p.y)), int(std::lround(p.x)));
    return (v[0] + v[1] + v[2]) / 3.0;
}
} // namespace

TEST(ChartRenderer, PaintsEveryLayoutWhereItsGeometrySays)
{
    for (ChartLayout::Kind kind : {ChartLayout::Hdr36, ChartLayout::Esfr, ChartLayout::SfrPlus7, ChartLayout::SfrPlus9}) {
        SCOPED_TRACE(int(kind));
        const ChartLayout l = ChartLayout::make(kind);
        const ChartRenderer r(l, 1600);
        const cv::Mat img = r.render();
        ASSERT_EQ(img.type(), CV_8UC3);
        EXPECT_EQ(img.cols, 1600);
        EXPECT_EQ(img.rows, int(std::lround(1600 * l.height / l.width)));
        ASSERT_EQ(l.markers.size(), 4u);
        for (const cv::Point2d& m : l.markers) {
            // Dark ring, light hole.
            EXPECT_LT(greyAt(img, r.toPixel(m + cv::Point2d((l.markerRadius + l.markerHole) / 2, 0))), 40);
            EXPECT_GT(greyAt(img, r.toPixel(m)), 150);
        }
        for (const ChartLayout::Square& s : l.squares) {
            EXPECT_NEAR(greyAt(img, r.toPixel(s.centre)), l.squareTone[0], 1);
            // Just outside the middle of each edge: the light field.
            for (int i = 0; i < 4; ++i) {
                const cv::Point2d mid = (s.corner(i, l.squareAngle) + s.corner((i + 1) % 4, l.squareAngle)) * 0.5;
                const cv::Point2d out = s.centre + (mid - s.centre) * 1.15;
                EXPECT_NEAR(greyAt(img, r.toPixel(out)), l.background[0], 1);
            }
        }
        for (const ChartLayout::Patch& p : l.patches) {
            const cv::Vec3b v = img.at<cv::Vec3b>(cv::Point(r.toPixel(cv::Point2d(p.rect.x + p.rect.width / 2, p.rect.y + p.rect.height / 2))));
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(v[c], p.bgr[c], 1);
        }
        for (const ChartLayout::Line& line : l.lines)
            EXPECT_LT(greyAt(img, r.toPixel((line.a + line.b) * 0.5)), 40);
    }
    // eSFR: 8 wedges, 20 grey and 16 colour patches; SFRplus: 20 + 20.
    EXPECT_EQ(ChartLayout::make(ChartLayout::Esfr).wedges.size(), 8u);
    EXPECT_EQ(ChartLayout::make(ChartLayout::Esfr).patches.size(), 36u);
    EXPECT_EQ(ChartLayout::make(ChartLayout::SfrPlus9).patches.size(), 40u);
    EXPECT_EQ(ChartLayout::make(ChartLayout::SfrPlus9).squares.size(), 41u);
    EXPECT_EQ(ChartLayout::make(ChartLayout::SfrPlus7).squares.size(), 31u);
    EXPECT_EQ(ChartLayout::make(ChartLayout::Hdr36).patches.size(), 36u);
}

TEST(ChartRenderer, WedgesWidenTowardsTheSideTheirCodeNames)
{
    // Code 0: wide at the top, 1: wide at the bottom, 2: wide at the left, 3: wide at the right.
    for (const ChartLayout::Wedge& w : ChartLayout::make(ChartLayout::Esfr).wedges) {
        double spanA = 0, spanB = 0;   // extent across the lines at the two ends
        double lo = 1e9, hi = -1e9, lo2 = 1e9, hi2 = -1e9;
        for (const auto& q : w.lineQuads()) {
            const bool vertical = w.dir < 2;
            // Points 0, 1 are at the canonical top (wide) end.
            for (int i = 0; i < 2; ++i) {
                lo = std::min(lo, vertical ? q[size_t(i)].x : q[size_t(i)].y);
                hi = std::max(hi, vertical ? q[size_t(i)].x : q[size_t(i)].y);
            }
            for (int i = 2; i < 4; ++i) {
                lo2 = std::min(lo2, vertical ? q[size_t(i)].x : q[size_t(i)].y);
                hi2 = std::max(hi2, vertical ? q[size_t(i)].x : q[size_t(i)].y);
            }
        }
        spanA = hi - lo;
        spanB = hi2 - lo2;
        EXPECT_GT(spanA, 3 * spanB);
        const cv::Point2d wideEnd = w.lineQuads()[0][0] - w.centre;
        switch (w.dir) {
        case 0: EXPECT_LT(wideEnd.y, 0); break;
        case 1: EXPECT_GT(wideEnd.y, 0); break;
        case 2: EXPECT_LT(wideEnd.x, 0); break;
        case 3: EXPECT_GT(wideEnd.x, 0); break;
        default: ADD_FAILURE();
        }
    }
    // The analyser's direction table for wedges 0..7.
    const int dirs[8] = {1, 0, 2, 3, 3, 0, 1, 2};
    const auto wedges = ChartLayout::make(ChartLayout::Esfr).wedges;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(wedges[size_t(i)].dir, dirs[i]) << i;
}

TEST(ChartModel, RecoversProjectionAndLensDistortion)
{
    // Points of a tilted, barrel-distorted photograph: the model fitted on
    // them maps every chart point to its photograph position.
    const ChartLayout l = ChartLayout::make(ChartLayout::SfrPlus9);
    for (double k : {0.0, 0.08, -0.06}) {
        ChartPhotograph::Conditions c = conditions(3000, 2000);
        c.k = k;
        c.tiltXDeg = 3;
        c.rotationDeg = 4;
        const ChartPhotograph photo(l, c);
        std::vector<cv::Point2d> chart, img;
        for (const ChartLayout::Square& s : l.squares) {
            chart.push_back(s.centre);
            img.push_back(photo.map(s.centre));
        }
        ChartModel model(cv::Size(c.width, c.height));
        ASSERT_TRUE(model.fit(chart, img, true));
        EXPECT_NEAR(model.k(), k, 0.002);
        EXPECT_LT(model.maxResidual(), 0.05);
        for (const ChartLayout::Line& bar : l.lines)
            EXPECT_LT(dist(model.map(bar.a), photo.map(bar.a)), 0.2);
    }
    ChartModel m(cv::Size(100, 100));
    EXPECT_FALSE(m.fit({{0, 0}, {1, 0}, {0, 1}}, {{0, 0}, {1, 0}, {0, 1}}, false));
}

TEST(EsfrLocator, MarkersPlaceTheGreyAndColourPatchesOnThePaintedPatches)
{
    // The analyser places patch i at the upper-left marker plus the table
    // position scaled by the marker spans (10 x 7.5 units), inset by 0.2 unit
    // with a side of 0.6 unit. Every such square must sit on its painted patch.
    const ChartLayout l = ChartLayout::make(ChartLayout::Esfr);
    QTemporaryDir dir;
    for (double rot : {0.0, 1.0}) {
        ChartPhotograph::Conditions c = conditions(4000, 3000);
        c.rotationDeg = rot;
        c.noiseSigma = 2;
        const ChartPhotograph photo(l, c);
        eSFRStudy study(writePhoto(dir, photo, "esfr.png"), nullptr);
        ASSERT_EQ(study.locate(), 0);
        std::vector<cv::Point> centres;
        for (const cv::Rect& r : study.m_circleMarkers)
            centres.emplace_back(r.x + r.width / 2, r.y + r.height / 2);
        const cv::Point ul = centres[0], lr = centres[2];
        const float W = float(lr.x - ul.x), H = float(lr.y - ul.y);
        const float unit = W / 10.0f;
        const int margin = int(unit * 0.2f), side = int(unit - 2 * margin);
        for (const ChartLayout::Patch& p : l.patches) {
            const float tx = float(p.rect.x - l.markers[0].x), ty = float(p.rect.y - l.markers[0].y);
            const cv::Rect r(int(tx / 10.0f * W + ul.x + margin), int(ty / 7.5f * H + ul.y + margin), side, side);
            const cv::Scalar mean = cv::mean(photo.image()(r));
            for (int ch = 0; ch < 3; ++ch)
                EXPECT_NEAR(mean[ch], p.bgr[ch], 6) << "patch at " << tx << "," << ty << " rotation " << rot;
        }
    }
}
