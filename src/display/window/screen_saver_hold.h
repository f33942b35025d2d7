// Holding off the screen savers that take no request over the session bus. xscreensaver honours
// the desktop's inhibit request only through its systemd helper, which needs a login manager;
// without it, it blanks the card at its timeout and grabs the keyboard, so that the operator's
// first key only wakes the screen. It takes a deactivate request from any client, the one its own
// command-line tool sends, as if the user had just been active: the hold sends it every few
// seconds, so that the shortest timeout xscreensaver takes never passes. (The X server's own saver
// and its monitor power saving are held off by SDL while its video runs.)
// The requests go over an X connection of the hold's own.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

struct SDL_Window;

namespace zz {

class ScreenSaverHold {
 public:
  // Every this often xscreensaver is told of activity: well inside its shortest timeout, 5 s.
  static constexpr uint64_t kBeatMs = 2000;

  // A hold for a window on an X display; null on other window systems, or when the display
  // cannot be reached a second time.
  static std::unique_ptr<ScreenSaverHold> ForWindow(SDL_Window* window);
  ~ScreenSaverHold();
  ScreenSaverHold(const ScreenSaverHold&) = delete;
  ScreenSaverHold& operator=(const ScreenSaverHold&) = delete;

  // After each present (at least once a second, on the splash too): a beat when one is due.
  void OnPresent();

 private:
  struct Connection;
  explicit ScreenSaverHold(std::unique_ptr<Connection> connection);
  void Beat();

  std::unique_ptr<Connection> connection_;
  std::optional<uint64_t> lastBeat_;
};

}  // namespace zz
