// When the desktop does its work for the card's window: at once where the window system says
// something happened (the window shown again or uncovered), and otherwise every so often on the
// display's clock, since SDL passes on no word of a monitor moved or a screen saver about to blank.
#pragma once

#include <cstdint>
#include <memory>

#include "display/desktop/desktop.h"
#include "display/pacing/interval.h"

namespace zz {

class WindowUpkeep {
 public:
  // The monitor is looked up twice a second: a moved or switched monitor is followed within half
  // a second, at a round trip or two to the display server each time.
  static constexpr uint32_t kFollowMs = 500;
  // Well inside xscreensaver's shortest timeout, five seconds.
  static constexpr uint32_t kScreenSaverMs = 2000;

  // From `now` (a reading of the display's clock), as the window has just been shown.
  WindowUpkeep(std::unique_ptr<DesktopWindow> window, uint32_t now);

  void OnShownAgain();
  void OnExposed(uint32_t now);  // also what a screen that changed its size sends
  // After each present (at least once a second, on the splash too).
  void AfterPresent(uint32_t now);

 private:
  std::unique_ptr<DesktopWindow> window_;
  Interval follow_;
  Interval screenSaver_;
};

}  // namespace zz
