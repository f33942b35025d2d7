#include "display/platform.h"

#include <SDL.h>

#include <cstring>
#include <utility>

#include "display/desktop/null_desktop.h"
#include "display/sdl_display.h"
#include "display/video/child_probe.h"
#include "display/video/device_answer.h"
#include "display/video/pending_renderer_choice.h"
#include "display/video/renderer_choice.h"
#include "display/video/video_start.h"
#include "display/window/full_screen_window.h"
#include "display/window/monitor_choice.h"

#if defined(ZZ_X11_DESKTOP)
#include "display/desktop/x11/x11_desktop.h"
#endif
#if defined(_WIN32)
#include "display/desktop/windows/windows_desktop.h"
#endif

namespace zz {
namespace {

bool DriverIs(const char* name) {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, name) == 0;
}

// The one place that asks which window system SDL's video runs on.
std::unique_ptr<Desktop> OpenDesktop() {
#if defined(ZZ_X11_DESKTOP)
  if (DriverIs("x11")) {
    if (auto x11 = X11Desktop::Open()) return x11;
  }
#endif
#if defined(_WIN32)
  if (DriverIs("windows")) return std::make_unique<WindowsDesktop>();
#endif
  return std::make_unique<NullDesktop>();
}

VideoUse VideoUseFor(Platform::Use use) {
  return use == Platform::Use::preflight ? VideoUse::preflight : VideoUse::card;
}

}  // namespace

OrFailure<std::shared_ptr<Platform>> Platform::Start(Clock& clock, Use use) {
  auto renderer = StartVideo(clock, VideoUseFor(use));
  if (!renderer) return renderer.failure();
  return std::shared_ptr<Platform>(new Platform(clock, std::move(*renderer), OpenDesktop()));
}

Platform::Platform(Clock& clock, std::unique_ptr<PendingRendererChoice> renderer,
                   std::unique_ptr<Desktop> desktop)
    : clock_(clock), renderer_(std::move(renderer)), desktop_(std::move(desktop)) {}

const RendererChoice& Platform::renderer() {
  return renderer_->Choice();
}

Platform::~Platform() {
  SDL_Quit();
}

OrFailure<std::unique_ptr<CardDisplay>> Platform::OpenDisplay(const DisplayRequest& request,
                                                              KeyboardLayer& keyboard) {
  const std::vector<MonitorListing> monitors = desktop_->ListMonitors();
  const auto monitor = ChooseMonitor(static_cast<int32_t>(monitors.size()));
  if (!monitor) return monitor.failure();
  auto claim = desktop_->ClaimMonitor(monitors[static_cast<std::size_t>(*monitor)]);
  if (!claim) return claim.failure();
  const auto size = DesktopSize(*monitor);
  if (!size) return size.failure();
  const WantedMode wanted{size->width, size->height, request.bitsPerPixel, request.refreshRate};
  auto window = FullScreenWindow::Open(*monitor, wanted, desktop_->ScreenDepth());
  if (!window) return window.failure();
  // SDL reads the renderer's hints as it makes the renderer, on the window.
  renderer();
  return SdlDisplay::OnWindow(shared_from_this(), std::move(*claim), std::move(*window), keyboard, clock_);
}

bool AsksGraphicsDevice(std::span<const char* const> arguments) {
  return arguments.size() == 1 && arguments[0] != nullptr && arguments[0] == kDeviceQuestionArgument;
}

int AnswerGraphicsDeviceQuestion() {
  return AnswerDeviceQuestion();
}

}  // namespace zz
