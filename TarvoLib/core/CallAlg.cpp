#include "CallAlg.h"

#include "AlgBase.h"
#include "CustomAlg.h"
#include "dynamicrange/DynamicRange.h"
#include "Logger.h"

#include <exception>
#include <opencv2/core.hpp>

namespace {

void logRunException(int kind, const char* what)
{
    logError(QStringLiteral("CallAlg kind %d stopped by an exception: %s"), kind, what ? what : "unknown");
}

// Runs one AlgBase algorithm for this call only. The output is handed over
// whatever the run answered, also when the run ended in an exception (the
// record then carries whatever the run had reached).
template <class Alg>
TARVORETURN runAlg(ObjectBase* input, ObjectBase** output)
{
    Alg alg(input);
    TARVORETURN hr = TARVO_ERROR_FAILED;
    try {
        hr = alg.doExcute();
    } catch (const cv::Exception& e) {
        logRunException(input->m_method, e.what());
        hr = TARVO_ERROR_FAILED;
    } catch (const std::exception& e) {
        logRunException(input->m_method, e.what());
        hr = TARVO_ERROR_FAILED;
    }
    *output = alg.getOutput();
    return hr;
}

TARVORETURN dispatch(ObjectBase* input, ObjectBase** output)
{
    const unsigned kind = static_cast<unsigned>(input->m_method);
    if (kind > 13u)
        return TARVO_OK;

    // One case per kind. A kind whose algorithm is not part of the library
    // answers TARVO_OK and leaves *output untouched.
    switch (kind) {
    case METHOD_TVLINE:     return TARVO_OK;
    case METHOD_MTF:        return TARVO_OK;
    case 2:                 return TARVO_OK;  // no algorithm
    case METHOD_DR:         return runAlg<DynamicRange>(input, output);
    case METHOD_COLOR24:    return TARVO_OK;
    case METHOD_GRAYCHART:  return TARVO_OK;
    case 6:                 return TARVO_OK;  // no algorithm
    case METHOD_DISTORT:    return TARVO_OK;
    case METHOD_SIEMENS:    return TARVO_OK;
    case METHOD_ESFR:       return TARVO_OK;
    case METHOD_SFRPLUS:    return TARVO_OK;
    case METHOD_DOTPATTERN: return TARVO_OK;
    case METHOD_FOV:        return TARVO_OK;
    case METHOD_CUSTOM:     return runAlg<CustomAlg>(input, output);
    default:                return TARVO_OK;
    }
}

} // namespace

TARVORETURN CallAlg(ObjectBase* input, ObjectBase** output)
{
    if (!input || !output)
        return TARVO_ERROR_INVALID_PARAM;
    try {
        return dispatch(input, output);
    } catch (const cv::Exception& e) {
        logRunException(input->m_method, e.what());
    } catch (const std::exception& e) {
        logRunException(input->m_method, e.what());
    } catch (...) {
        logRunException(input->m_method, nullptr);
    }
    return TARVO_ERROR_FAILED;
}
