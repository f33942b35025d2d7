// The desktop where nothing can be asked beyond SDL's video (Wayland, where only the compositor
// places windows and gives the keyboard; SDL's headless drivers): the monitors as SDL lists them,
// no claim (nothing there outlives the process to hold one by), and the window shown and raised
// as SDL shows it. What the other desktops keep up for the window has nothing to act on here.
#pragma once

#include "display/desktop/desktop.h"

namespace zz {

class NullDesktop final : public Desktop {
 public:
  std::vector<MonitorListing> ListMonitors() override;
  OrFailure<std::unique_ptr<MonitorClaim>> ClaimMonitor(const MonitorListing& monitor) override;
  int32_t ScreenDepth() override { return 0; }
  std::optional<OutputRange> RangeOf(const MonitorListing&) override { return std::nullopt; }
  std::unique_ptr<DesktopWindow> Show(SDL_Window* window, WindowRole role) override;
};

// A window whose desktop keeps nothing up for it.
class UnkeptWindow final : public DesktopWindow {
 public:
  void TakeKeyboard() override {}
  void TakeKeyboardFromNobody() override {}
  void Follow() override {}
  void HoldScreenSaverOff() override {}
  void HearWindowManager() override {}
};

// Shows the window as SDL does. The card's is raised (on Windows that asks for the foreground,
// which gives the keyboard); its key's is shown without being activated, and never raised.
void ShowAsSdlDoes(SDL_Window* window, WindowRole role);

}  // namespace zz
