// ROI list: editing operations, fine moves, the custom-chart run with the
// distribution of its results, and the roi.csv file.
#include "AnalyserProbe.h"
#include "AppFolder.h"
#include "BaseSetting.h"
#include "CustomOutput.h"
#include "DRMoreSetting.h"
#include "DynamicRangeInput.h"
#include "ImgCvt.h"
#include "MtfInput.h"
#include "MtfResult.h"
#include "Notifier.h"
#include "Roi.h"
#include "RoiLists.h"
#include "RunReason.h"
#include "SFRSetting.h"
#include "SiemensLayout.h"
#include "SiemensStarInput.h"
#include "SiemensStarOutput.h"
#include "SiemensStarSetting.h"
#include "SiemensVantor.h"
#include "Profile.h"
#include "StatusText.h"
#include "SDrPatchInfo.h"
#include "TvLineInput.h"
#include "TvLineSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <RecordingNotifier.h>
#include <SiemensStarRender.h>
#include <TestSupport.h>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <gtest/gtest.h>
#include <memory>
#include <opencv2/imgproc.hpp>

namespace {

Roi* at(RoiLists& l, int i)
{
    return qobject_cast<Roi*>(l.getRoi(i));
}

// Runs the deletions posted so far, as the event loop does.
void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(RoiLists, AddDeleteAndClear)
{
    RoiLists l(nullptr);
    QStringList order;
    QObject::connect(&l, &RoiLists::roiListChanged, [&](QVariantList v) { order << QStringLiteral("list%1").arg(v.size()); });
    QObject::connect(&l, &RoiLists::fineRoiChanged, [&](QVariantList v) { order << QStringLiteral("fine%1").arg(v.size()); });
    l.addRoi(10, 20, 30, 40);
    EXPECT_EQ(order, (QStringList{"list1", "fine1"}));
    Roi* r = at(l, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->rect(), cv::Rect(10, 20, 30, 40));
    EXPECT_EQ(r->method, -1);
    EXPECT_FALSE(r->bFine);
    EXPECT_EQ(r->parent(), nullptr);

    order.clear();
    l.deleteRoi(1);  // beyond the list: nothing
    EXPECT_TRUE(order.isEmpty());
    l.deleteRoi(-1);  // negative: nothing removed, list signalled
    EXPECT_EQ(order, QStringList{"list1"});
    l.deleteRoi(0);
    EXPECT_EQ(order, (QStringList{"list1", "list0"}));
    EXPECT_EQ(l.getRoi(0), nullptr);

    l.addRoi(1, 1, 1, 1);
    order.clear();
    l.clear();
    EXPECT_EQ(order, (QStringList{"list0", "fine0"}));
}

// A region that leaves the list goes with its setting and its result once
// control is back in the event loop; until then whoever received it in the
// same call may still read it. Regions that stay are untouched, and a
// setting another region still holds stays.
TEST(RoiLists, RegionsThatLeaveTheListAreDeletedWithTheirSettingAndResult)
{
    struct Left { QPointer<Roi> region; QPointer<QObject> setting, result; };
    const auto fill = [](RoiLists& l, int n) {
        l.clear();
        runDeferredDeletes();
        std::vector<Left> made;
        for (int i = 0; i < n; ++i) {
            l.addRoi(10 * i, 0, 8, 8);
            l.setRoiSettingByType(i, SET_SFR);
            Roi* r = at(l, i);
            r->setResult(new MtfResult(nullptr));
            made.push_back({r, r->setting, r->result});
        }
        return made;
    };
    const auto gone = [](const Left& x) { return x.region.isNull() && x.setting.isNull() && x.result.isNull(); };
    const auto alive = [](const Left& x) { return !x.region.isNull() && !x.setting.isNull() && !x.result.isNull(); };

    RoiLists l(nullptr);
    {
        SCOPED_TRACE("deleteRoi");
        std::vector<Left> made = fill(l, 3);
        l.deleteRoi(1);
        ASSERT_FALSE(made[1].region.isNull());  // still readable in this call
        EXPECT_EQ(made[1].region->rect(), cv::Rect(10, 0, 8, 8));
        runDeferredDeletes();
        EXPECT_TRUE(gone(made[1]));
        EXPECT_TRUE(alive(made[0]));
        EXPECT_TRUE(alive(made[2]));
        EXPECT_EQ(l.roiList.size(), 2);
    }
    {
        SCOPED_TRACE("clear");
        std::vector<Left> made = fill(l, 3);
        l.clear();
        runDeferredDeletes();
        for (const Left& x : made)
            EXPECT_TRUE(gone(x));
    }
    {
        SCOPED_TRACE("write of roiList");
        std::vector<Left> made = fill(l, 2);
        l.setRoiList(QVariantList{l.roiList.at(1)});
        runDeferredDeletes();
        EXPECT_TRUE(gone(made[0]));
        EXPECT_TRUE(alive(made[1]));
        EXPECT_EQ(at(l, 0), made[1].region.data());
    }
    {
        SCOPED_TRACE("a setting two regions share");
        std::vector<Left> made = fill(l, 2);
        QObject* shared = made[1].setting;
        l.setRoiSetting(0, shared);  // the first region's own setting set aside
        l.dropSetting(made[0].setting);
        l.deleteRoi(0);
        runDeferredDeletes();
        EXPECT_TRUE(made[0].region.isNull());
        EXPECT_FALSE(made[1].setting.isNull());
        EXPECT_EQ(at(l, 0)->setting, shared);
    }
    {
        SCOPED_TRACE("the list itself");
        std::vector<Left> made;
        {
            RoiLists own(nullptr);
            made = fill(own, 2);
        }
        for (const Left& x : made)
            EXPECT_TRUE(gone(x));
    }
}

// The analyser that measures a region of the list keeps no dangling pointer
// to it once the list has dropped it.
TEST(RoiLists, AnalyserLetsGoOfARegionTheListDropped)
{
    RoiLists l(nullptr);
    l.addRoi(0, 0, 8, 8);
    SingleRoiVantor single(nullptr);
    single.setRoi(l.getRoi(0));
    ASSERT_EQ(single.getRoi(), at(l, 0));
    l.clear();
    runDeferredDeletes();
    EXPECT_EQ(single.getRoi(), nullptr);
}

TEST(RoiLists, SettersCheckTheIndex)
{
    RoiLists l(nullptr);
    for (int i = 0; i < 3; ++i)
        l.addRoi(i, 0, 5, 5);
    QSignalSpy list(&l, &RoiLists::roiListChanged), fine(&l, &RoiLists::fineRoiChanged),
        sent(&l, &RoiLists::sendSettingOfIndex);
    l.setRoiModel(5, 1);
    l.setRoiFineFlag(-1, true);
    l.setRoiSetting(3, nullptr);
    l.setRoiSettingByType(7, 2);
    EXPECT_EQ(list.count() + fine.count() + sent.count(), 0);

    l.setRoiModel(1, 3);
    EXPECT_EQ(at(l, 1)->method, 3);
    EXPECT_EQ(list.count(), 1);
    l.setRoiFineFlag(1, true);
    EXPECT_TRUE(at(l, 1)->bFine);
    EXPECT_EQ(fine.count(), 1);

    l.setRoiSettingByType(1, 2);
    ASSERT_EQ(sent.count(), 1);
    auto* dr = qobject_cast<DRMoreSetting*>(sent.at(0).at(0).value<QObject*>());
    ASSERT_NE(dr, nullptr);
    EXPECT_EQ(at(l, 1)->setting, dr);
    QPointer<QObject> old = dr;
    l.setRoiSettingByType(1, 9);
    ASSERT_EQ(sent.count(), 2);
    EXPECT_EQ(sent.at(1).at(0).value<QObject*>(), nullptr);
    EXPECT_TRUE(old.isNull());

    // A setting set aside from a region is freed, one a region holds is not.
    l.setRoiSettingByType(2, 1);
    QPointer<QObject> aside = at(l, 2)->setting;
    l.setRoiSetting(2, nullptr);
    l.setRoiSettingByType(0, 1);
    QPointer<QObject> held = at(l, 0)->setting;
    l.dropSetting(held);
    l.dropSetting(aside);
    l.dropSetting(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(aside.isNull());
    EXPECT_FALSE(held.isNull());

    // A write of the list with the list itself keeps the entries.
    list.clear();
    l.setProperty("roiList", l.property("roiList"));
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(l.roiList.size(), 3);
}

TEST(RoiLists, WholeMoveOfSelectedRegions)
{
    RoiLists l(nullptr);
    l.addRoi(3, 3, 10, 10);
    l.addRoi(50, 50, 10, 10);
    l.setRoiFineFlag(0, true);
    QPointer<MtfResult> res0 = new MtfResult(nullptr), res1 = new MtfResult(nullptr);
    at(l, 0)->setResult(res0);
    at(l, 1)->setResult(res1);
    QStringList order;
    QObject::connect(&l, &RoiLists::roiListChanged, [&] { order << "list"; });
    QObject::connect(&l, &RoiLists::fineRoiChanged, [&] { order << "fine"; });
    l.setActualy(1);
    l.findRoi(0, 0);
    EXPECT_EQ(at(l, 0)->rect(), cv::Rect(3, 0, 10, 10));
    EXPECT_TRUE(res0.isNull());  // its result no longer matches: dropped
    EXPECT_FALSE(at(l, 0)->bSuccess);
    EXPECT_EQ(at(l, 1)->rect(), cv::Rect(50, 50, 10, 10));  // not selected
    EXPECT_FALSE(res1.isNull());
    EXPECT_EQ(order, (QStringList{"fine", "list"}));

    l.findRoi(0, 1);
    EXPECT_EQ(at(l, 0)->x, 8);
    l.setActualy(3);
    order.clear();
    l.findRoi(0, 1);
    EXPECT_EQ(at(l, 0)->x, 8);
    EXPECT_EQ(order, (QStringList{"fine", "list"}));
    l.findRoi(5, 0);  // unknown type
    EXPECT_EQ(at(l, 0)->rect(), cv::Rect(8, 0, 10, 10));
}

TEST(RoiLists, RegionsHandedToQmlAreNeverCollectedByIt)
{
    RoiLists l(nullptr);
    l.addRoi(1, 2, 3, 4);
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("RoiLists"), &l);
    QQmlComponent c(&engine);
    c.setData("import QtQml 2.12\nQtObject { property var kept: RoiLists.getRoi(0) }", QUrl());
    std::unique_ptr<QObject> o(c.create());
    ASSERT_NE(o, nullptr) << c.errorString().toStdString();
    o.reset();
    engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(l.roiList.size(), 1);
    EXPECT_EQ(QQmlEngine::objectOwnership(at(l, 0)), QQmlEngine::CppOwnership);
    EXPECT_EQ(at(l, 0)->rect(), cv::Rect(1, 2, 3, 4));
}

TEST(RoiLists, WholeMovesStayInsideTheImage)
{
    RoiLists l(nullptr);
    l.srcImg = QImage(100, 80, QImage::Format_RGB32);
    l.addRoi(60, 40, 30, 30);
    l.setRoiFineFlag(0, true);
    l.setActualy(2);
    l.findRoi(0, 1);  // right by 25: stops where an edge move would
    EXPECT_EQ(at(l, 0)->rect(), cv::Rect(69, 40, 30, 30));
    l.findRoi(0, 2);  // down by 25
    EXPECT_EQ(at(l, 0)->rect(), cv::Rect(69, 49, 30, 30));
    for (int i = 0; i < 4; ++i)
        l.findRoi(0, 3);  // left, past the border
    EXPECT_EQ(at(l, 0)->rect(), cv::Rect(0, 49, 30, 30));
}

TEST(RoiLists, EdgeMovesStayInsideTheImage)
{
    RoiLists l(nullptr);
    l.srcImg = QImage(100, 100, QImage::Format_RGB32);
    l.addRoi(0, 0, 50, 50);
    l.setRoiFineFlag(0, true);
    l.setActualy(2);
    l.findRoi(1, 2);
    EXPECT_EQ(at(l, 0)->width, 75);
    l.findRoi(1, 2);
    EXPECT_EQ(at(l, 0)->width, 99);
    l.findRoi(1, 2);
    EXPECT_EQ(at(l, 0)->width, 99);
    // Shrinking never makes a negative size.
    for (int i = 0; i < 6; ++i)
        l.findRoi(1, 3);
    EXPECT_EQ(at(l, 0)->width, 0);

    RoiLists big(nullptr);
    big.srcImg = QImage(1000, 1000, QImage::Format_RGB32);
    big.addRoi(0, 10, 20, 20);
    big.setRoiFineFlag(0, true);
    big.findRoi(1, 6);  // left edge left past the border
    EXPECT_EQ(at(big, 0)->rect(), cv::Rect(0, 10, 21, 20));
    QSignalSpy x(at(big, 0), &Roi::xChanged), h(at(big, 0), &Roi::heightChanged);
    big.findRoi(1, 9);  // unknown edge: limits applied, signals sent
    EXPECT_EQ(x.count(), 1);
    EXPECT_EQ(h.count(), 1);
}

// --- inputs and the run

QImage edgePhoto(int w = 600, int h = 520)
{
    cv::Mat img(h, w, CV_8UC3);
    const double slope = std::tan(5.0 * CV_PI / 180.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double d = (x - 150) - slope * (y - 100);
            const double v = 40 + 160 / (1 + std::exp(-d / 1.2));
            img.at<cv::Vec3b>(y, x) = cv::Vec3b::all(cv::saturate_cast<uchar>(v));
        }
    return ImgCvt::cvmatToQImage(img);
}

TEST(RoiLists, InputsOfEachKind)
{
    RoiLists l(nullptr);
    l.srcImg = edgePhoto();
    l.addRoi(0, 0, 500, 500);
    at(l, 0)->setMethod(3);
    l.setRoiSettingByType(0, SET_DRMORE);
    auto* dr = qobject_cast<DRMoreSetting*>(at(l, 0)->setting);
    dr->setStepType(0);
    // Twelve values for the twelve steps, not the layout's own: taken as
    // they are.
    QVector<float> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.append(0.1f * (i + 1));
    dr->densities = twelve;
    std::unique_ptr<ObjectBase> in(l.createModelInput(at(l, 0)));
    auto* dri = dynamic_cast<DynamicRangeInput*>(in.get());
    ASSERT_NE(dri, nullptr);
    ASSERT_EQ(dri->patchVec.size(), 12u);
    EXPECT_EQ(dri->patchVec[0].rect, cv::Rect(265, 415, 70, 70));
    EXPECT_EQ(dri->patchVec[0].image.size(), cv::Size(70, 70));
    EXPECT_EQ(dri->patches, 12);
    EXPECT_EQ(dri->densityVec, std::vector<float>(twelve.begin(), twelve.end()));
    EXPECT_FLOAT_EQ(dri->incidentLux, dr->incidentLux);
    // A list of another length is another chart's: no input, and why.
    dr->densities = {0.1f, 0.2f, 0.3f};
    QString why;
    EXPECT_EQ(l.createModelInput(at(l, 0), &why), nullptr);
    EXPECT_TRUE(why.contains(QStringLiteral("12")) && why.contains(QStringLiteral("3"))) << why.toStdString();

    l.addRoi(100, 30, 60, 80);
    at(l, 1)->setMethod(0);
    l.setRoiSettingByType(1, SET_TVLINE);
    in.reset(l.createModelInput(at(l, 1)));
    auto* tv = dynamic_cast<TvLineInput*>(in.get());
    ASSERT_NE(tv, nullptr);
    EXPECT_EQ(tv->m_image.channels(), 1);
    EXPECT_EQ(tv->m_image.size(), cv::Size(60, 80));
    EXPECT_EQ(tv->picHeight, 520);

    l.addRoi(100, 30, 60, 80);
    at(l, 2)->setMethod(1);
    EXPECT_EQ(l.createModelInput(at(l, 2)), nullptr);  // no setting
    l.setRoiSettingByType(2, SET_SFR);
    in.reset(l.createModelInput(at(l, 2)));
    auto* mtf = dynamic_cast<MtfInput*>(in.get());
    ASSERT_NE(mtf, nullptr);
    EXPECT_EQ(mtf->roi, cv::Rect(100, 30, 60, 80));
    EXPECT_EQ(mtf->overSample, 4);
    EXPECT_EQ(mtf->m_image.cols, 600);

    // Regions that cannot be cut out of the image yield no input.
    for (cv::Rect r : {cv::Rect(560, 0, 60, 10), cv::Rect(-1, 0, 10, 10), cv::Rect(0, 0, 0, 10)}) {
        at(l, 2)->x = r.x;
        at(l, 2)->y = r.y;
        at(l, 2)->width = r.width;
        at(l, 2)->height = r.height;
        EXPECT_EQ(l.createModelInput(at(l, 2)), nullptr) << r;
    }
    // A Siemens-star region with a slanted-edge setting: not its setting.
    at(l, 2)->setMethod(8);
    why.clear();
    EXPECT_EQ(l.createModelInput(at(l, 2), &why), nullptr);
    EXPECT_FALSE(why.isEmpty());
}

// A Siemens-star region is the whole chart: the star and the 16 grey
// patches of the built-in layout inside it, the setting's densities and
// star parameters.
TEST(RoiLists, SiemensStarInputFromTheChartLayout)
{
    RoiLists l(nullptr);
    l.srcImg = edgePhoto(700, 600);
    const cv::Rect chart(40, 30, 600, 560);
    l.addRoi(chart.x, chart.y, chart.width, chart.height);
    l.setRoiSettingByType(0, SET_SIEMENSSTAR);
    l.setRoiModel(0, 8);
    auto* set = qobject_cast<SiemensStarSetting*>(at(l, 0)->setting);
    ASSERT_NE(set, nullptr);
    set->inputDensityFromDefault();
    set->nSegment = 4;
    set->nRadius = 32;
    set->type = 1;
    std::unique_ptr<ObjectBase> in(l.createModelInput(at(l, 0)));
    auto* star = dynamic_cast<SiemensStarInput*>(in.get());
    ASSERT_NE(star, nullptr);
    const SiemensLayout layout(chart);
    EXPECT_EQ(star->roi(), layout.star());
    EXPECT_EQ(star->patches(), layout.greyPatches());
    EXPECT_EQ(star->density(), std::vector<float>(set->densities.begin(), set->densities.end()));
    EXPECT_EQ(star->nSegment(), 4);
    EXPECT_EQ(star->nRadiusSample(), 32);
    EXPECT_EQ(star->siemensType(), SIEMENS_INNER_5);
    EXPECT_EQ(star->m_image.size(), cv::Size(700, 600));

    set->densities.removeLast();
    QString why;
    EXPECT_EQ(l.createModelInput(at(l, 0), &why), nullptr);
    EXPECT_TRUE(why.contains(QStringLiteral("16")) && why.contains(QStringLiteral("15"))) << why.toStdString();
}

TEST(RoiLists, RunWithoutImageFails)
{
    RoiLists l(nullptr);
    AnalyserProbe probe(&l);
    l.startAnalysis();
    EXPECT_EQ(probe.events, (QStringList{"analysising", "analysisFailed"}));
}

// One failing region among good ones, in every way a region can fail: a
// grey-step region whose density list is not its chart's (no input), an
// edge region on a flat patch (the measurement fails) as the last region.
// The good regions are measured and keep their results, each failing one
// is named with its reason and holds no success, and the run stands.
TEST(RoiLists, OneFailingRegionAmongGoodOnesIsNamedAndTheOthersMeasured)
{
    RoiLists l(nullptr);
    l.srcImg = edgePhoto();
    l.addRoi(100, 40, 100, 120);   // edge
    l.addRoi(300, 20, 250, 250);   // grey steps, densities of another chart
    l.addRoi(110, 200, 90, 110);   // edge
    l.addRoi(400, 380, 80, 80);    // flat: nothing to measure
    for (int i : {0, 2, 3}) {
        l.setRoiSettingByType(i, SET_SFR);
        l.setRoiModel(i, 1);
    }
    l.setRoiSettingByType(1, SET_DRMORE);
    l.setRoiModel(1, 3);
    qobject_cast<DRMoreSetting*>(at(l, 1)->setting)->densities = {0.1f, 0.5f, 0.9f};
    // Region 1 held a success of an earlier run: it may not show it now.
    QPointer<MtfResult> previous = new MtfResult(nullptr);
    at(l, 1)->setResult(previous);
    ASSERT_TRUE(at(l, 1)->bSuccess);

    AnalyserProbe probe(&l);
    QSignalSpy list(&l, &RoiLists::roiListChanged);
    l.startAnalysis();
    EXPECT_EQ(probe.events, (QStringList{"analysising", "analysisFinished"}));
    EXPECT_EQ(list.count(), 1);
    auto* out = qobject_cast<CustomOutput*>(probe.finished);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->m_nResult, TARVO_OK);  // not the last region's failure
    const std::vector<ObjectBase*> outs = out->outputVec();
    ASSERT_EQ(outs.size(), 3u);
    EXPECT_EQ(static_cast<MtfResult*>(outs[0])->roi, cv::Rect(100, 40, 100, 120));
    EXPECT_EQ(static_cast<MtfResult*>(outs[1])->roi, cv::Rect(110, 200, 90, 110));

