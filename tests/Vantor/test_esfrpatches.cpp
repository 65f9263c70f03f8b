// eSFR chart analyser: patch placement from the circle markers, the SFR
// groups and TV-line wedges it takes over, the checks before the run and the
// progress it relays.
#include "AlgMsgManager.h"
#include "AnalyserProbe.h"
#include "CallAlg.h"
#include "ChartLayout.h"
#include "ChartPhotograph.h"
#include "ESFRMoreSetting.h"
#include "EsfrInput.h"
#include "EsfrPatches.h"
#include "EsfrResult.h"
#include "ImgCvt.h"

#include <QPointer>
#include <QSignalSpy>
#include <RecordingNotifier.h>
#include <gtest/gtest.h>

namespace {

std::vector<cv::Rect> markers()
{
    // Centres (100, 100), (1100, 100), (100, 850), (1100, 850).
    return {cv::Rect(90, 90, 20, 20), cv::Rect(1090, 90, 20, 20), cv::Rect(90, 840, 20, 20),
            cv::Rect(1090, 840, 20, 20)};
}

TEST(EsfrPatches, GreyAndColourPatchesFromTheMarkers)
{
    EsfrPatches a(nullptr);
    QSignalSpy ok(&a, &EsfrPatches::circleMarkerOK);
    std::vector<cv::Rect> m = markers();
    a.setCircleMarker(m);
    EXPECT_EQ(ok.count(), 1);
    ASSERT_EQ(a.m_grayPatches.size(), 20u);
    ASSERT_EQ(a.m_colorPatches.size(), 16u);
    EXPECT_EQ(a.m_grayPatches[0], cv::Rect(620, 770, 60, 60));
    EXPECT_EQ(a.m_colorPatches[0], cv::Rect(195, -30, 60, 60));

    // Another order of the same markers gives the same patches.
    EsfrPatches b(nullptr);
    std::vector<cv::Rect> shuffled = {m[3], m[1], m[2], m[0]};
    b.setCircleMarker(shuffled);
    EXPECT_EQ(b.m_grayPatches, a.m_grayPatches);
    EXPECT_EQ(b.m_colorPatches, a.m_colorPatches);

    // Three markers change nothing.
    std::vector<cv::Rect> three = {m[0], m[1], m[2]};
    b.m_grayPatches.clear();
    b.setCircleMarker(three);
    EXPECT_TRUE(b.m_grayPatches.empty());
    EXPECT_EQ(ok.count(), 1);
}

// Photographs of the chart turned in the frame and tilted: placed from the
// four markers, every grey and colour patch still lies on its own painted
// patch and reads its colour (slightly blurred and noisy, as photographed).
// The markers are handed over where the photograph puts them.
TEST(EsfrPatches, PatchesFollowATurnedOrTiltedChart)
{
    const ChartLayout layout = ChartLayout::make(ChartLayout::Esfr);
    struct Case { double roll, tiltX, tiltY; };
    const Case cases[] = {{0, 0, 0}, {1.5, 0, 0}, {-3, 0, 0}, {3, 0, 0}, {0, 8, 0}, {0, 0, -8}, {2, 6, 6}, {-3, -6, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "roll " << c.roll << " tilt " << c.tiltX << ", " << c.tiltY);
        ChartPhotograph::Conditions cond;
        cond.rotationDeg = c.roll;
        cond.tiltXDeg = c.tiltX;
        cond.tiltYDeg = c.tiltY;
        cond.blurSigma = 1.0;
        cond.noiseSigma = 2.0;
        const ChartPhotograph photo(layout, cond);
        std::vector<cv::Rect> markers;
        for (const cv::Point2d& m : layout.markers) {
            const cv::Point2d at = photo.map(m);
            markers.emplace_back(int(std::lround(at.x)) - 10, int(std::lround(at.y)) - 10, 20, 20);
        }
        EsfrPatches a(nullptr);
        a.setCircleMarker(markers);
        ASSERT_EQ(a.m_grayPatches.size(), 20u);
        ASSERT_EQ(a.m_colorPatches.size(), 16u);
        // The layout lists the 20 grey patches, then the 16 colour patches.
        for (size_t i = 0; i < 36; ++i) {
            const cv::Rect r = i < 20 ? a.m_grayPatches[i] : a.m_colorPatches[i - 20];
            ASSERT_EQ(r & cv::Rect(0, 0, photo.image().cols, photo.image().rows), r) << "patch " << i;
            const cv::Scalar got = cv::mean(photo.image()(r)), painted = layout.patches[i].bgr;
            for (int ch = 0; ch < 3; ++ch)
                EXPECT_NEAR(got[ch], painted[ch], 2.0) << (i < 20 ? "grey " : "colour ") << (i < 20 ? i : i - 20)
                                                       << " channel " << ch;
        }
    }
}

TEST(EsfrPatches, SfrGroups)
{
    RecordingNotifier notes;
    setNotifier(&notes);
    EsfrPatches a(nullptr);
    QSignalSpy ok(&a, &EsfrPatches::sfrPatchesOK);
    SPatchesInfo full;
    for (int k = 0; k < 4; ++k)
        full.rects[k] = cv::Rect(10 * k, 0, 5, 5);
    SPatchesInfo partial = full;
    partial.rects[1] = cv::Rect(0, 0, 0, 5);
    partial.rects[3] = cv::Rect(0, 0, 5, 0);
    TarvoVec<SPatchesInfo>::dim2 two = {{full}, {full}};
    a.m_sfrPatches.push_back(cv::Rect(1, 1, 1, 1));
    a.setSfrPatches(two);
    EXPECT_TRUE(a.m_sfrPatches.empty());
    EXPECT_EQ(ok.count(), 0);
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("Error"));

