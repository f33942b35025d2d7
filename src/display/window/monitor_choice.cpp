#include "display/window/monitor_choice.h"

#include <SDL.h>

#include <charconv>
#include <string>

#include "display/failure/echoed_value.h"
#include "display/failure/sdl_failure.h"
#include "process/report.h"

namespace zz {

std::optional<int32_t> ParseMonitor(std::string_view text, int32_t count) {
  if (text.empty()) return count > 0 ? std::optional<int32_t>(0) : std::nullopt;
  int32_t monitor = -1;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, monitor);
  if (error != std::errc() || stop != end || monitor < 0 || monitor >= count) return std::nullopt;
  return monitor;
}

OrFailure<int32_t> ChooseMonitor(int32_t count) {
  const char* named = SDL_getenv("ZIZEZED_DISPLAY");
  const std::string text = named != nullptr ? named : "";
  if (const auto chosen = ParseMonitor(text, count)) return *chosen;
  if (count < 1) {
    ReportSdlFailure("no monitor on this desktop");
  } else {
    Report("ZIZEZED_DISPLAY=" + Echoed(text) + " names no monitor of this desktop, which has " +
           std::to_string(count) + " (numbered from 0)");
  }
  return kNoSuchDisplay;
}

OrFailure<PixelSize> DesktopSize(int32_t monitor) {
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(monitor, &mode) != 0) {
    ReportSdlFailure("no desktop display mode");
    return kNoDesktop;
  }
  return PixelSize{mode.w, mode.h};
}

}  // namespace zz