    EXPECT_EQ(at(l, 0)->result, outs[0]);
    EXPECT_TRUE(at(l, 0)->bSuccess);
    EXPECT_EQ(at(l, 2)->result, outs[1]);
    EXPECT_TRUE(at(l, 2)->bSuccess);
    EXPECT_TRUE(previous.isNull());
    EXPECT_EQ(at(l, 1)->result, nullptr);
    EXPECT_FALSE(at(l, 1)->bSuccess);
    EXPECT_EQ(at(l, 3)->result, nullptr);
    EXPECT_LT(outs[2]->m_nResult, 0);
    EXPECT_FALSE(at(l, 3)->bSuccess);

    const QStringList failed = l.failureText().split(QLatin1Char('\n'));
    ASSERT_EQ(failed.size(), 2) << l.failureText().toStdString();
    EXPECT_TRUE(failed[0].startsWith(QStringLiteral("1:[300,20,250,250] "))) << failed[0].toStdString();
    EXPECT_TRUE(failed[0].contains(QStringLiteral("3"))) << failed[0].toStdString();
    // Each failed region is named with its kind, the status text and the
    // reason its run gave.
    EXPECT_FALSE(runReason(outs[2]).isEmpty());
    EXPECT_EQ(failed[1], QStringLiteral("3:[400,380,80,80] ") + QString::fromUtf8("斜边SFR: ")
                             + errorText(outs[2]->m_nResult) + QStringLiteral(": ") + runReason(outs[2]));

