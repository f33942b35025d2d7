// The CPU time another process takes, as the benchmarks of the real program weigh it.
#pragma once

#include <sys/types.h>

#include <chrono>

namespace zz::bench {

// The process's CPU time so far in seconds: the time each of its threads has run, in nanoseconds
// (/proc/PID/task/TID/schedstat), where /proc/PID/stat counts whole clock ticks, too coarse for a
// program that takes a fraction of a percent.
double ProcessSeconds(pid_t pid);

// The share of one core the process takes over the span from now, in percent.
double PercentOfOneCore(pid_t pid, std::chrono::seconds span);

}  // namespace zz::bench
