#pragma once
// Whole runs timed in a fresh process: the timing tool starts itself again
// with a child command, so the run gets OpenCV's worker threads as the
// program has them (a forked copy of a process that already used them runs
// its parallel loops on one thread) and its peak resident memory is the
// run's own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct FreshProcessResult
{
    bool ok = false;
    double wallMs = 0.0;
    double peakMB = 0.0;
};

// Runs this executable with ARGS and waits for it; ok when it exits with 0.
inline FreshProcessResult runFreshProcess(const std::vector<std::string>& args)
{
    FreshProcessResult r;
    std::vector<char*> argv;
    static char self[] = "/proc/self/exe";
    argv.push_back(self);
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(self, argv.data());
        _exit(127);
    }
    if (pid < 0)
        return r;
    int status = 0;
    rusage use{};
    if (wait4(pid, &status, 0, &use) != pid)
        return r;
    r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    r.peakMB = double(use.ru_maxrss) / 1024.0;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

// Times the child command ARGS with manual timing; counters peakMB (the
// child's peak resident memory) and idleMB (a child that only starts).
inline void timeFreshProcess(benchmark::State& state, const std::vector<std::string>& args, const char* idleCommand)
{
    state.counters["idleMB"] = runFreshProcess({idleCommand}).peakMB;
    for (auto _ : state) {
        const FreshProcessResult r = runFreshProcess(args);
        if (!r.ok) {
            state.SkipWithError("the run in the child process failed");
            return;
        }
        state.SetIterationTime(r.wallMs / 1000.0);
        state.counters["peakMB"] = r.peakMB;
    }
}
