// The automatic chart objects from a photograph file to analysed records,
// without QML: the HDR, eSFR and SFRplus charts located on photographs from
// our chart renderers (rotation, blur, noise, JPEG), their overlays checked
// against the rendered positions at the display scale, the analysers run on
// what they were handed, every failure reported once with empty lists, and
// a second photograph's run free of the first one's; and the field of view
// of a whole photograph.
#include "AutoAnalysisPage/Esfr/Esfr.h"
#include "AutoAnalysisPage/FovAutoAna.h"
#include "AutoAnalysisPage/DynamicRange/Hdr32.h"
#include "AnalysisPage/ImgPreview.h"
#include "AnalysisPage/ImgProvider.h"
#include "PhotoOpen.h"
#include "AutoAnalysisPage/SFRplus/SFRplus.h"
#include "BaseSetting.h"
#include "ChartLayout.h"
#include "ChartPhotograph.h"
#include "ColorPatches.h"
#include "DRMoreSetting.h"
#include "DynamicRangeOutput.h"
#include "ESFRMoreSetting.h"
#include "EsfrPatches.h"
#include "EsfrResult.h"
#include "FovOutput.h"
#include "MainPage/ScreenArea.h"
#include "MtfResult.h"
#include "RecordingNotifier.h"
#include "Roi.h"
#include "SFRplusOutput.h"
#include "SFRplusPatches.h"
#include "SFRplusSetting.h"
#include "SFRplusStudy.h"
#include "SDrPatchInfo.h"
#include "ScreenAreaFixture.h"
#include "AutoChartRoads.h"
#include "SettingPage/SetPageData.h"
#include "StatusCodes.h"
#include "StatusText.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <opencv2/imgproc.hpp>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <functional>
#include <cstdio>
#include <memory>

namespace {

// A failed locating's one message: the text of CODE, then on a line of its
// own the reason the locator gave.
void expectStatusAndReason(const QString& text, int code)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << text.toStdString();
    EXPECT_EQ(lines[0], errorText(code));
    EXPECT_FALSE(lines[1].trimmed().isEmpty()) << text.toStdString();
}

struct AutoChartTest : ScreenAreaTest
{
    QString write(const ChartPhotograph& photo, const QString& name)
    {
        const QString p = dir.filePath(name);
        EXPECT_TRUE(photo.write(p));
        return p;
    }
    QString blank(const QString& name)
    {
        const QString p = dir.filePath(name);
        EXPECT_TRUE(tarvotest::writeImage(p, cv::Mat(900, 1200, CV_8UC3, cv::Scalar::all(128))));
        return p;
    }
};

ChartPhotograph::Conditions hardPhoto(int w, int h, double rotation, unsigned seed)
{
    ChartPhotograph::Conditions c;
    c.width = w;
    c.height = h;
    c.rotationDeg = rotation;
    c.blurSigma = 1.0;
    c.noiseSigma = 2.5;
    c.jpegQuality = 90;
    c.seed = seed;
    return c;
}

cv::Point2d centreOf(const Roi* r)
{
    return cv::Point2d(r->x + r->width / 2.0, r->y + r->height / 2.0);
}

// Within 2 pixels of the picture shown at SCALE.
void expectOnPicture(const cv::Point2d& got, const cv::Point2d& truth, double scale, const char* what)
{
    EXPECT_LE(std::hypot(got.x - truth.x, got.y - truth.y) * scale, 2.0)
        << what << ": " << got << " vs " << truth << " at scale " << scale;
}

// A chart-unit rectangle as an upright rectangle of the photograph: centred
// on its mapped centre, as wide and high as its mapped middle lines.
cv::Rect2d mappedRect(const ChartPhotograph& photo, const cv::Rect2d& r)
{
    const cv::Point2d c = photo.map(cv::Point2d(r.x + r.width / 2, r.y + r.height / 2));
    const double w = cv::norm(photo.map(cv::Point2d(r.x + r.width, r.y + r.height / 2))
                              - photo.map(cv::Point2d(r.x, r.y + r.height / 2)));
    const double h = cv::norm(photo.map(cv::Point2d(r.x + r.width / 2, r.y + r.height))
                              - photo.map(cv::Point2d(r.x + r.width / 2, r.y)));
    return cv::Rect2d(c.x - w / 2, c.y - h / 2, w, h);
}

Roi* roiAt(const QVariantList& l, int i)
{
    return l.value(i).value<Roi*>();
}

// Distance from P to the nearest mapped middle of an edge of the chart's
// slanted squares.
double toNearestEdgeMiddle(const ChartPhotograph& photo, const cv::Point2d& p)
{
    const ChartLayout& L = photo.layout();
    double best = 1e30;
    for (const ChartLayout::Square& sq : L.squares)
        for (int i = 0; i < 4; ++i) {
            const cv::Point2d m = (sq.corner(i, L.squareAngle) + sq.corner((i + 1) % 4, L.squareAngle)) * 0.5;
            const cv::Point2d q = photo.map(m);
            best = std::min(best, std::hypot(q.x - p.x, q.y - p.y));
        }
    return best;
}

