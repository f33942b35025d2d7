#include "display/video/video_drivers.h"

#ifndef _WIN32

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "display/failure/echoed_value.h"
#include "display/video/answer_bound.h"
#include "display/video/wayland_seat.h"
#include "process/report.h"

namespace zz {
namespace {

// X11 comes ahead of Wayland where a desktop offers both (Xwayland): SDL's Wayland video loads
// EGL and a GL driver even for the software renderer, and a standing card costs many times its
// CPU under X11 there.
constexpr const char* kVideoDrivers = "x11,wayland,kmsdrm";

std::string WithoutDriver(const std::string& drivers, std::string_view unwanted) {
  std::string kept;
  std::size_t start = 0;
  while (start <= drivers.size()) {
    const std::size_t end = std::min(drivers.find(',', start), drivers.size());
    const std::string name = drivers.substr(start, end - start);
    if (!name.empty() && SDL_strcasecmp(name.c_str(), std::string(unwanted).c_str()) != 0)
      kept += (kept.empty() ? "" : ",") + name;
    start = end + 1;
  }
  return kept;
}

// Where libwayland would not even look for a compositor (and would say so on standard error).
bool WaylandReachable() {
  const char* socket = SDL_getenv("WAYLAND_SOCKET");
  const char* name = SDL_getenv("WAYLAND_DISPLAY");
  return SDL_getenv("XDG_RUNTIME_DIR") != nullptr || socket != nullptr || (name != nullptr && name[0] == '/');
}

// Why the compositor cannot be used, for standard error; none when it can (or there is none to
// be reached, which libwayland would say on standard error itself).
std::optional<std::string> WaylandUnusable(Clock& clock) {
  if (!WaylandReachable()) return "";
  switch (FindWaylandSeat(clock, kAnswerBoundMs)) {
    case WaylandSeat::noSeat:
      return "the Wayland compositor has no input seat, so no keyboard: not using it";
    case WaylandSeat::silent:
      return "the Wayland compositor (WAYLAND_DISPLAY=" + Echoed(SDL_getenv("WAYLAND_DISPLAY")) +
             ") did not answer within " + std::to_string(kAnswerBoundMs / 1000) + " seconds: not using it";
    default:
      return std::nullopt;
  }
}

}  // namespace

// SDL_VIDEODRIVER, when set, names the drivers to try instead. SDL's Wayland video crashes in
// its start on a compositor without an input seat, and waits for ever on one that does not
// answer; such a compositor is left out, and with nothing else to try the start fails.
void ChooseVideoDrivers(Clock& clock) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  std::string drivers = asked != nullptr && *asked != '\0' ? asked : kVideoDrivers;
  const std::string withoutWayland = WithoutDriver(drivers, "wayland");
  if (withoutWayland != drivers) {
    if (const std::optional<std::string> why = WaylandUnusable(clock)) {
      if (!why->empty()) Report(*why);
      drivers = withoutWayland.empty() ? "x11" : withoutWayland;
    }
  }
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
}

}  // namespace zz

#endif
