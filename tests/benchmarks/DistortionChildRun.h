#pragma once
// The child side of the fresh-process distortion runs (FreshProcessRun.h):
// "--idle" only reports its peak memory; "--distortion-run PATH TYPE" runs
// the whole distortion analysis of the picture file PATH (chart type TYPE,
// third-order correction) with the console quiet, reports its peak memory
// and exits with 0 when the run succeeded.
#include "CallAlg.h"
#include "FreshProcessRun.h"
#include "DistortInput.h"
#include "DistortOutput.h"
#include "distortion/DistortState.h"

#include <QLoggingCategory>
#include <QString>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

inline const char* idleChildCommand()
{
    return "--idle";
}

inline std::vector<std::string> distortionRunCommand(const QString& path, int picType)
{
    return {"--distortion-run", path.toStdString(), std::to_string(picType)};
}

// The exit code of the child command in ARGV, or -1 when ARGV holds none.
inline int distortionChildMain(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], idleChildCommand()) == 0) {
        reportPeakMemory();
        return 0;
    }
    if (argc != 4 || std::strcmp(argv[1], "--distortion-run") != 0)
        return -1;
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    DistortInput in;
    in.imgPath = QString::fromLocal8Bit(argv[2]);
    in.picType = std::atoi(argv[3]);
    in.corrMe = CORR_THIRD_ORDER;
    ObjectBase* out = nullptr;
    const TARVORETURN hr = CallAlg(&in, &out);
    const bool ok = hr == TARVO_OK && out && static_cast<DistortOutput*>(out)->reErrCode == TARVO_OK;
    delete out;
    reportPeakMemory();
    return ok ? 0 : 1;
}
