#pragma once
// How CallAlg runs one AlgBase algorithm: the algorithm object lives for this
// call only; its output is handed to the caller whatever the run answered,
// also when the run ended in an exception (the record then keeps what the
// run had reached). An exception becomes TARVO_ERROR_FAILED with a log line.
#include "AlgBase.h"
#include "Logger.h"

#include <exception>

inline void logAlgException(int kind, const char* what)
{
    logError(QStringLiteral("CallAlg kind %d stopped by an exception: %s"), kind, what ? what : "unknown");
}

// Runs RUN for measurement KIND; an exception (cv::Exception is one of the
// std::exception family) becomes TARVO_ERROR_FAILED with a log line.
template <class Run>
TARVORETURN runGuarded(int kind, Run run)
{
    try {
        return run();
    } catch (const std::exception& e) {
        logAlgException(kind, e.what());
    } catch (...) {
        logAlgException(kind, nullptr);
    }
    return TARVO_ERROR_FAILED;
}

template <class Alg>
TARVORETURN runAlg(ObjectBase* input, ObjectBase** output)
{
    Alg alg(input);
    const TARVORETURN hr = runGuarded(input->m_method, [&alg] { return alg.doExcute(); });
    *output = alg.getOutput();
    return hr;
}
