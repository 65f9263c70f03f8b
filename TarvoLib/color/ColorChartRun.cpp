#include "color/ColorChartRun.h"
#include "color/ManualSekaAlgLib.h"
#include "color/QSekaLib.h"
#include "Color24Input.h"
#include "Logger.h"

#include <exception>
#include <opencv2/core.hpp>

namespace {

template <class Run>
TARVORETURN runOnce(Run& run, ObjectBase** output, const char* line)
{
    const char* what = nullptr;
    bool thrown = false;
    try {
        run.FindMacbeth();
    } catch (const cv::Exception& e) {
        thrown = true;
        what = e.what();
        logError(QStringLiteral("colour chart run stopped by an exception: %s"), what);
    } catch (const std::exception& e) {
        thrown = true;
        logError(QStringLiteral("colour chart run stopped by an exception: %s"), e.what());
    }
    Logger::instance()->logToConsole(LOG_INFO, "%s", line);
    Color24Output* out = run.getOutput();
    if (thrown && out && out->errCode == TARVO_OK)
        out->errCode = TARVO_ERROR_FAILED;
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
