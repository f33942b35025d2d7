// The pointer out of the picture: an arrow in the middle of the card would go on air with it, so
// it is moved to the window's centre and hidden while over the window.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace zz {

class HiddenPointer {
 public:
  // Moves the pointer to the centre of the window's drawing area of that size, and hides it.
  HiddenPointer(SDL_Window* window, int32_t width, int32_t height);
  // Shows it again: let go of once the window is gone.
  ~HiddenPointer();
  HiddenPointer(const HiddenPointer&) = delete;
  HiddenPointer& operator=(const HiddenPointer&) = delete;

 private:
  bool hidden_ = false;
};

}  // namespace zz