    // Shown again: a failed region is measured anew, a good one shows.
    QSignalSpy none(&l, &RoiLists::noResultToShow), shown(&l, &RoiLists::sendRoiResult);
    l.showResult(3);
    l.showResult(0);
    EXPECT_EQ(none.count(), 1);
    EXPECT_EQ(shown.count(), 1);

    // The page hands the run back: nothing changes.
    l.roiResult(out);
    EXPECT_EQ(at(l, 0)->result, outs[0]);
    EXPECT_EQ(at(l, 3)->result, nullptr);
}

// A run in which no region can be measured fails, says why for each and
// hands out nothing; the previous run's record goes.
TEST(RoiLists, RunWithNoMeasurableRegionFailsNamingEach)
{
    RoiLists l(nullptr);
    l.srcImg = edgePhoto();
    AnalyserProbe probe(&l);
    l.startAnalysis();  // an empty list
    EXPECT_EQ(probe.events, (QStringList{"analysising", "analysisFailed"}));
    EXPECT_FALSE(l.failureText().isEmpty());

    l.addRoi(100, 40, 100, 120);
    l.setRoiSettingByType(0, SET_SFR);
    l.setRoiModel(0, 1);
    probe.events.clear();
    l.startAnalysis();
    ASSERT_EQ(probe.events, (QStringList{"analysising", "analysisFinished"}));
    QPointer<QObject> first = probe.finished;
    EXPECT_TRUE(l.failureText().isEmpty());

    l.addRoi(400, 380, 80, 80);   // flat
    l.addRoi(10, 10, 40, 40);     // no measurement chosen
    l.setRoiSettingByType(1, SET_SFR);
    l.setRoiModel(1, 1);
    l.setRoiModel(0, 8);          // a setting of another kind now
    probe.events.clear();
    l.startAnalysis();
    EXPECT_EQ(probe.events, (QStringList{"analysising", "analysisFailed"}));
    EXPECT_TRUE(first.isNull());
    const QStringList failed = l.failureText().split(QLatin1Char('\n'));
    ASSERT_EQ(failed.size(), 3) << l.failureText().toStdString();
    EXPECT_TRUE(failed[0].startsWith(QStringLiteral("0:[")));
    EXPECT_TRUE(failed[1].startsWith(QStringLiteral("2:[")));
    EXPECT_TRUE(failed[2].startsWith(QStringLiteral("1:[")));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(at(l, i)->bSuccess) << i;
}

