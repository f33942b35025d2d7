/*
 * Samples one process once a second on a thread that the constructor starts and the destructor
 * stops. Memory, descriptors, threads and CPU time come from the process's /proc files, frame
 * counts come from the control port's health answer, and every tenth sample also reads the
 * machine's load. Each sample is written as a samples.csv row at once and kept in memory under a
 * mutex. The run's thread reads from there the longest pass in a time window, the loads and the
 * last sample.
 */
#include "show_run/process_watch.h"

#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

namespace zz::show {

namespace {

// Run advances its deadline by this amount, so the rows keep a fixed rhythm even when one sample
// is slow.
constexpr auto kPeriod = std::chrono::seconds(1);
// The machine's load every this many samples.
constexpr int kLoadEvery = 10;

// Empty when the file could not be read, as once the process has ended, and then the callers'
// parsing fails.
std::string ReadWhole(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The first field of /proc/loadavg is the one-minute load average; gives none when it does not
// parse.
std::optional<double> HostLoad() {
  std::istringstream fields(ReadWhole("/proc/loadavg"));
  double load = 0;
  if (fields >> load) return load;
  return std::nullopt;
}

// A value the program did not report leaves its CSV column blank rather than showing zero.
template <typename T>
std::string Field(const std::optional<T>& value) {
  if (!value) return "";
  std::ostringstream text;
  text << *value;
  return text.str();
}

}  // namespace

// A file that fails to parse gives none, so a process that ends between two reads yields no sample
// rather than half of one.
std::optional<ProcessSample> ReadProcessSample(pid_t pid) {
  const std::string folder = "/proc/" + std::to_string(pid);
  ProcessSample sample;
  std::istringstream statm(ReadWhole(folder + "/statm"));
  int64_t size = 0;
  int64_t resident = 0;
  if (!(statm >> size >> resident)) return std::nullopt;
  // statm counts pages: with 4096-byte pages, 1000 resident pages give 1000 × 4 = 4000 KiB.
  sample.residentKib = resident * (sysconf(_SC_PAGESIZE) / 1024);

  std::istringstream status(ReadWhole(folder + "/status"));
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Threads:", 0) == 0) sample.threads = std::stoi(line.substr(8));
  }
  // utime and stime are the 14th and 15th fields, counted after the command's closing parenthesis
  // (the command itself may hold spaces).
  const std::string stat = ReadWhole(folder + "/stat");
  const std::size_t end = stat.rfind(')');
  if (end == std::string::npos) return std::nullopt;
  // Skipping the parenthesis and its space puts the stream at the third field, the state, which is
  // why n starts at 3.
  std::istringstream fields(stat.substr(end + 2));
  std::string field;
  int64_t utime = 0;
  int64_t stime = 0;
  for (int n = 3; n <= 15 && fields >> field; ++n) {
    if (n == 14) utime = std::stoll(field);
    if (n == 15) stime = std::stoll(field);
  }
  // Clock ticks become seconds: 250 user and 50 system ticks at 100 ticks per second give 3.0 s.
  sample.cpuSeconds = static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));

  // An error while listing fd, as when the directory vanished with the process, drops the whole
  // sample.
  std::error_code gone;
  for (std::filesystem::directory_iterator it(folder + "/fd", gone), last; !gone && it != last;
       it.increment(gone))
    ++sample.descriptors;
  if (gone) return std::nullopt;
  return sample;
}

ProcessWatch::ProcessWatch(pid_t pid, uint16_t controlPort, std::chrono::steady_clock::time_point started,
                           const std::string& samplesPath)
    : pid_(pid), port_(controlPort), started_(started), samples_(samplesPath) {
  samples_
      << "seconds,resident_kib,descriptors,threads,cpu_seconds,frames_presented,passes_late,longest_pass_ms\n"
      << std::flush;
  thread_ = std::thread([this] { Run(); });
}

ProcessWatch::~ProcessWatch() {
  // Run's sleeps check this every 50 ms, so the join waits for at most the sample in progress and
  // one short sleep.
  stop_ = true;
  thread_.join();
}

void ProcessWatch::ReadHealth(ProcessSample& sample) const {
  // A fresh client is made for each sample, with short timeouts so that a program that does not
  // answer costs only a few seconds of the period. Any failure, any status other than 200 or any
  // body that does not parse leaves the frame fields empty.
  httplib::Client client("127.0.0.1", port_);
  client.set_connection_timeout(1, 0);
  client.set_read_timeout(2, 0);
  const auto got = client.Get("/api/health");
  if (!got || got->status != 200) return;
  const auto health = nlohmann::json::parse(got->body, nullptr, false);
  if (!health.is_object()) return;
  if (health.contains("framesPresented") && health["framesPresented"].is_number())
    sample.framesPresented = health["framesPresented"].get<int64_t>();
  if (health.contains("passesLate") && health["passesLate"].is_number())
    sample.passesLate = health["passesLate"].get<int64_t>();
  if (health.contains("longestPassMs") && health["longestPassMs"].is_number())
    sample.longestPassMs = health["longestPassMs"].get<double>();
}

void ProcessWatch::Run() {
  auto next = std::chrono::steady_clock::now();
  for (int count = 0; !stop_; ++count) {
    auto sample = ReadProcessSample(pid_);
    if (sample) {
      sample->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
      ReadHealth(*sample);
      samples_ << sample->seconds << ',' << sample->residentKib << ',' << sample->descriptors << ','
               << sample->threads << ',' << sample->cpuSeconds << ',' << Field(sample->framesPresented) << ','
               << Field(sample->passesLate) << ',' << Field(sample->longestPassMs) << '\n'
               << std::flush;
    }
    // Loads come from samples 0, 10, 20 and so on, whether or not the process sample was read.
    const auto load = count % kLoadEvery == 0 ? HostLoad() : std::nullopt;
    {
      const std::lock_guard lock(mutex_);
      if (sample) history_.push_back(*sample);
      if (load) loads_.push_back(*load);
    }
    next += kPeriod;
    // Short sleeps, so that the run's end does not wait a whole period.
    while (!stop_ && std::chrono::steady_clock::now() < next)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::optional<double> ProcessWatch::LongestPassBetween(double from, double to) const {
  const std::lock_guard lock(mutex_);
  std::optional<double> longest;
  for (const ProcessSample& s : history_) {
    if (s.seconds < from || s.seconds > to || !s.longestPassMs) continue;
    longest = std::max(longest.value_or(0.0), *s.longestPassMs);
  }
  return longest;
}

std::vector<double> ProcessWatch::HostLoads() const {
  const std::lock_guard lock(mutex_);
  return loads_;
}

std::optional<ProcessSample> ProcessWatch::Last() const {
  const std::lock_guard lock(mutex_);
  if (history_.empty()) return std::nullopt;
  return history_.back();
}

}  // namespace zz::show
