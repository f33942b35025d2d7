/*
 * Keeps a window that covers the whole X screen as large as the root window. ForWholeScreen builds
 * a follower only for a window at 0,0 with the root's size and remembers that size; OnPresent
 * calls Follow on every kRate-th present, and Follow moves and resizes the window through Xlib
 * only when the root's size differs from the one remembered.
 */
#include "display/window/screen_follower.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "display/pacing/presenting_rule.h"
#include "display/window/x11_window.h"

namespace zz {

#if defined(SDL_VIDEO_DRIVER_X11)

struct ScreenFollower::X11 {
  ::Display* display = nullptr;
  ::Window window = 0;
  // Changed only by Follow, just before it asks for the resize.
  int width = 0;  // the screen's size when last looked at
  int height = 0;
};

namespace {

bool RootSize(::Display* display, int* width, int* height) {
  ::Window root = 0;
  int x = 0, y = 0;
  unsigned w = 0, h = 0, border = 0, depth = 0;
  // A zero return means the geometry could not be read; callers then keep what they had.
  if (XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &w, &h, &border, &depth) == 0)
    return false;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

}  // namespace

std::unique_ptr<ScreenFollower> ScreenFollower::ForWholeScreen(SDL_Window* window) {
  const std::optional<X11Window> handles = X11WindowOf(window);
  if (!handles) return nullptr;
  auto x11 = std::make_unique<X11>();
  x11->display = handles->display;
  x11->window = handles->window;
  if (!RootSize(x11->display, &x11->width, &x11->height)) return nullptr;
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &width, &height);
  // A 1920x1080 window at 0,0 on a 3840x1080 root gets null, which leaves the caller free to
  // follow a monitor instead.
  if (x != 0 || y != 0 || width != x11->width || height != x11->height) return nullptr;
  return std::unique_ptr<ScreenFollower>(new ScreenFollower(std::move(x11)));
}

void ScreenFollower::Follow() {
  int width = 0, height = 0;
  // An unchanged size sends nothing, so a look costs only the geometry round trip.
  if (!RootSize(x11_->display, &width, &height) || (width == x11_->width && height == x11_->height)) return;
  x11_->width = width;
  x11_->height = height;
  XMoveResizeWindow(x11_->display, x11_->window, 0, 0, static_cast<unsigned>(width),
                    static_cast<unsigned>(height));
  // Sends the request now instead of leaving it in Xlib's buffer until its next call.
  XFlush(x11_->display);
}

#else

struct ScreenFollower::X11 {};

std::unique_ptr<ScreenFollower> ScreenFollower::ForWholeScreen(SDL_Window*) {
  return nullptr;
}

void ScreenFollower::Follow() {}

#endif

ScreenFollower::ScreenFollower(std::unique_ptr<X11> x11) : x11_(std::move(x11)) {}

void ScreenFollower::OnPresent() {
  // The counter starts over at zero after each look.
  if (++presentsSinceLook_ < PresentingRule::kRate) return;
  presentsSinceLook_ = 0;
  Follow();
}

ScreenFollower::~ScreenFollower() = default;

}  // namespace zz
