// Circle markers of the HDR chart, and photographs the locators must refuse
// without a crash and without a partial result.
#include "LocatorTestSupport.h"
#include "ChartRenderer.h"
#include "SFRplusStudy.h"
#include "StudyBase.h"
#include "eSFRStudy.h"
#include <QFile>
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

using namespace locatortest;

namespace {

// Paints a chart-unit rectangle in the chart's background colour.
ChartPhotograph::ChartEdit paintOver(const cv::Rect2d& unitRect)
{
    // The rectangle is captured by value because the edit runs after this function has returned,
    // when a caller's temporary would be gone.
    return [unitRect](cv::Mat& chart, const ChartRenderer& r) {
        const cv::Point2d a = r.toPixel(unitRect.tl()), b = r.toPixel(unitRect.br());
        // Truncation moves the upper-left corner outwards, and the added pixel does the same for
        // the lower-right one, so no rim of the hidden feature is left.
        cv::rectangle(chart, cv::Point(int(a.x), int(a.y)), cv::Point(int(b.x) + 1, int(b.y) + 1), r.layout().background, cv::FILLED);
    };
}

// The second argument is half the side: 0.5 gives a square of one chart unit.
cv::Rect2d around(const cv::Point2d& c, double half) { return cv::Rect2d(c.x - half, c.y - half, 2 * half, 2 * half); }

// With expected left at 0, any negative code will do; otherwise the code must match exactly.
void expectEsfrRefused(const QString& path, int expected = 0)
{
    eSFRStudy study(path, nullptr);
    const int code = study.locate();
    EXPECT_LT(code, 0);
    if (expected) {
        EXPECT_EQ(code, expected);
    }
    // This also holds when a late step fails: with a frame line missing, all four markers are
    // visible, yet m_circleMarkers has to end up empty.
    EXPECT_TRUE(study.m_circleMarkers.empty());
    EXPECT_TRUE(study.m_sfrPatchGroups.empty());
    EXPECT_TRUE(study.m_tvLineMarkers.empty());
    EXPECT_TRUE(study.getLineSample().empty());
}

void expectSfrPlusRefused(const QString& path, int expected = 0)
{
    SFRplusStudy study(path);
    const int code = study.locate();
    EXPECT_LT(code, 0);
    if (expected) {
        EXPECT_EQ(code, expected);
    }
    EXPECT_TRUE(study.m_sfrPatchGrid.empty());
    EXPECT_TRUE(study.m_uniformPatches.empty());
    EXPECT_TRUE(study.m_barLines.empty());
    // Rectangles have no empty list to compare with, so "no result" is the default rectangle, all
    // zeros.
    EXPECT_EQ(study.m_colorArea, cv::Rect());
    EXPECT_EQ(study.m_grayArea, cv::Rect());
}

} // namespace

TEST(CircleMarkers, HdrChartGivesFourMarkersOnTheirCentres)
{
    QTemporaryDir dir;
    const ChartLayout hdr = ChartLayout::make(ChartLayout::Hdr36);
    for (const Case& c : photographCases()) {
        SCOPED_TRACE(c.name);
        ChartPhotograph::Conditions cond = c.cond;
        // Replaces the chart size of each case: the chart takes up 60 % of the picture width.
        cond.chartFraction = 0.6;
        const ChartPhotograph photo(hdr, cond);
        const QString path = writePhoto(dir, photo, "hdr.jpg");
        StudyBase study(path, nullptr);
        std::vector<cv::Rect> markers;
        EXPECT_EQ(study.circleMarkerLocate(markers), 0);
        ASSERT_EQ(markers.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            // Integer halves on purpose, as the 2 pixel limit allows for them: x = 100 and width
            // 40 give 120, while the middle of those pixels is 119.5.
            const cv::Point2d centre(markers[i].x + markers[i].width / 2, markers[i].y + markers[i].height / 2);
            // Comparing by index checks the order of the markers along with their position.
            EXPECT_LE(dist(centre, photo.map(hdr.markers[i])), 2.0) << "marker " << i;
        }
    }
}