// A changed kind or a new setting drops the region's result, also from the
// run's record that may still be saved; the same kind keeps it.
TEST(RoiLists, ChangedKindOrSettingDropsTheResult)
{
    RoiLists l(nullptr);
    l.srcImg = edgePhoto();
    l.addRoi(100, 40, 100, 120);
    l.addRoi(110, 200, 90, 110);
    for (int i = 0; i < 2; ++i) {
        l.setRoiSettingByType(i, SET_SFR);
        l.setRoiModel(i, 1);
    }
    AnalyserProbe probe(&l);
    l.startAnalysis();
    auto* out = qobject_cast<CustomOutput*>(probe.finished);
    ASSERT_NE(out, nullptr);
    QPointer<QObject> r0 = at(l, 0)->result, r1 = at(l, 1)->result;
    ASSERT_TRUE(at(l, 0)->bSuccess);

    QSignalSpy list(&l, &RoiLists::roiListChanged);
    l.setRoiModel(0, 1);   // the same kind
    EXPECT_EQ(at(l, 0)->result, r0.data());
    EXPECT_TRUE(at(l, 0)->bSuccess);
    l.setRoiModel(0, 0);   // TV lines now
    EXPECT_TRUE(r0.isNull());
    EXPECT_FALSE(at(l, 0)->bSuccess);
    EXPECT_EQ(list.count(), 2);
    l.setRoiSettingByType(1, SET_SFR);   // a new setting, built-in values
    EXPECT_TRUE(r1.isNull());
    EXPECT_FALSE(at(l, 1)->bSuccess);
    EXPECT_EQ(out->outputVec(), (std::vector<ObjectBase*>{nullptr, nullptr}));
}

