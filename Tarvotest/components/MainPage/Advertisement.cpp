/*
 * Builds the picture list by calling Chart::picturesIn, so the suffix filter and sorting there
 * apply here too; each read of avertises rescans the folder.
 */
#include "Advertisement.h"

#include "AppFolder.h"
#include "MainPage/Chart.h"

#include "Logger.h"


Advertisement::Advertisement(QObject* parent)
    : QObject(parent)
{
}

void Advertisement::setAvertises(QVariantList advertises) { avertises = advertises; }

QVariantList Advertisement::advertiseFromLocal()
{
    FUNCTION_TRACE;
    avertises = Chart::picturesIn(QStringLiteral("%1/%2").arg(appFolder(), QStringLiteral("advertise")));
    Logger::instance()->logToConsole(LOG_DEBUG, "advertise:%d", int(avertises.size()));
    return avertises;
}
