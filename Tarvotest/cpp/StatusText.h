#pragma once
// The operator-facing text of a status code (see StatusCodes.h).
#include "StatusCodes.h"
#include "UtilNamespace.h"

#include <QString>

TARVO_UTIL_BEGIN

QString errorText(int code);

TARVO_UTIL_END