TEST(CircleMarkers, HiddenOrCutMarkerGivesNoMarkers)
{
    QTemporaryDir dir;
    const ChartLayout hdr = ChartLayout::make(ChartLayout::Hdr36);
    ChartPhotograph::Conditions cond = conditions(1600, 1200);
    cond.chartFraction = 0.6;
    {
        const ChartPhotograph photo(hdr, cond, paintOver(around(hdr.markers[2], 0.5)));
        StudyBase study(writePhoto(dir, photo, "hidden.png"), nullptr);
        // Starts with a stale entry, so the test fails if the locator just returns its error
        // without clearing the caller's list.
        std::vector<cv::Rect> markers{cv::Rect(1, 2, 3, 4)};
        EXPECT_EQ(study.circleMarkerLocate(markers), StudyBase::ErrCircleMarkers);
        EXPECT_TRUE(markers.empty());
    }
    {
        // The chart shifted right until the right-hand markers' centres lie
        // 4 pixels inside the border: both markers are cut.
        const double unit = 0.6 * 1600 / hdr.width;
        // A marker 4 units right of the chart's middle lands at 799.5 + 4 * unit + shift * 1600,
        // where 799.5 is the middle of columns 0 to 1599. Solved for x = 1595 this gives the
        // shift, as a fraction of the picture width.
        cond.shift = cv::Point2d((1595.0 - 4 * unit - 799.5) / 1600, 0);
        const ChartPhotograph photo(hdr, cond);
        StudyBase study(writePhoto(dir, photo, "cut.png"), nullptr);
        std::vector<cv::Rect> markers;
        EXPECT_LT(study.circleMarkerLocate(markers), 0);
        EXPECT_TRUE(markers.empty());
    }
}

TEST(EsfrLocator, RefusesPhotographsWithoutTheWholeChart)
{
    QTemporaryDir dir;
    const ChartLayout esfr = ChartLayout::make(ChartLayout::Esfr);
    const ChartPhotograph::Conditions cond = conditions(1600, 1200);

    // A marker hidden.
    expectEsfrRefused(writePhoto(dir, ChartPhotograph(esfr, cond, paintOver(around(esfr.markers[1], 0.6))), "m.png"),
                      StudyBase::ErrCircleMarkers);
    // The left-hand markers cut by the border (their centres 5 pixels inside).
    {
        ChartPhotograph::Conditions c = cond;
        const double unit = c.chartFraction * c.width / esfr.width;
        // The mirror image of the cut in the circle marker test: 799.5 - 5 * unit + shift * width
        // = 5 puts the left-hand markers 5 pixels from column 0.
        c.shift = cv::Point2d((5.0 + 5 * unit - 799.5) / c.width, 0);
        expectEsfrRefused(writePhoto(dir, ChartPhotograph(esfr, c), "cut.png"), StudyBase::ErrCircleMarkers);
    }
    // A slanted square, a frame line missing.
    expectEsfrRefused(writePhoto(dir, ChartPhotograph(esfr, cond, paintOver(around(esfr.squares[6].centre, 1.8))), "sq.png"),
                      StudyBase::ErrChartNotFound);
    // A band from x = -16 to 16 and y = 9.2 to 9.8. It leaves the markers visible, so the refusal
    // must come from the check of the chart and carry that code.
    expectEsfrRefused(writePhoto(dir, ChartPhotograph(esfr, cond, paintOver(cv::Rect2d(-16, 9.2, 32, 0.6))), "line.png"),
                      StudyBase::ErrChartNotFound);
    // Another chart with four circle markers.
    expectEsfrRefused(writePhoto(dir, ChartPhotograph(ChartLayout::make(ChartLayout::Hdr36), cond), "hdr.png"));
    // No code is demanded for a foreign chart: the test leaves open which step turns it down.
    expectEsfrRefused(writePhoto(dir, ChartPhotograph(ChartLayout::make(ChartLayout::SfrPlus9), cond), "sfrplus.png"));
}

TEST(SfrPlusLocator, RefusesPhotographsWithoutTheWholeChart)
{
    QTemporaryDir dir;
    const ChartLayout sfr = ChartLayout::make(ChartLayout::SfrPlus9);
    const ChartPhotograph::Conditions cond = conditions(1600, 1200);
    // The bottom bar or the top bar missing.
    expectSfrPlusRefused(writePhoto(dir, ChartPhotograph(sfr, cond, paintOver(cv::Rect2d(-5, 2.6, 10, 0.5))), "bottom.png"),
                         StudyBase::ErrChartNotFound);
    // y grows downwards in chart units, so the top bar is the one with negative y.
    expectSfrPlusRefused(writePhoto(dir, ChartPhotograph(sfr, cond, paintOver(cv::Rect2d(-1, -3.1, 2, 0.5))), "top.png"),
                         StudyBase::ErrChartNotFound);
    // A square missing, a marker hidden.
    expectSfrPlusRefused(writePhoto(dir, ChartPhotograph(sfr, cond, paintOver(around(cv::Point2d(4, 2), 0.4))), "sq.png"),
                         StudyBase::ErrChartNotFound);
    // Half sides are in units of the chart at hand, which is why 0.25 hides a marker here where
    // the eSFR test uses 0.6.
    expectSfrPlusRefused(writePhoto(dir, ChartPhotograph(sfr, cond, paintOver(around(sfr.markers[3], 0.25))), "m.png"),
                         StudyBase::ErrCircleMarkers);
    // The eSFR chart is not an SFRplus chart.
    expectSfrPlusRefused(writePhoto(dir, ChartPhotograph(ChartLayout::make(ChartLayout::Esfr), cond), "esfr.png"));
}

