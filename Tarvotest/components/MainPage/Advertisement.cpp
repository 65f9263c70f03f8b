#include "Advertisement.h"

#include "MainPage/Chart.h"

#include "Logger.h"

#include <QCoreApplication>

Advertisement::Advertisement(QObject* parent)
    : QObject(parent)
    , appDir(QCoreApplication::applicationDirPath())
{
}

void Advertisement::setAvertises(QVariantList advertises) { avertises = advertises; }

QVariantList Advertisement::advertiseFromLocal()
{
    FUNCTION_TRACE;
    avertises = Chart::picturesIn(QStringLiteral("%1/%2").arg(appDir, QStringLiteral("advertise")));
    Logger::instance()->logToConsole(LOG_DEBUG, "advertise:%d", int(avertises.size()));
    return avertises;
}
