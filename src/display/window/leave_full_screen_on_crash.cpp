#include "display/window/leave_full_screen_on_crash.h"

#include <SDL.h>

#include <array>
#include <atomic>

#include "process/crash_guard.h"

namespace zz {

namespace {

// The windows that may hold their screens in their modes: the card's, and its key's. Read by the
// crash guard's last act, which may interrupt a change to them: each slot is one atomic pointer.
std::array<std::atomic<SDL_Window*>, 4> fullScreenWindows{};

void LeaveFullScreen(void*) {
  for (std::atomic<SDL_Window*>& slot : fullScreenWindows) {
    if (SDL_Window* window = slot.load()) SDL_SetWindowFullscreen(window, 0);
  }
}

bool NoneLeft() {
  for (const std::atomic<SDL_Window*>& slot : fullScreenWindows)
    if (slot.load() != nullptr) return false;
  return true;
}

}  // namespace

LeaveFullScreenOnCrash::LeaveFullScreenOnCrash(SDL_Window* window) : window_(window) {
  for (std::atomic<SDL_Window*>& slot : fullScreenWindows) {
    SDL_Window* empty = nullptr;
    if (slot.compare_exchange_strong(empty, window)) break;
  }
  SetCrashLastAct(&LeaveFullScreen, nullptr);
}

LeaveFullScreenOnCrash::~LeaveFullScreenOnCrash() {
  for (std::atomic<SDL_Window*>& slot : fullScreenWindows) {
    SDL_Window* mine = window_;
    if (slot.compare_exchange_strong(mine, nullptr)) break;
  }
  if (NoneLeft()) ClearCrashLastAct();
}

}  // namespace zz
