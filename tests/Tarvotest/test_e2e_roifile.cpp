// The custom-chart road: regions drawn one by one on a photograph with their
// own kinds and settings, stored with the chart (roi.csv and one settings
// file per region in Charts/8/<image base name> under the application
// folder), read back by the ROI list when the photograph is opened again, and
// measured together in one run whose record reaches the result side and
// whose sub-results go back to their regions.
#include "test_e2e_support.h"

#include "LibraryMtf.h"
#include "LineWedgeRender.h"
#include "SlantedEdgeRender.h"
#include "CustomOutput.h"
#include "DRMoreSetting.h"
#include "DynamicRangeOutput.h"
#include "MtfResult.h"
#include "RunReason.h"
#include "SDrPatchInfo.h"
#include "SFRSetting.h"
#include "TvLineResult.h"
#include "TvLineSet.h"

#include <QDir>
#include <QFile>

#include <opencv2/imgproc.hpp>

#include <cmath>

using e2e::Events;
using e2e::Road;

namespace {

const double kSigma = 1.2;    // blur of the edge
const double kGamma = 0.45;   // tone curve of the grey steps
const cv::Rect kEdgeRoi(50, 50, 100, 100);
const cv::Rect kFlatRoi(20, 420, 100, 100);
const cv::Rect kWedgeRoi(250, 20, 180, 190);
const cv::Rect kGreyRoi(480, 20, 400, 400);

// 900 x 600: a slanted edge, a line wedge (five lines, 0.04 to 0.16 cycles
// per pixel from row 12 to row 150 of the wedge), a 12-step ISO 14524 grey
// chart filling kGreyRoi, and a flat area.
cv::Mat customPhoto()
{
    cv::Mat photo(600, 900, CV_8UC3, cv::Scalar::all(128));
    mtftest::EdgeSpec e;
    e.sigma = kSigma;
    mtftest::renderEdge(e).copyTo(photo(cv::Rect(20, 20, 160, 160)));

    cv::Mat w3;
    cv::cvtColor(wedgetest::LineWedge().render(), w3, cv::COLOR_GRAY2BGR);
    w3.copyTo(photo(kWedgeRoi));

    const SDrPatchInfo info = getPatchInfo(DR_12_ISO14524);
    const double cw = kGreyRoi.width / info.fCols, ch = kGreyRoi.height / info.fRows;
    cv::RNG rng(3);
    for (int i = 0; i < info.nPatch; ++i) {
        const double level = 255.0 * std::pow(10.0, -kGamma * info.pDensity[i]);
        const cv::Rect cell(int(kGreyRoi.x + cw * info.pPos[i].x), int(kGreyRoi.y + ch * info.pPos[i].y), int(cw),
                            int(ch));
        for (int y = cell.y; y < cell.y + cell.height; ++y)
            for (int x = cell.x; x < cell.x + cell.width; ++x)
                photo.at<cv::Vec3b>(y, x) = cv::Vec3b::all(cv::saturate_cast<uchar>(level + rng.gaussian(2.0)));
    }
    return photo;
}

QStringList fileLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

TEST(E2eCustomChart, RegionsSavedLoadedAndMeasuredInOneRun)
{
    Road road;
    // The chart and its regions' settings live in the application folder
    // (the road's scratch one).
    const QString base = QStringLiteral("e2e_custom");
    const QString photoPath = road.open(customPhoto(), base + QStringLiteral(".chart.png"));
    ASSERT_EQ(road.lists.srcImg.size(), QSize(900, 600));

    // The custom ROI page: draw each region, choose its kind in the settings
    // dialog (setting kind, then measurement kind), fill the setting it
    // hands over.
    QObject* handed = nullptr;
    QObject::connect(&road.lists, &RoiLists::sendSettingOfIndex, [&](QObject* s) { handed = s; });
    struct Drawn { cv::Rect r; int setKind, method; };
    const Drawn drawn[] = {{kEdgeRoi, 1, 1}, {kFlatRoi, 1, 1}, {kWedgeRoi, 0, 0}, {kGreyRoi, 2, 3}};
    road.lists.clear();
    for (int i = 0; i < 4; ++i) {
        road.lists.addRoi(drawn[i].r.x, drawn[i].r.y, drawn[i].r.width, drawn[i].r.height);
        handed = nullptr;
        road.lists.setRoiSettingByType(i, drawn[i].setKind);
        road.lists.setRoiModel(i, drawn[i].method);
        ASSERT_NE(handed, nullptr) << i;
    }
    auto* tv = qobject_cast<TvLineSet*>(qobject_cast<Roi*>(road.lists.getRoi(2))->setting);
    ASSERT_NE(tv, nullptr);
    tv->setType(5);
    tv->setDir(0);
    auto* dr = qobject_cast<DRMoreSetting*>(qobject_cast<Roi*>(road.lists.getRoi(3))->setting);
    ASSERT_NE(dr, nullptr);
    dr->setStepType(DR_12_ISO14524);
    dr->inputDensityFromDefault();
    ASSERT_EQ(dr->densities.size(), 12);
    const QVector<float> densities = dr->densities;

    QSignalSpy saved(&road.lists, &RoiLists::saveFinished);
    road.lists.save(photoPath);
    ASSERT_EQ(saved.count(), 1);
    const QString folder = QDir(road.lists.appDir).filePath(QStringLiteral("Charts/8/") + base);
    EXPECT_EQ(fileLines(folder + QStringLiteral("/roi.csv")),
              (QStringList{"0,0,900,600,-1,-1", "50,50,100,100,1,1", "20,420,100,100,1,1", "250,20,180,190,0,0",
                           "480,20,400,400,3,2"}));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(QFile::exists(QStringLiteral("%1/%2.xml").arg(folder).arg(i))) << i;

    // Later the photograph is opened again and its chart loaded into a fresh
    // list: the regions come back with their kinds and their own settings.
    RoiLists again(nullptr);
    again.appDir = road.lists.appDir;
    QObject::connect(&again, &PatchBase::analysisFinished, &road.results, &ResultInterface::setResult);
    QObject::connect(&again, &PatchBase::analysisFinished, &again, &RoiLists::roiResult);
    ASSERT_TRUE(tarvotest::openPhoto(road.preview, photoPath));
    QSignalSpy listChanged(&again, &RoiLists::roiListChanged), fineChanged(&again, &RoiLists::fineRoiChanged);
    again.load(photoPath);
    EXPECT_EQ(listChanged.count(), 1);
    EXPECT_EQ(fineChanged.count(), 1);
    ASSERT_EQ(again.roiList.size(), 4);
    for (int i = 0; i < 4; ++i) {
        Roi* r = qobject_cast<Roi*>(again.getRoi(i));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->rect(), drawn[i].r) << i;
        EXPECT_EQ(r->method, drawn[i].method) << i;
        ASSERT_NE(qobject_cast<BaseSetting*>(r->setting), nullptr) << i;
        EXPECT_EQ(qobject_cast<BaseSetting*>(r->setting)->nSetType, drawn[i].setKind) << i;
    }
    auto* tvBack = qobject_cast<TvLineSet*>(qobject_cast<Roi*>(again.getRoi(2))->setting);
    ASSERT_NE(tvBack, nullptr);
    EXPECT_EQ(tvBack->getType(), 5);
    EXPECT_EQ(tvBack->getDir(), 0);
    auto* drBack = qobject_cast<DRMoreSetting*>(qobject_cast<Roi*>(again.getRoi(3))->setting);
    ASSERT_NE(drBack, nullptr);
    EXPECT_EQ(drBack->getStepType(), DR_12_ISO14524);
    EXPECT_EQ(drBack->densities, densities);

