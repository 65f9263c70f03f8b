#pragma once
// How CallAlg runs one AlgBase algorithm: the algorithm object lives for this
// call only; its output is handed to the caller whatever the run answered,
// also when the run ended in an exception (the record then keeps what the
// run had reached). An exception becomes TARVO_ERROR_FAILED with a log line.
#include "AlgBase.h"
#include "Logger.h"

#include <exception>
#include <opencv2/core.hpp>

inline void logAlgException(int kind, const char* what)
{
    logError(QStringLiteral("CallAlg kind %d stopped by an exception: %s"), kind, what ? what : "unknown");
}

template <class Alg>
TARVORETURN runAlg(ObjectBase* input, ObjectBase** output)
{
    Alg alg(input);
    TARVORETURN hr = TARVO_ERROR_FAILED;
    try {
        hr = alg.doExcute();
    } catch (const cv::Exception& e) {
        logAlgException(input->m_method, e.what());
        hr = TARVO_ERROR_FAILED;
    } catch (const std::exception& e) {
        logAlgException(input->m_method, e.what());
        hr = TARVO_ERROR_FAILED;
    } catch (...) {
        logAlgException(input->m_method, nullptr);
        hr = TARVO_ERROR_FAILED;
    }
    *output = alg.getOutput();
    return hr;
}