// An output that is not the last run's: every region takes its own record;
// one whose record failed holds none, so no region keeps showing an earlier
// success.
TEST(RoiLists, HandedBackResultsGoToTheirRegionsAndFailuresDropOldOnes)
{
    RoiLists l(nullptr);
    l.addRoi(0, 0, 10, 10);
    l.addRoi(0, 0, 10, 10);
    QPointer<MtfResult> kept = new MtfResult(nullptr);
    at(l, 1)->setResult(kept);
    CustomOutput out;
    auto* good = new MtfResult(nullptr);
    MtfResult bad(nullptr);
    bad.m_nResult = TARVO_ERROR_SINGLE_CHANNEL;
    out.setOutputVec({good, &bad});
    l.roiResult(&out);
    EXPECT_EQ(at(l, 0)->result, good);
    EXPECT_TRUE(at(l, 0)->bSuccess);
    EXPECT_EQ(at(l, 1)->result, nullptr);
    EXPECT_FALSE(at(l, 1)->bSuccess);
    EXPECT_TRUE(kept.isNull());

    // An output list that fits no run and not the list changes nothing.
    CustomOutput odd;
    auto* lone = new MtfResult(nullptr);
    odd.setOutputVec({lone});
    l.roiResult(&odd);
    EXPECT_EQ(at(l, 0)->result, good);
    delete lone;
}

