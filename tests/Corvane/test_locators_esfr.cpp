// eSFR chart locating on simulated photographs with known geometry.
#include "LocatorTestSupport.h"
#include "ChartRenderer.h"
#include "eSFRStudy.h"
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

using namespace locatortest;

namespace {

const ChartLayout& esfr()
{
    static const ChartLayout l = ChartLayout::make(ChartLayout::Esfr);
    return l;
}

cv::Point2d rectCentre(const cv::Rect& r) { return {r.x + r.width / 2.0 - 0.5, r.y + r.height / 2.0 - 0.5}; }

} // namespace

TEST(EsfrLocator, LocatesEveryFeatureUnderPhotographConditions)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : photographCases()) {
        SCOPED_TRACE(c.name);
        const ChartPhotograph photo(esfr(), c.cond);
        const QString path = writePhoto(dir, photo, "esfr.png");
        ASSERT_FALSE(path.isEmpty());
        eSFRStudy study(path, nullptr);
        ASSERT_EQ(study.locate(), 0);

        // Markers: top-left, top-right, bottom-right, bottom-left; the centre
        // as the callers compute it (integer halves) within 2 pixels.
        ASSERT_EQ(study.m_circleMarkers.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            const cv::Rect& r = study.m_circleMarkers[size_t(i)];
            const cv::Point2d callerCentre(r.x + r.width / 2, r.y + r.height / 2);
            EXPECT_LE(dist(callerCentre, photo.map(esfr().markers[size_t(i)])), 2.0) << "marker " << i;
        }

        // SFR groups: 1 centre, 4 on the axes, 4 on the diagonals, every
        // edge region holding its edge.
        ASSERT_EQ(study.m_sfrPatchGroups.size(), 3u);
        EXPECT_EQ(study.m_sfrPatchGroups[0].size(), 1u);
        EXPECT_EQ(study.m_sfrPatchGroups[1].size(), 4u);
        EXPECT_EQ(study.m_sfrPatchGroups[2].size(), 4u);
        for (const auto& group : study.m_sfrPatchGroups)
            for (const SPatchesInfo& p : group) {
                const ChartLayout::Square* sq = layoutSquare(esfr(), p.nGroup, p.nIndex);
                ASSERT_NE(sq, nullptr);
                for (int e = 0; e < 4; ++e)
                    EXPECT_EQ(checkSquareEdge(photo, *sq, p.rects[e], e), "")
                        << "square " << p.nGroup << "/" << p.nIndex << " edge " << e;
            }

        // Wedges in the fixed order, each holding its whole wedge with a
        // light margin.
        ASSERT_EQ(study.m_tvLineMarkers.size(), 8u);
        for (size_t i = 0; i < 8; ++i) {
            const ChartLayout::Wedge& w = esfr().wedges[i];
            const cv::Rect& r = study.m_tvLineMarkers[i];
            const double sc = photo.localScale(w.centre);
            for (const auto& q : w.lineQuads())
                for (const cv::Point2d& p : q) {
                    const cv::Point2d ip = photo.map(p);
                    EXPECT_GE(ip.x - r.x, 0.15 * sc) << "wedge " << i;
                    EXPECT_GE(r.x + r.width - ip.x, 0.15 * sc) << "wedge " << i;
                    EXPECT_GE(ip.y - r.y, 0.15 * sc) << "wedge " << i;
                    EXPECT_GE(r.y + r.height - ip.y, 0.15 * sc) << "wedge " << i;
                }
            EXPECT_LE(dist(rectCentre(r), photo.map(w.centre)), 0.2 * sc) << "wedge " << i;
        }

        // Frame lines: dense samples on the rendered centre lines.
        const auto lines = study.getLineSample();
        ASSERT_EQ(lines.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            const ChartLayout::Line& l = esfr().lines[i];
            EXPECT_GE(lines[i].size(), 100u);
            const std::vector<cv::Point2d> curve = mappedCurve(photo, l.a, l.b);
            double worst = 0;
            for (const cv::Point2f& p : lines[i])
                worst = std::max(worst, curveDistance(curve, cv::Point2d(p)));
            EXPECT_LE(worst, 1.0) << "line " << i;
            // The samples run along the whole line.
            EXPECT_LE(dist(cv::Point2d(lines[i].front()), photo.map(l.a + (l.b - l.a) * 0.02)), 3.0);
            EXPECT_LE(dist(cv::Point2d(lines[i].back()), photo.map(l.a + (l.b - l.a) * 0.98)), 3.0);
        }
    }
}

// A caller that has already decoded the photograph hands it over: the
// locators find the same features without reading the file (here the path
// names no file at all), in every pixel format a decoded photograph comes in.
TEST(Locators, UseAHandedPhotographInsteadOfTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ChartPhotograph::Conditions cond = conditions(1600, 1200);
    cond.rotationDeg = 3;
    const ChartPhotograph photo(esfr(), cond);
    const QString path = writePhoto(dir, photo, "esfr.png");
    ASSERT_FALSE(path.isEmpty());
    eSFRStudy fromFile(path, nullptr);
    ASSERT_EQ(fromFile.locate(), 0);

    const QImage decoded(path);
    ASSERT_FALSE(decoded.isNull());
    const QString noFile = dir.filePath("gone.png");
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888,
                                  QImage::Format_Grayscale8, QImage::Format_Indexed8}) {
        SCOPED_TRACE(int(format));
        eSFRStudy handed(noFile, nullptr);
        handed.usePhotograph(decoded.convertToFormat(format));
        ASSERT_EQ(handed.locate(), 0);
        ASSERT_EQ(handed.m_circleMarkers.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_LE(dist(rectCentre(handed.m_circleMarkers[i]), rectCentre(fromFile.m_circleMarkers[i])), 1.0);
        ASSERT_EQ(handed.m_sfrPatchGroups.size(), fromFile.m_sfrPatchGroups.size());
        EXPECT_EQ(handed.m_tvLineMarkers.size(), fromFile.m_tvLineMarkers.size());
    }

    // Without a handed photograph the missing file is refused as before.
    eSFRStudy none(noFile, nullptr);
    EXPECT_EQ(none.locate(), StudyBase::ErrImage);
}
