#pragma once
// One message to both logs: the console and the log file.
#include "UtilNamespace.h"

#include <QString>

TARVO_UTIL_BEGIN

// Writes TEXT (as UTF-8) at LEVEL (LOG_DEBUG .. LOG_ERROR) to the console and
// to the log file.
void logBoth(int level, const QString& text);

TARVO_UTIL_END
