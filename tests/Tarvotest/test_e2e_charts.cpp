// The automatic road of the eSFR and SFRplus charts: a simulated photograph
// of the chart opened by the viewer, located by the chart locator, handed to
// the chart analyser as the automatic pages hand it, measured with the
// setting's built-in densities and reference colours, and announced by the
// result interface. A chart painted in its reference colours must measure
// them back: the colour steps read the setting's colours in the order the
// settings keep them (blue, green, red).
#include "test_e2e_support.h"

#include "ChartLayout.h"
#include "ChartPhotograph.h"
#include "Color24Output.h"
#include "DynamicRangeOutput.h"
#include "ESFRMoreSetting.h"
#include "EsfrPatches.h"
#include "EsfrResult.h"
#include "MtfResult.h"
#include "SFRplusOutput.h"
#include "SFRplusPatches.h"
#include "SFRplusSetting.h"
#include "SFRplusStudy.h"
#include "TvLineResult.h"
#include "eSFRStudy.h"

#include <QPoint>

#include <algorithm>
#include <cmath>
#include <memory>

using e2e::Events;
using e2e::Road;

namespace {

// Every reference colour the colour step received, in the settings' order
// (blue, green, red), and every patch measured within a few levels of it.
void expectColoursMeasuredBack(const Color24Output& c, const QVector<cv::Scalar>& ref, double tol)
{
    ASSERT_NE(c.sbgr, nullptr);
    ASSERT_NE(c.dbgr, nullptr);
    for (int i = 0; i < ref.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(c.sbgr[0][i].val[k], ref[i][k], 1e-9) << "reference " << i << " channel " << k;
            EXPECT_NEAR(c.dbgr[0][i].val[k], ref[i][k], tol) << "patch " << i << " channel " << k;
        }
    }
}

template <typename T>
std::vector<T*> subsOfKind(const std::vector<ObjectBase*>& subs)
{
    std::vector<T*> out;
    for (ObjectBase* o : subs)
        if (auto* t = qobject_cast<T*>(o))
            out.push_back(t);
    return out;
}

ChartPhotograph::Conditions cleanPhoto()
{
    ChartPhotograph::Conditions c;
    c.width = 1600;
    c.height = 1200;
    c.blurSigma = 0.8;
    c.noiseSigma = 1.0;
    c.rotationDeg = 1.0;
    return c;
}

// A clean photograph of the chart KIND written as NAME into the scratch
// folder (its path in *PATH) and opened by the viewer, which hands it to
// ANALYSER.
void openChartPhoto(Road& road, ChartLayout::Kind kind, const QString& name, const PatchBase& analyser,
                    QString* path)
{
    const ChartPhotograph photo(ChartLayout::make(kind), cleanPhoto());
    *path = road.dir.filePath(name);
    ASSERT_TRUE(photo.write(*path));
    ASSERT_TRUE(tarvotest::openPhoto(road.preview, *path));
    ASSERT_EQ(analyser.srcImg.size(), QSize(1600, 1200));
}

// A clean photograph of the eSFR chart opened by the viewer, and what the
// automatic eSFR page writes into ESFR after a successful locate.
void openLocatedEsfr(Road& road, EsfrPatches& esfr)
{
    QString path;
    ASSERT_NO_FATAL_FAILURE(openChartPhoto(road, ChartLayout::Esfr, QStringLiteral("esfr.png"), esfr, &path));
    eSFRStudy study(path, nullptr);
    ASSERT_EQ(study.locate(), 0);
    esfr.setCircleMarker(study.m_circleMarkers);
    esfr.setTvlinePatches(study.m_tvLineMarkers);
    esfr.setSfrPatches(study.m_sfrPatchGroups);
    esfr.setLines(study.getLineSample());
}

