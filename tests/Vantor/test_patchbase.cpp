// Analyser frame: the image hub, the property setters, patch moves and the
// density text file.
#include "AnalyserProbe.h"
#include "CustomVantor.h"
#include "Roi.h"
#include "SingleRoiVantor.h"
#include "StatusText.h"
#include "UnreadableFile.h"
#include "VantorMsgManager.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <RecordingNotifier.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(PatchBase, OneHubFeedsEveryAnalyser)
{
    CustomVantor a(nullptr);
    ASSERT_NE(VantorMsgManager::m_pInstance, nullptr);
    VantorMsgManager* hub = VantorMsgManager::m_pInstance;
    SingleRoiVantor b(nullptr);
    EXPECT_EQ(VantorMsgManager::m_pInstance, hub);  // reused, not replaced

    QImage whole(40, 30, QImage::Format_RGB32);
    whole.fill(Qt::red);
    emit hub->imgPath(whole);
    EXPECT_EQ(a.srcImg.size(), QSize(40, 30));
    EXPECT_EQ(b.srcImg.cacheKey(), whole.cacheKey());  // a shared copy, no conversion

    QImage crop(8, 6, QImage::Format_ARGB32);
    crop.fill(Qt::blue);
    emit hub->newRoiImg(crop);
    EXPECT_EQ(a.roiImg.format(), QImage::Format_RGB888);
    EXPECT_EQ(b.roiImg.pixelColor(0, 0), QColor(Qt::blue));
}

TEST(PatchBase, CustomAnalyserOnlyAnnounces)
{
    CustomVantor a(nullptr);
    AnalyserProbe probe(&a);
    a.startAnalysis();
    EXPECT_EQ(probe.events, QStringList{"analysising"});
}

TEST(PatchBase, SettersAndTheirSignals)
{
    CustomVantor a(nullptr);
    QSignalSpy patches(&a, &PatchBase::patchesChanged), bAuto(&a, &PatchBase::bAutoChanged),
        setting(&a, &PatchBase::settingChanged), profile(&a, &PatchBase::profileChanged),
        index(&a, &PatchBase::indexChanged);
    a.setPatches(a.m_patches);
    a.setPatches(a.getPatches());
    EXPECT_EQ(patches.count(), 2);
    a.setBAuto(true);
    EXPECT_TRUE(a.bAuto);
    EXPECT_EQ(bAuto.count(), 0);
    QObject s;
    a.setSetting(&s);
    a.setSetting(&s);
    a.setprofile(&s);
    a.setIndex(2);
    EXPECT_EQ(setting.count(), 2);
    EXPECT_EQ(profile.count(), 1);
    EXPECT_EQ(index.count(), 1);
    EXPECT_EQ(a.property("index").toInt(), 2);
}

// A main ROI at (100, 100) of 200 x 100 with two patches laid out in it.
struct Layout
{
    CustomVantor a{nullptr};
    Roi main{100, 100, 200, 100, nullptr};
    std::vector<std::unique_ptr<Roi>> owned;

    Layout()
    {
        a.roi = &main;
        addPatch(cv::Rect(102, 120, 20, 10));
        addPatch(cv::Rect(270, 180, 28, 18));
    }
    void addPatch(cv::Rect r)
    {
        owned.emplace_back(new Roi(r, nullptr));
        a.m_patches.append(QVariant::fromValue(owned.back().get()));
        a.patchCenters.emplace_back((r.x - 100 + r.width * 0.5f) / 200.0f, (r.y - 100 + r.height * 0.5f) / 100.0f);
        a.patchSizes.emplace_back(r.width / 200.0f, r.height / 100.0f);
    }
    Roi& p(int i) { return *owned[static_cast<size_t>(i)]; }
};

TEST(PatchBase, MoveLeftAndUpStopAtTheImageEdge)
{
    Layout l;
    l.main.x = 0;
    l.p(0).x = 2;
    QSignalSpy x(&l.p(0), &Roi::xChanged);
    l.a.moveRoi(0, 0);
    EXPECT_EQ(l.p(0).x, 0);
    l.a.moveRoi(0, 0);
    EXPECT_EQ(l.p(0).x, 0);
    EXPECT_EQ(x.count(), 2);  // emitted also when nothing moved
    l.p(0).y = 1;
    l.a.moveRoi(0, 1);
    EXPECT_EQ(l.p(0).y, 0);
}