    TarvoVec<SPatchesInfo>::dim2 three = {{full}, {partial}, {full}};
    a.setSfrPatches(three);
    setNotifier(nullptr);
    EXPECT_EQ(ok.count(), 1);
    ASSERT_EQ(a.m_sfrPatches.size(), 10u);
    EXPECT_EQ(a.m_sfrPatches[4], cv::Rect(0, 0, 5, 5));
    EXPECT_EQ(a.m_sfrPatches[5], cv::Rect(20, 0, 5, 5));
}

TEST(EsfrPatches, TvLineWedgesTakeTheirDirectionsFromTheTable)
{
    EsfrPatches a(nullptr);
    QSignalSpy ok(&a, &EsfrPatches::tvlinePatchesOK);
    std::vector<cv::Rect> wedges;
    for (int i = 0; i < 8; ++i)
        wedges.emplace_back(i * 10, 0, 8, 30);
    a.setTvlinePatches(wedges);
    EXPECT_EQ(ok.count(), 1);
    const int dirs[8] = {1, 0, 2, 3, 3, 0, 1, 2};
    ASSERT_EQ(a.m_tvlinePatches.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(a.m_tvlinePatches[static_cast<size_t>(i)].patchInfo, dirs[i]);
        EXPECT_EQ(a.m_tvlinePatches[static_cast<size_t>(i)].type, 5);
        EXPECT_EQ(a.m_tvlinePatches[static_cast<size_t>(i)].rect, wedges[static_cast<size_t>(i)]);
    }
}

TEST(EsfrPatches, WedgeDirectionFromTheImage)
{
    cv::Mat img(100, 200, CV_8UC3, cv::Scalar::all(100));
    img(cv::Rect(0, 0, 20, 10)) = cv::Scalar::all(250);  // bright left half of a wide wedge
    EsfrPatches a(nullptr);
    a.srcImg = ImgCvt::cvmatToQImage(img);
    cv::Rect wideBrightLeft(0, 0, 40, 10), wideEven(50, 50, 40, 10), tallEven(100, 20, 10, 40);
    EXPECT_EQ(a.getTvlineDir(wideBrightLeft), 3);
    EXPECT_EQ(a.getTvlineDir(wideEven), 2);
    EXPECT_EQ(a.getTvlineDir(tallEven), 1);
    img(cv::Rect(100, 40, 10, 20)) = cv::Scalar::all(250);  // brighter bottom half
    a.srcImg = ImgCvt::cvmatToQImage(img);
    EXPECT_EQ(a.getTvlineDir(tallEven), 0);
}

TEST(EsfrPatches, ProgressOfTheAlgorithmIsRelayed)
{
    EsfrPatches a(nullptr);
    ASSERT_NE(AlgMsgManager::m_pInstance, nullptr);
    QSignalSpy progress(&a, &EsfrPatches::progress);
    emit AlgMsgManager::m_pInstance->progress(0.4);
    ASSERT_EQ(progress.count(), 1);
    EXPECT_DOUBLE_EQ(progress.at(0).at(0).toDouble(), 0.4);
}

struct Located
{
    EsfrPatches a{nullptr};
    ESFRMoreSetting setting{nullptr};

    Located()
    {
        cv::Mat img(1000, 1300, CV_8UC3, cv::Scalar::all(128));
        a.srcImg = ImgCvt::cvmatToQImage(img);
        std::vector<cv::Rect> m = markers();
        a.setCircleMarker(m);
        std::vector<cv::Rect> wedges = {cv::Rect(300, 300, 20, 80)};
        a.setTvlinePatches(wedges);
        setting.densities = QVector<float>(20, 0.5f);
        setting.stdColors = QVector<cv::Scalar>(16, cv::Scalar(100, 100, 100, 0));
        a.setSetting(&setting);
    }
};

