// Siemens-star analyser: the built-in layout, the density and patch checks
// and how a run is signalled.
#include "AnalyserProbe.h"
#include "CallAlg.h"
#include "ImgCvt.h"
#include "Profile.h"
#include "Roi.h"
#include "SiemensStarOutput.h"
#include "SiemensStarSetting.h"
#include "SiemensVantor.h"

#include <QPointer>
#include <QSignalSpy>
#include <RecordingNotifier.h>
#include <SiemensStarRender.h>
#include "StatusText.h"
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <cmath>

namespace {

struct Fixture
{
    SiemensVantor a{nullptr};
    Profile profile{nullptr};
    SiemensStarSetting setting{nullptr};
    Roi main{0, 0, 1500, 1400, nullptr};
    RecordingNotifier notes;

    Fixture()
    {
        setNotifier(&notes);
        a.setprofile(&profile);
        a.setSetting(&setting);
    }
    ~Fixture() { setNotifier(nullptr); }
    cv::Rect patch(int i) { return qobject_cast<Roi*>(a.m_patches.at(i).value<QObject*>())->rect(); }
};

TEST(SiemensVantor, LayoutOfTheBuiltInChart)
{
    for (cv::Point shift : {cv::Point(0, 0), cv::Point(200, 100)}) {
        Fixture f;
        f.main.x = shift.x;
        f.main.y = shift.y;
        QSignalSpy patches(&f.a, &PatchBase::patchesChanged);
        f.a.setRoi(&f.main);
        EXPECT_EQ(patches.count(), 1);
        ASSERT_EQ(f.a.m_patches.size(), 18);
        EXPECT_EQ(f.patch(0), cv::Rect(1362, 1058, 71, 71) + shift);
        EXPECT_EQ(f.patch(10), cv::Rect(218, 15, 71, 71) + shift);
        EXPECT_EQ(f.patch(16), cv::Rect(101, 50, 1296, 1298) + shift);
        EXPECT_EQ(f.patch(17), cv::Rect(699, 649, 101, 101) + shift);
        EXPECT_EQ(f.a.starRect, cv::Rect(101, 50, 1296, 1298) + shift);
        EXPECT_EQ(f.a.patchCenters.size(), 18u);
        EXPECT_EQ(f.a.patchSizes.size(), 18u);
    }
}

// A new layout leaves the regions of the one before to the pages that may
// hold them; the analyser frees every region it laid when it goes.
TEST(SiemensVantor, RegionsLiveAsLongAsTheAnalyser)
{
    auto* f = new Fixture;
    f->a.setRoi(&f->main);
    ASSERT_FALSE(f->a.m_patches.isEmpty());
    QPointer<QObject> first = f->a.m_patches.at(0).value<QObject*>();
    f->a.setRoi(&f->main);
    QPointer<QObject> second = f->a.m_patches.at(0).value<QObject*>();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.data(), second.data());
    delete f;
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

TEST(SiemensVantor, NullRoiMakesNoPatches)
{
    Fixture f;
    QSignalSpy roi(&f.a, &SingleRoiVantor::roiChanged), patches(&f.a, &PatchBase::patchesChanged);
    f.a.setRoi(nullptr);
    EXPECT_EQ(roi.count(), 1);
    EXPECT_EQ(patches.count(), 0);
    EXPECT_TRUE(f.a.m_patches.isEmpty());
}

QImage starPhoto()
{
    cv::Mat img(1400, 1500, CV_8UC3, cv::Scalar(128, 128, 128));
    return ImgCvt::cvmatToQImage(img);
}

// The same grey as a camera gives it, with sensor noise: the counting
// circle sees sign changes everywhere, yet there is no star.
QImage noisyGreyPhoto()
{
    cv::Mat noise(1400, 1500, CV_16SC3);
    cv::RNG(5).fill(noise, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(2.0));
    cv::Mat sum;
    cv::Mat(1400, 1500, CV_16SC3, cv::Scalar::all(128)).copyTo(sum);
    sum += noise;
    cv::Mat img;
    sum.convertTo(img, CV_8UC3);
    return ImgCvt::cvmatToQImage(img);
}

// A sine star of 36 periods about the centre of the built-in layout's star
// region (main ROI at 0, 0), slightly blurred.
QImage sineStarPhoto()
{
    return ImgCvt::cvmatToQImage(startest::sineStar(cv::Size(1500, 1400), cv::Point2d(101 + 1296 / 2.0, 50 + 1298 / 2.0)));
}

TEST(SiemensVantor, Preconditions)
{
    {
        Fixture f;
        f.a.setSetting(nullptr);
        AnalyserProbe probe(&f.a);
        f.a.startAnalysis();
        EXPECT_EQ(probe.events, (QStringList{"analysising", "analysisFailed"}));
    }
    {
        Fixture f;  // no image
        ObjectBase* out = nullptr;
        EXPECT_EQ(f.a.doAnalysis(&out), TARVO_ERROR_FAILED);
    }
    {
        Fixture f;
        f.a.srcImg = starPhoto();
        f.a.setRoi(&f.main);
        f.setting.densities = QVector<float>(15, 0.5f);
        AnalyserProbe probe(&f.a);
        f.a.startAnalysis();
        EXPECT_EQ(probe.events, (QStringList{"analysising", "analysisFailed"}));
        // The operator is told why: a density is missing.
        ASSERT_EQ(f.notes.messages.size(), 1);
        EXPECT_EQ(f.notes.messages[0].text, errorText(TARVO_ERROR_DENSITY_INCOMPLETE));
    }
    {
        Fixture f;  // 16 densities but no layout yet
        f.a.srcImg = starPhoto();
        f.setting.densities = QVector<float>(16, 0.5f);
        ObjectBase* out = nullptr;
        EXPECT_EQ(f.a.doAnalysis(&out), TARVO_ERROR_INVALID_PARAM);
    }
}

// A failed star measurement is reported with a message and leaves no record;
// a successful one is signalled and kept by the main ROI.
TEST(SiemensVantor, RunIsSignalledOnlyWhenItDidNotFail)
{
    for (const QImage& noStar : {starPhoto(), noisyGreyPhoto()}) {
        Fixture f;
        f.a.srcImg = noStar;  // grey: no star to measure
        f.a.setRoi(&f.main);
        f.setting.densities = QVector<float>(16, 0.5f);
        AnalyserProbe probe(&f.a);
        f.a.startAnalysis();
        EXPECT_EQ(probe.events, (QStringList{"analysising", "analysisFailed"}));
        ASSERT_EQ(f.notes.messages.size(), 1);
        EXPECT_EQ(f.notes.messages[0].title, QStringLiteral("Error!"));
        // The request to draw again names the reason.
        EXPECT_TRUE(f.notes.messages[0].text.endsWith(QLatin1Char('\n') + errorText(TARVO_ERROR_NO_STAR)))
            << f.notes.messages[0].text.toStdString();
        EXPECT_EQ(f.main.result, nullptr);
    }
    {
        Fixture f;
        f.a.srcImg = sineStarPhoto();
        f.a.setRoi(&f.main);
        f.setting.densities = QVector<float>(16, 0.5f);
        AnalyserProbe probe(&f.a);
        f.a.startAnalysis();
        EXPECT_EQ(probe.events, (QStringList{"analysising", "analysisFinished"}));
        ASSERT_NE(probe.finished, nullptr);
        EXPECT_EQ(f.main.result, probe.finished);
        EXPECT_TRUE(f.notes.messages.isEmpty());
        f.main.setResult(nullptr);
    }
}

// The star's modulation measured by a layout placed with the main ROI at
// SHIFT from the start.
std::vector<std::vector<float>> measuredAt(cv::Point shift)
{
    Fixture f;
    f.a.srcImg = sineStarPhoto();
    f.main.x = shift.x;
    f.main.y = shift.y;
    f.a.setRoi(&f.main);
    f.setting.densities = QVector<float>(16, 0.5f);
    ObjectBase* out = nullptr;
    EXPECT_EQ(f.a.doAnalysis(&out), TARVO_OK);
    auto* star = qobject_cast<SiemensStarOutput*>(out);
    EXPECT_NE(star, nullptr);
    std::vector<std::vector<float>> mtf = star ? star->mtf() : std::vector<std::vector<float>>();
    f.main.setResult(nullptr);
    return mtf;
}

// Every fine adjustment measures the star area that is shown, never the
// layout the ROI was drawn with: the whole ROI moved with the arrows (the
// patches follow it) and the star patch moved on its own.
TEST(SiemensVantor, FineAdjustmentsMeasureTheShownStarArea)
{
    const auto centred = measuredAt(cv::Point(0, 0));
    const auto drawnRight = measuredAt(cv::Point(12, 0));
    ASSERT_FALSE(centred.empty());
    ASSERT_NE(centred, drawnRight);   // the place of the star area matters

    {   // drawn 12 pixels right, moved back by the arrows: 4 steps of 3 pixels
        Fixture f;
        f.a.srcImg = sineStarPhoto();
        f.main.x = 12;
        f.a.setRoi(&f.main);
        f.setting.densities = QVector<float>(16, 0.5f);
        for (int i = 0; i < 4; ++i) {
            f.main.setX(f.main.x - 3);
            f.main.triggerSizeChange(-3, 0, 0, 0);
        }
        EXPECT_NEAR(f.patch(16).x, 101, 1);
        ObjectBase* out = nullptr;
        ASSERT_EQ(f.a.doAnalysis(&out), TARVO_OK);
        EXPECT_EQ(f.a.starRect, f.patch(16));
        EXPECT_NE(qobject_cast<SiemensStarOutput*>(out)->mtf(), drawnRight);
        f.main.setResult(nullptr);
    }
    {   // the star patch moved on its own: 4 steps of 3 pixels to the left
        Fixture f;
        f.a.srcImg = sineStarPhoto();
        f.a.setRoi(&f.main);
        f.setting.densities = QVector<float>(16, 0.5f);
        for (int i = 0; i < 4; ++i)
            f.a.moveRoi(16, 0);
        EXPECT_EQ(f.patch(16), cv::Rect(89, 50, 1296, 1298));
        ObjectBase* out = nullptr;
        ASSERT_EQ(f.a.doAnalysis(&out), TARVO_OK);
        EXPECT_EQ(f.a.starRect, f.patch(16));
        EXPECT_NE(qobject_cast<SiemensStarOutput*>(out)->mtf(), centred);
        f.main.setResult(nullptr);
    }
}

} // namespace