// The chart record's sub-results SUBS hold one colour step that measured its
// reference colours REF back, and one grey-step result.
void expectColourAndGreySteps(const std::vector<ObjectBase*>& subs, const QVector<cv::Scalar>& ref)
{
    const auto colours = subsOfKind<Color24Output>(subs);
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_EQ(colours[0]->errCode, 0);
    expectColoursMeasuredBack(*colours[0], ref, 8.0);
    EXPECT_LT(colours[0]->labErr, 3.0) << "mean colour difference";
    EXPECT_EQ(subsOfKind<DynamicRangeOutput>(subs).size(), 1u);
}

} // namespace

TEST(E2eAutomaticEsfr, LocatedChartIsMeasuredAndAnnounced)
{
    Road road;
    EsfrPatches esfr(nullptr);
    QObject::connect(&esfr, &PatchBase::analysisFinished, &road.results, &ResultInterface::setResult);
    QSignalSpy ok(&road.results, &ResultInterface::resultAnalysisOK);
    ASSERT_NO_FATAL_FAILURE(openLocatedEsfr(road, esfr));
    ASSERT_EQ(esfr.m_colorPatches.size(), 16u);
    ASSERT_EQ(esfr.m_grayPatches.size(), 20u);
    EXPECT_TRUE(road.notes.messages.isEmpty());

    ESFRMoreSetting setting(nullptr);
    setting.inputDensityFromDefault();
    setting.inputStdColorFromDefault();
    esfr.setSetting(&setting);
    esfr.setprofile(&road.profile);
    EsfrResult* rec = Road::startToAnnouncement<EsfrResult>(&esfr, ok);  // kept by the analyser
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->m_nResult, 0);
    EXPECT_TRUE(road.criticalTexts().isEmpty());

    const std::vector<ObjectBase*> subs(rec->subResults.begin(), rec->subResults.end());
    ASSERT_NO_FATAL_FAILURE(expectColourAndGreySteps(subs, setting.stdColors));
    EXPECT_FALSE(subsOfKind<MtfResult>(subs).empty());
    for (MtfResult* m : subsOfKind<MtfResult>(subs))
        EXPECT_EQ(m->m_nResult, 0);
    EXPECT_TRUE(std::isfinite(rec->k1));
    // The eight wedges are read in the directions the chart draws them, so
    // all give about the same TV-line figure: the line period of the chart's
    // straight wedge at the limiting line, which lies lmt - wsl - 1 rows
    // below the wedge's wide end. The period shrinks evenly, so near the
    // narrow end a row or two of limiting line moves the figure by a few per
    // cent.
    const ChartLayout layout = ChartLayout::make(ChartLayout::Esfr);
    const ChartPhotograph photo(layout, cleanPhoto());
    const auto wedges = subsOfKind<TvLineResult>(subs);
    ASSERT_EQ(wedges.size(), 8u);
    std::vector<double> tv;
    for (size_t i = 0; i < wedges.size(); ++i) {
        const TvLineResult* t = wedges[i];
        EXPECT_EQ(t->m_nResult, 0);
        tv.push_back(t->result.toDouble());
        const ChartLayout::Wedge& w = layout.wedges[i];
        const double scale = photo.localScale(w.centre);
        const double along = (t->lmt - t->wsl - 1) / (w.length * scale);
        const double period = scale * (w.wideWidth + (w.narrowWidth - w.wideWidth) * along) / 5;
        const double truth = 2.0 * photo.image().rows / period;
        EXPECT_NEAR(tv.back(), truth, 0.05 * truth) << "wedge " << i;
    }
    std::sort(tv.begin(), tv.end());
    EXPECT_GT(tv.front(), 0.0);
    EXPECT_LT(tv.back() - tv.front(), 0.2 * tv[4]);
}

