#include "display/window/monitor_follower.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <string>

#include "display/window/x11_window.h"
#include "display/window/x_monitors.h"

namespace zz {

namespace {

constexpr uint64_t kLookEveryMs = 500;

}  // namespace

#if defined(SDL_VIDEO_DRIVER_X11)

struct MonitorFollower::X11 {
  ::Display* display = nullptr;
  ::Window window = 0;
  std::string monitor;  // its RandR name
};

namespace {

// Where the window is on the screen now, whoever moved it last (SDL itself puts a full-screen
// window back on the monitor it read at start when the window is shown again).
bool WindowArea(::Display* display, ::Window window, ScreenArea* area) {
  ::Window root = 0, child = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  if (XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth) == 0 ||
      XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child) == 0)
    return false;
  *area = {x, y, static_cast<int32_t>(width), static_cast<int32_t>(height)};
  return true;
}

// Above and left of the screen, which always starts at 0,0: no monitor shows that.
ScreenArea OutOfSight(const ScreenArea& window) {
  return {-window.width, -window.height, window.width, window.height};
}

}  // namespace

std::unique_ptr<MonitorFollower> MonitorFollower::ForMonitorOf(SDL_Window* window) {
  const std::optional<X11Window> handles = X11WindowOf(window);
  if (!handles) return nullptr;
  auto x11 = std::make_unique<X11>();
  x11->display = handles->display;
  x11->window = handles->window;
  ScreenArea area;
  if (!WindowArea(x11->display, x11->window, &area)) return nullptr;
  const std::vector<XMonitor> monitors = ReadXMonitors(x11->display);
  const XMonitor* there = MonitorsAt({area}, monitors).front();
  if (there == nullptr || there->name.empty()) return nullptr;
  x11->monitor = there->name;
  return std::unique_ptr<MonitorFollower>(new MonitorFollower(std::move(x11)));
}

void MonitorFollower::Follow() {
  lastLook_ = SDL_GetTicks64();
  ScreenArea now;
  if (!WindowArea(x11_->display, x11_->window, &now)) return;
  const ScreenArea wanted = AreaOf(ReadXMonitors(x11_->display), x11_->monitor).value_or(OutOfSight(now));
  if (wanted == now) return;
  XMoveResizeWindow(x11_->display, x11_->window, wanted.x, wanted.y, static_cast<unsigned>(wanted.width),
                    static_cast<unsigned>(wanted.height));
  XFlush(x11_->display);
}

#else

struct MonitorFollower::X11 {};

std::unique_ptr<MonitorFollower> MonitorFollower::ForMonitorOf(SDL_Window*) {
  return nullptr;
}

void MonitorFollower::Follow() {}

#endif

MonitorFollower::MonitorFollower(std::unique_ptr<X11> x11)
    : x11_(std::move(x11)), lastLook_(SDL_GetTicks64()) {}

void MonitorFollower::OnPresent() {
  if (SDL_GetTicks64() - lastLook_ >= kLookEveryMs) Follow();
}

MonitorFollower::~MonitorFollower() = default;

}  // namespace zz