// Distance from P to the segment A-B.
double toSegment(const cv::Point2d& p, const cv::Point2d& a, const cv::Point2d& b)
{
    const cv::Point2d d = b - a;
    const double t = std::max(0.0, std::min(1.0, (p - a).dot(d) / d.dot(d)));
    const cv::Point2d q = a + d * t;
    return std::hypot(q.x - p.x, q.y - p.y);
}

} // namespace

TEST(Hdr32Rect, MarkerOrderAndMainRoi)
{
    struct Case { std::vector<cv::Point> centres; cv::Rect roi; };
    const Case cases[] = {
        {{{110, 110}, {910, 110}, {110, 710}, {910, 710}}, {110, 110, 800, 600}},
        {{{100, 120}, {900, 100}, {120, 700}, {920, 690}}, {110, 110, 800, 585}},
    };
    for (const Case& c : cases) {
        std::vector<cv::Point> o;
        Hdr32::getRect(c.centres, o);
        ASSERT_EQ(o.size(), 4u);
        EXPECT_EQ(Hdr32::mainRoi(o), c.roi);
    }
    std::vector<cv::Point> o;
    Hdr32::getRect({{10, 0}, {0, 10}, {100, 100}, {100, 0}}, o);   // equal sums: the later point is TL
    ASSERT_EQ(o.size(), 4u);
    EXPECT_EQ(o[0], cv::Point(0, 10));
    Hdr32::getRect({{0, 0}, {1, 1}, {2, 2}}, o);
    EXPECT_TRUE(o.empty());
}

TEST_F(AutoChartTest, HdrChartIsLocatedAndMeasured)
{
    const ChartPhotograph photo(ChartLayout::make(ChartLayout::Hdr36), hardPhoto(1600, 1200, 3.0, 5));
    Hdr32 hdr;
    ColorPatches analyser(nullptr);
    QObject profile;
    profile.setProperty("patchType", 4);
    DRMoreSetting setting(nullptr);
    setting.densities = QVector<float>(36);
    for (int i = 0; i < 36; ++i)
        setting.densities[i] = 0.03f + 0.17f * float(35 - i);
    hdr.setPatchInterface(&analyser);
    hdr.setprofile(&profile);
    hdr.setSetting(&setting);
    hdr.setImgPath(write(photo, QStringLiteral("hdr.jpg")));
    QSignalSpy roi(&hdr, &Hdr32::addRoi);
    QSignalSpy failed(&hdr, &AutoAnalysisBase::analysisFailed);
    hdr.autoAnalysis();
    ASSERT_EQ(roi.count(), 1);
    EXPECT_EQ(failed.count(), 0);
    std::unique_ptr<Roi> r(qobject_cast<Roi*>(roi[0][0].value<QObject*>()));
    ASSERT_NE(r, nullptr);
    const std::vector<cv::Point2d>& m = photo.layout().markers;   // TL, TR, BR, BL
    const double s = hdr.scale();
    expectOnPicture({double(r->x), double(r->y)},
                    {(photo.map(m[0]).x + photo.map(m[3]).x) / 2, (photo.map(m[0]).y + photo.map(m[1]).y) / 2}, s, "top-left");
    expectOnPicture({double(r->x + r->width), double(r->y + r->height)},
                    {(photo.map(m[1]).x + photo.map(m[2]).x) / 2, (photo.map(m[3]).y + photo.map(m[2]).y) / 2}, s,
                    "bottom-right");
    EXPECT_EQ(analyser.srcImg.size(), QSize(1600, 1200));

    // The analyser lays its 36 patches in the ROI and measures them.
    analyser.setRoi(r.get());
    ASSERT_EQ(analyser.m_patches.size(), 36);
    QSignalSpy done(&analyser, &PatchBase::analysisFinished);
    analyser.startAnalysis();
    ASSERT_EQ(done.count(), 1);
    auto* out = qobject_cast<DynamicRangeOutput*>(done[0][0].value<QObject*>());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->m_nResult, 0);
    EXPECT_EQ(out->zoneDensity.rows, 36);
    // Every patch lies on its own step of the turned chart, so the level
    // falls as the density grows (rows run from the densest step; the black
    // steps beyond density 3.9 differ by the noise left in their means).
    ASSERT_EQ(out->zonePixel.rows, 36);
    for (int i = 1; i < 36; ++i)
        EXPECT_GE(out->zonePixel.at<float>(i, 0), out->zonePixel.at<float>(i - 1, 0) - 0.5f)
            << "density " << -out->zonePixel.at<float>(i, 2);
    analyser.setRoi(nullptr);
}

