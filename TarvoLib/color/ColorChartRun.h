#pragma once
// Kind 4 of CallAlg: the automatic chart finder for colorMethod 0, the
// analysis of operator-drawn ROIs otherwise. The run's status travels in the
// output's errCode; the answer is TARVO_OK. An exception inside the run is
// logged and becomes TARVO_ERROR_FAILED in errCode; the output is handed out
// in every case.
#include "ObjectBase.h"
#include "StatusCodes.h"

TARVORETURN runColorChart(ObjectBase* input, ObjectBase** output);
