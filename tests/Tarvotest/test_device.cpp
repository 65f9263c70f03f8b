// Device: form factor, name, icon, orientation and grid unit of a screen
// of known physical size, and the environment-driven capabilities.
#include "MaterialUI/Device.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// One screen in millimetres with what it should be classified as. The grid unit is listed twice
// because it also depends on whether there is a touch screen.
struct ScreenCase {
    double wMm, hMm;
    Device::FormFactor formFactor;
    const char* name;
    const char* icon;
    bool portrait;
    int gridNoTouch;
    int gridTouch;
};

const ScreenCase kScreens[] = {
    // 15.55" laptop panel
    { 344, 194, Device::Computer, "computer", "hardware/desktop_windows", false, 48, 64 },
    // 4.97" phone held upright, then turned
    { 62, 110, Device::Phone, "phone", "hardware/smartphone", true, 56, 56 },
    { 110, 62, Device::Phone, "phone", "hardware/smartphone", false, 48, 48 },
    // 6" phablet upright
    { 75, 135, Device::Phablet, "phablet", "hardware/tablet", true, 56, 56 },
    // 8" tablet
    { 172, 108, Device::Tablet, "tablet", "hardware/tablet", false, 64, 64 },
    // 55" television
    { 1210, 680, Device::TV, "TV", "hardware/tv", false, 48, 64 },
    // a screen that reports no size
    { 0, 0, Device::Unknown, "device", "hardware/computer", false, 48, 64 },
    // a square screen is not portrait
    { 300, 300, Device::Computer, "computer", "hardware/desktop_windows", false, 48, 64 },
};

} // namespace

TEST(Device, ClassifiesScreensOfKnownSize)
{
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(std::to_string(c.wMm) + " x " + std::to_string(c.hMm));
        const QSizeF mm(c.wMm, c.hMm);
        // The size becomes a diagonal, the diagonal a form factor, and name, icon and grid unit
        // follow from that. Orientation comes from the size itself, as the diagonal no longer
        // holds it.
        const Device::FormFactor ff = Device::formFactorFor(Device::diagonalInches(mm));
        EXPECT_EQ(ff, c.formFactor);
        EXPECT_EQ(Device::nameFor(ff), QString::fromLatin1(c.name));
        EXPECT_EQ(Device::iconNameFor(ff), QString::fromLatin1(c.icon));
        EXPECT_EQ(Device::portraitFor(mm), c.portrait);
        EXPECT_EQ(Device::gridUnitFor(ff, c.portrait, false), c.gridNoTouch);
        EXPECT_EQ(Device::gridUnitFor(ff, c.portrait, true), c.gridTouch);
    }
}

TEST(Device, DiagonalInInches)
{
    EXPECT_NEAR(Device::diagonalInches(QSizeF(344, 194)), 15.55, 0.01);
    EXPECT_NEAR(Device::diagonalInches(QSizeF(62, 110)), 4.97, 0.01);
    EXPECT_EQ(Device::diagonalInches(QSizeF(0, 0)), 0.0f);
}

TEST(Device, FormFactorBoundaries)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each lower limit belongs to its class and each upper limit to the next: 4.99 is a phone and
    // 5.0 a phablet. From 92 inches up, as below 3.5, the answer is Unknown. NaN compares false
    // with all numbers, so it must end up there too.
    const struct { float d; Device::FormFactor ff; } cases[] = {
        { 3.49f, Device::Unknown }, { 3.5f, Device::Phone }, { 4.99f, Device::Phone },
        { 5.0f, Device::Phablet }, { 6.49f, Device::Phablet }, { 6.5f, Device::Tablet },
        { 10.09f, Device::Tablet }, { 10.1f, Device::Computer }, { 28.99f, Device::Computer },
        { 29.0f, Device::TV }, { 91.99f, Device::TV }, { 92.0f, Device::Unknown },
        { 500.0f, Device::Unknown }, { nan, Device::Unknown }, { -1.0f, Device::Unknown },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.d);
        EXPECT_EQ(Device::formFactorFor(c.d), c.ff);
    }
}

TEST(Device, HoverFollowsMobileAndTouch)
{
    // Hover is switched off only when the device is both mobile and has touch.
    EXPECT_TRUE(Device::hoverEnabledFor(false, false));
    EXPECT_TRUE(Device::hoverEnabledFor(false, true));
    EXPECT_TRUE(Device::hoverEnabledFor(true, false));
    EXPECT_FALSE(Device::hoverEnabledFor(true, true));
}

TEST(Device, MobileFromEnvironmentReadAfresh)
{
    // The same object is asked before and after the variable changes, so a value cached in the
    // constructor would fail.
    Device device;
    const QByteArray saved = qgetenv("QT_QUICK_CONTROLS_MOBILE");
    // qgetenv returns an empty array both for an unset variable and for one set to nothing, so the
    // flag is needed to restore the right state for later tests.
    const bool wasSet = qEnvironmentVariableIsSet("QT_QUICK_CONTROLS_MOBILE");

    qunsetenv("QT_QUICK_CONTROLS_MOBILE");
    EXPECT_FALSE(device.isMobile());
    EXPECT_TRUE(device.hoverEnabled());

    qputenv("QT_QUICK_CONTROLS_MOBILE", "1");
    EXPECT_TRUE(device.isMobile());
    // Once mobile, the answer depends on the touch screen of the machine running the test, so the
    // expectation is computed from it.
    EXPECT_EQ(device.hoverEnabled(), !device.hasTouchScreen());

    if (wasSet)
        qputenv("QT_QUICK_CONTROLS_MOBILE", saved);
    else
        qunsetenv("QT_QUICK_CONTROLS_MOBILE");
}

TEST(Device, PropertiesDescribeThePrimaryScreen)
{
    Device device;
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QSizeF mm = screen->physicalSize();
    // Expected values come from the static functions applied to the real screen, so the test does
    // not depend on a particular monitor.
    const Device::FormFactor ff = Device::formFactorFor(Device::diagonalInches(mm));
    EXPECT_EQ(device.formFactor(), ff);
    EXPECT_EQ(device.name(), Device::nameFor(ff));
    EXPECT_EQ(device.iconName(), Device::iconNameFor(ff));
    EXPECT_EQ(device.isPortrait(), mm.height() > mm.width());
    EXPECT_EQ(device.gridUnit(), Device::gridUnitFor(ff, device.isPortrait(), device.hasTouchScreen()));

    // The same values through the meta-object, as QML reads them.
    EXPECT_EQ(device.property("formFactor").toInt(), static_cast<int>(ff));
    EXPECT_EQ(device.property("gridUnit").toInt(), device.gridUnit());
    EXPECT_EQ(device.property("name").toString(), device.name());
}

TEST(Device, PrimaryScreenChangeAnnouncesGeometry)
{
    Device device;
    // invokeMethod calls the slot by name, directly, because the object lives in this thread; the
    // count is therefore up to date as soon as the call returns.
    QSignalSpy spy(&device, &Device::geometryChanged);
    // The primary screen stays the same here; the reaction to a change is
    // what matters: exactly one notification.
    QMetaObject::invokeMethod(&device, "screenChanged");
    EXPECT_EQ(spy.count(), 1);
    QMetaObject::invokeMethod(&device, "screenChanged");
    EXPECT_EQ(spy.count(), 2);
}
