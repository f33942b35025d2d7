// The memory another process holds, as the benchmarks of the real program weigh it.
#pragma once

#include <sys/types.h>

namespace zz::bench {

// The process's resident set (VmRSS of /proc/PID/status) in KiB; 0 once it is gone.
double ResidentKib(pid_t pid);

}  // namespace zz::bench
