// Regions of interest: initial state, property writes and their signals,
// ownership of the setting and of the result.
#include "DRMoreSetting.h"
#include "MtfResult.h"
#include "Roi.h"
#include "TvLineSet.h"

#include <QPointer>
#include <QSignalSpy>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Each constructor form leaves both pointers null, so a new region has no setting or result to
// release.
TEST(Roi, Construction)
{
    Roi a(nullptr);
    EXPECT_EQ(a.rect(), cv::Rect(0, 0, 0, 0));
    // -1 means that no measurement has been chosen; the kinds in use start at 0.
    EXPECT_EQ(a.method, -1);
    EXPECT_FALSE(a.bFine);
    EXPECT_EQ(a.setting, nullptr);
    EXPECT_EQ(a.result, nullptr);
    EXPECT_FALSE(a.bSuccess);
    Roi b(cv::Rect(1, 2, 3, 4), nullptr);
    EXPECT_EQ(b.rect(), cv::Rect(1, 2, 3, 4));
    Roi c(5, 6, 7, 8, nullptr);
    EXPECT_EQ(c.rect(), cv::Rect(5, 6, 7, 8));
}

// Writes go by name through Qt's property system. Position, size and bFine announce each write,
// while method, bSuccess and setting change the value silently, which is why their spies stay at
// 0.
TEST(Roi, PropertyWritesAndTheirSignals)
{
    Roi r(nullptr);
    // A spy records only what is emitted after its construction, so all of them must exist before
    // the first write.
    QSignalSpy x(&r, &Roi::xChanged), y(&r, &Roi::yChanged), w(&r, &Roi::widthChanged), h(&r, &Roi::heightChanged);
    QSignalSpy method(&r, &Roi::methodChanged), fine(&r, &Roi::bFineChanged), setting(&r, &Roi::settingChanged),
        success(&r, &Roi::bSuccessChanged), size(&r, &Roi::sizeChanged);
    EXPECT_TRUE(r.setProperty("x", 10));
    EXPECT_TRUE(r.setProperty("x", 10));  // no comparison with the old value
    EXPECT_TRUE(r.setProperty("y", 11));
    EXPECT_TRUE(r.setProperty("width", 12));
    EXPECT_TRUE(r.setProperty("height", 13));
    EXPECT_TRUE(r.setProperty("method", 1));
    EXPECT_TRUE(r.setProperty("bFine", true));
    EXPECT_TRUE(r.setProperty("bSuccess", true));
    QObject s;
    EXPECT_TRUE(r.setProperty("setting", QVariant::fromValue(&s)));
    EXPECT_EQ(x.count(), 2);
    EXPECT_EQ(y.count(), 1);
    EXPECT_EQ(w.count(), 1);
    EXPECT_EQ(h.count(), 1);
    EXPECT_EQ(method.count(), 0);
    EXPECT_EQ(fine.count(), 1);
    EXPECT_EQ(setting.count(), 0);
    EXPECT_EQ(success.count(), 0);
    EXPECT_EQ(r.rect(), cv::Rect(10, 11, 12, 13));
    EXPECT_EQ(r.method, 1);
    EXPECT_EQ(r.setting, &s);
    // Only clears the pointer. s lives on the stack, so a setSetting that deleted what it replaces
    // would crash here.
    r.setSetting(nullptr);

    // Only emits sizeChanged with the given numbers: 5 reaches the spy while x stays 10.
    r.triggerSizeChange(5, 0, 0, 0);
    ASSERT_EQ(size.count(), 1);
    EXPECT_EQ(size.at(0).at(0).toInt(), 5);
    EXPECT_EQ(r.x, 10);
}

// A QPointer turns null when its object is destroyed, so isNull shows when the region has deleted
// a record.
TEST(Roi, ResultIsOwnedAndReplaced)
{
    Roi r(nullptr);
    QPointer<MtfResult> first = new MtfResult(nullptr);
    r.setResult(first);
    EXPECT_TRUE(r.bSuccess);
    // Deleting the old record without comparing first would leave result pointing at freed memory.
    r.setResult(first);  // the held record is kept
    ASSERT_FALSE(first.isNull());

    auto* failed = new MtfResult(nullptr);
    // bSuccess follows m_nResult: a fresh record counts as success, -2 as failure, yet the region
    // still takes over the failed record.
    failed->m_nResult = -2;
    QPointer<MtfResult> second = failed;
    r.setResult(failed);
    EXPECT_TRUE(first.isNull());  // replaced: deleted
    EXPECT_EQ(r.result, failed);
    EXPECT_FALSE(r.bSuccess);

    r.setResult(nullptr);
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(r.result, nullptr);
    EXPECT_FALSE(r.bSuccess);

    // A property write of result goes through setResult.
    QPointer<MtfResult> third = new MtfResult(nullptr);
    EXPECT_TRUE(r.setProperty("result", QVariant::fromValue<QObject*>(third)));
    EXPECT_TRUE(r.bSuccess);
    r.setResult(nullptr);
    EXPECT_TRUE(third.isNull());
}

