// Starting and stopping SDL's video, with the hints chosen before it starts.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "display/display.h"
#include "display/drawing/renderer_choice.h"
#include "display/drawing/renderer_probe.h"
#include "display/keyboard/wayland_seat.h"
#include "display/monitor_choice.h"
#include "display/failure/sdl_failure.h"

namespace zz {

namespace {

#ifndef _WIN32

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

// SDL_VIDEODRIVER, when set, names the drivers to try instead. SDL's Wayland video crashes in
// its start on a compositor without an input seat; such a compositor is left out, and with
// nothing else to try the start fails.
void ChooseVideoDrivers() {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  std::string drivers = asked != nullptr && *asked != '\0' ? asked : kVideoDrivers;
  const std::string withoutWayland = WithoutDriver(drivers, "wayland");
  if (withoutWayland != drivers && !WaylandReachable()) {
    // libwayland would write to standard error that it found nothing.
    drivers = withoutWayland.empty() ? "x11" : withoutWayland;
  } else if (withoutWayland != drivers && FindWaylandSeat() == WaylandSeat::noSeat) {
    std::fprintf(stderr, "zizezed: the Wayland compositor has no input seat, so no keyboard: not using it\n");
    drivers = withoutWayland.empty() ? "x11" : withoutWayland;
  }
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
}

#else

void ChooseVideoDrivers() {}

#endif

// Read when the window and its renderer are made, so chosen once SDL's video has started.
// ZIZEZED_RENDERER names the SDL renderer to use instead.
void ApplyRendererChoice() {
  const RendererChoice choice = ChooseRenderer(ProbeRenderers());
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, choice.driver.c_str(), SDL_HINT_OVERRIDE);
  if (choice.framebufferAcceleration)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, *choice.framebufferAcceleration ? "1" : "0");
}

}  // namespace

std::optional<DisplayFailure> StartPlatform() {
  // main() is the program's own: SDL does not wrap it.
  SDL_SetMainReady();
  // SIGINT and SIGTERM go to the program's termination handlers, not to an SDL_QUIT event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The title card stays on the screen while another program has the keyboard.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_TIMER_RESOLUTION, "1");
  // On a scaled Windows desktop the card is drawn at the screen's real pixels, as the .exe's
  // manifest declares; the hint keeps it so where the manifest is not read.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  ChooseVideoDrivers();
  // A borderless full-screen window needs no decorations, and without libdecor's plugins SDL
  // would say so on standard error at every start.
  SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && *asked != '\0') {
      ReportSdlFailure("no video device");
      return kNoVideoDevice;
    }
    // Only drivers with a screen were tried (never SDL's dummy or offscreen ones unless named).
    const char* display = SDL_getenv("DISPLAY");
    std::fprintf(stderr, "zizezed: no display (DISPLAY=\"%s\"): %s\n", display != nullptr ? display : "",
                 SDL_GetError());
    return kNoDisplay;
  }
  ApplyRendererChoice();
  return std::nullopt;
}

void StopPlatform() {
  SDL_Quit();
}

OrFailure<int32_t> ChooseMonitor() {
  const char* named = SDL_getenv("ZIZEZED_DISPLAY");
  const std::string text = named != nullptr ? named : "";
  const int count = SDL_GetNumVideoDisplays();
  if (const auto chosen = ParseMonitor(text, count)) return *chosen;
  if (count < 1) {
    ReportSdlFailure("no monitor on this desktop");
  } else {
    std::fprintf(stderr,
                 "zizezed: ZIZEZED_DISPLAY=\"%s\" names no monitor of this desktop, which has %d (numbered "
                 "from 0)\n",
                 text.c_str(), count);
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
