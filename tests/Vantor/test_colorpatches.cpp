// Grey-step patch analyser: patch placement from the profile's layout,
// nudging and resizing, the density check and the dynamic-range run.
#include "AnalyserProbe.h"
#include "ColorPatches.h"
#include "DRMoreSetting.h"
#include "DynamicRangeOutput.h"
#include "ImgCvt.h"
#include "Profile.h"
#include "Roi.h"
#include "SDrPatchInfo.h"

#include <QPointer>
#include <QSignalSpy>
#include <RecordingNotifier.h>
#include "StatusText.h"
#include <cmath>
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace {

struct Fixture
{
    ColorPatches a{nullptr};
    Profile profile{nullptr};
    DRMoreSetting setting{nullptr};
    Roi main{100, 50, 500, 500, nullptr};
    RecordingNotifier notes;

    Fixture()
    {
        setNotifier(&notes);
        profile.setPatchType(0);  // 12 patches ISO 14524 on 5 x 5 cells
        a.setprofile(&profile);
        a.setSetting(&setting);
    }
    ~Fixture() { setNotifier(nullptr); }
    Roi* patch(int i) { return a.getPatch(i); }
};

TEST(ColorPatches, LayoutAtHalfACell)
{
    Fixture f;
    QSignalSpy patches(&f.a, &PatchBase::patchesChanged);
    f.a.setRoi(&f.main);
    const SDrPatchInfo info = getPatchInfo(DR_12_ISO14524);
    ASSERT_EQ(f.a.m_patches.size(), info.nPatch);
    f.a.setRatio(0.5);
    EXPECT_EQ(patches.count(), 2);
    ASSERT_EQ(f.a.m_patches.size(), 12);
    EXPECT_EQ(f.patch(0)->rect(), cv::Rect(375, 475, 50, 50));
    EXPECT_FLOAT_EQ(f.a.patchCenters[0].x, 0.6f);
    EXPECT_FLOAT_EQ(f.a.patchCenters[0].y, 0.9f);
    EXPECT_FLOAT_EQ(f.a.patchSizes[0].x, 0.1f);
    for (int i = 0; i < 12; ++i) {
        const cv::Rect r = f.patch(i)->rect();
        const float px = info.pPos[i].x, py = info.pPos[i].y;
        EXPECT_EQ(r.x, static_cast<int>(100 + 100 * px + 25)) << i;
        EXPECT_EQ(r.y, static_cast<int>(50 + 100 * py + 25)) << i;
    }
}

// Pages may still hold the regions of an earlier layout, so a new layout
// leaves them alone; the analyser frees every region it laid when it goes.
TEST(ColorPatches, RegionsLiveAsLongAsTheAnalyser)
{
    auto* f = new Fixture;
    f->a.setRoi(&f->main);
    QPointer<Roi> first = f->patch(0);
    f->a.setRatio(0.5);
    QPointer<Roi> second = f->patch(0);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.data(), second.data());
    EXPECT_EQ(first->parent(), &f->a);
    delete f;
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

TEST(ColorPatches, DefaultRatioIsSevenTenthsOfACell)
{
    Fixture f;
    EXPECT_DOUBLE_EQ(f.a.getRatio(), static_cast<double>(0.7f));
    f.a.setRoi(&f.main);
    for (int i = 0; i < f.a.m_patches.size(); ++i) {
        EXPECT_EQ(f.patch(i)->width, 69) << i;  // 100 x 0.69999998, truncated
        EXPECT_EQ(f.patch(i)->height, 69) << i;
    }
}

TEST(ColorPatches, NudgeThenSameRatioRestoresTheLayout)
{
    Fixture f;
    f.a.setRoi(&f.main);
    f.a.setRatio(0.5);
    QPointer<Roi> old = f.patch(0);
    f.a.moveRoi(0, 0);
    EXPECT_EQ(f.patch(0)->x, 372);
    f.a.setRatio(0.5);
    EXPECT_EQ(f.patch(0)->rect(), cv::Rect(375, 475, 50, 50));
    EXPECT_FALSE(old.isNull());  // replaced regions are not deleted
}

TEST(ColorPatches, PatchesFollowTheMainRoiThroughItsSizeSignal)
{
    Fixture f;
    f.a.setRoi(&f.main);
    f.a.setRatio(0.5);
    f.main.x = 110;
    f.main.triggerSizeChange(10, 0, 0, 0);
    // Positions follow from the relative centres (truncated: within a pixel).
    EXPECT_NEAR(f.patch(0)->x, 385, 1);
    EXPECT_NEAR(f.patch(0)->y, 475, 1);
    EXPECT_EQ(f.patch(0)->width, 50);
    f.main.width = 1000;
    f.main.triggerSizeChange(0, 0, 500, 0);
    EXPECT_EQ(f.patch(0)->width, 100);
    EXPECT_EQ(f.patch(0)->height, 50);
    EXPECT_NEAR(f.patch(0)->x, 110 + 600 - 50, 1);
}

TEST(ColorPatches, NoProfileNoPatches)
{
    ColorPatches a(nullptr);
    QSignalSpy roi(&a, &SingleRoiVantor::roiChanged), patches(&a, &PatchBase::patchesChanged);
    Roi main(0, 0, 100, 100, nullptr);
    a.setRoi(&main);
    EXPECT_EQ(roi.count(), 1);
    EXPECT_EQ(patches.count(), 0);
    EXPECT_TRUE(a.m_patches.isEmpty());
}

TEST(ColorPatches, PatchListEditing)
{
    Fixture f;
    f.a.setRoi(&f.main);
    const int n = f.a.m_patches.size();
    EXPECT_EQ(f.a.getPatch(n), nullptr);
    EXPECT_EQ(f.a.getPatch(-1), nullptr);
    EXPECT_NE(f.a.getPatch(0), nullptr);
    Roi extra(0, 0, 5, 5, nullptr);
    QSignalSpy patches(&f.a, &PatchBase::patchesChanged);
    f.a.addPatch(&extra);
    EXPECT_EQ(patches.count(), 1);
    EXPECT_EQ(f.a.getPatch(n), &extra);
    // The appended patch has no relative place: moves leave it alone.
    f.main.triggerSizeChange(0, 0, 10, 0);
    EXPECT_EQ(extra.rect(), cv::Rect(0, 0, 5, 5));
    f.a.clearPatches();
    EXPECT_TRUE(f.a.m_patches.isEmpty());
    EXPECT_EQ(f.a.patchCenters.size(), static_cast<size_t>(n));
}

// A grey-step photograph: the 12-patch layout in the main ROI with grey
// levels that follow the densities.
QImage greyStepPhoto(Fixture& f)
{
    cv::Mat img(620, 720, CV_8UC3, cv::Scalar(128, 128, 128));
    const SDrPatchInfo info = getPatchInfo(DR_12_ISO14524);
    f.a.setRoi(&f.main);
    for (int i = 0; i < info.nPatch; ++i) {
        const double level = 250.0 * std::pow(10.0, -info.pDensity[i] / 2.2);
        cv::rectangle(img, f.a.getPatch(i)->rect(), cv::Scalar::all(level), cv::FILLED);
    }
    cv::Mat noise(img.size(), CV_8UC3);
    cv::randn(noise, 0, 2);
    img += noise;
    return ImgCvt::cvmatToQImage(img);
}

TEST(ColorPatches, DensityCountMustMatchTheLayout)
{
    const SDrPatchInfo info = getPatchInfo(DR_12_ISO14524);
    // One density short, then one too many: refused with the reason.
    struct Case { int count; TARVORETURN code; } cases[] = {
        {11, TARVO_ERROR_DENSITY_INCOMPLETE},
        {13, TARVO_ERROR_DENSITY_NOT_SET},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Fixture f;
        f.a.srcImg = greyStepPhoto(f);
        f.setting.densities = QVector<float>(info.pDensity, info.pDensity + 11);
        while (f.setting.densities.size() < c.count)
            f.setting.densities << 3.0f;
        AnalyserProbe probe(&f.a);
        f.a.startAnalysis();
        EXPECT_EQ(probe.events, (QStringList{"analysising", "analysisFailed"}));
        ASSERT_EQ(f.notes.messages.size(), 1);
        EXPECT_EQ(f.notes.messages[0].kind, Notifier::Critical);
        EXPECT_EQ(f.notes.messages[0].text, errorText(c.code));
        ObjectBase* out = nullptr;
        EXPECT_EQ(f.a.doAnalysis(&out), c.code);
        EXPECT_EQ(out, nullptr);
    }
}

TEST(ColorPatches, PatchOutsideTheImageIsRefused)
{
    Fixture f;
    f.a.srcImg = greyStepPhoto(f);
    const SDrPatchInfo info = getPatchInfo(DR_12_ISO14524);
    f.setting.densities = QVector<float>(info.pDensity, info.pDensity + 12);
    f.patch(3)->x = 700;  // reaches over the right edge (image 720 wide)
    AnalyserProbe probe(&f.a);
    ObjectBase* out = nullptr;
    EXPECT_EQ(f.a.doAnalysis(&out), TARVO_ERROR_ROI_OUT_OF_IMAGE);
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(probe.events.isEmpty());
    EXPECT_EQ(f.notes.messages.size(), 1);
}

TEST(ColorPatches, DynamicRangeRunSignalsItsRecord)
{
    Fixture f;
    f.a.srcImg = greyStepPhoto(f);
    const SDrPatchInfo info = getPatchInfo(DR_12_ISO14524);
    f.setting.densities = QVector<float>(info.pDensity, info.pDensity + 12);
    AnalyserProbe probe(&f.a);
    ObjectBase* out = nullptr;
    const TARVORETURN hr = f.a.doAnalysis(&out);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(probe.events, QStringList{"analysisFinished"});
    auto* rec = dynamic_cast<DynamicRangeOutput*>(out);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->m_nResult, hr);
    EXPECT_EQ(f.main.result, rec);  // the main ROI keeps the record
    EXPECT_EQ(hr, TARVO_OK);
    EXPECT_EQ(rec->zonePixel.rows, 12);
    EXPECT_NEAR(rec->gamma, 1.0 / 2.2, 0.02 / 2.2);  // the steps were drawn at 10^(-D / 2.2)
    f.main.setResult(nullptr);
}