// A turned or keystoned photograph of the chart (no blur, noise or
// compression) gives every step's painted level: the patches are laid
// through the four markers, each on its own step, and their frames are the
// rectangles the page draws.
TEST_F(AutoChartTest, HdrStepsOfATurnedOrKeystonedChartAreMeasuredOnTheirSteps)
{
    struct Case { const char* name; double turn, tiltX, tiltY; };
    const Case cases[] = {
        {"turned -4", -4, 0, 0}, {"turned -2", -2, 0, 0}, {"turned 2", 2, 0, 0}, {"turned 4", 4, 0, 0},
        {"keystone", 0, 8, 0}, {"keystone turned", 2, 0, -5},
    };
    const SDrPatchInfo info = getPatchInfo(DR_36_High_DR);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ChartPhotograph::Conditions c;
        c.rotationDeg = k.turn;
        c.tiltXDeg = k.tiltX;
        c.tiltYDeg = k.tiltY;
        const ChartPhotograph photo(ChartLayout::make(ChartLayout::Hdr36), c);
        Hdr32 hdr;
        ColorPatches analyser(nullptr);
        QObject profile;
        profile.setProperty("patchType", 4);
        DRMoreSetting setting(nullptr);
        setting.densities = QVector<float>(info.pDensity, info.pDensity + info.nPatch);
        hdr.setPatchInterface(&analyser);
        hdr.setprofile(&profile);
        hdr.setSetting(&setting);
        hdr.setImgPath(write(photo, QStringLiteral("hdr_turned.png")));
        QSignalSpy roi(&hdr, &Hdr32::addRoi);
        hdr.autoAnalysis();
        ASSERT_EQ(roi.count(), 1);
        std::unique_ptr<Roi> r(qobject_cast<Roi*>(roi[0][0].value<QObject*>()));
        ASSERT_NE(r, nullptr);
        analyser.setRoi(r.get());
        ASSERT_EQ(analyser.m_patches.size(), 36);
        for (int i = 0; i < 36; ++i) {
            const Roi* p = roiAt(analyser.m_patches, i);
            ASSERT_NE(p, nullptr);
            // Centred on its painted step and inside it.
            const cv::Rect2d step = mappedRect(photo, photo.layout().patches[size_t(i)].rect);
            const cv::Point2d mid(step.x + step.width / 2, step.y + step.height / 2);
            EXPECT_LE(cv::norm(centreOf(p) - mid), 2.0) << "step " << i;
            // The patch's relative place (which the page's frames and the
            // ROI's moves follow) is its rectangle's.
            EXPECT_NEAR(analyser.patchCenters[size_t(i)].x * r->width + r->x, mid.x, 1.5) << "step " << i;
            EXPECT_NEAR(analyser.patchCenters[size_t(i)].y * r->height + r->y, mid.y, 1.5) << "step " << i;
            EXPECT_NEAR(analyser.patchSizes[size_t(i)].x * r->width, p->width, 1.0) << "step " << i;
        }
        QSignalSpy done(&analyser, &PatchBase::analysisFinished);
        analyser.startAnalysis();
        ASSERT_EQ(done.count(), 1);
        auto* out = qobject_cast<DynamicRangeOutput*>(done[0][0].value<QObject*>());
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->m_nResult, 0);
        ASSERT_EQ(out->zonePixel.rows, 36);
        float worst = 0;
        for (int i = 0; i < 36; ++i) {
            const float D = -out->zonePixel.at<float>(i, 2);
            const float level = out->zonePixel.at<float>(i, 0);
            const float painted = float(ChartLayout::densityToValue(D, 0.95));
            EXPECT_NEAR(level, painted, 1.0) << "density " << D;
            worst = std::max(worst, std::abs(level - painted));
        }
        std::printf("[ figures  ] %s: largest |measured - painted level| %.3f DN\n", k.name, double(worst));
        analyser.setRoi(nullptr);
    }
}

TEST_F(AutoChartTest, HdrStepsOfAnUprightChartLieOnThePaintedSteps)
{
    // The main ROI is upright, so its steps follow the chart when the chart
    // is not turned.
    ChartPhotograph::Conditions c = hardPhoto(1600, 1200, 0.0, 11);
    c.shift = cv::Point2d(-0.03, 0.02);
    const ChartPhotograph photo(ChartLayout::make(ChartLayout::Hdr36), c);
    Hdr32 hdr;
    ColorPatches analyser(nullptr);
    QObject profile;
    profile.setProperty("patchType", 4);
    hdr.setPatchInterface(&analyser);
    hdr.setprofile(&profile);
    hdr.setImgPath(write(photo, QStringLiteral("hdr_upright.jpg")));
    QSignalSpy roi(&hdr, &Hdr32::addRoi);
    hdr.autoAnalysis();
    ASSERT_EQ(roi.count(), 1);
    std::unique_ptr<Roi> r(qobject_cast<Roi*>(roi[0][0].value<QObject*>()));
    analyser.setRoi(r.get());
    ASSERT_EQ(analyser.m_patches.size(), 36);
    for (int i = 0; i < 36; ++i) {
        const Roi* p = qobject_cast<Roi*>(analyser.m_patches[i].value<QObject*>());
        ASSERT_NE(p, nullptr);
        const ChartLayout::Patch& painted = photo.layout().patches[size_t(i)];
        expectOnPicture(centreOf(p), photo.map((painted.rect.tl() + painted.rect.br()) * 0.5), hdr.scale(), "grey step");
    }
    analyser.setRoi(nullptr);
}