// A Siemens-star region of a custom chart is measured as the Siemens-star
// analyser measures the same chart.
TEST(RoiLists, SiemensStarRegionIsMeasuredAsTheStarAnalyserDoes)
{
    const cv::Rect chart(0, 0, 1500, 1400);
    const QImage photo =
        ImgCvt::cvmatToQImage(startest::sineStar(chart.size(), cv::Point2d(101 + 1296 / 2.0, 50 + 1298 / 2.0)));

    RoiLists l(nullptr);
    l.srcImg = photo;
    l.addRoi(chart.x, chart.y, chart.width, chart.height);
    l.setRoiSettingByType(0, SET_SIEMENSSTAR);
    l.setRoiModel(0, 8);
    qobject_cast<SiemensStarSetting*>(at(l, 0)->setting)->inputDensityFromDefault();
    AnalyserProbe probe(&l);
    l.startAnalysis();
    ASSERT_EQ(probe.events, (QStringList{"analysising", "analysisFinished"})) << l.failureText().toStdString();
    auto* mine = qobject_cast<SiemensStarOutput*>(at(l, 0)->result);
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(at(l, 0)->bSuccess);

    SiemensVantor a(nullptr);
    Profile profile(nullptr);
    SiemensStarSetting setting(nullptr);
    setting.inputDensityFromDefault();
    Roi main(chart, nullptr);
    a.setprofile(&profile);
    a.setSetting(&setting);
    a.srcImg = photo;
    a.setRoi(&main);
    AnalyserProbe ref(&a);
    a.startAnalysis();
    auto* theirs = qobject_cast<SiemensStarOutput*>(ref.finished);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(mine->mtf(), theirs->mtf());
    EXPECT_EQ(mine->metric(), theirs->metric());
    EXPECT_EQ(mine->freq(), theirs->freq());
    EXPECT_FALSE(mine->mtf().empty());
    main.setResult(nullptr);
}

TEST(RoiLists, SingleRegionRunAndShow)
{
    RoiLists l(nullptr);
    l.srcImg = edgePhoto();
    l.addRoi(100, 40, 100, 120);
    at(l, 0)->setMethod(1);
    QSignalSpy none(&l, &RoiLists::noResultToShow), shown(&l, &RoiLists::sendRoiResult),
        failed(&l, &PatchBase::analysisFailed);
    l.showResult(0);
    EXPECT_EQ(none.count(), 1);
    l.analysisRoi(0);  // no setting yet
    EXPECT_EQ(failed.count(), 1);
    EXPECT_TRUE(l.failureText().startsWith(QStringLiteral("0:[100,40,100,120] "))) << l.failureText().toStdString();
    l.analysisRoi(4);
    EXPECT_EQ(failed.count(), 2);

    l.setRoiSettingByType(0, SET_SFR);
    l.analysisRoi(0);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.at(0).at(0).value<QObject*>(), at(l, 0)->result);
    EXPECT_EQ(shown.at(0).at(1).value<QObject*>(), at(l, 0)->setting);
    EXPECT_EQ(shown.at(0).at(2).toInt(), 1);
    EXPECT_TRUE(at(l, 0)->bSuccess);
    EXPECT_TRUE(l.failureText().isEmpty());

    // Moved onto a flat patch: the measurement fails, is named, and the
    // region holds no success.
    at(l, 0)->setX(400);
    at(l, 0)->setY(380);
    at(l, 0)->setWidth(80);
    at(l, 0)->setHeight(80);
    l.analysisRoi(0);
    EXPECT_EQ(failed.count(), 3);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_FALSE(at(l, 0)->bSuccess);
    EXPECT_TRUE(l.failureText().startsWith(QStringLiteral("0:[400,380,80,80] "))) << l.failureText().toStdString();
}

// --- the ROI file

TEST(RoiLists, ChartsAndRegionSettingsLiveInTheApplicationFolder)
{
    // Objects made while the program's application folder is FOLDER keep
    // their charts, ROI files and settings below it.
    const QString before = appFolder();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    setAppFolder(folder.path());
    RoiLists l(nullptr);
    Roi r(nullptr);
    r.setSettingByType(SET_SFR);
    Profile profile(nullptr);
    setAppFolder(before);
    EXPECT_EQ(l.chartFolder(QStringLiteral("bench")), folder.path() + QStringLiteral("/Charts/8/bench"));
    auto* s = qobject_cast<BaseSetting*>(r.setting);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->settingsFilePath(QStringLiteral("bench"), QStringLiteral("0")).startsWith(folder.path() + QStringLiteral("/Charts/8/bench/")));
    EXPECT_EQ(profile.familyDir(8), folder.path() + QStringLiteral("/Charts/8"));
    r.setSettingByType(static_cast<enSetType>(-1));
}


