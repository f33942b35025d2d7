/*
 * Gathers what is known before SDL's video starts into a RendererReport: the system,
 * ZIZEZED_RENDERER, whether a key display is named, and SDL's render driver names. From that
 * report it picks the accelerated driver whose device still has to be asked about. Later it turns
 * the renderer choice into SDL hints, which must be set before the window and its renderer are
 * made.
 */
#include "display/video/renderer_probe.h"

#include <SDL.h>

#include <cstdlib>

#include "display/window/monitor_choice.h"
#include "process/report.h"

namespace zz {

namespace {

// A driver whose info SDL cannot give, or that has no name, is skipped. A list position then need
// not match SDL's driver index.
std::vector<std::string> RenderDrivers() {
  std::vector<std::string> drivers;
  const int count = SDL_GetNumRenderDrivers();
  for (int i = 0; i < count; ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name != nullptr) drivers.emplace_back(info.name);
  }
  return drivers;
}

}  // namespace

RendererReport ReportBeforeVideo() {
  RendererReport report;
  report.system = ThisSystem();
  const char* requested = std::getenv("ZIZEZED_RENDERER");
  if (requested != nullptr) report.requested = requested;
  report.keyOutput = KeyDisplayNamed().has_value();
  report.drivers = RenderDrivers();
  return report;
}

std::optional<std::string> DriverToAskAbout(const RendererReport& report) {
  if (RequestedDriver(report) || report.keyOutput) return std::nullopt;
  return PreferredAcceleratedDriver(report.system, report.drivers);
}

RendererChoice ApplyRendererChoice(const RendererReport& report) {
  if (const auto line = UnknownRendererLine(report)) Report(*line);
  const RendererChoice choice = ChooseRenderer(report);
  ApplyRendererHints(choice);
  return choice;
}

void ApplyRendererHints(const RendererChoice& choice) {
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, choice.driver.c_str(), SDL_HINT_OVERRIDE);
  // The framebuffer acceleration hint is touched only when the choice holds a value; otherwise SDL
  // keeps its own default.
  if (choice.framebufferAcceleration)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, *choice.framebufferAcceleration ? "1" : "0");
}

}  // namespace zz