TEST_F(AutoChartTest, HdrFailuresSendNoRoi)
{
    Hdr32 hdr;
    ColorPatches analyser(nullptr);
    QSignalSpy roi(&hdr, &Hdr32::addRoi);
    QSignalSpy failed(&hdr, &AutoAnalysisBase::analysisFailed);
    hdr.autoAnalysis();   // no photograph
    EXPECT_EQ(failed.count(), 0);
    hdr.setPatchInterface(&analyser);
    hdr.setImgPath(blank(QStringLiteral("blank.png")));
    rec.messages.clear();
    hdr.autoAnalysis();   // no markers: the operator is told why
    EXPECT_EQ(failed.count(), 1);
    ASSERT_EQ(rec.messages.size(), 1);
    expectStatusAndReason(rec.messages[0].text, TARVO_ERROR_CIRCLE_MARKERS);

    Hdr32 noAnalyser;
    noAnalyser.setImgPath(write(ChartPhotograph(ChartLayout::make(ChartLayout::Hdr36), hardPhoto(1200, 900, 0, 1)),
                                QStringLiteral("hdr2.png")));
    QSignalSpy roi2(&noAnalyser, &Hdr32::addRoi);
    noAnalyser.autoAnalysis();
    EXPECT_EQ(roi.count() + roi2.count(), 0);
}

namespace {

struct EsfrPage : EsfrRoad
{
    QStringList order;
    QVariantList patches;
    int failures = 0;

    EsfrPage()
    {
        QObject::connect(&esfr, &AutoAnalysisBase::updateImg, [this] { order << "updateImg"; });
        QObject::connect(&esfr, &Esfr::updatePatches, [this](QVariantList l) {
            order << "updatePatches";
            patches = l;
        });
        QObject::connect(&esfr, &AutoAnalysisBase::analysisFailed, [this] { ++failures; });
    }
    bool analyserEmpty() const
    {
        return analyser.m_tvlinePatches.empty() && analyser.m_sfrPatches.empty() && analyser.m_colorPatches.empty()
            && analyser.m_grayPatches.empty() && analyser.m_lines.empty();
    }
};

} // namespace

TEST_F(AutoChartTest, EsfrOverlaysMatchThePhotographAndTheChartIsMeasured)
{
    const ChartPhotograph photo(ChartLayout::make(ChartLayout::Esfr), hardPhoto(1600, 1200, 2.0, 3));
    EsfrPage page;
    page.esfr.setImgPath(write(photo, QStringLiteral("esfr.jpg")));
    const double s = page.esfr.scale();
    ASSERT_LT(s, 1.0);
    page.order.clear();
    page.esfr.autoAnalysis();
    ASSERT_EQ(page.order, (QStringList{"updateImg", "updatePatches"}));
    EXPECT_EQ(page.failures, 0);
    EXPECT_TRUE(rec.messages.isEmpty());

    // Markers first, in the locator's order, then the wedges, edges, colour and grey patches.
    const ChartLayout& L = photo.layout();
    const int nEdges = int(page.analyser.m_sfrPatches.size());
    ASSERT_EQ(page.patches.size(), 4 + int(L.wedges.size()) + nEdges + 16 + 20);
    for (int i = 0; i < 4; ++i)
        expectOnPicture(centreOf(roiAt(page.patches, i)), photo.map(L.markers[size_t(i)]), s, "marker");
    for (size_t i = 0; i < L.wedges.size(); ++i)
        expectOnPicture(centreOf(roiAt(page.patches, 4 + int(i))), photo.map(L.wedges[i].centre), s, "wedge");
    // The analyser's grey and colour patches lie on painted patches.
    const int firstPatch = 4 + int(L.wedges.size()) + nEdges;
    for (int i = 0; i < 36; ++i) {
        const cv::Point2d c = centreOf(roiAt(page.patches, firstPatch + i));
        double best = 1e30;
        for (const ChartLayout::Patch& p : L.patches) {
            const cv::Point2d q = photo.map((p.rect.tl() + p.rect.br()) * 0.5);
            best = std::min(best, std::hypot(q.x - c.x, q.y - c.y));
        }
        EXPECT_LE(best * s, 2.0) << "patch " << i;
    }
    ASSERT_GT(nEdges, 0);
    for (int i = 0; i < nEdges; ++i)
        EXPECT_LE(toNearestEdgeMiddle(photo, centreOf(roiAt(page.patches, 4 + int(L.wedges.size()) + i))) * s, 2.0)
            << "edge " << i;
    const QImage shown = page.esfr.secondProvider()->image();
    EXPECT_EQ(shown.size(), QSize(int(1600 * s), int(1200 * s)));
    EXPECT_EQ(page.analyser.srcImg.size(), QSize(1600, 1200));

    QSignalSpy done(&page.analyser, &PatchBase::analysisFinished);
    page.analyser.startAnalysis();
    ASSERT_EQ(done.count(), 1);
    auto* rec2 = qobject_cast<EsfrResult*>(done[0][0].value<QObject*>());  // kept by the analyser
    ASSERT_NE(rec2, nullptr);
    EXPECT_EQ(rec2->m_nResult, 0);
    int mtf = 0;
    for (ObjectBase* o : rec2->subResults)
        mtf += qobject_cast<MtfResult*>(o) ? 1 : 0;
    EXPECT_EQ(mtf, nEdges);
}

