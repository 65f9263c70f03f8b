#pragma once
// The one entry of the algorithm library. The caller builds an input record
// whose m_method names its kind and passes the address of its own output
// pointer. For every kind that has an algorithm the pointer receives a new
// output record (created with new, no parent, owned by the caller) whatever
// the status; kinds without an algorithm (2, 6, anything outside 0..13)
// answer 0 and leave the pointer untouched. No exception leaves CallAlg: an
// exception inside a run becomes a negative status with a log line.
// Runs synchronously and must not run twice at the same time.
#include "ObjectBase.h"
#include "StatusCodes.h"

TARVORETURN CallAlg(ObjectBase* input, ObjectBase** output);
