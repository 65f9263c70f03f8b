#pragma once
// The operator-facing text of a status code (see StatusCodes.h).
#include "StatusCodes.h"
#include "UtilNamespace.h"

#include <QString>

TARVO_UTIL_BEGIN

QString errorText(int code);

// What the operator reads about a failed run: the text of CODE and, on a line
// of its own, the reason the run gave (left out when empty).
QString failureText(int code, const QString& reason);

TARVO_UTIL_END
