// Following the X screen's size. The desktop can grow or shrink during a show (the mixer's input
// reconnected, a resolution switched); SDL keeps the sizes it read at start and does not resize a
// full-screen window, so a window that covered the whole screen would leave the new part bare.
// The screen's size is read from the X server and the window resized to it with Xlib.
#pragma once

#include <cstdint>
#include <memory>

struct SDL_Window;

namespace zz {

class ScreenFollower {
 public:
  // A follower for a window that covers the whole X screen; null for any other window (one
  // monitor of several, or a window system other than X11).
  static std::unique_ptr<ScreenFollower> ForWholeScreen(SDL_Window* window);
  ~ScreenFollower();
  ScreenFollower(const ScreenFollower&) = delete;
  ScreenFollower& operator=(const ScreenFollower&) = delete;

  // Looks at the screen's size (one round trip to the server) and resizes the window to it when it
  // has changed; SDL then reports the window's new size.
  void Follow();
  // After each present: once a second the screen's size is looked at, as no event says for sure
  // that it changed.
  void OnPresent();

 private:
  struct X11;
  explicit ScreenFollower(std::unique_ptr<X11> x11);
  std::unique_ptr<X11> x11_;
  int32_t presentsSinceLook_ = 0;
};

}  // namespace zz
