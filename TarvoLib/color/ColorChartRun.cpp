/*
 * Chooses one of two chart analyses by colorMethod and runs its FindMacbeth under a guard, so that
 * both share the same handling of status and output.
 */
#include "color/ColorChartRun.h"
#include "color/ManualSekaAlgLib.h"
#include "color/QSekaLib.h"
#include "AlgRunner.h"
#include "Color24Input.h"
#include "Logger.h"

namespace {

template <class Run>
TARVORETURN runOnce(Run& run, ObjectBase** output, const char* line)
{
    const TARVORETURN hr = runGuarded(METHOD_COLOR24, [&run] {
        run.FindMacbeth();
        return TARVO_OK;
    });
    Logger::instance()->logToConsole(LOG_INFO, "%s", line);
    Color24Output* out = run.getOutput();
    // The guard's code is filled in only where errCode still reads OK; an error the run had
    // already recorded is kept.
    if (hr < 0 && out && out->errCode == TARVO_OK)
        out->errCode = hr;
    *output = out;
    return TARVO_OK;
}

} // namespace

TARVORETURN runColorChart(ObjectBase* input, ObjectBase** output)
{
    Color24Input* in = static_cast<Color24Input*>(input);
    if (in->colorMethod == 0) {
        QSekaLib run(input);
        return runOnce(run, output, "QSekaLib FindMacbeth");
    }
    ManualSekaAlgLib run(input);
    return runOnce(run, output, "ManualSekaAlgLib FindMacbeth");
}
