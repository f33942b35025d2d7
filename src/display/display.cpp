// Opening the display: the full-screen sequence, and the memory surface for tests and benchmarks.
#include "display/display.h"

#include <SDL.h>

#include "display/drawing/sdl_display.h"
#include "display/failure/sdl_failure.h"
#include "display/window/display_mode.h"
#include "display/window/screen_depth.h"

namespace zz {

namespace {

std::vector<SDL_DisplayMode> ListedModes(int32_t monitor) {
  std::vector<SDL_DisplayMode> modes;
  // A negative count reports the failure and the loop then adds nothing; modes the SDL call cannot
  // read are skipped, so the list may be shorter than count.
  const int count = SDL_GetNumDisplayModes(monitor);
  if (count < 0) ReportSdlFailure("cannot list the display modes");
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode{};
    if (SDL_GetDisplayMode(monitor, i, &mode) == 0) modes.push_back(mode);
  }
  return modes;
}

std::optional<SDL_DisplayMode> ChooseMode(const DisplayRequest& request) {
  const std::vector<SDL_DisplayMode> modes = ListedModes(request.monitor);
  std::vector<ListedMode> listed;
  std::optional<int32_t> screenDepth;  // asked of the X server only when a format is unknown
  for (const SDL_DisplayMode& mode : modes) {
    // ScreenDepth is asked at most once, at the first mode of unknown format; modes before it, and
    // every mode when none is unknown, are given depth 0.
    if (mode.format == SDL_PIXELFORMAT_UNKNOWN && !screenDepth) screenDepth = ScreenDepth();
    listed.push_back(
        {mode.w, mode.h, ModeBitsPerPixel(mode.format, screenDepth.value_or(0)), mode.refresh_rate});
  }
  const auto chosen =
      ChooseDisplayMode(listed, request.width, request.height, request.bitsPerPixel, request.refreshRate);
  if (!chosen) return std::nullopt;
  // listed gets one entry per mode in the same order, so the chosen index picks the matching SDL
  // mode.
  return modes[*chosen];
}

}  // namespace

OrFailure<std::unique_ptr<Display>> Display::OpenFullScreen(const DisplayRequest& request,
                                                            KeyboardLayer& keyboard, Clock& clock) {
  const std::optional<SDL_DisplayMode> mode = ChooseMode(request);
  // Nothing is created when no listed mode fits the request.
  if (!mode) return kUnsupportedMode;
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(request.monitor, &bounds) != 0)
    ReportSdlFailure("cannot read the monitor's place");
  auto display = std::make_unique<SdlDisplay>(keyboard, clock);
  // The window is made on the monitor's bounds in the chosen mode before any renderer exists for
  // it; either failure is returned and the display is dropped.
  if (const auto failure = display->CreateFullScreenWindow(*mode, bounds)) return *failure;
  if (const auto failure = display->CreateWindowRenderer()) return *failure;
  // Both buffers black before anything waits for the blank.
  display->ClearAndPresentWithoutVerticalBlank();
  display->ClearAndPresentWithoutVerticalBlank();
  display->RunTimingTest();
  display->CentrePointer();
  display->TakeKeyboard();
  return std::unique_ptr<Display>(std::move(display));
}

std::unique_ptr<Display> Display::OpenOffscreen(int32_t width, int32_t height, KeyboardLayer& keyboard,
                                                Clock& clock) {
  auto display = std::make_unique<SdlDisplay>(keyboard, clock);
  // No window and no timing test here: a failed surface renderer gives null, and frames are paced
  // by the timer instead.
  if (!display->CreateSurfaceRenderer(width, height)) return nullptr;
  display->StartTimerPacing();
  return display;
}

}  // namespace zz