TEST_F(AutoChartTest, EsfrFailuresAndASecondPhotograph)
{
    EsfrPage page;
    page.esfr.autoAnalysis();   // no photograph
    EXPECT_EQ(page.failures, 1);

    const ChartPhotograph first(ChartLayout::make(ChartLayout::Esfr), hardPhoto(1600, 1200, -3.0, 8));
    page.esfr.setImgPath(write(first, QStringLiteral("first.png")));
    page.esfr.autoAnalysis();
    ASSERT_FALSE(page.analyserEmpty());

    // A photograph without the chart: one failure, its text, nothing left of the first.
    page.esfr.setImgPath(blank(QStringLiteral("blank.png")));
    rec.messages.clear();
    page.order.clear();
    page.esfr.autoAnalysis();
    EXPECT_EQ(page.failures, 2);
    ASSERT_EQ(rec.messages.size(), 1);
    expectStatusAndReason(rec.messages[0].text, TARVO_ERROR_CIRCLE_MARKERS);
    EXPECT_TRUE(page.order.isEmpty());
    EXPECT_TRUE(page.analyserEmpty());
    EXPECT_TRUE(page.esfr.m_circleMarker.empty());

    // A second, different photograph: only its own markers.
    ChartPhotograph::Conditions c = hardPhoto(1400, 1000, 4.0, 9);
    c.shift = cv::Point2d(0.05, -0.04);
    const ChartPhotograph second(ChartLayout::make(ChartLayout::Esfr), c);
    page.esfr.setImgPath(write(second, QStringLiteral("second.png")));
    page.esfr.autoAnalysis();
    ASSERT_EQ(page.esfr.m_circleMarker.size(), 4u);
    for (int i = 0; i < 4; ++i)
        expectOnPicture(centreOf(roiAt(page.patches, i)), second.map(second.layout().markers[size_t(i)]),
                        page.esfr.scale(), "second photograph's marker");
    EXPECT_EQ(page.analyser.srcImg.size(), QSize(1400, 1000));
}

TEST(SFRplusChoice, PositionsAndEdges)
{
    EXPECT_EQ(SFRplus::chosenPositions(1, 1),
              (std::vector<cv::Point>{{0, 0}, {8, 0}, {4, 2}, {0, 4}, {8, 4}}));
    EXPECT_EQ(SFRplus::chosenPositions(2, 0),
              (std::vector<cv::Point>{{3, 0}, {6, 2}, {3, 4}, {0, 2}, {3, 2}}));
    EXPECT_TRUE(SFRplus::chosenPositions(3, 1).empty());
    EXPECT_TRUE(SFRplus::chosenPositions(1, 2).empty());
    SPatchesInfo p;
    for (int e = 0; e < 4; ++e)
        p.rects[e] = cv::Rect(10 * e, 0, 5, 5);
    p.rects[1].width = 0;
    struct Case { int dir; std::vector<int> edges; };
    for (const Case& c : {Case{0, {0}}, Case{1, {2, 3}}, Case{2, {0, 2, 3}}, Case{5, {0, 2, 3}}}) {
        const std::vector<cv::Rect> got = SFRplus::pickEdgeRects(p, c.dir);
        ASSERT_EQ(got.size(), c.edges.size()) << c.dir;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], p.rects[c.edges[i]]) << c.dir;
    }
}

