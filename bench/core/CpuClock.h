#pragma once
// CPU time for timing frames: on a shared machine the wall clock mostly measures the others.
#include <ctime>

namespace hh::bench {

inline double CpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The calling thread's own CPU time.
inline double ThreadSeconds() { return CpuSeconds(CLOCK_THREAD_CPUTIME_ID); }
// Every thread's of the process: work a frame hands to threads of its own (a software renderer's).
inline double ProcessSeconds() { return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID); }

}  // namespace hh::bench
