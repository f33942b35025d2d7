#include "display/window/leave_full_screen_on_crash.h"

#include <SDL.h>

#include "process/crash_guard.h"

namespace zz {

namespace {

void LeaveFullScreen(void* window) {
  SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window), 0);
}

}  // namespace

LeaveFullScreenOnCrash::LeaveFullScreenOnCrash(SDL_Window* window) {
  SetCrashLastAct(&LeaveFullScreen, window);
}

LeaveFullScreenOnCrash::~LeaveFullScreenOnCrash() {
  ClearCrashLastAct();
}

}  // namespace zz
