#include "display/video/video_start.h"

#include <SDL.h>

#include <string>

#include "display/failure/echoed_value.h"
#include "display/failure/sdl_failure.h"
#include "display/video/answer_bound.h"
#include "display/video/child_probe.h"
#include "display/video/renderer_probe.h"
#include "process/report.h"

namespace zz {
namespace {

std::optional<DisplayFailure> InitVideo() {
  if (SDL_Init(SDL_INIT_VIDEO) == 0) return std::nullopt;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked != nullptr && *asked != '\0') {
    ReportSdlFailure("no video device");
    return kNoVideoDevice;
  }
  // Only drivers with a screen were tried (never SDL's dummy or offscreen ones unless named).
  Report("no display (DISPLAY=" + Echoed(SDL_getenv("DISPLAY")) + "): " + SDL_GetError());
  return kNoDisplay;
}

#ifndef _WIN32

DisplayFailure ServerSilent() {
  Report("the display server (DISPLAY=" + Echoed(SDL_getenv("DISPLAY")) + ") did not answer within " +
         std::to_string(kAnswerBound.count() / 1000) + " seconds");
  return kNoDisplay;
}

#endif

}  // namespace

OrFailure<RendererChoice> StartVideo() {
  RendererReport report = ReportBeforeVideo();
  const std::optional<std::string> asked = DriverToAskAbout(report);
#ifdef _WIN32
  if (const auto failure = InitVideo()) return *failure;
  if (asked) report.acceleratedDevice = AcceleratedDeviceName(report.drivers, *asked);
#else
  ChildProbe probe(asked, report.drivers);
  if (!probe.WaitForAnswer(kAnswerBound)) return ServerSilent();
  if (const auto failure = InitVideo()) return *failure;
  if (asked) report.acceleratedDevice = probe.WaitForDevice(kAnswerBound);
#endif
  return ApplyRendererChoice(report);
}

}  // namespace zz
