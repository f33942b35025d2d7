// The program watched once a second from a thread of its own: its resident set, descriptors,
// threads and CPU time from /proc, and its own account of its frames from `GET /api/health`
// (empty while that does not answer), one row of samples.csv each; and the machine's load.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zz::show {

struct ProcessSample {
  double seconds = 0;  // since the program started
  int64_t residentKib = 0;
  int descriptors = 0;
  int threads = 0;
  double cpuSeconds = 0;
  std::optional<int64_t> framesPresented;
  std::optional<int64_t> passesLate;
  std::optional<double> longestPassMs;
};

// Read from /proc; none once the process is gone.
std::optional<ProcessSample> ReadProcessSample(pid_t pid);

class ProcessWatch {
 public:
  ProcessWatch(pid_t pid, uint16_t controlPort, std::chrono::steady_clock::time_point started,
               const std::string& samplesPath);
  ~ProcessWatch();
  ProcessWatch(const ProcessWatch&) = delete;
  ProcessWatch& operator=(const ProcessWatch&) = delete;

  // The longest pass the program told between these times (seconds since its start); none when
  // it told none.
  std::optional<double> LongestPassBetween(double from, double to) const;
  std::vector<double> HostLoads() const;
  std::optional<ProcessSample> Last() const;

 private:
  void Run();
  void ReadHealth(ProcessSample& sample) const;

  pid_t pid_;
  uint16_t port_;
  std::chrono::steady_clock::time_point started_;
  std::ofstream samples_;
  mutable std::mutex mutex_;
  std::vector<ProcessSample> history_;
  std::vector<double> loads_;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

}  // namespace zz::show
