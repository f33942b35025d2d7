#include "process/report.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace zz {
namespace {

constexpr std::string_view kProgramName = "zizezed: ";
// Room for every line the program says; a longer one goes out in more than one write.
constexpr std::size_t kLineRoom = 1024;

void WriteAll(const char* bytes, std::size_t length) {
  while (length > 0) {
#ifdef _WIN32
    const int wrote = _write(2, bytes, static_cast<unsigned>(std::min<std::size_t>(length, 1u << 30)));
#else
    const ssize_t wrote = write(STDERR_FILENO, bytes, length);
    if (wrote < 0 && errno == EINTR) continue;
#endif
    if (wrote <= 0) return;  // nowhere to say it: the line is lost, the program goes on
    bytes += wrote;
    length -= static_cast<std::size_t>(wrote);
  }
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
