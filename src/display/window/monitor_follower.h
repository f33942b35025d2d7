// Following the card's monitor. The mixer's monitor may change during a show (its mode switched,
// the monitors moved or swapped, its output turned off and on again); SDL keeps the monitors it
// read at start and moves nothing, so the card would stay where its monitor was. The monitor is
// known by its RandR name (the output's, as xrandr shows it), looked up now and then, and the
// window moved and resized to it with Xlib. While no monitor has that name the window waits above
// and left of the screen, where no monitor can show it, and keeps the keyboard.
#pragma once

#include <cstdint>
#include <memory>

struct SDL_Window;

namespace zz {

class MonitorFollower {
 public:
  // A follower for a window that covers exactly one X monitor; null for any other window (or a
  // window system other than X11).
  static std::unique_ptr<MonitorFollower> ForMonitorOf(SDL_Window* window);
  ~MonitorFollower();
  MonitorFollower(const MonitorFollower&) = delete;
  MonitorFollower& operator=(const MonitorFollower&) = delete;

  // Looks up the monitor (a few round trips to the server) and puts the window over it, or out of
  // sight when it is gone; SDL then reports the window's new size.
  void Follow();
  // After each present: twice a second the monitor is looked up, as SDL passes on no event that
  // says it changed. On the splash, which is sent once a second, that is at every present.
  void OnPresent();

 private:
  struct X11;
  explicit MonitorFollower(std::unique_ptr<X11> x11);
  std::unique_ptr<X11> x11_;
  uint64_t lastLook_ = 0;  // SDL's milliseconds
};

}  // namespace zz
