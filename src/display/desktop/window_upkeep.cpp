/*
 * Passes window-system events to the desktop window at once, and runs its periodic following and
 * screen-saver work after presents.
 */
#include "display/desktop/window_upkeep.h"

#include <utility>

namespace zz {

WindowUpkeep::WindowUpkeep(std::unique_ptr<DesktopWindow> window, uint32_t now)
    : window_(std::move(window)), follow_(kFollowMs, now), screenSaver_(kScreenSaverMs) {}

void WindowUpkeep::OnShownAgain() {
  window_->TakeKeyboard();
}

void WindowUpkeep::OnExposed(uint32_t now) {
  window_->TakeKeyboardFromNobody();
  window_->Follow();
  // Having just followed, the follow interval counts again from now.
  follow_.Restart(now);
}

void WindowUpkeep::AfterPresent(uint32_t now) {
  if (follow_.Due(now)) window_->Follow();
  if (screenSaver_.Due(now)) window_->HoldScreenSaverOff();
  // Runs on every present, so the window manager's news is read at the present rate.
  window_->HearWindowManager();
}

}  // namespace zz