TEST(SFRplusChoice, EdgeCountsOfFullGrids)
{
    const auto grid = [](int cols) {
        std::vector<std::vector<SPatchesInfo>> g(5, std::vector<SPatchesInfo>(size_t(cols)));
        for (auto& row : g)
            for (SPatchesInfo& p : row)
                for (cv::Rect& r : p.rects)
                    r = cv::Rect(1, 1, 4, 4);
        return g;
    };
    struct Case { int cols, choice, dir, lay; size_t n; };
    const Case cases[] = {
        {9, 1, 2, 1, 20}, {7, 1, 2, 1, 12}, {9, 1, 0, 1, 10}, {9, 1, 1, 1, 10},
        {7, 0, 2, 0, 20}, {9, 2, 5, 1, 20}, {9, 3, 2, 1, 0},  {9, 1, 2, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SFRplus::chosenEdges(grid(c.cols), c.choice, c.dir, c.lay).size(), c.n)
            << c.cols << " " << c.choice << " " << c.dir << " " << c.lay;
}

namespace {

struct PlusPage : PlusRoad
{
    QVariantList colourGrey, sfr, spaces;
    QVariantList topSampled;
    int failures = 0;

    PlusPage()
    {
        QObject::connect(&plus, &SFRplus::updateColorGrayRect, [this](QVariantList l) { colourGrey = l; });
        QObject::connect(&plus, &SFRplus::updateSfrPatches, [this](QVariantList l) { sfr = l; });
        QObject::connect(&plus, &SFRplus::updateSpacePatches, [this](QVariantList l) { spaces = l; });
        QObject::connect(&plus, &SFRplus::updateBarLine, [this](QVariantList t, QVariant) { topSampled = t; });
        QObject::connect(&plus, &AutoAnalysisBase::analysisFailed, [this] { ++failures; });
    }
    bool analyserEmpty() const
    {
        return analyser.m_colorGrayList.isEmpty() && analyser.m_topBar.isEmpty() && analyser.m_bottomBar.isEmpty()
            && analyser.m_spacePatches.empty() && analyser.m_sfrRois.isEmpty();
    }
};

} // namespace

TEST_F(AutoChartTest, SfrPlusNineColumnsOverlaysAndMeasurement)
{
    const ChartPhotograph photo(ChartLayout::make(ChartLayout::SfrPlus9), hardPhoto(1600, 1200, 1.5, 4));
    PlusPage page;
    page.open(write(photo, QStringLiteral("plus9.jpg")));
    page.plus.autoAnalysis();
    EXPECT_EQ(page.failures, 0);
    EXPECT_TRUE(rec.messages.isEmpty());
    ASSERT_EQ(page.sfr.size(), 20);
    EXPECT_EQ(page.analyser.m_sfrRois, page.sfr);
    const double s = page.plus.scale();
    const ChartLayout& L = photo.layout();
    ASSERT_EQ(page.colourGrey.size(), 2);
    const cv::Rect2d colour = mappedRect(photo, L.colourArea), grey = mappedRect(photo, L.greyArea);
    const Roi* c = roiAt(page.colourGrey, 0);
    const Roi* g = roiAt(page.colourGrey, 1);
    expectOnPicture(centreOf(c), (colour.tl() + colour.br()) * 0.5, s, "colour area");
    expectOnPicture(centreOf(g), (grey.tl() + grey.br()) * 0.5, s, "grey area");
    expectOnPicture({double(c->x), double(c->y)}, colour.tl(), s, "colour area corner");
    expectOnPicture({double(c->x + c->width), double(c->y + c->height)}, colour.br(), s, "colour area corner");
    EXPECT_EQ(page.spaces.size(), int(page.analyser.m_spacePatches.size()));
    EXPECT_EQ(page.topSampled.size(), (page.analyser.m_topBar.size() + 19) / 20);
    ASSERT_EQ(L.lines.size(), 2u);
    const cv::Point2d barA = photo.map(L.lines[0].a), barB = photo.map(L.lines[0].b);
    for (const QVariant& v : page.topSampled) {
        const QPoint q = v.toPoint();
        EXPECT_LE(toSegment(cv::Point2d(q.x(), q.y()), barA, barB) * s, 2.0) << "top bar point " << q.x();
    }
    for (int i = 0; i < page.sfr.size(); ++i)
        EXPECT_LE(toNearestEdgeMiddle(photo, centreOf(roiAt(page.sfr, i))) * s, 2.0) << "edge " << i;
    // The first chosen edge lies on the top-left slanted square.
    for (const ChartLayout::Square& sq : L.squares)
        if (sq.group == 0 && sq.index == 0) {
            const Roi* e = roiAt(page.sfr, 0);
            EXPECT_LT(std::hypot(centreOf(e).x - photo.map(sq.centre).x, centreOf(e).y - photo.map(sq.centre).y),
                      photo.localScale(sq.centre) * sq.side);
        }

    QSignalSpy done(&page.analyser, &PatchBase::analysisFinished);
    page.analyser.startAnalysis();
    ASSERT_EQ(done.count(), 1);
    auto* out = qobject_cast<SFRplusOutput*>(done[0][0].value<QObject*>());  // kept by the analyser
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->m_nResult, 0);
    int mtf = 0;
    for (ObjectBase* o : out->subResults)
        mtf += qobject_cast<MtfResult*>(o) ? 1 : 0;
    EXPECT_EQ(mtf, 20);
}

// The locators say what they did not find, in the operator's language: the
// reason of a photograph without the chart names the circle markers found.
TEST_F(AutoChartTest, LocatorReasonsInBothLanguages)
{
    Q_INIT_RESOURCE(tarvotest_translations);
    const QString wall = blank(QStringLiteral("wall.png"));
    struct Language
    {
        const char* qm;
        QString reason;
    } languages[] = {
        {":/translations/en.qm", QStringLiteral("0 circle markers were found in the photograph; the chart has 4.")},
        {":/translations/zh.qm", QString::fromUtf8("图像中找到 0 个圆形标记；测试卡有 4 个。")},
    };
    for (const Language& l : languages) {
        SCOPED_TRACE(l.qm);
        QTranslator tr;
        ASSERT_TRUE(tr.load(QString::fromLatin1(l.qm)));
        QCoreApplication::installTranslator(&tr);
        Hdr32 hdr;
        ColorPatches analyser(nullptr);
        hdr.setPatchInterface(&analyser);
        hdr.setImgPath(wall);
        EsfrPage esfrPage;
        esfrPage.esfr.setImgPath(wall);
        PlusPage plusPage;
        plusPage.open(wall);
        const std::function<void()> runs[] = {[&] { hdr.autoAnalysis(); }, [&] { esfrPage.esfr.autoAnalysis(); },
                                              [&] { plusPage.plus.autoAnalysis(); }};
        for (const auto& run : runs) {
            rec.messages.clear();
            run();
            ASSERT_EQ(rec.messages.size(), 1);
            EXPECT_EQ(rec.messages[0].text, errorText(TARVO_ERROR_CIRCLE_MARKERS) + QLatin1Char('\n') + l.reason);
        }
        QCoreApplication::removeTranslator(&tr);
    }
}

