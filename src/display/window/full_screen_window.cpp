#include "display/window/full_screen_window.h"

#include <SDL.h>

#include <utility>
#include <vector>

#include "display/failure/sdl_failure.h"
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

std::optional<SDL_DisplayMode> ChooseMode(int32_t monitor, const WantedMode& wanted, int32_t screenDepth) {
  const std::vector<SDL_DisplayMode> modes = ListedModes(monitor);
  std::vector<ListedMode> listed;
  for (const SDL_DisplayMode& mode : modes)
    listed.push_back({mode.w, mode.h, ModeBitsPerPixel(mode.format, screenDepth), mode.refresh_rate});
  const auto chosen =
      ChooseDisplayMode(listed, wanted.width, wanted.height, wanted.bitsPerPixel, wanted.refreshRate);
  if (!chosen) return std::nullopt;
  return modes[*chosen];
}

// Made at the monitor's place and the mode's (the desktop's) size: without a window manager
// nothing moves or resizes the window for us. Hidden until the desktop shows it, marked as started
// by the user where window managers read that when it is first shown. Kept above ordinary windows where the
// window manager can (on X11 the state above beside full screen): a window another program opens later is
// stacked beneath the card, not on air.
SDL_Window* CreateHidden(int32_t monitor, const SDL_DisplayMode& mode, const char* title) {
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(monitor, &bounds) != 0) ReportSdlFailure("cannot read the monitor's place");
  SDL_Window* window = SDL_CreateWindow(title, bounds.x, bounds.y, mode.w, mode.h,
                                        SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP);
  if (window == nullptr) ReportSdlFailure("cannot create the window");
  return window;
}

OrFailure<void> SetMode(SDL_Window* window, SDL_DisplayMode mode) {
  if (SDL_SetWindowDisplayMode(window, &mode) == 0) return {};
  ReportSdlFailure("cannot set the display mode");
  return kWrongMode;
}

OrFailure<void> TakeFullScreen(SDL_Window* window) {
  if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0) return {};
  ReportSdlFailure("cannot take the full screen");
  return kNoExclusiveMode;
}

}  // namespace

OrFailure<std::unique_ptr<FullScreenWindow>> FullScreenWindow::Open(int32_t monitor, const WantedMode& wanted,
                                                                    int32_t screenDepth, const char* title) {
  const std::optional<SDL_DisplayMode> mode = ChooseMode(monitor, wanted, screenDepth);
  if (!mode) return kUnsupportedMode;
  auto window = std::unique_ptr<FullScreenWindow>(new FullScreenWindow(CreateHidden(monitor, *mode, title)));
  SDL_Window* const made = window->window_;
  if (made == nullptr) return kNoWindow;
  SetWindowIcon(made);
  if (const auto set = SetMode(made, *mode); !set) return set.failure();
  // From here on the screen may be in the window's mode: a crash must leave it first.
  window->leaveOnCrash_.emplace(made);
  if (const auto taken = TakeFullScreen(made); !taken) return taken.failure();
  return window;
}

FullScreenWindow::~FullScreenWindow() {
  leaveOnCrash_.reset();
  if (window_ != nullptr) SDL_DestroyWindow(window_);  // gives the desktop its own mode back
}

}  // namespace zz
