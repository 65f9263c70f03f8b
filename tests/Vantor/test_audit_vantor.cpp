// Analyser details found in review: a density file that exists but cannot
// be read leaves the densities read before in place; a custom chart whose
// settings file cannot be written is not reported as saved.
#include "BaseSetting.h"
#include "CustomVantor.h"
#include "Notifier.h"
#include "RecordingNotifier.h"
#include "Roi.h"
#include "RoiLists.h"
#include "StatusText.h"
#include "UnreadableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(VantorAudit, UnreadableDensityFileKeepsTheDensitiesReadBefore)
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

    EXPECT_EQ(a.densityList, (QList<float>{9.0f, 8.5f}));
    EXPECT_EQ(ok.count() + failed.count(), 0);
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(rec.messages[0].title, QStringLiteral("Error"));
    EXPECT_EQ(rec.messages[0].text, errorText(TARVO_ERROR_FILE_OPEN));
}

TEST(VantorAudit, SettingsFileThatCannotBeWrittenFailsTheChartSave)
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

    // The list never deletes its regions; the region owns its setting.
    l.clear();
    r->setSettingByType(static_cast<enSetType>(-1));
    delete r;
}