    // One run measures every region.
    QSignalSpy ok(&road.results, &ResultInterface::resultAnalysisOK);
    auto* rec = Road::startToAnnouncement<CustomOutput>(&again, ok);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->m_method, 13);
    const std::vector<ObjectBase*> outs = rec->outputVec();
    ASSERT_EQ(outs.size(), 4u);

    auto* mtf = qobject_cast<MtfResult*>(outs[0]);
    ASSERT_NE(mtf, nullptr);
    EXPECT_EQ(mtf->m_nResult, 0);
    const std::unique_ptr<MtfResult> direct = libraryMtf(customPhoto(), kEdgeRoi);
    ASSERT_NE(direct, nullptr);
    ASSERT_EQ(mtf->mtf50.size(), 4);
    EXPECT_EQ(mtf->mtf50, direct->mtf50);

    EXPECT_LT(outs[1]->m_nResult, 0);  // the flat region has no edge

    auto* line = qobject_cast<TvLineResult*>(outs[2]);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->m_nResult, 0);
    const double expectTv = 2.0 * 600 * (0.04 + 0.12 * (149 + 0.5 - 12) / 138.0);
    EXPECT_NEAR(line->result.toDouble(), expectTv, 0.03 * expectTv);

    auto* range = qobject_cast<DynamicRangeOutput*>(outs[3]);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->m_nResult, 0);
    EXPECT_NEAR(range->gamma, kGamma, 0.03 * kGamma);

    // Each region holds its own result; the failed one holds none and shows NO.
    for (int i = 0; i < 4; ++i) {
        Roi* r = qobject_cast<Roi*>(again.getRoi(i));
        EXPECT_EQ(r->bSuccess, i != 1) << i;
        EXPECT_EQ(r->result, i == 1 ? nullptr : outs[size_t(i)]) << i;
    }
    // The list keeps the run's record and frees it, with the output no
    // region took, once the next run is out.

    // The same chart on a photograph of another size is refused as a whole;
    // the regions loaded before stay as they were.
    road.open(cv::Mat(599, 900, CV_8UC3, cv::Scalar::all(90)), base + QStringLiteral(".png"));
    QSignalSpy wrong(&again, &RoiLists::wrongImage);
    again.load(photoPath);
    ASSERT_EQ(wrong.count(), 1);
    EXPECT_EQ(wrong.at(0).at(0).toInt(), 900);
    EXPECT_EQ(wrong.at(0).at(1).toInt(), 600);
    EXPECT_EQ(again.roiList.size(), 4);
}

