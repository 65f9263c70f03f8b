#pragma once
// An analysis run as a fixed list of member steps that stops at the first
// failure.
#include "Logger.h"
#include "StatusCodes.h"

#include <QDebug>

#include <cstddef>

// Calls OBJ's STEPS in order, BEFORE(i) ahead of step i. The first step that
// answers a code below 0 ends the run: its code is logged and returned.
// Otherwise the last step's code is returned.
template <class Obj, std::size_t N, class Before>
TARVORETURN runAlgSteps(Obj* obj, TARVORETURN (Obj::*const (&steps)[N])(), Before before)
{
    TARVORETURN hr = TARVO_OK;
    // A range loop, not steps[i]: GCC 12's bounds sanitizer misreads an index
    // into an array of member-function pointers (and at -O0 crashes on it).
    std::size_t i = 0;
    for (TARVORETURN (Obj::*const step)() : steps) {
        before(i++);
        hr = (obj->*step)();
        if (hr < 0) {
            qDebug() << "hr = " << hr;
            ASSERT(0);
            return hr;
        }
    }
    return hr;
}

template <class Obj, std::size_t N>
TARVORETURN runAlgSteps(Obj* obj, TARVORETURN (Obj::*const (&steps)[N])())
{
    return runAlgSteps(obj, steps, [](std::size_t) {});
}
