#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "display/failure/echoed_value.h"
#include "display/video/answer_bound.h"
#include "display/video/video_drivers.h"
#include "display/video/wayland_seat.h"
#include "process/report.h"

namespace zz {
namespace {

// X11 comes ahead of Wayland where a desktop offers both (Xwayland): SDL's Wayland video loads
// EGL and a GL driver even for the software renderer, and a standing card costs many times its
// CPU under X11 there.
constexpr const char* kVideoDrivers = "x11,wayland,kmsdrm";

bool SameDriver(std::string_view a, std::string_view b) {
  return SDL_strcasecmp(std::string(a).c_str(), std::string(b).c_str()) == 0;
}

std::string WithoutDriver(const std::string& drivers, std::string_view unwanted) {
  std::string kept;
  for (const std::string& name : VideoDriverNames(drivers)) {
    if (!SameDriver(name, unwanted)) kept += (kept.empty() ? "" : ",") + name;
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

std::vector<std::string> VideoDriverNames(std::string_view list) {
  std::vector<std::string> names;
  while (!list.empty()) {
    const std::size_t end = std::min(list.find(','), list.size());
    if (end > 0) names.emplace_back(list.substr(0, end));
    list.remove_prefix(std::min(end + 1, list.size()));
  }
  return names;
}

bool NamesVideoDriver(std::string_view list, std::string_view driver) {
  for (const std::string& name : VideoDriverNames(list)) {
    if (SameDriver(name, driver)) return true;
  }
  return false;
}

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