// The corners of a located chart's patch field: the field's own upright
// corners keep today's layout to the pixel, turned ones carry every cell
// centre along with a patch shrunk to stay inside the turned patch, and
// another main ROI or corners that span no field lay the patches upright.
TEST(ColorPatches, ChartCornersLayThePatchesOnTheFieldAsFound)
{
    Fixture upright;
    upright.a.setRoi(&upright.main);
    std::vector<cv::Rect> plain;
    for (int i = 0; i < upright.a.m_patches.size(); ++i)
        plain.push_back(upright.patch(i)->rect());
    ASSERT_EQ(plain.size(), 12u);
    const cv::Point2d mid(350, 300);   // centre of the 500 x 500 main ROI at (100, 50)
    auto turned = [&](double deg) {
        const double a = deg * CV_PI / 180;
        std::vector<cv::Point2d> c;
        for (const cv::Point2d& p : {cv::Point2d(100, 50), cv::Point2d(600, 50), cv::Point2d(600, 550),
                                     cv::Point2d(100, 550)}) {
            const cv::Point2d d = p - mid;
            c.emplace_back(mid.x + d.x * std::cos(a) - d.y * std::sin(a), mid.y + d.x * std::sin(a) + d.y * std::cos(a));
        }
        return c;
    };
    const std::vector<cv::Point2d> none(4, cv::Point2d(300, 300));
    struct Case { const char* name; std::vector<cv::Point2d> corners; bool otherRoi; double turn; };
    const Case cases[] = {
        {"own corners", turned(0), false, 0}, {"turned 3", turned(3), false, 3}, {"turned -4", turned(-4), false, -4},
        {"another ROI", turned(3), true, 0}, {"no field", none, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Fixture f;
        Roi other{100, 50, 500, 500, nullptr};
        f.a.setChartCorners(&f.main, k.corners);
        f.a.setRoi(k.otherRoi ? &other : &f.main);
        ASSERT_EQ(f.a.m_patches.size(), 12);
        const SDrPatchInfo info = getPatchInfo(DR_12_ISO14524);
        const double a = k.turn * CV_PI / 180;
        for (int i = 0; i < 12; ++i) {
            const cv::Rect r = f.patch(i)->rect();
            if (k.turn == 0) {
                EXPECT_EQ(r, plain[size_t(i)]) << i;
                continue;
            }
            const cv::Point2d d = cv::Point2d(100 + 100 * info.pPos[i].x + 50, 50 + 100 * info.pPos[i].y + 50) - mid;
            const cv::Point2d want(mid.x + d.x * std::cos(a) - d.y * std::sin(a),
                                   mid.y + d.x * std::sin(a) + d.y * std::cos(a));
            EXPECT_NEAR(r.x + r.width / 2.0, want.x, 1.5) << i;
            EXPECT_NEAR(r.y + r.height / 2.0, want.y, 1.5) << i;
            const int side = static_cast<int>(100 * 0.7f / (std::cos(a) + std::abs(std::sin(a))));
            EXPECT_NEAR(r.width, side, 1) << i;
            EXPECT_NEAR(r.height, side, 1) << i;
            EXPECT_NEAR(f.a.patchCenters[size_t(i)].x * 500 + 100, want.x, 0.01) << i;
            EXPECT_NEAR(f.a.patchCenters[size_t(i)].y * 500 + 50, want.y, 0.01) << i;
        }
        if (k.otherRoi) {
            // The corners went with their ROI: coming back to it lays upright.
            f.a.setRoi(&f.main);
            EXPECT_EQ(f.patch(0)->rect(), plain[0]);
        }
        f.a.setRoi(nullptr);
    }
}

} // namespace
