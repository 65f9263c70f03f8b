/*
 * Makes Device available as a singleton built by its factory, and Units for attached use only:
 * creating one in QML fails with the message given.
 */
#include "ScreenMetrics.h"

#include "Device.h"
#include "Units.h"

#include <QtQml>

void registerScreenMetrics()
{
    qmlRegisterSingletonType<Device>("Tarvo", 1, 0, "Device", &Device::qmlInstance);
    qmlRegisterUncreatableType<Units>("Tarvo", 1, 0, "Units",
                                      QStringLiteral("Units can only be used via the attached property."));
}