TEST(Locators, RefuseMissingUnreadableAndChartlessPictures)
{
    QTemporaryDir dir;
    // No file, an empty path, a file that is no picture, a truncated JPEG.
    const QString missing = dir.filePath("none.jpg");
    const QString text = dir.filePath("text.jpg");
    {
        // The inner block destroys the QFile, which flushes and closes it before a locator opens
        // the path.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture at all");
    }
    const QString truncated = dir.filePath("truncated.jpg");
    {
        std::vector<uchar> buf;
        cv::imencode(".jpg", ChartPhotograph(ChartLayout::make(ChartLayout::Esfr), conditions(800, 600)).image(), buf);
        QFile f(truncated);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The first 200 bytes hold the start of a JPEG header but not the picture data, so the
        // file looks like a JPEG and still cannot be decoded.
        f.write(reinterpret_cast<const char*>(buf.data()), 200);
    }
    // All four must give ErrImage from each of the three entry points, so that callers can tell an
    // unreadable file from a picture without a chart.
    for (const QString& p : {missing, QString(), text, truncated}) {
        SCOPED_TRACE(p.toStdString());
        expectEsfrRefused(p, StudyBase::ErrImage);
        expectSfrPlusRefused(p, StudyBase::ErrImage);
        StudyBase base(p, nullptr);
        std::vector<cv::Rect> markers;
        EXPECT_EQ(base.circleMarkerLocate(markers), StudyBase::ErrImage);
    }

    // Pictures without a chart: plain grey, noise, and a scene of random
    // shapes and rings that are not four markers of one chart.
    cv::Mat grey(900, 1200, CV_8UC3, cv::Scalar(128, 128, 128));
    cv::Mat noise(900, 1200, CV_8UC3);
    cv::randu(noise, 0, 255);
    cv::Mat scene(900, 1200, CV_8UC3, cv::Scalar(220, 220, 220));
    // A generator of its own with a fixed seed keeps the scene independent of the noise drawn
    // above.
    cv::RNG rng(7);
    for (int i = 0; i < 60; ++i) {
        // Centres may lie near or on the border; drawing clips whatever reaches beyond it. Every
        // third shape is a dark disc without a hole, the others are rectangles.
        const cv::Point c(rng.uniform(0, 1200), rng.uniform(0, 900));
        const int r = rng.uniform(5, 60);
        if (i % 3 == 0)
            cv::circle(scene, c, r, cv::Scalar(20, 20, 20), cv::FILLED);
        else
            cv::rectangle(scene, cv::Rect(c.x, c.y, r, r * 2), cv::Scalar(rng.uniform(0, 200), 60, 90), cv::FILLED);
    }
    // Three rings of one size: one short of a marker set.
    for (const cv::Point& c : {cv::Point(300, 300), cv::Point(900, 300), cv::Point(900, 700)}) {
        // The dark disc goes first and the light one on top turns it into a ring. The rings come
        // after the random shapes so that none of them is covered; the corner (300, 700) stays
        // without one.
        cv::circle(scene, c, 20, cv::Scalar(20, 20, 20), cv::FILLED);
        cv::circle(scene, c, 9, cv::Scalar(220, 220, 220), cv::FILLED);
    }
    int n = 0;
    for (const cv::Mat& m : {grey, noise, scene}) {
        // The counter gives each picture its own file, nochart0.png to nochart2.png.
        const QString p = dir.filePath(QString("nochart%1.png").arg(n++));
        ASSERT_TRUE(cv::imwrite(p.toStdString(), m));
        expectEsfrRefused(p);
        expectSfrPlusRefused(p);
        StudyBase base(p, nullptr);
        std::vector<cv::Rect> markers;
        // Any negative code is accepted, but unlike for unreadable files the marker list is
        // checked to be empty as well.
        EXPECT_LT(base.circleMarkerLocate(markers), 0);
        EXPECT_TRUE(markers.empty());
    }
}
