#include "display/window/full_screen_window.h"

#include <SDL.h>

#include <utility>
#include <vector>

#include "display/failure/sdl_failure.h"
#include "display/window/screen_depth.h"
#include "display/window/window_activation.h"
#include "display/window/window_icon.h"

namespace zz {

namespace {

std::vector<SDL_DisplayMode> ListedModes(int32_t monitor) {
  std::vector<SDL_DisplayMode> modes;
  const int count = SDL_GetNumDisplayModes(monitor);
  if (count < 0) ReportSdlFailure("cannot list the display modes");
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode{};
    if (SDL_GetDisplayMode(monitor, i, &mode) == 0) modes.push_back(mode);
  }
  return modes;
}

std::optional<SDL_DisplayMode> ChooseMode(int32_t monitor, const WantedMode& wanted) {
  const std::vector<SDL_DisplayMode> modes = ListedModes(monitor);
  std::vector<ListedMode> listed;
  std::optional<int32_t> screenDepth;  // asked of the X server only when a format is unknown
  for (const SDL_DisplayMode& mode : modes) {
    if (mode.format == SDL_PIXELFORMAT_UNKNOWN && !screenDepth) screenDepth = ScreenDepth();
    listed.push_back(
        {mode.w, mode.h, ModeBitsPerPixel(mode.format, screenDepth.value_or(0)), mode.refresh_rate});
  }
  const auto chosen =
      ChooseDisplayMode(listed, wanted.width, wanted.height, wanted.bitsPerPixel, wanted.refreshRate);
  if (!chosen) return std::nullopt;
  return modes[*chosen];
}

// Made at the monitor's place and the mode's (the desktop's) size: without a window manager
// nothing moves or resizes the window for us. Hidden until it is marked as started by the user,
// which window managers read when it is first shown. Kept above ordinary windows where the window
// manager can (on X11 the state above beside full screen): a window another program opens later
// is stacked beneath the card, not on air.
SDL_Window* CreateHidden(int32_t monitor, const SDL_DisplayMode& mode) {
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(monitor, &bounds) != 0) ReportSdlFailure("cannot read the monitor's place");
  SDL_Window* window = SDL_CreateWindow("zizezed", bounds.x, bounds.y, mode.w, mode.h,
                                        SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP);
  if (window == nullptr) ReportSdlFailure("cannot create the window");
  return window;
}

std::optional<DisplayFailure> SetMode(SDL_Window* window, SDL_DisplayMode mode) {
  if (SDL_SetWindowDisplayMode(window, &mode) == 0) return std::nullopt;
  ReportSdlFailure("cannot set the display mode");
  return kWrongMode;
}

std::optional<DisplayFailure> TakeFullScreen(SDL_Window* window) {
  if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0) return std::nullopt;
  ReportSdlFailure("cannot take the full screen");
  return kNoExclusiveMode;
}

void ShowAsStartedByUser(SDL_Window* window) {
  MarkStartedByUser(window);
  SDL_ShowWindow(window);
  TakeInputFocus(window);
}

}  // namespace

OrFailure<std::unique_ptr<FullScreenWindow>> FullScreenWindow::Open(int32_t monitor,
                                                                    const WantedMode& wanted) {
  const std::optional<SDL_DisplayMode> mode = ChooseMode(monitor, wanted);
  if (!mode) return kUnsupportedMode;
  auto window = std::unique_ptr<FullScreenWindow>(new FullScreenWindow(CreateHidden(monitor, *mode)));
  SDL_Window* const made = window->window_;
  if (made == nullptr) return kNoWindow;
  SetWindowIcon(made);
  if (const auto failure = SetMode(made, *mode)) return *failure;
  // From here on the screen may be in the window's mode: a crash must leave it first.
  window->leaveOnCrash_.emplace(made);
  if (const auto failure = TakeFullScreen(made)) return *failure;
  ShowAsStartedByUser(made);
  return window;
}

FullScreenWindow::~FullScreenWindow() {
  leaveOnCrash_.reset();
  if (window_ != nullptr) SDL_DestroyWindow(window_);  // gives the desktop its own mode back
}

}  // namespace zz
