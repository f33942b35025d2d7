/*
 * Scans /proc/self/io pair by pair for the rchar line, giving -1 when the file or field is
 * missing.
 */
#include "support/bytes_read.h"

#include <fstream>
#include <string>

namespace zz::test {

int64_t BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string name;
  int64_t value = -1;
  while (io >> name >> value) {
    if (name == "rchar:") return value;
  }
  return -1;
}

}  // namespace zz::test
