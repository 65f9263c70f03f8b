#pragma once
// The main of a timing tool: runs the registered benchmarks with the console
// kept quiet, since the runs' trace lines would dominate the timing.
#include <benchmark/benchmark.h>

#include <QLoggingCategory>

inline int runQuietBenchmarks(int& argc, char** argv)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