TEST(EsfrPatches, ChecksBeforeTheRun)
{
    {
        Located l;
        l.setting.densities.removeLast();
        QSignalSpy progress(&l.a, &EsfrPatches::progress);
        AnalyserProbe probe(&l.a);
        l.a.startAnalysis();
        EXPECT_EQ(probe.events, (QStringList{"analysising", "analysisFailed"}));
        EXPECT_EQ(progress.count(), 0);
    }
    {
        Located l;
        l.setting.stdColors.removeLast();
        ObjectBase* out = nullptr;
        EXPECT_EQ(l.a.doAnalysis(&out), TARVO_ERROR_INVALID_PARAM);
    }
    {
        Located l;
        l.a.setSetting(nullptr);
        ObjectBase* out = nullptr;
        EXPECT_EQ(l.a.doAnalysis(&out), TARVO_ERROR_INVALID_PARAM);
    }
    {
        Located l;  // a ninth wedge has no direction
        std::vector<cv::Rect> wedges(9, cv::Rect(300, 300, 20, 80));
        l.a.setTvlinePatches(wedges);
        EXPECT_EQ(l.a.m_tvlinePatches[8].patchInfo, -1);
        ObjectBase* out = nullptr;
        EXPECT_EQ(l.a.doAnalysis(&out), TARVO_ERROR_INVALID_PARAM);
    }
    {
        Located l;  // a grey patch wholly outside the image
        l.a.m_grayPatches[3] = cv::Rect(1400, 10, 60, 60);
        ObjectBase* out = nullptr;
        EXPECT_EQ(l.a.doAnalysis(&out), TARVO_ERROR_ROI_OUT_OF_IMAGE);
        EXPECT_EQ(out, nullptr);
    }
}

// Colour patch 0 lies partly above the image (y = -30): the run gets it
// clipped to the image, the analyser keeps it as placed. The run emits
// progress 1.0 before it signals its record.
TEST(EsfrPatches, RunClipsPatchesAndFinishesWithFullProgress)
{
    Located l;
    QStringList order;
    QObject::connect(&l.a, &EsfrPatches::progress, [&](double p) {
        if (p == 1.0)
            order << "progress 1";
    });
    AnalyserProbe probe(&l.a);
    QObject::connect(&l.a, &PatchBase::analysisFinished, [&] { order << "finished"; });
    ObjectBase* out = nullptr;
    const TARVORETURN hr = l.a.doAnalysis(&out);
    EXPECT_EQ(l.a.m_colorPatches[0], cv::Rect(195, -30, 60, 60));
    EXPECT_NE(hr, TARVO_ERROR_ROI_OUT_OF_IMAGE);
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(order.front(), QStringLiteral("progress 1"));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(order, (QStringList{"progress 1", "finished"}));
    EXPECT_EQ(out->m_method, METHOD_ESFR);
    EXPECT_EQ(out->m_nResult, hr);
    // The analyser keeps the record it handed out; the record frees its sub-records.
}

} // namespace

// The analyser keeps the record it handed out until the next run has handed
// out its own: then the earlier record goes, with every sub-record it lists.
// Nothing else frees them, so a record that outlived this would stay for the
// whole program.
TEST(EsfrPatches, EachRunFreesTheRecordOfTheRunBefore)
{
    Located l;
    std::vector<QPointer<QObject>> records;
    std::vector<QPointer<ObjectBase>> subs;
    QObject::connect(&l.a, &PatchBase::analysisFinished, [&](QObject* o) {
        records.emplace_back(o);
        if (!subs.empty()) {
            EXPECT_FALSE(records.front().isNull());  // the listeners still had it
        }
        if (auto* r = qobject_cast<EsfrResult*>(o))
            for (ObjectBase* s : r->subResults)
                subs.emplace_back(s);
    });
    ObjectBase* out = nullptr;
    l.a.doAnalysis(&out);
    ASSERT_EQ(records.size(), 1u);
    const size_t firstSubs = subs.size();
    ASSERT_GT(firstSubs, 0u);
    l.a.doAnalysis(&out);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[0].isNull());
    for (size_t i = 0; i < firstSubs; ++i)
        EXPECT_TRUE(subs[i].isNull()) << "sub-record " << i;
    EXPECT_FALSE(records[1].isNull());
    for (size_t i = firstSubs; i < subs.size(); ++i)
        EXPECT_FALSE(subs[i].isNull()) << "sub-record " << i;
}
