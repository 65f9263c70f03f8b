#pragma once
// This process's memory as the kernel counts it, for the memory tests and
// tools: a field of /proc/self/status ("VmRSS:" resident now, "VmHWM:" the
// peak so far), in kB, or -1 when it cannot be read.
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tarvotest {

inline long processStatusKB(const char* field)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    long kb = -1;
    char line[256];
    const size_t n = std::strlen(field);
    while (status && std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, n) == 0)
            kb = std::atol(line + n);
    if (status)
        std::fclose(status);
    return kb;
}

// The same field in MB.
inline double processStatusMB(const char* field)
{
    return processStatusKB(field) / 1024.0;
}

} // namespace tarvotest
