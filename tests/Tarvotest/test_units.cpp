// Units and its attached object: dp from the multiplier, change signals,
// screen following, and the QML registration under "Tarvo" 1.0.
#include "MaterialUI/ScreenMetrics.h"
#include "MaterialUI/Units.h"
#include "MaterialUI/UnitsAttached.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Exposes the protected screen slot to the tests.
class ProbeUnits : public UnitsAttached
{
public:
    using UnitsAttached::UnitsAttached;
    void followScreen(QScreen* s) { screenChanged(s); }
};

void registerOnce()
{
    static bool done = false;
    if (!done) {
        registerScreenMetrics();
        done = true;
    }
}

} // namespace

TEST(Units, DpIsTheTruncatedMultiplier)
{
    const struct { double multiplier; int dp; } cases[] = {
        { 1.0, 1 }, { 1.9, 1 }, { 2.0, 2 }, { 0.5, 0 }, { -1.5, -1 }, { 3.99, 3 },
    };
    QObject owner;
    UnitsAttached units(&owner);
    EXPECT_EQ(units.multiplier(), 1.0);
    EXPECT_EQ(units.dp(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiplier);
        units.setMultiplier(c.multiplier);
        EXPECT_EQ(units.multiplier(), c.multiplier);
        EXPECT_EQ(units.dp(), c.dp);
    }
}

TEST(Units, SetMultiplierSignalsOnlyRealChanges)
{
    QObject owner;
    UnitsAttached units(&owner);
    QSignalSpy spy(&units, &UnitsAttached::multiplierChanged);
    QSignalSpy dpSpy(&units, &UnitsAttached::dpChanged);
    units.setMultiplier(1.0);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(dpSpy.count(), 0);
    units.setMultiplier(2.0);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(dpSpy.count(), 1);  // dp went from 1 to 2
    units.setMultiplier(2.0);
    EXPECT_EQ(spy.count(), 1);
    units.setMultiplier(2.5);     // dp stays 2
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(dpSpy.count(), 1);
}

TEST(Units, AttachedObjectDiesWithItsAttachee)
{
    auto* owner = new QObject;
    QPointer<UnitsAttached> units = new UnitsAttached(owner);
    EXPECT_EQ(units->parent(), owner);
    delete owner;
    EXPECT_TRUE(units.isNull());
}

TEST(Units, ScreenChangesSignalDpOnlyWhenMetricsMayDiffer)
{
    QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    QObject owner;
    ProbeUnits units(&owner);  // follows the primary screen from the start
    QSignalSpy spy(&units, &UnitsAttached::dpChanged);

    units.followScreen(primary);  // the same screen: nothing
    EXPECT_EQ(spy.count(), 0);
    units.followScreen(nullptr);  // to no screen: once
    EXPECT_EQ(spy.count(), 1);
    units.followScreen(nullptr);  // null to null counts as equal
    EXPECT_EQ(spy.count(), 1);
    units.followScreen(primary);  // from no screen: once
    EXPECT_EQ(spy.count(), 2);

    // Between two screens of equal physical DPI, logical DPI and device
    // pixel ratio nothing is announced; different metrics announce once.
    const auto screens = QGuiApplication::screens();
    for (QScreen* other : screens) {
        if (other == primary)
            continue;
        const bool same = other->physicalDotsPerInch() == primary->physicalDotsPerInch()
            && other->logicalDotsPerInch() == primary->logicalDotsPerInch()
            && other->devicePixelRatio() == primary->devicePixelRatio();
        const int before = spy.count();
        units.followScreen(other);
        EXPECT_EQ(spy.count(), before + (same ? 0 : 1));
        units.followScreen(primary);
    }
}

TEST(Units, FollowsTheWindowOfAnItem)
{
    QQuickWindow window;
    QQuickItem item(window.contentItem());
    ASSERT_EQ(item.window(), &window);
    ProbeUnits units(&item);
    QSignalSpy spy(&units, &UnitsAttached::dpChanged);

    // A window switch to no window drops the screen once.
    units.windowChanged(nullptr);
    EXPECT_EQ(spy.count(), 1);
    units.windowChanged(&window);
    EXPECT_EQ(spy.count(), 2);
}

TEST(Units, RegisteredUnderTarvo)
{
    registerOnce();
    QQmlEngine engine;

    QQmlComponent ok(&engine);
    ok.setData("import QtQuick 2.7\nimport Tarvo 1.0\n"
               "Item { property int size: 36 * Units.dp\n"
               "       property int unit: Device.gridUnit\n"
               "       property bool phone: Device.formFactor === Device.Phone\n"
               "       property bool mobile: Device.isMobile }",
               QUrl("qrc:/probe.qml"));
    QScopedPointer<QObject> obj(ok.create());
    ASSERT_TRUE(obj) << ok.errorString().toStdString();
    EXPECT_EQ(obj->property("size").toInt(), 36);
    EXPECT_TRUE(obj->property("unit").toInt() == 48 || obj->property("unit").toInt() == 56
                || obj->property("unit").toInt() == 64);

    // The same singleton for every access in one engine.
    QQmlComponent twice(&engine);
    twice.setData("import QtQuick 2.7\nimport Tarvo 1.0\n"
                  "QtObject { property var a: Device; property var b: Device }",
                  QUrl("qrc:/probe2.qml"));
    QScopedPointer<QObject> o2(twice.create());
    ASSERT_TRUE(o2) << twice.errorString().toStdString();
    EXPECT_EQ(o2->property("a").value<QObject*>(), o2->property("b").value<QObject*>());
    EXPECT_NE(o2->property("a").value<QObject*>(), nullptr);

    QQmlComponent bad(&engine);
    bad.setData("import QtQuick 2.7\nimport Tarvo 1.0\nUnits {}", QUrl("qrc:/bad.qml"));
    EXPECT_TRUE(bad.isError());
    EXPECT_TRUE(bad.errorString().contains("Units can only be used via the attached property."))
        << bad.errorString().toStdString();
}