TEST_F(AutoChartTest, SfrPlusSevenColumnsAndFailuresLeaveNothing)
{
    PlusPage page;
    page.plus.autoAnalysis();   // no locator yet
    EXPECT_EQ(page.failures, 1);
    EXPECT_EQ(rec.messages.size(), 1);

    const ChartPhotograph photo(ChartLayout::make(ChartLayout::SfrPlus7), hardPhoto(1600, 1200, -2.0, 6));
    page.open(write(photo, QStringLiteral("plus7.png")));
    page.setting.setProperty("layType", 0);   // the seven-column variant
    page.plus.autoAnalysis();
    EXPECT_EQ(page.failures, 1);
    EXPECT_EQ(page.sfr.size(), 20);
    page.setting.setProperty("roiDir", 0);
    page.plus.autoAnalysis();   // located once; the new choice applies
    EXPECT_EQ(page.sfr.size(), 10);

    // No setting: one failure, its text, the lists empty.
    page.plus.setSetting(nullptr);
    rec.messages.clear();
    page.plus.autoAnalysis();
    EXPECT_EQ(page.failures, 2);
    EXPECT_EQ(rec.messages.size(), 1);
    EXPECT_TRUE(page.analyserEmpty());

    // A photograph without the chart: the locator fails once, the lists stay empty.
    page.plus.setSetting(&page.setting);
    page.open(blank(QStringLiteral("blank.png")));
    rec.messages.clear();
    page.plus.autoAnalysis();
    EXPECT_EQ(page.failures, 3);
    ASSERT_EQ(rec.messages.size(), 1);
    expectStatusAndReason(rec.messages[0].text, TARVO_ERROR_CIRCLE_MARKERS);
    EXPECT_TRUE(page.analyserEmpty());

    // A photograph removed after opening keeps the locator of the last one.
    SFRplusStudy* held = page.plus.studyer();
    ASSERT_TRUE(QFile::remove(dir.filePath("blank.png")));
    page.plus.createStudyer();
    EXPECT_EQ(page.plus.studyer(), held);
}

TEST_F(AutoChartTest, FieldOfViewOfTheWholePhotograph)
{
    const QString path = dir.filePath("fov.png");
    ASSERT_TRUE(tarvotest::writeImage(path, cv::Mat(300, 400, CV_8UC3, cv::Scalar::all(200))));
    SetPageData values;
    values.setIfExternPara(true);
    values.setMaxScaXYFov(400.0f, 300.0f);
    values.setCCDistFov(500.0f);
    values.setIfScaAng(false);
    FovAutoAna fov;
    QSignalSpy done(&fov, &FovAutoAna::analysisFinished);
    fov.setImgPath(path);
    fov.addRoi(2);
    EXPECT_EQ(fov.m_roi, cv::Rect(0, 0, 399, 299));
    EXPECT_EQ(fov.m_chartIndex, 2);
    ASSERT_EQ(done.count(), 1);
    auto* out = dynamic_cast<FovOutput*>(done[0][0].value<QObject*>());
    ASSERT_NE(out, nullptr);
    EXPECT_NEAR(out->horizontalFov, 2 * std::atan(400.0 / 500.0), 1e-5);
    EXPECT_NEAR(out->diagonalFov, 2 * std::atan(500.0 / 500.0), 1e-5);

    // Missing parameters: the status text, no record announced.
    values.setCCDistFov(0.0f);
    fov.startAnalysis();
    EXPECT_EQ(done.count(), 1);
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_FALSE(rec.messages[0].text.isEmpty());

    values.setIfExternPara(false);
    values.setMaxScaXYFov(0, 0);
    values.setCCDistFov(300.0f);
}

// A photograph without the angle card (blurred coloured discs, whose edges
// the circle search meets) is refused with the status text that says so:
// no record is announced, so no result window and nothing to save.
TEST_F(AutoChartTest, FieldOfViewRefusesAPhotographWithoutTheAngleCard)
{
    cv::Mat discs(960, 1280, CV_8UC3, cv::Scalar::all(225));
    cv::RNG rng(2026);
    for (int i = 0; i < 14; ++i)
        cv::circle(discs, cv::Point(rng.uniform(320, 960), rng.uniform(240, 720)), rng.uniform(40, 160),
                   cv::Scalar(rng.uniform(0, 256), rng.uniform(0, 256), rng.uniform(0, 256)), cv::FILLED, cv::LINE_AA);
    cv::GaussianBlur(discs, discs, cv::Size(0, 0), 2.5);
    const QString path = dir.filePath("discs.png");
    ASSERT_TRUE(tarvotest::writeImage(path, discs));
    SetPageData values;
    values.setIfExternPara(false);
    values.setIfScaAng(true);
    values.setMinAngFov(20.0f);
    FovAutoAna fov;
    QSignalSpy done(&fov, &FovAutoAna::analysisFinished);
    rec.messages.clear();
    fov.setImgPath(path);
    fov.addRoi(0);
    EXPECT_EQ(done.count(), 0);
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(rec.messages[0].text, errorText(TARVO_ERROR_FOV_NO_ANGLE_CARD));
    values.setIfScaAng(false);
}

