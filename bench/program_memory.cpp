/*
 * Reads another process's resident set from procfs.
 */
#include "bench/program_memory.h"

#include <fstream>
#include <string>

namespace zz::bench {

double ResidentKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    // stod skips the spaces after the tag and stops at the unit, so "VmRSS:  1234 kB" gives 1234.
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6));
  }
  return 0;
}

}  // namespace zz::bench
