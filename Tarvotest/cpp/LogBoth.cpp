#include "LogBoth.h"

#include "Logger.h"

TARVO_UTIL_BEGIN

void logBoth(int level, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    Logger::instance()->logToConsole(level, "%s", bytes.constData());
    Logger::instance()->logToFile(level, "%s", bytes.constData());
}

TARVO_UTIL_END