// The shipped density table of the 36-step chart is the layout's, step for
// step, and an upright photograph of the chart (no blur, noise or
// compression) measured with it gives the painted level of every density:
// a response that falls as the density grows, without a bump. The levels
// are 8-bit sRGB: beyond density 2.5 the steps lie on its linear toe (a
// decade of level per decade of light, against about 0.42 on the lighter
// steps) and from 3.9 on they are black, so the log response steepens
// near -3 and then flattens by itself.
TEST_F(AutoChartTest, HdrStepsMeasuredWithTheShippedDensitiesFollowThem)
{
    QVector<float> shipped;
    ASSERT_TRUE(BaseSetting::readDensityFile(QStringLiteral(TARVO_TEST_FIXTURES "/../Tarvotest/Charts/2/hdr36_density.txt"),
                                             shipped));
    const SDrPatchInfo info = getPatchInfo(DR_36_High_DR);
    ASSERT_EQ(shipped.size(), info.nPatch);
    const ChartLayout layout = ChartLayout::make(ChartLayout::Hdr36);
    ASSERT_EQ(int(layout.patches.size()), info.nPatch);
    for (int i = 0; i < info.nPatch; ++i) {
        EXPECT_FLOAT_EQ(shipped[i], info.pDensity[i]) << "step " << i;
        // The renderer paints step i in cell i of the layout at the level of density i.
        const cv::Rect2d& cell = layout.patches[size_t(i)].rect;
        EXPECT_NEAR(cell.x + cell.width / 2, -4.0 + info.pPos[i].x + 0.5, 1e-9) << "step " << i;
        EXPECT_NEAR(cell.y + cell.height / 2, -4.0 + info.pPos[i].y + 0.5, 1e-9) << "step " << i;
        EXPECT_EQ(layout.patches[size_t(i)].bgr[0], ChartLayout::densityToValue(info.pDensity[i], 0.95)) << "step " << i;
    }

    ChartPhotograph::Conditions c;
    c.width = 1600;
    c.height = 1200;
    const ChartPhotograph photo(layout, c);
    Hdr32 hdr;
    ColorPatches analyser(nullptr);
    QObject profile;
    profile.setProperty("patchType", 4);
    DRMoreSetting setting(nullptr);
    setting.densities = shipped;
    hdr.setPatchInterface(&analyser);
    hdr.setprofile(&profile);
    hdr.setSetting(&setting);
    hdr.setImgPath(write(photo, QStringLiteral("hdr_clean.png")));
    QSignalSpy roi(&hdr, &Hdr32::addRoi);
    hdr.autoAnalysis();
    ASSERT_EQ(roi.count(), 1);
    std::unique_ptr<Roi> r(qobject_cast<Roi*>(roi[0][0].value<QObject*>()));
    analyser.setRoi(r.get());
    QSignalSpy done(&analyser, &PatchBase::analysisFinished);
    analyser.startAnalysis();
    ASSERT_EQ(done.count(), 1);
    auto* out = qobject_cast<DynamicRangeOutput*>(done[0][0].value<QObject*>());
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->zonePixel.rows, 36);
    // Rows run from the densest step to the lightest.
    for (int i = 0; i < 36; ++i) {
        const float D = -out->zonePixel.at<float>(i, 2);
        const float level = out->zonePixel.at<float>(i, 0);
        EXPECT_NEAR(level, ChartLayout::densityToValue(D, 0.95), 0.5) << "density " << D;
        if (i > 0) {
            EXPECT_GE(level, out->zonePixel.at<float>(i - 1, 0)) << "density " << D;
        }
    }
    analyser.setRoi(nullptr);
}

// A photograph the locator refuses is let go at once: the program's current
// photograph, the locator's copy, its pictures and the copy every analyser
// received are gone, and the next use of the same file decodes it again.
TEST_F(AutoChartTest, PhotographTheLocatorRefusesIsReleased)
{
    const QString path = blank(QStringLiteral("nochart.png"));
    EsfrRoad esfr;
    PlusRoad plus;
    Hdr32 hdr;
    ColorPatches grey(nullptr);
    hdr.setPatchInterface(&grey);
    struct Case { const char* name; AutoAnalysisBase* locator; PatchBase* analyser; std::function<void()> run; };
    const Case cases[] = {
        {"eSFR", &esfr.esfr, &esfr.analyser, [&] { esfr.esfr.setImgPath(path); esfr.esfr.autoAnalysis(); }},
        {"SFRplus", &plus.plus, &plus.analyser, [&] { plus.open(path); plus.plus.autoAnalysis(); }},
        {"HDR", &hdr, &grey, [&] { hdr.setImgPath(path); hdr.autoAnalysis(); }},
    };
    ImgPreview preview(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(tarvotest::openPhoto(preview, path));
        ASSERT_FALSE(ImgPreview::s_srcImg.isNull());
        ASSERT_EQ(c.analyser->srcImg.size(), QSize(1200, 900));
        QSignalSpy failed(c.locator, &AutoAnalysisBase::analysisFailed);
        c.run();
        ASSERT_EQ(failed.count(), 1);
        EXPECT_TRUE(ImgPreview::s_srcImg.isNull());
        EXPECT_TRUE(c.locator->srcImg().isNull());
        EXPECT_TRUE(c.locator->firstProvider()->image().isNull());
        EXPECT_TRUE(c.locator->secondProvider()->image().isNull());
        EXPECT_TRUE(c.analyser->srcImg.isNull());
        EXPECT_EQ(ImgPreview::photograph(path).size(), QSize(1200, 900));
    }
}
