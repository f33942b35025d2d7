/*
 * Takes readings from /proc: it counts the entries of /proc/self/fd and converts the resident page
 * count from /proc/self/statm into bytes.
 */
#include "support/process_readings.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace zz::test {
namespace {

int64_t OpenFiles() {
  int64_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  // Iterating the directory holds a descriptor that appears in its own listing.
  return count - 1;  // the listing's own descriptor
}

int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0;
  int64_t residentPages = 0;
  statm >> size >> residentPages;
  // The second statm field is resident pages: 1,000 pages of 4,096 bytes give 4,096,000; a failed
  // read leaves 0.
  return residentPages * static_cast<int64_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

int64_t BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string name;
  int64_t value = -1;
  while (io >> name >> value) {
    if (name == "rchar:") return value;
  }
  return -1;
}

ProcessReading ReadProcess() {
  ProcessReading reading;
  reading.openFiles = OpenFiles();
  reading.residentBytes = ResidentBytes();
  return reading;
}

}  // namespace zz::test
