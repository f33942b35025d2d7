#include "process/report.h"

#include <algorithm>
#include <cstring>

#include "process/whole_write.h"

namespace zz {
namespace {

constexpr std::string_view kProgramName = "zizezed: ";
// Room for every line the program says; a longer one goes out in more than one write.
constexpr std::size_t kLineRoom = 1024;
constexpr int kStandardError = 2;

// Nowhere to say it when standard error takes no more: the line is lost, the program goes on.
void WriteAll(const char* bytes, std::size_t length) {
  WriteWhole(kStandardError, std::string_view(bytes, length));
}

}  // namespace

void Report(std::string_view words) {
  char line[kLineRoom];
  std::size_t length = 0;
  const auto add = [&](std::string_view part) {
    while (!part.empty()) {
      if (length == sizeof line) {
        WriteAll(line, length);
        length = 0;
      }
      const std::size_t taken = std::min(part.size(), sizeof line - length);
      std::memcpy(line + length, part.data(), taken);
      length += taken;
      part.remove_prefix(taken);
    }
  };
  add(kProgramName);
  add(words);
  add("\n");
  WriteAll(line, length);
}

}  // namespace zz
