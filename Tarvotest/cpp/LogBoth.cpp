/*
 * Encodes the text as UTF-8 once and gives the same bytes to console, then file.
 */
#include "LogBoth.h"

#include "Logger.h"

TARVO_UTIL_BEGIN

void logBoth(int level, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    Logger::instance()->logTextToConsole(level, bytes.constData());
    Logger::instance()->logTextToFile(level, bytes.constData());
}

TARVO_UTIL_END