TEST(E2eAutomaticEsfr, MissingReferenceColoursStopTheRunBeforeMeasuring)
{
    Road road;
    EsfrPatches esfr(nullptr);
    QObject::connect(&esfr, &PatchBase::analysisFinished, &road.results, &ResultInterface::setResult);
    QSignalSpy ok(&road.results, &ResultInterface::resultAnalysisOK);
    ASSERT_NO_FATAL_FAILURE(openLocatedEsfr(road, esfr));

    ESFRMoreSetting setting(nullptr);
    setting.inputDensityFromDefault();  // densities but no reference colours
    esfr.setSetting(&setting);
    esfr.setprofile(&road.profile);
    const Events ev = Road::start(&esfr);
    EXPECT_EQ(ev.names.join(','), QStringLiteral("analysising,analysisFailed"));
    EXPECT_EQ(ok.count(), 0);
}

namespace {

// The SFR cells the SFRplus page takes with its default choice: the four
// corner patches and the centre, all four edges of each.
QVariantList chosenEdges(const SFRplusStudy& study)
{
    const int cols = study.gridColumns();
    const int rows = static_cast<int>(study.m_sfrPatchGrid.size());
    const cv::Point cells[5] = {{0, 0}, {cols - 1, 0}, {cols / 2, rows / 2}, {0, rows - 1}, {cols - 1, rows - 1}};
    QVariantList list;
    for (const cv::Point& c : cells) {
        if (c.y >= rows || c.x >= static_cast<int>(study.m_sfrPatchGrid[size_t(c.y)].size()))
            continue;
        const SPatchesInfo& p = study.m_sfrPatchGrid[size_t(c.y)][size_t(c.x)];
        for (const cv::Rect& r : p.rects)
            if (r.width > 0 && r.height > 0)
                list << QVariant::fromValue(new Roi(r, nullptr));
    }
    return list;
}

QVariantList points(const std::vector<cv::Point>& line)
{
    QVariantList l;
    for (const cv::Point& p : line)
        l << QVariant(QPoint(p.x, p.y));
    return l;
}

} // namespace

TEST(E2eAutomaticSfrPlus, LocatedChartIsMeasuredAndAnnounced)
{
    Road road;
    SFRplusPatches plus(nullptr);
    QObject::connect(&plus, &PatchBase::analysisFinished, &road.results, &ResultInterface::setResult);
    QSignalSpy ok(&road.results, &ResultInterface::resultAnalysisOK);
    QString path;
    ASSERT_NO_FATAL_FAILURE(openChartPhoto(road, ChartLayout::SfrPlus9, QStringLiteral("sfrplus.png"), plus, &path));

    // What the automatic SFRplus page writes into the analyser.
    SFRplusStudy study(path, nullptr);
    ASSERT_EQ(study.locate(), 0);
    ASSERT_EQ(study.m_barLines.size(), 2u);
    Roi colourArea(study.m_colorArea, nullptr), greyArea(study.m_grayArea, nullptr);
    plus.m_colorGrayList = {QVariant::fromValue(&colourArea), QVariant::fromValue(&greyArea)};
    plus.m_topBar = points(study.m_barLines[0]);
    plus.m_bottomBar = points(study.m_barLines[1]);
    plus.m_spacePatches = study.m_uniformPatches;
    plus.m_sfrRois = chosenEdges(study);
    ASSERT_EQ(plus.m_sfrRois.size(), 20);

    SFRplusSetting setting(nullptr);
    setting.inputDensityFromDefault();
    setting.inputStdColorFromDefault();
    setting.setBarHeight(200.0f);
    setting.setLenChartDis(1000.0f);
    setting.setSpaceLen(20.0f);
    plus.setSetting(&setting);
    plus.setprofile(&road.profile);
    SFRplusOutput* rec = Road::startToAnnouncement<SFRplusOutput>(&plus, ok);  // kept by the analyser
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->m_nResult, 0);
    EXPECT_TRUE(road.criticalTexts().isEmpty());

    ASSERT_NO_FATAL_FAILURE(expectColourAndGreySteps(rec->subResults, setting.stdColors));
    EXPECT_EQ(subsOfKind<MtfResult>(rec->subResults).size(), 20u);
    for (const QVariant& v : plus.m_sfrRois)
        delete v.value<Roi*>();
}