struct ChartFile
{
    QString name = QStringLiteral("roilists_test_%1").arg(QCoreApplication::applicationPid());
    QString dir = appFolder() + QStringLiteral("/Charts/8/") + name;
    ~ChartFile() { QDir(dir).removeRecursively(); }
    QString roiFile() const { return dir + QStringLiteral("/roi.csv"); }
    void write(const QByteArray& text) const
    {
        QDir().mkpath(dir);
        QFile f(roiFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray read() const
    {
        QFile f(roiFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST(RoiLists, SaveWritesHeaderRegionsAndSettings)
{
    ChartFile chart;
    RoiLists l(nullptr);
    l.srcImg = QImage(4000, 3000, QImage::Format_RGB32);
    l.addRoi(100, 50, 40, 30);
    at(l, 0)->setMethod(1);
    l.setRoiSettingByType(0, SET_SFR);
    l.addRoi(7, 8, 9, 10);
    at(l, 1)->setMethod(3);
    QSignalSpy saved(&l, &RoiLists::saveFinished);
    l.save(QStringLiteral("C:/x/") + chart.name + QStringLiteral(".chart.png"));
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(chart.read(), QByteArray("0,0,4000,3000,-1,-1\n100,50,40,30,1,1\n7,8,9,10,3,-1\n"));
    EXPECT_TRUE(QFile::exists(chart.dir + QStringLiteral("/0.xml")));
    EXPECT_FALSE(QFile::exists(chart.dir + QStringLiteral("/1.xml")));
}

TEST(RoiLists, SaveRefusesNamesThatLeaveTheChartsFolder)
{
    RecordingNotifier notes;
    setNotifier(&notes);
    RoiLists l(nullptr);
    QSignalSpy saved(&l, &RoiLists::saveFinished);
    for (const char* path : {"..", "/tmp/.hidden.png", "a\\b.png", ""})
        l.save(QString::fromUtf8(path));
    setNotifier(nullptr);
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(notes.messages.size(), 4);
}

TEST(RoiLists, SaveAndLoadRoundTrip)
{
    ChartFile chart;
    RoiLists l(nullptr);
    l.srcImg = QImage(640, 480, QImage::Format_RGB32);
    l.addRoi(10, 20, 30, 40);
    at(l, 0)->setMethod(0);
    l.setRoiSettingByType(0, SET_TVLINE);
    qobject_cast<TvLineSet*>(at(l, 0)->setting)->setType(9);
    l.addRoi(50, 60, 70, 80);
    at(l, 1)->setMethod(3);
    l.setRoiSettingByType(1, SET_DRMORE);
    l.save(chart.name);

    RoiLists back(nullptr);
    back.srcImg = l.srcImg;
    QStringList order;
    QObject::connect(&back, &RoiLists::roiListChanged, [&] { order << "list"; });
    QObject::connect(&back, &RoiLists::fineRoiChanged, [&] { order << "fine"; });
    back.load(QStringLiteral("/some/where/") + chart.name + QStringLiteral(".jpg"));
    EXPECT_EQ(order, (QStringList{"list", "fine"}));
    ASSERT_EQ(back.roiList.size(), 2);
    EXPECT_EQ(at(back, 0)->rect(), cv::Rect(10, 20, 30, 40));
    EXPECT_EQ(at(back, 0)->method, 0);
    auto* tv = qobject_cast<TvLineSet*>(at(back, 0)->setting);
    ASSERT_NE(tv, nullptr);
    EXPECT_EQ(tv->type, 9);
    EXPECT_NE(qobject_cast<DRMoreSetting*>(at(back, 1)->setting), nullptr);
}

TEST(RoiLists, RegionWithoutASettingReadsBackWithout)
{
    ChartFile chart;
    chart.write("0,0,64,48,-1,-1\n1,2,3,4,1,-1\n5,6,7,8,1,1\n");
    RoiLists l(nullptr);
    l.srcImg = QImage(64, 48, QImage::Format_RGB32);
    l.load(chart.name);
    ASSERT_EQ(l.roiList.size(), 2);
    EXPECT_EQ(at(l, 0)->setting, nullptr);
    EXPECT_NE(qobject_cast<SFRSetting*>(at(l, 1)->setting), nullptr);
}

// A full disk or a chart folder that leads out of the application folder:
// the old list stays, the save is reported as failed, nothing lands outside.
TEST(RoiLists, FailedSaveKeepsTheOldFile)
{
    ChartFile chart;
    chart.write("0,0,64,48,-1,-1\n1,2,3,4,1,-1\n");
    const QByteArray old = chart.read();
    RoiLists l(nullptr);
    l.srcImg = QImage(64, 48, QImage::Format_RGB32);
    for (int i = 0; i < 100; ++i)
        l.addRoi(i, i, 10, 10);
    RecordingNotifier notes;
    setNotifier(&notes);
    EXPECT_EQ(tarvotest::runUnderFileSizeLimit(256, [&] {
                  QSignalSpy saved(&l, &RoiLists::saveFinished);
                  l.save(chart.name);
                  return saved.count() == 0 && notes.messages.size() == 1;
              }),
              1);
    EXPECT_EQ(chart.read(), old);

    QTemporaryDir outside;
    ASSERT_TRUE(QDir(chart.dir).removeRecursively());
    ASSERT_TRUE(QFile::link(outside.path(), chart.dir));
    QSignalSpy saved(&l, &RoiLists::saveFinished);
    l.save(chart.name);
    setNotifier(nullptr);
    QFile::remove(chart.dir);
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(notes.messages.size(), 1);
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
}

// A region whose settings file cannot be written fails the chart save with
// a message; once the place is free the same save completes.
TEST(RoiLists, SettingsFileThatCannotBeWrittenFailsTheSave)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RecordingNotifier rec;
    setNotifier(&rec);
    RoiLists l(nullptr);
    l.appDir = dir.path();
    l.srcImg = QImage(400, 300, QImage::Format_RGB32);
    l.addRoi(10, 20, 30, 40);
    l.setRoiSettingByType(0, SET_SFR);
    Roi* r = qobject_cast<Roi*>(l.getRoi(0));
    ASSERT_NE(r, nullptr);
    r->setMethod(1);
    BaseSetting* s = qobject_cast<BaseSetting*>(r->setting);
    ASSERT_NE(s, nullptr);
    s->appDir = dir.path();

    // A folder stands where region 0's settings file belongs.
    const QString chart = dir.path() + QStringLiteral("/Charts/8/chart");
    ASSERT_TRUE(QDir().mkpath(chart + QStringLiteral("/0.xml")));
    QSignalSpy saved(&l, &RoiLists::saveFinished);
    l.save(QStringLiteral("/pictures/chart.png"));
    EXPECT_EQ(saved.count(), 0);
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(rec.messages[0].kind, Notifier::Critical);
    EXPECT_EQ(rec.messages[0].title, QStringLiteral("Error"));
    EXPECT_TRUE(QFileInfo(chart + QStringLiteral("/roi.csv")).isFile());

    // Once the place is free the same save completes.
    ASSERT_TRUE(QDir(chart + QStringLiteral("/0.xml")).removeRecursively());
    l.save(QStringLiteral("/pictures/chart.png"));
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(rec.messages.size(), 1);
    EXPECT_TRUE(QFileInfo(chart + QStringLiteral("/0.xml")).isFile());
    setNotifier(nullptr);

}

TEST(RoiLists, LoadOfHeaderOnlyGivesAnEmptyList)
{
    ChartFile chart;
    chart.write("0,0,64,48,-1,-1\n");
    RoiLists l(nullptr);
    l.srcImg = QImage(64, 48, QImage::Format_RGB32);
    l.addRoi(1, 1, 1, 1);
    QPointer<Roi> before = at(l, 0);
    QSignalSpy list(&l, &RoiLists::roiListChanged), fine(&l, &RoiLists::fineRoiChanged);
    l.load(chart.name);
    EXPECT_TRUE(l.roiList.isEmpty());
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(fine.count(), 1);
    // The regions the file replaced are freed.
    runDeferredDeletes();
    EXPECT_TRUE(before.isNull());
}

// A file that does not fit the image or holds a broken line leaves the
// user's regions as they were and reports why.
TEST(RoiLists, HostileRoiFilesLeaveTheListAlone)
{
    struct Case { const char* what; QByteArray text; bool wrongImage; };
    QByteArray huge = "0,0,64,48,-1,-1\n";
    while (huge.size() < 16 * 1024 * 1024)
        huge += "1,2,3,4,1,1\n";
    const Case cases[] = {
        {"other image size", "0,0,64,47,-1,-1\n1,2,3,4,1,1\n", true},
        {"short line", "0,0,64,48,-1,-1\n1,2,3\n", false},
        {"negative size", "0,0,64,48,-1,-1\n1,2,-3,4,1,1\n", false},
        {"text in a number field", "0,0,64,48,-1,-1\n1,two,3,4,1,1\n", false},
        {"number too large", "0,0,64,48,-1,-1\n1,2,3,99999999999,1,1\n", false},
        {"broken header", "width,height\n", false},
        {"unknown setting kind", "0,0,64,48,-1,-1\n1,2,3,4,1,99\n", false},
        {"setting kind below -1", "0,0,64,48,-1,-1\n1,2,3,4,1,-2\n", false},
        {"a million lines", huge, false},
        {"nothing at all", "", false},
    };
    for (const Case& c : cases) {
        ChartFile chart;
        chart.write(c.text);
        RecordingNotifier notes;
        setNotifier(&notes);
        RoiLists l(nullptr);
        l.srcImg = QImage(64, 48, QImage::Format_RGB32);
        l.addRoi(5, 6, 7, 8);
        QSignalSpy list(&l, &RoiLists::roiListChanged), wrong(&l, &RoiLists::wrongImage);
        l.load(chart.name);
        setNotifier(nullptr);
        ASSERT_EQ(l.roiList.size(), 1) << c.what;
        EXPECT_EQ(at(l, 0)->rect(), cv::Rect(5, 6, 7, 8)) << c.what;
        EXPECT_EQ(list.count(), 0) << c.what;
        if (c.wrongImage) {
            ASSERT_EQ(wrong.count(), 1) << c.what;
            EXPECT_EQ(wrong.at(0).at(0).toInt(), 64);
            EXPECT_EQ(wrong.at(0).at(1).toInt(), 47);
        } else {
            EXPECT_EQ(notes.messages.size(), 1) << c.what;
        }
    }
}

TEST(RoiLists, LoadOfAMissingFileChangesNothing)
{
    RoiLists l(nullptr);
    l.addRoi(5, 6, 7, 8);
    QSignalSpy list(&l, &RoiLists::roiListChanged);
    l.load(QStringLiteral("no_such_chart_%1").arg(QCoreApplication::applicationPid()));
    l.load(QStringLiteral("../../etc/passwd"));
    EXPECT_EQ(l.roiList.size(), 1);
    EXPECT_EQ(list.count(), 0);
}

} // namespace
