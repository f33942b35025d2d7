/*
 * Starts SDL's video and the desktop that video runs on, then opens the card's display. Start
 * makes the pending renderer choice and picks a desktop by SDL's current video driver, with a null
 * desktop as the fallback. OpenDisplay lists the monitors, chooses and claims the card's monitor
 * and the optional key's, opens a hidden full-screen window on each, and hands all of it to
 * SdlDisplay::OnWindows. Destroying the platform quits SDL.
 */
#include "display/composition/started_platform.h"

#include <SDL.h>

#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "display/composition/sdl_display.h"
#include "display/desktop/null_desktop.h"
#include "display/video/pending_renderer_choice.h"
#include "display/video/renderer_choice.h"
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

// False when SDL reports no current video driver, which leads to the null desktop.
bool DriverIs(const char* name) {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, name) == 0;
}

// The one place that asks which window system SDL's video runs on.
std::unique_ptr<Desktop> OpenDesktop([[maybe_unused]] Clock& clock) {
#if defined(ZZ_X11_DESKTOP)
  if (DriverIs("x11")) {
    // An X11 desktop that fails to open falls through to the null desktop instead of failing
    // Start.
    if (auto x11 = X11Desktop::Open(clock)) return x11;
  }
#endif
#if defined(_WIN32)
  if (DriverIs("windows")) return std::make_unique<WindowsDesktop>();
#endif
  return std::make_unique<NullDesktop>();
}

}  // namespace

OrFailure<std::shared_ptr<StartedPlatform>> StartedPlatform::Start(Clock& clock, VideoUse use) {
  auto renderer = StartVideo(clock, use);
  if (!renderer) return renderer.failure();
  // Owned by a shared_ptr because OpenDisplay calls shared_from_this, which requires that
  // ownership.
  return std::shared_ptr<StartedPlatform>(
      new StartedPlatform(clock, std::move(*renderer), OpenDesktop(clock)));
}

StartedPlatform::StartedPlatform(Clock& clock, std::unique_ptr<PendingRendererChoice> renderer,
                                 std::unique_ptr<Desktop> desktop)
    : clock_(clock), renderer_(std::move(renderer)), desktop_(std::move(desktop)) {}

const RendererChoice& StartedPlatform::renderer() {
  return renderer_->Choice();
}

const RendererChoice* StartedPlatform::RendererIfChosen() {
  return renderer_->ChoiceIfAnswered();
}

RendererChoice StartedPlatform::RendererForNow() {
  return renderer_->ChoiceForNow();
}

StartedPlatform::~StartedPlatform() {
  // Each display opened on windows holds the platform through a shared pointer, so this runs only
  // after those displays are gone.
  SDL_Quit();
}

namespace {

// A hidden window made full screen over the monitor at its desktop size.
OrFailure<std::unique_ptr<FullScreenWindow>> OpenWindow(Desktop& desktop, const MonitorListing& monitor,
                                                        int32_t bitsPerPixel, int32_t refreshRate,
                                                        const char* title) {
  // The window's mode takes the monitor's desktop size together with the requested depth and
  // refresh rate.
  const auto size = DesktopSize(monitor.number);
  if (!size) return size.failure();
  const WantedMode wanted{size->width, size->height, bitsPerPixel, refreshRate};
  return FullScreenWindow::Open(monitor.number, wanted, desktop.ScreenDepth(), title);
}

}  // namespace

// Both monitors are chosen, and both claimed, before any window opens: a card that cannot have its
// key shows nothing at all.
OrFailure<std::unique_ptr<SdlDisplay>> StartedPlatform::OpenDisplay(int32_t bitsPerPixel, int32_t refreshRate,
                                                                    KeyboardLayer& keyboard) {
  const std::vector<MonitorListing> monitors = desktop_->ListMonitors();
  const auto count = static_cast<int32_t>(monitors.size());
  const auto monitor = ChooseMonitor(count);
  if (!monitor) return monitor.failure();
  const auto keyMonitor = ChooseKeyMonitor(count, *monitor);
  if (!keyMonitor) return keyMonitor.failure();
  // The chosen number indexes the listing directly, so it must be below count.
  const MonitorListing& cardMonitor = monitors[static_cast<std::size_t>(*monitor)];
  auto cardClaim = desktop_->ClaimMonitor(cardMonitor);
  if (!cardClaim) return cardClaim.failure();
  std::optional<SdlDisplay::ClaimedWindow> key;
  // keyMonitor wraps an inner optional, which is set only when a key monitor was chosen.
  if (*keyMonitor) {
    auto keyClaim = desktop_->ClaimMonitor(monitors[static_cast<std::size_t>(**keyMonitor)]);
    if (!keyClaim) return keyClaim.failure();
    // The window stays null until the card's window has also opened.
    key = SdlDisplay::ClaimedWindow{std::move(*keyClaim), nullptr};
  }
  auto cardWindow = OpenWindow(*desktop_, cardMonitor, bitsPerPixel, refreshRate, "zizezed");
  if (!cardWindow) return cardWindow.failure();
  if (key) {
    auto keyWindow = OpenWindow(*desktop_, monitors[static_cast<std::size_t>(**keyMonitor)], bitsPerPixel,
                                refreshRate, "zizezed key");
    if (!keyWindow) return keyWindow.failure();
    key->window = std::move(*keyWindow);
  }
  // The card's claim and window travel as one ClaimedWindow, and OnWindows takes ownership of both
  // pairs.
  return SdlDisplay::OnWindows(shared_from_this(), {std::move(*cardClaim), std::move(*cardWindow)},
                               std::move(key), keyboard, clock_);
}

}  // namespace zz
