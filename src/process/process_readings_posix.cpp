#include <dirent.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <string>
#include <string_view>

#include "process/process_readings.h"

namespace zz {
namespace {

// Linux's account of the process, in /proc/self; elsewhere none of it is there and the readings
// are absent.
std::optional<uint64_t> ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  uint64_t size = 0;
  uint64_t residentPages = 0;
  if (!(statm >> size >> residentPages)) return std::nullopt;
  const long page = sysconf(_SC_PAGESIZE);
  if (page <= 0) return std::nullopt;
  return residentPages * static_cast<uint64_t>(page);
}

// The entries of /proc/self/fd but the one the listing itself holds open.
std::optional<uint64_t> OpenDescriptors() {
  DIR* listing = opendir("/proc/self/fd");
  if (listing == nullptr) return std::nullopt;
  const std::string own = std::to_string(dirfd(listing));
  uint64_t count = 0;
  while (const dirent* entry = readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != ".." && name != own) ++count;
  }
  closedir(listing);
  return count;
}

std::optional<uint64_t> Threads() {
  std::ifstream status("/proc/self/status");
  constexpr std::string_view kField = "Threads:";
  for (std::string line; std::getline(status, line);) {
    if (line.compare(0, kField.size(), kField) != 0) continue;
    std::size_t at = kField.size();
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    uint64_t threads = 0;
    const auto [end, error] = std::from_chars(line.data() + at, line.data() + line.size(), threads);
    if (error != std::errc() || end == line.data() + at) return std::nullopt;
    return threads;
  }
  return std::nullopt;
}

}  // namespace

ProcessReadings ReadProcess() {
  return {ResidentBytes(), OpenDescriptors(), Threads()};
}

}  // namespace zz
