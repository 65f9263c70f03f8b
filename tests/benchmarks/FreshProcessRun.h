#pragma once
#include "ProcessMemory.h"
// Whole runs timed in a fresh process: the timing tool starts itself again
// with a child command, so the run gets OpenCV's worker threads as the
// program has them (a forked copy of a process that already used them runs
// its parallel loops far slower) and its peak resident memory is the run's
// own. The child reports that peak itself (reportPeakMemory): the
// kernel's figure for a child also counts the pages of the forked copy of
// the timing tool from before the child started its own program.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct FreshProcessResult
{
    bool ok = false;
    double wallMs = 0.0;
    double peakMB = 0.0;
};

// Child side: writes the process's peak resident memory ("peakKB=N") to the
// standard output, the last thing a child command does.
inline void reportPeakMemory()
{
    const long kb = tarvotest::processStatusKB("VmHWM:");
    std::printf("peakKB=%ld\n", kb);
    std::fflush(stdout);
}

// Runs this executable with ARGS and waits for it; ok when it exits with 0
// and reported its peak memory.
inline FreshProcessResult runFreshProcess(const std::vector<std::string>& args)
{
    FreshProcessResult r;
    std::vector<char*> argv;
    static char self[] = "/proc/self/exe";
    argv.push_back(self);
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0)
        return r;
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execv(self, argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string said;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) != 0;) {
        if (n < 0)
            break;
        said.append(buf, size_t(n));
    }
    close(out[0]);
    if (pid < 0)
        return r;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return r;
    r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const size_t at = said.rfind("peakKB=");
    const long kb = at == std::string::npos ? -1 : std::atol(said.c_str() + at + 7);
    r.peakMB = double(kb) / 1024.0;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && kb > 0;
    return r;
}

// Times the child command ARGS with manual timing; counters peakMB (the
// child's peak resident memory) and idleMB (the child command IDLECOMMAND,
// which only starts and reports).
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
