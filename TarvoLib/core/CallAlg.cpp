#include "CallAlg.h"

#include "AlgRunner.h"
#include "CustomAlg.h"
#include "distortion/QDistortLib.h"
#include "dotpattern/DotPatternAlg.h"
#include "fov/FovAlg.h"
#include "mtf/MTFAlg.h"
#include "esfr/EsfrAlg.h"
#include "sfrplus/SFRplusAlg.h"
#include "siemens/SiemensStarAlg.h"
#include "color/ColorChartRun.h"
#include "dynamicrange/DynamicRange.h"
#include "graychart/GrayChartAlg.h"
#include "tvline/TVLineAlg.h"

namespace {

// Kind 7 answers 0 once the run has handed out its record: the run's status
// travels in DistortOutput::reErrCode, where its callers read it. A record
// that is no distortion input gets no output and keeps the refusal.
TARVORETURN runDistortionKind(ObjectBase* input, ObjectBase** output)
{
    ObjectBase* const before = *output;
    const TARVORETURN hr = QDistortLib::runDistortion(input, output);
    return *output != before ? TARVO_OK : hr;
}

TARVORETURN dispatch(ObjectBase* input, ObjectBase** output)
{
    const unsigned kind = static_cast<unsigned>(input->m_method);
    if (kind > 13u)
        return TARVO_OK;

    // One case per kind. A kind whose algorithm is not part of the library
    // answers TARVO_OK and leaves *output untouched. AlgBase algorithms run
    // through runAlg<...>(input, output).
    switch (kind) {
    case METHOD_TVLINE:     return runAlg<TVLineAlg>(input, output);
    case METHOD_MTF:        return runAlg<MTFAlg>(input, output);
    case 2:                 return TARVO_OK;  // no algorithm
    case METHOD_DR:         return runAlg<DynamicRange>(input, output);
    case METHOD_COLOR24:    return runColorChart(input, output);
    case METHOD_GRAYCHART:  return GrayChartAlg::runGrayChart(input, output);
    case 6:                 return TARVO_OK;  // no algorithm
    case METHOD_DISTORT:    return runDistortionKind(input, output);
    case METHOD_SIEMENS:    return runAlg<SiemensStarAlg>(input, output);
    case METHOD_ESFR:       return runAlg<EsfrAlg>(input, output);
    case METHOD_SFRPLUS:    return runAlg<SFRplusAlg>(input, output);
    case METHOD_DOTPATTERN: return runAlg<DotPatternAlg>(input, output);
    case METHOD_FOV:        return runAlg<FovAlg>(input, output);
    case METHOD_CUSTOM:     return runAlg<CustomAlg>(input, output);
    default:                return TARVO_OK;
    }
}

} // namespace

TARVORETURN CallAlg(ObjectBase* input, ObjectBase** output)
{
    if (!input || !output)
        return TARVO_ERROR_INVALID_PARAM;
    // Last line of defence for the runs that are not AlgBase algorithms and
    // for exceptions raised while an algorithm object is being built.
    return runGuarded(input->m_method, [input, output] { return dispatch(input, output); });
}