TEST(E2eCustomChart, SingleRegionRunsAndALastRegionThatFails)
{
    Road road;
    road.open(customPhoto());
    road.lists.clear();
    road.lists.addRoi(kEdgeRoi.x, kEdgeRoi.y, kEdgeRoi.width, kEdgeRoi.height);
    road.lists.addRoi(kFlatRoi.x, kFlatRoi.y, kFlatRoi.width, kFlatRoi.height);
    for (int i = 0; i < 2; ++i) {
        road.lists.setRoiSettingByType(i, 1);
        road.lists.setRoiModel(i, 1);
    }
    QObject::connect(&road.lists, &PatchBase::analysisFinished, &road.lists, &RoiLists::roiResult);

    // One region measured from its table row: its record is shown at once.
    QSignalSpy shown(&road.lists, &RoiLists::sendRoiResult), failed(&road.lists, &PatchBase::analysisFailed);
    road.lists.analysisRoi(0);
    ASSERT_EQ(shown.count(), 1);
    auto* mtf = qobject_cast<MtfResult*>(shown.at(0).at(0).value<QObject*>());
    ASSERT_NE(mtf, nullptr);
    EXPECT_EQ(shown.at(0).at(2).toInt(), 1);
    const std::unique_ptr<MtfResult> direct = libraryMtf(customPhoto(), kEdgeRoi);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(mtf->mtf50, direct->mtf50);
    road.lists.analysisRoi(1);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(shown.count(), 1);

    // The whole list, the failing region last: the run stands on the region
    // that measured (the last region's failure is not the whole run's), the
    // failing region is named with its reason, and the region that measured
    // keeps its record while the failed one keeps none.
    road.notes.messages.clear();
    QSignalSpy ok(&road.results, &ResultInterface::resultAnalysisOK);
    auto* rec = Road::startToAnnouncement<CustomOutput>(&road.lists, ok);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->m_nResult, 0);
    const std::vector<ObjectBase*> outs = rec->outputVec();
    ASSERT_EQ(outs.size(), 2u);
    EXPECT_EQ(outs[0]->m_nResult, 0);
    ASSERT_LT(outs[1]->m_nResult, 0);
    EXPECT_TRUE(road.criticalTexts().isEmpty());
    // The failed region is named with its kind, the status text and the
    // reason its run gave.
    EXPECT_FALSE(runReason(outs[1]).isEmpty());
    EXPECT_EQ(road.lists.failureText(), QStringLiteral("1:[%1,%2,%3,%4] ")
                                                .arg(kFlatRoi.x)
                                                .arg(kFlatRoi.y)
                                                .arg(kFlatRoi.width)
                                                .arg(kFlatRoi.height)
                                            + QString::fromUtf8("斜边SFR: ") + errorText(outs[1]->m_nResult)
                                            + QStringLiteral(": ") + runReason(outs[1]));
    EXPECT_EQ(qobject_cast<Roi*>(road.lists.getRoi(0))->result, outs[0]);
    EXPECT_TRUE(qobject_cast<Roi*>(road.lists.getRoi(0))->bSuccess);
    EXPECT_EQ(qobject_cast<Roi*>(road.lists.getRoi(1))->result, nullptr);
    EXPECT_FALSE(qobject_cast<Roi*>(road.lists.getRoi(1))->bSuccess);
    // The list keeps the run's record and frees it, with the output no
    // region took, once the next run is out.
}