// setSetting swaps the pointer and deletes nothing, while setSettingByType and copySetting delete
// the setting they replace.
TEST(Roi, SettingOwnership)
{
    Roi r(nullptr);
    QPointer<QObject> given = new TvLineSet(nullptr);
    r.setSetting(given);
    r.setSettingByType(SET_DRMORE);  // deletes what setSetting gave
    EXPECT_TRUE(given.isNull());
    ASSERT_NE(qobject_cast<DRMoreSetting*>(r.setting), nullptr);

    QPointer<QObject> dr = r.setting;
    // The kinds run from 0 to 6, so 7 creates nothing: the old setting is deleted and the pointer
    // ends up null.
    r.setSettingByType(static_cast<enSetType>(7));
    EXPECT_TRUE(dr.isNull());
    EXPECT_EQ(r.setting, nullptr);

    QPointer<QObject> copied = new TvLineSet(nullptr);
    // Despite its name, this stores the given pointer itself and makes no duplicate.
    r.copySetting(copied);
    r.copySetting(copied);  // the held one: nothing changes
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(r.setting, copied.data());
    QPointer<QObject> other = new TvLineSet(nullptr);
    r.copySetting(other);
    EXPECT_TRUE(copied.isNull());

    // The region itself deletes nothing when it goes.
    {
        Roi gone(nullptr);
        gone.setSetting(other);
        auto* res = new MtfResult(nullptr);
        gone.setResult(res);
        // Both regions now hold res and other. Once gone is destroyed, r can still reach them, so
        // they must have survived.
        r.setResult(res);
    }
    EXPECT_FALSE(other.isNull());
    // setSetting frees nothing, so the pointer is cleared first and other is then deleted by hand.
    r.setSetting(nullptr);
    delete other;
    r.setResult(nullptr);
}

TEST(Roi, ReadAndSaveSettingThroughTheSettingFile)
{
    Roi r(nullptr);
    // Each pass deletes the setting of the pass before; the last one, kind 6, is still held after
    // the loop.
    for (int type = 0; type <= 6; ++type) {
        r.setSettingByType(static_cast<enSetType>(type));
        auto* s = qobject_cast<BaseSetting*>(r.setting);
        // Stops the test before the next line would dereference null, and prints the kind that
        // failed.
        ASSERT_NE(s, nullptr) << type;
        EXPECT_EQ(s->nSetType, type);
    }
    // readSetting with kind 7: the previous setting goes, none comes.
    QPointer<QObject> prev = r.setting;
    r.readSetting(QStringLiteral("chart"), QStringLiteral("0"), static_cast<enSetType>(7));
    EXPECT_TRUE(prev.isNull());
    EXPECT_EQ(r.setting, nullptr);
    r.saveSetting(QStringLiteral("chart"), QStringLiteral("0"));  // no setting: nothing happens

    // A kind-2 setting written to the custom chart's folder and read back
    // into a fresh setting of the same kind.
    const QString chart = QStringLiteral("roi_test_%1").arg(QCoreApplication::applicationPid());
    r.setSettingByType(SET_DRMORE);
    auto* s = qobject_cast<BaseSetting*>(r.setting);
    s->incidentLux = 321.0f;
    r.saveSetting(chart, QStringLiteral("3"));
    const QString file = s->settingsFilePath(chart, QStringLiteral("3"));
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    // A separate region starts without a setting, so its values cannot come from the object that
    // was saved.
    Roi back(nullptr);
    back.readSetting(chart, QStringLiteral("3"), SET_DRMORE);
    auto* read = qobject_cast<DRMoreSetting*>(back.setting);
    ASSERT_NE(read, nullptr);
    EXPECT_FLOAT_EQ(read->incidentLux, 321.0f);
    QDir(QFileInfo(file).absolutePath()).removeRecursively();
    // -1 is no kind either, so this deletes the held setting, which the region's destructor would
    // leave behind.
    back.setSettingByType(static_cast<enSetType>(-1));
    r.setSettingByType(static_cast<enSetType>(-1));
}

} // namespace
