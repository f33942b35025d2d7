/*
 * Sums the CPU time of every thread in a process and turns its growth over a slept span into a
 * share of one core.
 */
#include "bench/program_cpu.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace zz::bench {

double ProcessSeconds(pid_t pid) {
  std::error_code error;
  long long nanoseconds = 0;
  // If the process is gone, the iterator sets error instead of throwing, and the sum stays 0.
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream in(task.path() / "schedstat");
    long long running = 0;
    if (in >> running) nanoseconds += running;
  }
  return static_cast<double>(nanoseconds) / 1e9;
}

double PercentOfOneCore(pid_t pid, std::chrono::seconds span) {
  const double before = ProcessSeconds(pid);
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(span);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  // 1.5 s of CPU over a 10 s span gives 15; threads on several cores can push it past 100.
  return 100.0 * (ProcessSeconds(pid) - before) / wall.count();
}

}  // namespace zz::bench