TEST(PatchBase, MoveRightAndDownStopInsideTheMainRoi)
{
    Layout l;
    // Right edge of patch 1 at 298, main ROI edge at 300: within 3 pixels.
    l.a.moveRoi(1, 2);
    EXPECT_EQ(l.p(1).x, 300 - 28 - 1);
    l.a.moveRoi(1, 3);  // bottom at 198, ROI bottom 200
    EXPECT_EQ(l.p(1).y, 200 - 18 - 1);
    l.a.moveRoi(0, 2);  // room enough: plain step
    EXPECT_EQ(l.p(0).x, 105);
    // The relative centre follows the move, the size does not change.
    EXPECT_FLOAT_EQ(l.a.patchCenters[0].x, (105 - 100 + 10) / 200.0f);
    EXPECT_FLOAT_EQ(l.a.patchSizes[0].x, 20 / 200.0f);
}

TEST(PatchBase, UnknownDirectionRecomputesTheCentreOnly)
{
    Layout l;
    l.p(0).x = 150;  // moved behind the analyser's back
    QSignalSpy patches(&l.a, &PatchBase::patchesChanged);
    l.a.moveRoi(0, 7);
    EXPECT_EQ(l.p(0).x, 150);
    EXPECT_FLOAT_EQ(l.a.patchCenters[0].x, (150 - 100 + 10) / 200.0f);
    EXPECT_EQ(patches.count(), 1);
}

TEST(PatchBase, MoveWithABadIndexChangesNothing)
{
    Layout l;
    QSignalSpy patches(&l.a, &PatchBase::patchesChanged);
    l.a.moveRoi(2, 0);
    l.a.moveRoi(-1, 0);
    EXPECT_EQ(patches.count(), 0);
    EXPECT_EQ(l.p(0).x, 102);
}

TEST(PatchBase, PatchesFollowTheMainRoi)
{
    Layout l;
    // The main ROI moved by 5 to the right: every patch follows, sizes kept
    // (positions come from the relative centres, truncated: within a pixel).
    l.main.x = 105;
    l.a.updateMove(5, 0, 0, 0);
    EXPECT_NEAR(l.p(0).x, 107, 1);
    EXPECT_NEAR(l.p(0).y, 120, 1);
    EXPECT_EQ(l.p(0).width, 20);
    EXPECT_NEAR(l.p(1).x, 275, 1);
    EXPECT_NEAR(l.p(1).y, 180, 1);
    EXPECT_EQ(l.p(1).height, 18);
    // It doubled its width: patches are rescaled from their relative sizes
    // and keep their relative centres.
    l.main.width = 400;
    l.a.updateMove(0, 0, 200, 0);
    EXPECT_EQ(l.p(0).width, 40);
    EXPECT_EQ(l.p(0).height, 10);
    EXPECT_NEAR(l.p(0).x, 105 + 400 * 12 / 200 - 20, 1);
    // A patch without relative entries stays where it is.
    l.addPatch(cv::Rect(0, 0, 1, 1));
    l.a.patchCenters.pop_back();
    l.a.patchSizes.pop_back();
    l.a.updateMove(1, 0, 0, 0);
    EXPECT_EQ(l.p(2).rect(), cv::Rect(0, 0, 1, 1));
}

TEST(PatchBase, DensityFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("density.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0.5\n\n 1.2 \nabc\nnan\n");
    f.close();
    CustomVantor a(nullptr);
    QSignalSpy ok(&a, &PatchBase::densityInputOk), failed(&a, &PatchBase::densityInputFailed);
    a.inputDensity(path);
    EXPECT_EQ(ok.count(), 1);
    EXPECT_EQ(a.densityList, (QList<float>{0.5f, 0.0f, 1.2f, 0.0f, 0.0f}));

    a.inputDensity(dir.filePath("missing.txt"));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(a.densityList.size(), 5);  // left as it was
}

TEST(PatchBase, UnreadableDensityFileIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = unreadableFile(dir);
    if (path.isEmpty())
        GTEST_SKIP() << "no unreadable regular file available";
    RecordingNotifier rec;
    setNotifier(&rec);
    CustomVantor a(nullptr);
    a.densityList = {9.0f, 8.5f};
    QSignalSpy ok(&a, &PatchBase::densityInputOk), failed(&a, &PatchBase::densityInputFailed);
    a.inputDensity(path);
    setNotifier(nullptr);
    EXPECT_EQ(a.densityList, (QList<float>{9.0f, 8.5f}));  // kept: the file could not be read
    EXPECT_EQ(ok.count(), 0);
    EXPECT_EQ(failed.count(), 1);
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(rec.messages[0].title, QStringLiteral("Error"));
    // The message names the file and says it cannot be read.
    EXPECT_TRUE(rec.messages[0].text.startsWith(path)) << rec.messages[0].text.toStdString();
    EXPECT_TRUE(rec.messages[0].text.contains(QStringLiteral("无法读取"))) << rec.messages[0].text.toStdString();
}

} // namespace
