// The automatic-analysis base: display scale and provider pictures of a
// loaded photograph, the load's refusals, the property writers, the shared
// providers and the hand-over of the photograph to the analyser.
#include "AutoAnalysisPage/AutoAnalysisBase.h"
#include "AnalysisPage/ImgProvider.h"
#include "ColorPatches.h"
#include "MainPage/ScreenArea.h"
#include "ResultPages/SharedImgProvider.h"
#include "RecordingNotifier.h"
#include "ScreenAreaFixture.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The base with its hand-over reachable.
struct Probe : AutoAnalysisBase
{
    using AutoAnalysisBase::preAnalysis;
    using AutoAnalysisBase::useSharedProviders;
};

struct AutoBaseTest : ScreenAreaTest
{
    QString photo(int w, int h, const QString& name)
    {
        const QString p = dir.filePath(name);
        // cv::Mat takes rows before columns, hence h before w. The check is an EXPECT because
        // ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(tarvotest::writeImage(p, cv::Mat(h, w, CV_8UC3, cv::Scalar(20, 40, 60))));
        return p;
    }
};

} // namespace

TEST_F(AutoBaseTest, LoadScalesBothPicturesForTheAutomaticPages)
{
    struct Case { int w, h; float scale; QSize shown; };
    // The smaller of the two ratios wins and sizes are cut to whole pixels. 1500 x 800 is limited
    // by width: 1280 / 1500 = 0.8533, and 800 x 0.8533 = 682.67 gives 682. 4000 x 3000 is limited
    // by height: 3000 x 0.2311 = 693.33 gives 693. 1000 x 600 already fits and is not enlarged.
    const Case cases[] = {
        {4000, 3000, 0.2311111f, {924, 693}},
        {1500, 800, 0.8533333f, {1280, 682}},
        {1000, 600, 1.0f, {1000, 600}},
    };
    for (const Case& c : cases) {
        Probe p;
        QSignalSpy path(&p, &AutoAnalysisBase::imgPathChanged);
        QSignalSpy img(&p, &AutoAnalysisBase::updateImg);
        const QString file = photo(c.w, c.h, QStringLiteral("p%1.png").arg(c.w));
        p.setImgPath(file);
        EXPECT_EQ(p.imgPath(), file);
        EXPECT_NEAR(p.scale(), c.scale, 1e-6) << c.w;
        EXPECT_EQ(p.firstProvider()->image().size(), c.shown) << c.w;
        EXPECT_EQ(p.secondProvider()->image().size(), c.shown) << c.w;
        // Only the provider pictures are scaled; the source keeps the full size of the file.
        EXPECT_EQ(p.srcImg().size(), QSize(c.w, c.h));
        EXPECT_EQ(path.count(), 1);
        EXPECT_EQ(img.count(), 1);
    }
}

TEST_F(AutoBaseTest, MissingOrUndecodableFileKeepsThePreviousPhotograph)
{
    Probe p;
    const QString good = photo(1500, 800, QStringLiteral("good.png"));
    p.setImgPath(good);
    // Created after the good load, so it counts only what the two refused loads send.
    QSignalSpy img(&p, &AutoAnalysisBase::updateImg);

    p.setImgPath(dir.filePath("missing.png"));
    // Checked before the second file is tried, so the one message counted later belongs to the
    // undecodable file: a missing file is refused silently.
    EXPECT_TRUE(rec.messages.isEmpty());
    QFile broken(dir.filePath("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    p.setImgPath(broken.fileName());
    EXPECT_EQ(rec.messages.size(), 1);

    EXPECT_EQ(img.count(), 0);
    EXPECT_EQ(p.imgPath(), good);
    EXPECT_NEAR(p.scale(), 0.8533333f, 1e-6);
    EXPECT_EQ(p.firstProvider()->image().size(), QSize(1280, 682));
}

TEST_F(AutoBaseTest, WritersSignalEveryTimeButScaleNever)
{
    Probe p;
    QSignalSpy setting(&p, &AutoAnalysisBase::settingChanged);
    QSignalSpy scale(&p, &AutoAnalysisBase::scaleChanged);
    QSignalSpy failed(&p, &AutoAnalysisBase::analysisFailed);
    QObject obj;
    p.setProperty("setting", QVariant::fromValue<QObject*>(&obj));
    // The same object is written again on purpose: the writer does not compare with the old value,
    // so two writes give two signals.
    p.setProperty("setting", QVariant::fromValue<QObject*>(&obj));
    EXPECT_EQ(setting.count(), 2);
    p.setProperty("scale", 0.5f);
    EXPECT_FLOAT_EQ(p.scale(), 0.5f);
    EXPECT_EQ(scale.count(), 0);
    // With no photograph loaded, neither call on the base reports a failure.
    p.autoAnalysis();
    p.release();
    EXPECT_EQ(failed.count(), 0);
}

TEST_F(AutoBaseTest, PhotographProfileAndSettingReachTheAnalyser)
{
    Probe p;
    ColorPatches analyser(nullptr);
    QObject profile, setting;
    p.preAnalysis();   // no analyser: nothing happens
    p.setImgPath(photo(640, 480, QStringLiteral("a.png")));
    p.setPatchInterface(&analyser);
    p.setprofile(&profile);
    p.setSetting(&setting);
    // The photograph was loaded before the analyser was set, so the load had no analyser to give
    // it to; once this call returns, the analyser must have it.
    p.preAnalysis();
    EXPECT_EQ(analyser.srcImg.size(), QSize(640, 480));
    // Addresses are compared: the analyser gets the very objects, not copies.
    EXPECT_EQ(analyser.profile, &profile);
    EXPECT_EQ(analyser.setting, &setting);
}

TEST_F(AutoBaseTest, PagesOfOneKindShareTheProviderOfTheirId)
{
    ImgProvider* first = sharedImgProvider(QStringLiteral("testShared"));
    Probe a, b;
    a.useSharedProviders(QStringLiteral("testShared"));
    b.useSharedProviders(QStringLiteral("testShared"));
    EXPECT_EQ(a.firstProvider(), first);
    // Only the first provider is shared by id; each page keeps a second one of its own.
    EXPECT_NE(a.secondProvider(), b.secondProvider());
    // Loaded through b alone, the picture appears in the provider that a also shows. At 320 x 200
    // it fits the display, so its size is unchanged.
    b.setImgPath(photo(320, 200, QStringLiteral("b.png")));
    EXPECT_EQ(first->image().size(), QSize(320, 200));
}
