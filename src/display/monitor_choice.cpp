/*
 * Turns the ZIZEZED_DISPLAY text into a monitor index, taking only a whole decimal number below
 * the count.
 */
#include "display/monitor_choice.h"

#include <charconv>

namespace zz {

std::optional<int32_t> ParseMonitor(std::string_view text, int32_t count) {
  if (text.empty()) return count > 0 ? std::optional<int32_t>(0) : std::nullopt;
  int32_t monitor = -1;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, monitor);
  // A sign, spaces, trailing text, overflow or a number past the last ("2" among 2 monitors) all
  // give none.
  if (error != std::errc() || stop != end || monitor < 0 || monitor >= count) return std::nullopt;
  return monitor;
}

}  // namespace zz
