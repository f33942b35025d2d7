// Keeping the card's window over its place while the screen changes under it. SDL reads the
// screen and its monitors once, at start, moves no window and passes on no event when RandR
// changes them, so the card would stay where its monitor or screen was.
//
// A window over the whole X screen follows the screen's size: the desktop can grow or shrink during
// a show (the mixer's input reconnected, a resolution switched), and the new part would stay bare.
// A window over one monitor of several follows that monitor (its mode switched, the monitors moved
// or swapped, its output turned off and on again), known by its RandR name (the output's, as xrandr
// shows it); while no monitor has that name the window waits above and left of the screen, where
// no monitor can show it, still mapped and so still holding the keyboard. The window is moved and
// resized with the desktop's connection; SDL then reports its new size.
#pragma once

#include <xcb/xcb.h>

#include <memory>
#include <string>

#include "display/desktop/x11/x_monitors.h"

namespace zz {

class XConnection;

class PlaceFollower {
 public:
  // The follower for the window where it stands now: over the whole screen, over one monitor
  // (found by its place), or null when it covers neither.
  static std::unique_ptr<PlaceFollower> ForWindow(const XConnection& x, xcb_window_t window);

  // Looks the place up (a few round trips to the server) and puts the window over it.
  void Follow();

 private:
  PlaceFollower(const XConnection& x, xcb_window_t window, std::string monitor)
      : x_(x), window_(window), monitor_(std::move(monitor)) {}
  std::optional<ScreenArea> Wanted(const ScreenArea& now) const;

  const XConnection& x_;
  xcb_window_t window_;
  std::string monitor_;  // the monitor's RandR name; empty for the whole screen
};

}  // namespace zz
