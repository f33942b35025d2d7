// The keyboard back to the card when the window manager gives it back in name only. xfwm4 gives a
// window that another program opens over the card the keyboard (the card stays above it); once
// that window closes, it names the card its active window again but leaves the input focus on a
// window of its own, so the operator's keys would go nowhere. The card watches the active window
// the window manager announces on the root window, and when that is the card while the keyboard
// is elsewhere, takes the keyboard itself. It never takes it from a window the window manager has
// made active. The announcements come over an X connection of its own.
#pragma once

#include <memory>

struct SDL_Window;

namespace zz {

class KeyboardReturn {
 public:
  // For a window on an X display; null on other window systems, or when the display cannot be
  // reached a second time.
  static std::unique_ptr<KeyboardReturn> ForWindow(SDL_Window* window);
  ~KeyboardReturn();
  KeyboardReturn(const KeyboardReturn&) = delete;
  KeyboardReturn& operator=(const KeyboardReturn&) = delete;

  // After each present: acts on what the window manager announced meanwhile.
  void OnPresent();

 private:
  struct Connection;
  KeyboardReturn(SDL_Window* window, std::unique_ptr<Connection> connection);

  SDL_Window* window_;
  std::unique_ptr<Connection> connection_;
};

}  // namespace zz
