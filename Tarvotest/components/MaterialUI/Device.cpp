/*
 * Derives layout facts from the primary screen: its physical diagonal gives a form factor, which
 * in turn selects name, icon and grid unit. The static functions hold the rules and take plain
 * values; the member getters feed them fresh readings on each call, so nothing is cached but the
 * screen pointer. When that pointer or the screen's geometry changes, geometryChanged tells
 * bindings to read again.
 */
#include "Device.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTouchDevice>
#include <cmath>

Device::Device(QObject* parent)
    : QObject(parent)
    , m_screen(QGuiApplication::primaryScreen())
{
    // The first screen's own geometry changes are not followed; a change of
    // the primary screen switches to the new one and follows that.
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &Device::screenChanged);
}

QSizeF Device::physicalSize() const
{
    // Without any screen there is nothing to measure: the size stays 0 x 0,
    // which classifies as Unknown.
    return m_screen ? m_screen->physicalSize() : QSizeF();
}

// Pythagoras in millimetres, then about 0.03937 inch per millimetre: 344 x 194 mm gives a diagonal
// near 395 mm, or 15.5 inches, which formFactorFor classes as Computer.
float Device::diagonalInches(const QSizeF& physicalMm)
{
    const double w = physicalMm.width();
    const double h = physicalMm.height();
    return static_cast<float>(std::sqrt(w * w + h * h) * 0.03937);
}

// Each range includes its lower bound and excludes its upper one, so the ranges meet without gap
// or overlap: 6.5 is a Tablet, not a Phablet. Below 3.5 and from 92 upward the result is Unknown.
Device::FormFactor Device::formFactorFor(float d)
{
    // Comparisons with a NaN are all false, so a non-number falls through.
    if (d >= 3.5f && d < 5.0f)
        return Phone;
    if (d >= 5.0f && d < 6.5f)
        return Phablet;
    if (d >= 6.5f && d < 10.1f)
        return Tablet;
    if (d >= 10.1f && d < 29.0f)
        return Computer;
    if (d >= 29.0f && d < 92.0f)
        return TV;
    return Unknown;
}

QString Device::nameFor(FormFactor formFactor)
{
    switch (formFactor) {
    case Phone: return tr("phone");
    case Phablet: return tr("phablet");
    case Tablet: return tr("tablet");
    case Computer: return tr("computer");
    case TV: return tr("TV");
    case Unknown: break;
    }
    return tr("device");
}

// Phablet and Tablet share one icon; Unknown leaves the switch and gets the generic computer icon.
QString Device::iconNameFor(FormFactor formFactor)
{
    switch (formFactor) {
    case Phone: return QStringLiteral("hardware/smartphone");
    case Phablet: return QStringLiteral("hardware/tablet");
    case Tablet: return QStringLiteral("hardware/tablet");
    case Computer: return QStringLiteral("hardware/desktop_windows");
    case TV: return QStringLiteral("hardware/tv");
    case Unknown: break;
    }
    return QStringLiteral("hardware/computer");
}

// A square or empty size counts as landscape, since the height must be strictly greater.
bool Device::portraitFor(const QSizeF& physicalMm)
{
    return physicalMm.height() > physicalMm.width();
}

// Orientation matters only for Phone and Phablet, touch only for Computer, TV and Unknown. A
// portrait phone gets 56 whatever its touch capability; a touch-screen computer gets 64 and one
// without touch 48.
int Device::gridUnitFor(FormFactor formFactor, bool portrait, bool touchScreen)
{
    switch (formFactor) {
    case Phone:
    case Phablet:
        return portrait ? 56 : 48;
    case Tablet:
        return 64;
    case Computer:
    case TV:
    case Unknown:
        break;
    }
    return touchScreen ? 64 : 48;
}

// Hover is switched off in one case only: mobile mode together with a touch screen.
bool Device::hoverEnabledFor(bool mobile, bool touchScreen)
{
    return mobile ? !touchScreen : true;
}

Device::FormFactor Device::formFactor() const
{
    return formFactorFor(diagonalInches(physicalSize()));
}

QString Device::name() const
{
    return nameFor(formFactor());
}

QString Device::iconName() const
{
    return iconNameFor(formFactor());
}

bool Device::isPortrait() const
{
    return portraitFor(physicalSize());
}

bool Device::isMobile() const
{
    // Being set is what counts; the variable's value is not looked at, so even "0" means mobile.
    return qEnvironmentVariableIsSet("QT_QUICK_CONTROLS_MOBILE");
}

bool Device::hasTouchScreen() const
{
    const auto devices = QTouchDevice::devices();
    for (const QTouchDevice* dev : devices) {
        // Touch pads are listed among the touch devices too and must not count as a touch screen.
        if (dev->type() == QTouchDevice::TouchScreen)
            return true;
    }
    return false;
}

bool Device::hoverEnabled() const
{
    return hoverEnabledFor(isMobile(), hasTouchScreen());
}

int Device::gridUnit() const
{
    return gridUnitFor(formFactor(), isPortrait(), hasTouchScreen());
}

void Device::screenChanged()
{
    // The old screen's connections go before the pointer is replaced; otherwise its geometry
    // changes would still be announced.
    if (m_screen)
        disconnect(m_screen, nullptr, this, nullptr);
    m_screen = QGuiApplication::primaryScreen();
    if (m_screen)
        connect(m_screen, &QScreen::geometryChanged, this, &Device::geometryChanged);
    // Emitted even when no screen is left, so that bindings fall back to the Unknown values.
    emit geometryChanged();
}

QObject* Device::qmlInstance(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    // The QML engine that asks for the singleton takes ownership of the object returned.
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return new Device();
}
