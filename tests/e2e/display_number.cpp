/*
 * Reads the number byte by byte up to its newline, polling against one end time so the whole read,
 * not each byte, is bounded.
 */
#include "e2e/display_number.h"

#include <poll.h>
#include <unistd.h>

namespace zz::e2e {

std::string ReadDisplayNumber(int descriptor, std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  std::string number;
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return "";
    pollfd request{descriptor, POLLIN, 0};
    if (poll(&request, 1, static_cast<int>(left.count())) <= 0) continue;
    char c = 0;
    // A read of zero bytes means the pipe closed: the server ended before writing.
    if (read(descriptor, &c, 1) != 1) return "";
    if (c == '\n') return number;
    number += c;
  }
}

std::string LastLines(const std::string& text) {
  constexpr std::size_t kTail = 2000;
  return text.size() <= kTail ? text : text.substr(text.size() - kTail);
}

}  // namespace zz::e2e
